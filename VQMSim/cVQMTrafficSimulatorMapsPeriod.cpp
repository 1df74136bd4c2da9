/*
 * Rolls the traffic counters over from one period to the next. Counted edge densities are
 * published before they are cleared, lots' trip capacities are rolled over and totalled, and the
 * destination flags are rebuilt from what the lots offer. The long scans take their cells from the
 * shared mpCellIterator and return false when time runs out, so the next call goes on from the
 * same place. None of them resets the iterator, so it must stand at its start when a scan begins.
 */
#include "VQMSim/cVQMTrafficSimulator.h"

#include "VQM000App/cIVQMSimGrid.h"
#include "VQMLib/WLAccessors.h"
#include "VQMLib/cVQMDynamicLimitTimer.h"
#include "VQMLib/cVQMLimitTimer.h"
#include "VQMSim/VQMTrafficMapValues.h"
#include "VQMSim/VQMTripCapacity.h"
#include "VQMSim/cIVQMLot.h"
#include "VQMSim/cIVQMLotManager.h"

#include <algorithm>

// The map states that roll the period's counters over: trip capacities,
// edge densities, switch usage, destination flags and the pass's averages.

namespace
{
constexpr uint32 kCommuteKinds = 3;
constexpr uint8 kCommuteFlags = 0x07;
} // namespace

// Usage fades by a factor instead of being cleared: with a decay of 0.5, a usage of 80 goes to 40
// and then 20.
void cVQMTrafficSimulator::DecayTransitSwitchUsage()
{
    for (auto& [id, record] : mTransitSwitches)
        record.mUsage *= mTuning.mfTrafficDecay;
}

bool cVQMTrafficSimulator::WorkOnClearTripDestinations(const cVQMLimitTimer& timer)
{
    static cVQMDynamicLimitTimer::History sTimerHistoryClearTripDestinations;
    cIVQMLotManager* lots = WL::spLotManager;
    if (!lots || !mpCellIterator)
        return true;
    cVQMDynamicLimitTimer limit(timer, sTimerHistoryClearTripDestinations);
    int32 x = 0;
    int32 z = 0;
    while (true)
    {
        // The time is checked before the iterator moves. In the other order a cell already fetched
        // would be lost when the call returns false.
        if (limit.IsExpired())
            return false;
        if (!mpCellIterator->Next(x, z))
            return true;
        // With true, a lot is found at its origin cell alone, so a lot of several cells is rolled
        // over and totalled once per scan.
        cIVQMLot* lot = lots->GetLot(x, z, true);
        if (!lot)
            continue;
        VQMTripCapacity::tSlots slots;
        VQMTripCapacity::RollOver(lot->AsPropertyHolder(), slots);
        for (uint32 kind = 0; kind < kCommuteKinds; ++kind)
            mMaxCapacityTotals[kind] += slots[kind];
    }
}

// Has to run before WorkOnReduceEdgeDensities, which zeroes the counters copied here; in the
// reverse order the cleared cells would publish zeros.
bool cVQMTrafficSimulator::WorkOnDumpEdgeDensities(const cVQMLimitTimer&)
{
    for (auto& [key, entry] : mEdgeDensities)
    {
        uint32 total = 0;
        for (int from = 0; from < 4; ++from)
        {
            for (int to = 0; to < 4; ++to)
            {
                entry.mPublished[from][to] = entry.mCounting[from][to];
                total += entry.mCounting[from][to];
            }
        }
        // Sixteen 16-bit counters can add up to 1048560, so the sum is made in 32 bits and capped:
        // 70000 is stored as 65535 instead of wrapping to 4464.
        entry.mTotal = uint16(std::min<uint32>(total, 0xFFFF));
    }
    return true;
}

void cVQMTrafficSimulator::ClearEdgeDensityCounts(int x, int z)
{
    for (uint32 type = 0; type < kTravelTypes; ++type)
    {
        for (bool plane : {false, true})
        {
            // A lookup with find leaves absent edges absent, where the index operator would add an
            // empty entry for each key tried.
            const auto found = mEdgeDensities.find(EdgeDensityKey(x, z, type, plane));
            // The four by four counters lie in one block of 16. The published copy and the total
            // are left alone.
            if (found != mEdgeDensities.end())
                std::fill(&found->second.mCounting[0][0], &found->second.mCounting[0][0] + 16, uint16(0));
        }
    }
}

bool cVQMTrafficSimulator::WorkOnReduceEdgeDensities(const cVQMLimitTimer& timer)
{
    static cVQMDynamicLimitTimer::History sTimerHistoryReduceEdgeDensities;
    if (mpCellIterator && !mNetworkInfo.empty())
    {
        cVQMDynamicLimitTimer limit(timer, sTimerHistoryReduceEdgeDensities);
        int32 x = 0;
        int32 z = 0;
        while (true)
        {
            if (limit.IsExpired())
                return false;
            if (!mpCellIterator->Next(x, z))
                break;
            // Cells are stored column by column: with 64 cells in z, cell (2, 3) is entry 2 * 64 +
            // 3 = 131.
            const bool hasNetwork = mNetworkInfo[size_t(x) * size_t(mCellCountZ) + size_t(z)] != nullptr;
            const bool hasSwitch = mpTransitSwitchMap && mpTransitSwitchMap->GetGridData()[x][z] != 0;
            if (hasNetwork || hasSwitch)
                ClearEdgeDensityCounts(x, z);
        }
    }
    // Reached once the scan is over or has been skipped, since a timeout returns earlier.
    // Departure cells are cleared here whether or not they hold a network or a switch.
    for (const FerryTerminal& terminal : mFerryTerminals)
        ClearEdgeDensityCounts(terminal.mDepartureX, terminal.mDepartureZ);
    return true;
}

bool cVQMTrafficSimulator::WorkOnFinalCalculations(const cVQMLimitTimer&)
{
    mLastTransitIncome = float(mTransitIncome);
    mLastRoadIncome = float(mRoadIncome);
    TrafficStats& published = mTrafficStats[0];
    published.mAverageCommute = VQMTrafficMapValues::Average(mCommuteLengthSum, mCommuteCount);
    published.mFreightTripByte =
        VQMTrafficMapValues::FreightTripByte(mFreightLengthSum, mFreightCount, mTuning.mfTripScale);
    return true;
}

void cVQMTrafficSimulator::RefreshDestinationFlags(int x, int z)
{
    uint8& flags = mDestinationFlags[DestinationFlagIndex(x, z)];
    // Clears the low three bits and keeps the rest: flags of 0x0D become 0x08 before the lot's
    // kinds are set again.
    flags &= uint8(~kCommuteFlags);
    cIVQMLotManager* lots = WL::spLotManager;
    if (!lots)
        return;
    // A lot counts once, at its origin cell; its other cells only show it.
    cIVQMLot* lot = lots->GetLot(x, z, true);
    const bool origin = lot != nullptr;
    if (!lot)
        lot = lots->GetLot(x, z, false);
    if (!lot)
        return;
    VQMTripCapacity::tSlots slots;
    VQMTripCapacity::Read(lot->AsPropertyHolder(), slots);
    for (uint32 kind = 0; kind < kCommuteKinds; ++kind)
    {
        if (slots[kind] == 0)
            continue;
        // A lot of four cells with jobs of kind 1 sets bit 2 on all four, yet raises
        // mDestinationCounts[1] by one.
        flags |= uint8(1u << kind);
        if (origin)
            ++mDestinationCounts[kind];
    }
}

bool cVQMTrafficSimulator::WorkOnRefreshCommuteMap(const cVQMLimitTimer& timer)
{
    static cVQMDynamicLimitTimer::History sTimerHistoryRefreshCommuteMap;
    if (!mpCellIterator || mDestinationFlags.empty())
        return true;
    cVQMDynamicLimitTimer limit(timer, sTimerHistoryRefreshCommuteMap);
    int32 x = 0;
    int32 z = 0;
    while (true)
    {
        if (limit.IsExpired())
            return false;
        if (!mpCellIterator->Next(x, z))
            return true;
        RefreshDestinationFlags(x, z);
    }
}
