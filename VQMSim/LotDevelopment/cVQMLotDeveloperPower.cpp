// A lot's power: the daily test with its counter and zot, and the answer to
// a change of the power grid.
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"

namespace
{
// A lot without power for this many visits in a row fails.
constexpr uint32 kNoPowerVisitsToFail = 3;
} // namespace

// The cell under the middle of the building, else the lot's location.
bool cVQMLotDeveloper::IsLotCellPowered(cIVQMBuildingOccupant* building, int x, int z) const
{
    if (mpBuildingDevelopmentSimulator->CheatIgnorePower())
        return true;
    if (building)
    {
        float min[3] = {};
        float max[3] = {};
        building->AsOccupant()->GetBoundingBox(min, max);
        x = int((min[0] + max[0]) / (2.0f * mpCity->CellWidthX()));
        z = int((min[2] + max[2]) / (2.0f * mpCity->CellWidthZ()));
    }
    return mpPowerSimulator->IsPowered(x, z);
}

void cVQMLotDeveloper::SetHasPower(cIVQMLot* lot, bool powered)
{
    if (powered == lot->GetHasPower())
        return;
    lot->SetHasPower(powered);
    const cIVQMLot::BuildingCondition condition = lot->GetCondition();
    if (powered && condition == cIVQMLot::kUnpowered)
        lot->SetCondition(cIVQMLot::kNew);
    else if (!powered && condition == cIVQMLot::kNew)
        lot->SetCondition(cIVQMLot::kUnpowered);
}

int cVQMLotDeveloper::TestPower(cIVQMLot* lot, int x, int z)
{
    cIVQMBuildingOccupant* building = lot->GetBuilding();
    const bool needs = building ? lot->GetNeedsPower() : true;
    const bool powered = !needs || IsLotCellPowered(building, x, z);
    SetHasPower(lot, powered);
    if (powered)
    {
        SetLotCounter(lot, kLotNoPowerVisits, 0);
        if (building)
            RemoveBuildingZotProp(lot, kZotNoPower);
        return kPowerOn;
    }
    const uint32 visits = CountLotVisit(lot, kLotNoPowerVisits);
    AddBuildingZotProp(lot, kZotPropNoPower, kZotNoPower);
    return visits < kNoPowerVisitsToFail ? kPowerFailing : kPowerFailed;
}

// The grid decides the lot's power at once; the failure counters wait for
// the lot's next visit.
void cVQMLotDeveloper::DoPowerChanged(const VQMRect<int>& cells)
{
    cIVQMLotManager::LotList lots;
    mpLotManager->GetLotsInCellRect(lots, cells.x1, cells.z1, cells.x2, cells.z2, true);
    for (cIVQMLot* lot : lots)
        PowerChangedOnLot(lot);
}

void cVQMLotDeveloper::PowerChangedOnLot(cIVQMLot* lot)
{
    int x = 0;
    int z = 0;
    lot->GetLocation(x, z);
    cIVQMBuildingOccupant* building = lot->GetBuilding();
    // Asked whether the building needs power or not: one that does not is
    // set back at its next visit.
    const bool powered = IsLotCellPowered(building, x, z);
    SetHasPower(lot, powered);
    const bool needs = building ? lot->GetNeedsPower() : true;
    if (powered || !needs)
        RemoveBuildingZotProp(lot, kZotNoPower);
    else if (building || ShowsEmptyLotPowerZot(lot->GetZoneType(), x, z))
        AddBuildingZotProp(lot, kZotPropNoPower, kZotNoPower);
}
