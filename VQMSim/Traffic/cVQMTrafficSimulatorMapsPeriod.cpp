#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Utility/cVQMDynamicLimitTimer.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Traffic/VQMTrafficCellScan.h"
#include "VQMSim/Traffic/VQMTrafficMapValues.h"
#include "VQMSim/Traffic/cVQMEdgeDensityTable.h"

#include <algorithm>
#include <cstddef>

// The map states that roll the period's counters over: trip capacities,
// edge densities, switch usage, destination flags and the pass's averages.

namespace
{
// The scans over the edge densities walk along a row, and a cell's entries
// lie anywhere in the table's memory: each cell asks for the entries of the
// cell this many steps on.
constexpr int kEdgeDensityPrefetchCells = 4;
// The publishing walk asks for the entry this many places on.
constexpr std::ptrdiff_t kEdgeDensityPrefetchEntries = 16;
constexpr uint32 kPeriodCommuteKinds = 3;
constexpr uint8 kPeriodCommuteFlags = 0x07;
constexpr uint32 kRollUsedSlot = 4;
constexpr uint32 kRollArrivedSlot = 8;
} // namespace

void cVQMTrafficSimulator::RollTripCapacitiesOver(cIKZPropertyHolder* holder)
{
    // Only changed slots are written, so a holder without capacities stays
    // without them; the slots are read once and written at most once.
    uint32 used[kDestinationKinds] = {};
    uint32 arrived[kDestinationKinds] = {};
    GetTripCapacities(holder, kRollUsedSlot, used);
    GetTripCapacities(holder, kRollArrivedSlot, arrived);
    TripCapacityWrite writes[2 * kDestinationKinds];
    size_t count = 0;
    for (uint32 kind = 0; kind < kDestinationKinds; ++kind)
    {
        if (arrived[kind] != used[kind])
            writes[count++] = {kRollArrivedSlot + kind, used[kind]};
        if (used[kind] != 0)
            writes[count++] = {kRollUsedSlot + kind, 0};
    }
    if (count != 0)
        SetTripCapacities(holder, writes, count);
}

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
    return VQMScanCells(*mpCellIterator, timer, sTimerHistoryClearTripDestinations,
                        [&](int x, int z)
                        {
                            cIVQMLot* lot = lots->GetLot(x, z, true);
                            if (!lot)
                                return;
                            cIKZPropertyHolder* holder = lot->AsPropertyHolder();
                            RollTripCapacitiesOver(holder);
                            for (uint32 kind = 0; kind < kPeriodCommuteKinds; ++kind)
                                mMaxCapacityTotals[kind] += GetTripCapacity(holder, kind);
                        });
}

void cVQMTrafficSimulator::PublishEdgeDensity(TrafficEdgeDensity& entry)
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
    entry.mTotal = uint16(std::min<uint32>(total, 0xFFFF));
}

bool cVQMTrafficSimulator::WorkOnDumpEdgeDensities(const cVQMLimitTimer& timer)
{
    // Every entry is published on its own, so they go in the order they lie
    // in memory rather than by cell; publishing again is harmless, so a pass
    // resumed from the first entry after a load publishes the same.
    static cVQMDynamicLimitTimer::History sTimerHistoryDumpEdgeDensities;
    cVQMDynamicLimitTimer limit(timer, sTimerHistoryDumpEdgeDensities);
    const auto end = mEdgeDensities.end();
    auto entry =
        mEdgeDensities.begin() + std::ptrdiff_t(std::min(mEdgeDensityPublishCursor, mEdgeDensities.size()));
    auto ahead = entry + std::min(kEdgeDensityPrefetchEntries, end - entry);
    for (; entry != end; ++entry, ++mEdgeDensityPublishCursor)
    {
        if (limit.IsExpired())
            return false;
        if (ahead != end)
            cVQMEdgeDensityTable::PrefetchEntry(*ahead++);
        PublishEdgeDensity(entry->second);
    }
    return true;
}

void cVQMTrafficSimulator::ClearEdgeDensityCounts(int x, int z)
{
    mEdgeDensities.ForEachOfCell(
        CellKey(x, z), [](TrafficEdgeDensity& entry)
        { std::fill(&entry.mCounting[0][0], &entry.mCounting[0][0] + 16, uint16(0)); });
}

bool cVQMTrafficSimulator::WorkOnReduceEdgeDensities(const cVQMLimitTimer& timer)
{
    static cVQMDynamicLimitTimer::History sTimerHistoryReduceEdgeDensities;
    const bool hasSwitches = GridCoversCity(mpTransitSwitchMap);
    if (mpCellIterator && mNetworkInfo.size() == size_t(mCellCountX) * size_t(mCellCountZ) &&
        !VQMScanCells(*mpCellIterator, timer, sTimerHistoryReduceEdgeDensities,
                      [&](int x, int z)
                      {
                          const bool hasNetwork =
                              mNetworkInfo[size_t(x) * size_t(mCellCountZ) + size_t(z)] != nullptr;
                          const bool hasSwitch = hasSwitches && mpTransitSwitchMap->GetGridData()[x][z] != 0;
                          if (x + kEdgeDensityPrefetchCells <= mMaxCellX)
                              mEdgeDensities.PrefetchCell(CellKey(x + kEdgeDensityPrefetchCells, z));
                          if (hasNetwork || hasSwitch)
                              ClearEdgeDensityCounts(x, z);
                      }))
        return false;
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
    flags &= uint8(~kPeriodCommuteFlags);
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
    uint32 capacities[kPeriodCommuteKinds] = {};
    GetTripCapacities(lot->AsPropertyHolder(), 0, capacities);
    for (uint32 kind = 0; kind < kPeriodCommuteKinds; ++kind)
    {
        if (capacities[kind] == 0)
            continue;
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
    return VQMScanCells(*mpCellIterator, timer, sTimerHistoryRefreshCommuteMap,
                        [this](int x, int z) { RefreshDestinationFlags(x, z); });
}
