#include "VQM000App/cVQMModelMaker.h"

// Occupant models and terrain hiding come with their own file; until then
// no occupant gets models.

void cVQMModelMaker::AddModels(cIVQMOccupant*, int, int, uint32, bool) {}

void cVQMModelMaker::RemoveModels(cIVQMOccupant*, uint32) {}

void cVQMModelMaker::LoadOccupantModelsForZoomAndRotation(cIVQMOccupant*, int, int) {}

void cVQMModelMaker::UpdateTerrainHidingForOccupant(cIVQMOccupant*) {}

void cVQMModelMaker::UpdateTerrainHidingForCity() {}

void cVQMModelMaker::DoBuildingCompletionChanged(cIVQMOccupant*) {}
