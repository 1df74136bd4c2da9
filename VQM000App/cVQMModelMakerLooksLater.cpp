#include "VQM000App/cVQMModelMaker.h"

// Lot-condition, prop-state and lighting looks come with their own file;
// until then models keep the look they were made with.

void cVQMModelMaker::DoLotStateChanged(cIVQMLot*, uint32, uint32) {}

void cVQMModelMaker::ApplyLotStateEffect(cIVQMOccupant*, uint32) {}

void cVQMModelMaker::DoPropStateChanged(cIVQMOccupant*) {}

void cVQMModelMaker::DoLightingChanged() {}
