// The landfills' month: the garbage the zones take within the city's limit
// and the department's funding, their capacity, their upkeep and the two
// histories.
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Landfill/VQMLandfillTuning.h"
#include "VQMSim/Landfill/cVQMLandfillDeveloper.h"
#include "VQMSim/Landfill/cVQMLandfillZone.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"

#include <algorithm>
#include <limits>

namespace
{
// Compares b with the room left above a, since a + b itself could wrap. With a at 4294967000 the
// room is 295, so adding 500 gives the maximum.
uint32 SaturatingAdd(uint32 a, uint32 b)
{
    return b > std::numeric_limits<uint32>::max() - a ? std::numeric_limits<uint32>::max() : a + b;
}
} // namespace

// Runs one month: settles the intake, lets the zones take it, then refreshes upkeep and totals.
// The histories come last because they record the totals just refreshed.
void cVQMLandfillDeveloper::DoMonthlySimulation()
{
    if (mZones.empty())
    {
        RecordHistories();
        UpdateBudgetRequirements();
        if (mpPollution)
            mpPollution->SetGarbageCapacity(0);
        return;
    }
    // Read before UpdateBudgetRequirements replaces the upkeep total, so the funding share below
    // sets the payment against the upkeep from the last update.
    const int64 budget = GetCurrentBudget();
    const int64 supply = mpPollution ? mpPollution->GetGarbageSupply() : 0;
    // A negative supply counts as none. With the default limit of 40000, a supply of 55000 becomes
    // 40000, and a department paying 300 of 600 brings that down to 20000.
    int32 garbage = int32(std::clamp<int64>(supply, 0, VQMLandfillTuning::sCurrent.maxTakePerMonth));
    // An underfunded department pays for its share of the month's intake.
    if (mMaintenanceTotal > 0 && budget < mMaintenanceTotal)
        garbage = int32(float(garbage) * (float(budget) / float(mMaintenanceTotal)));
    // Summed in 64 bits so that many zones cannot wrap it; it is cut to the int range only when
    // reported.
    uint64 available = 0;
    for (cVQMLandfillZone* zone : mZones)
    {
        zone->UpdateZone(garbage);
        // Zones without a connection are still updated, but their room is not offered to the city.
        if (zone->IsConnected())
            available += zone->GetAvailableCapacity();
    }
    if (mpPollution)
        mpPollution->SetGarbageCapacity(int(std::min<uint64>(available, std::numeric_limits<int>::max())));
    UpdateBudgetRequirements();
    UpdateCapacityValues();
    RecordHistories();
}

void cVQMLandfillDeveloper::UpdateBudgetRequirements()
{
    int64 total = 0;
    for (cVQMLandfillZone* zone : mZones)
    {
        const int64 cost = zone->GetMaintenanceCost();
        // A negative cost is taken as one past the range and pins the total at the maximum, where
        // it stays for the remaining zones.
        if (cost < 0 || total == std::numeric_limits<int64>::max())
        {
            total = std::numeric_limits<int64>::max();
            continue;
        }
        total = cost > std::numeric_limits<int64>::max() - total ? std::numeric_limits<int64>::max()
                                                                 : total + cost;
    }
    // The total is kept even when there is no line to receive it; GetEfficiency then sees upkeep
    // with no budget and returns zero.
    if (cIVQMLineItem* line = mpDepartment ? mpDepartment->GetLineItem(kLandfillLineItem) : nullptr)
        line->SetFullExpenses(total);
    mMaintenanceTotal = total;
}

// Rebuilds both totals from nothing, so it can be called after any change to the zones.
// Unconnected zones count neither as capacity nor as use.
void cVQMLandfillDeveloper::UpdateCapacityValues()
{
    mCapacityTotal = mUsedTotal = 0;
    for (cVQMLandfillZone* zone : mZones)
    {
        if (!zone->IsConnected())
            continue;
        uint32 available = 0, used = 0, capacity = 0;
        zone->GetCapacity(available, used, capacity);
        mUsedTotal = SaturatingAdd(mUsedTotal, used);
        mCapacityTotal = SaturatingAdd(mCapacityTotal, capacity);
    }
}

void cVQMLandfillDeveloper::RecordHistories()
{
    RecordHistory(kHistoryCapacity, mCapacityTotal);
    // The cast to int32 turns a figure with its top bit set into a negative one, which the sum
    // below counts as zero.
    const int64 uncollected = mpPollution ? int64(int32(mpPollution->GetTotalGarbageUncollected())) : 0;
    const int64 supply = mpPollution ? mpPollution->GetGarbageSupply() : 0;
    // With 300 uncollected, 1200 in the landfills and a supply of -50, the record is 1500.
    RecordHistory(kHistoryGarbage, std::max<int64>(0, uncollected) + mUsedTotal + std::max<int64>(0, supply));
}

void cVQMLandfillDeveloper::RecordHistory(uint32 key, int64 value)
{
    if (mpMessageServer)
        VQMSendMessage2(kMsgRecordHistory, key, uint64(value), 0, 0, nullptr);
}
