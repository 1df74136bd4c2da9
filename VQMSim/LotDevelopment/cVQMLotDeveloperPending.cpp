// Work that one part of the lot developer calls and another part builds;
// each body moves to its own file when that part lands, and this file goes.
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"

void cVQMLotDeveloper::UpdateSurroundingLotFoundations(cIVQMLot*) {}

void cVQMLotDeveloper::PickUnitToJoin(cIVQMLot*) {}

void cVQMLotDeveloper::RemoveBuildingZotProp(cIVQMLot* lot)
{
    RemoveBuildingZotProp(lot, 0);
}

void cVQMLotDeveloper::RemoveBuildingZotProp(cIVQMLot*, uint32) {}

void cVQMLotDeveloper::ClearLotBuildings(cIVQMLot*, cIVQMLot::HabitationState, bool, uint32) {}
