#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <vector>

void cVQMVehicleManager::HandleNewBuilding(cIVQMOccupant* building)
{
    if (building && !DispatchBuildingGroups(building))
        MaybeDispatchNewHome(building);
    cVQMTrafficAutomataManager::HandleNewBuilding(building);
}

// Each group goes out with the count at its index, one where the counts
// end; the count is checked before each group, not after the last.
bool cVQMVehicleManager::DispatchBuildingGroups(cIVQMOccupant* building)
{
    const cIKZPropertyHolder* holder = building->AsPropertyHolder();
    std::vector<uint32> groups;
    if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, kPropResponseGroups, groups))
        return false;
    std::vector<uint8> counts;
    cKZPropertyHelp::GetPropertyValue(holder, kPropResponseCounts, counts);
    bool dispatched = false;
    for (size_t index = 0; index < groups.size() && int32(GetAutomataCount()) < mMaxCount; ++index)
    {
        const uint32 count = index < counts.size() ? counts[index] : 1;
        DispatchResponseAutomata(groups[index], building, count, true, kResponsePriority, kResponseFlags);
        dispatched = true;
    }
    return dispatched;
}

// A new home may send one household out, as often as the tuning's
// probability says.
void cVQMVehicleManager::MaybeDispatchNewHome(cIVQMOccupant* building)
{
    cJXAutoRefCount<cIVQMBuildingOccupant> home;
    if (!building->QueryInterface(cIVQMBuildingOccupant::kIID, home.AsPPVoidParam()) || !home)
        return;
    if (home->GetBuildingProfile().mPurpose != kNewHomePurpose || int32(GetAutomataCount()) >= mMaxCount)
        return;
    if (mRandom.RandomDoubleUniform() <= double(sTuningParams.mfResponseProbability))
        DispatchResponseAutomata(kNewHomeGroup, building, 1, false, kNewHomePriority, kResponseFlags);
}
