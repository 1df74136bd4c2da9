/*
 * Turns the traffic on each cell into grids and statistics in two passes over the city, both of
 * which can stop when the timer runs out. WorkOnCreateMaps fills the volume, congestion ratio and
 * road load grids, decays the traffic for the next round and gathers sums in mTrafficStats[1].
 * Once its scan is complete, PublishWorkingStatistics turns the sums into averages in
 * mTrafficStats[0]. WorkOnCreateFinalMap then derives the air pollution and congestion grids from
 * the volume and ratio grids, so it has to run after the first pass.
 */
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Utility/cVQMDynamicLimitTimer.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMSim/Traffic/VQMTrafficCellScan.h"
#include "VQMSim/Traffic/VQMTrafficMapValues.h"

#include <algorithm>

// Traffic maps: turning the traffic laid on the networks into the volume,
// congestion and road-load grids and the published statistics.

namespace
{
constexpr uint32 kRailNetwork = 2;
constexpr uint32 kSubwayNetwork = 3;
constexpr uint32 kRoadNetwork = 1;
// Junctions of four or more paths are where accidents may happen.
constexpr uint8 kAccidentConnectionCount = 4;
// The index just past the network types, so flagged pieces can share loops and arrays with them.
constexpr size_t kFlaggedPieceBucket = cIVQMTrafficSimulator::kNetworkManagerTypeCount;

cIVQMTrafficSimulator::NetworkStatistics& BucketOf(cIVQMTrafficSimulator::TrafficStats& stats, size_t bucket)
{
    return bucket == kFlaggedPieceBucket ? stats.mFlaggedPieces : stats.mNetworks[bucket];
}
} // namespace

// Both passes index the grids without bounds checks, so this must hold before GetMapPassRows is
// called. The road load map only has to exist, because AddRoadLoad checks its tract counts itself.
bool cVQMTrafficSimulator::HasMapGrids() const
{
    if (!mpCellIterator || !mpRoadLoadMap || mNetworkInfo.size() != size_t(mCellCountX) * size_t(mCellCountZ))
        return false;
    const auto covers = [this](const auto* grid) { return GridCoversCity(grid); };
    return covers(mpTrafficVolumeMap) && covers(mpCongestionRatioMap) && covers(mpTransitSwitchMap) &&
           covers(mpAirPollutingTrafficMap) && covers(mpCongestionMap) &&
           std::all_of(mpTransitNetworkTrafficMaps.begin(), mpTransitNetworkTrafficMaps.end(), covers);
}

cVQMDynamicLimitTimer::History cVQMTrafficSimulator::sTimerHistoryCreateMaps;

// Returns false while cells remain, and true once the statistics are published. Without usable
// grids the scan is skipped, but publishing still takes place.
bool cVQMTrafficSimulator::WorkOnCreateMaps(const cVQMLimitTimer& timer)
{
    if (HasMapGrids())
    {
        // The row pointers are fetched anew on each call and are not kept from one time slice to
        // the next.
        const MapPassRows rows = GetMapPassRows();
        if (!VQMScanCells(*mpCellIterator, timer, sTimerHistoryCreateMaps,
                          [&](int x, int z) { CreateMapsAtCell(x, z, rows); }))
            return false;
    }
    PublishWorkingStatistics();
    return true;
}

cVQMTrafficSimulator::MapPassRows cVQMTrafficSimulator::GetMapPassRows() const
{
    MapPassRows rows;
    rows.volume = mpTrafficVolumeMap->GetGridData();
    rows.congestionRatio = mpCongestionRatioMap->GetGridData();
    rows.roadLoad = mpRoadLoadMap->GetGridData();
    rows.roadLoadCountX = mpRoadLoadMap->GetTractCountX();
    rows.roadLoadCountZ = mpRoadLoadMap->GetTractCountZ();
    rows.switches = mpTransitSwitchMap->GetGridData();
    for (size_t network = 0; network < kTransitNetworks; ++network)
        rows.traffic[network] = mpTransitNetworkTrafficMaps[network]->GetGridData();
    rows.airPolluting = mpAirPollutingTrafficMap->GetGridData();
    rows.congestion = mpCongestionMap->GetGridData();
    // Capacity reads 128 in the road load map; an unset capacity has
    // inverse 1, so this never divides by zero.
    rows.roadInverseCapacity = mTuning.mfInverseCapacity[0];
    return rows;
}

// Combines the cell's networks and its transit switch: volume and congestion each end up as the
// highest value among them, not the sum.
void cVQMTrafficSimulator::CreateMapsAtCell(int x, int z, const MapPassRows& rows)
{
    // The cell's records by transit network, taken in network order.
    const NetworkInfo* byNetwork[kTransitNetworks] = {};
    for (const NetworkInfo* info = mNetworkInfo[size_t(x) * size_t(mCellCountZ) + size_t(z)]; info;
         info = info->mpNext)
        if (info->mTransitNetwork < kTransitNetworks && !byNetwork[info->mTransitNetwork])
            byNetwork[info->mTransitNetwork] = info;

    float volume = 0.0f;
    float congestion = 0.0f;
    bool touched = false;
    for (const NetworkInfo* info : byNetwork)
    {
        if (!info)
            continue;
        AddNetworkTraffic(x, z, *info, rows, volume, congestion);
        touched = true;
    }
    // The call stands first because || would skip it, and with it the switch statistics, if
    // touched were already true.
    touched = AddTransitSwitchUsage(x, z, rows, congestion) || touched;
    // A cell with a network shows at least the smallest volume.
    if (touched && volume < 1.0f)
        volume = 1.0f;
    rows.volume[x][z] = volume;
    rows.congestionRatio[x][z] = congestion;
}

// Raises the cell's volume and congestion by one network and then prepares that network's traffic
// for the next round. Networks 2 and 3 count for congestion but add nothing to volume or road
// load.
void cVQMTrafficSimulator::AddNetworkTraffic(int x, int z, const NetworkInfo& info, const MapPassRows& rows,
                                             float& volume, float& congestion)
{
    const uint32 network = info.mTransitNetwork;
    float& traffic = rows.traffic[network][x][z];
    // Keeps the traffic as it was before decay; volume, load, congestion and statistics all use
    // this value.
    const float d = traffic;
    if (network != kRailNetwork && network != kSubwayNetwork)
    {
        volume = std::max(volume, d);
        if (d != 0.0f)
            AddRoadLoad(x, z, VQMTrafficMapValues::RoadLoad(d, rows.roadInverseCapacity), rows);
    }
    // Traffic over capacity: 150 units at an inverse capacity of 0.01 give 1.5, which is half as
    // much again as the cell can carry.
    const float c = info.mInverseCapacity * d;
    congestion = std::max(congestion, c);
    AddPotentialAccident(x, z, info, c);
    AddNetworkStatistics(x, z, info, c);
    // Written last, as it replaces the value measured above. With 200 units, a decay of 0.5 and a
    // background of 3, a road cell starts the next round at 103.
    traffic = d * mTuning.mfTrafficDecay;
    if (network == kRoadNetwork)
        traffic += GetBackgroundTraffic(x, z);
}

// Each tract covers 4 by 4 cells and keeps the highest load seen, so cell 13 raises tract 3. The
// order in which cells are visited makes no difference.
void cVQMTrafficSimulator::AddRoadLoad(int x, int z, uint8 load, const MapPassRows& rows)
{
    const int tx = x >> 2;
    const int tz = z >> 2;
    if (tx >= rows.roadLoadCountX || tz >= rows.roadLoadCountZ)
        return;
    auto raise = [&](int ax, int az) { rows.roadLoad[ax][az] = std::max(rows.roadLoad[ax][az], load); };
    raise(tx, tz);
    // Loads on a tract's edge also count for the tract beside it.
    if (const int nx = VQMTrafficMapValues::NeighborTract(x, tx, rows.roadLoadCountX - 1); nx >= 0)
        raise(nx, tz);
    if (const int nz = VQMTrafficMapValues::NeighborTract(z, tz, rows.roadLoadCountZ - 1); nz >= 0)
        raise(tx, nz);
}

// Lists junctions of networks 1 and 2 as accident candidates. The weight is the risk at this
// congestion times a factor for the capacity, and spots with no positive weight are left out.
void cVQMTrafficSimulator::AddPotentialAccident(int x, int z, const NetworkInfo& info, float congestion)
{
    const uint32 network = info.mTransitNetwork;
    if ((network != kRoadNetwork && network != kRailNetwork) ||
        info.mConnectionCount < kAccidentConnectionCount)
        return;
    const float risk = mTuning.mAccidentRiskCurve.GetOutputValue(congestion);
    // Written as a negation so that a NaN from the curve is rejected too.
    if (!(risk > 0.0f))
        return;
    const float weight = risk * mTuning.mAccidentCapacityCurve.GetOutputValue(1.0f / info.mInverseCapacity);
    if (weight > 0.0f)
        mPotentialAccidents.push_back({x, z, weight});
}

// Adds one record to the working statistics of its network type. A flagged piece goes to the extra
// bucket whatever its type, which is why the type is range checked only for the others.
void cVQMTrafficSimulator::AddNetworkStatistics(int x, int z, const NetworkInfo& info, float congestion)
{
    const bool flagged = info.mFlags & 1;
    if (!flagged && info.mNetworkType >= kNetworkTypes)
        return;
    const size_t bucket = flagged ? kFlaggedPieceBucket : size_t(info.mNetworkType);
    TrafficStats& working = mTrafficStats[1];
    NetworkStatistics& entry = BucketOf(working, bucket);
    // Holds a plain sum during the pass; PublishWorkingStatistics divides it by the record count.
    entry.mAverageCongestion += congestion;
    ++mWorkingStatistics.mRecordCount[bucket];
    // Strictly greater, so of several equally congested cells the first one visited keeps the
    // place.
    if (congestion > mWorkingStatistics.mRunningMaximum[bucket])
    {
        mWorkingStatistics.mRunningMaximum[bucket] = congestion;
        entry.mMostCongestedX = x;
        entry.mMostCongestedZ = z;
        entry.mMostCongestedValue = congestion;
    }
    // A cell exactly at capacity, with a ratio of 1, does not count as over it.
    if (congestion > 1.0f)
        ++entry.mCellsOverCapacity;
    uint16& cells =
        bucket == kFlaggedPieceBucket ? working.mFlaggedPieceCellCount : working.mCellCounts[bucket];
    ++cells;
}

// Adds the switch on this cell, if there is one, to the cell's congestion and to the statistics of
// each kind in its mask. Returns whether the cell has a switch, which gives it the minimum volume
// even without a network.
bool cVQMTrafficSimulator::AddTransitSwitchUsage(int x, int z, const MapPassRows& rows, float& congestion)
{
    const uint32 id = rows.switches[x][z];
    if (id == 0)
        return false;
    TransitSwitch& record = mTransitSwitches[id];
    record.mLastUsage = record.mUsage;
    // An unused switch without capacity is idle, not undefined.
    const float ratio = record.mUsage == 0.0f ? 0.0f : record.mUsage / record.mCapacity;
    // The cell gets the uncapped ratio while the statistics get at most 1: 300 uses of a capacity
    // of 200 show as 1.5 here and as 1.0 below.
    congestion = std::max(congestion, ratio);
    const float capped = std::min(ratio, 1.0f);
    record.mUsageRatio = capped;
    for (size_t kind = 0; kind < kTransitSwitchKindCount; ++kind)
    {
        if (!(record.mKindMask & (1u << kind)))
            continue;
        TransitSwitchStatistics& entry = mTrafficStats[1].mTransitSwitches[kind];
        entry.mAverageUsageRatio += capped;
        ++entry.mSwitchCount;
        if (capped < entry.mLeastUsedRatio)
        {
            entry.mLeastUsedRatio = capped;
            entry.mLeastUsedX = x;
            entry.mLeastUsedZ = z;
        }
    }
    return true;
}

// Runs once a pass is complete, as averages over part of the city would be misleading. Entries are
// copied before they are averaged, so the working sums stay as they are.
void cVQMTrafficSimulator::PublishWorkingStatistics()
{
    TrafficStats& working = mTrafficStats[1];
    TrafficStats& published = mTrafficStats[0];
    // Inclusive bound, so that the bucket of flagged pieces is published as well.
    for (size_t bucket = 0; bucket <= kFlaggedPieceBucket; ++bucket)
    {
        NetworkStatistics entry = BucketOf(working, bucket);
        entry.mAverageCongestion =
            VQMTrafficMapValues::Average(entry.mAverageCongestion, mWorkingStatistics.mRecordCount[bucket]);
        BucketOf(published, bucket) = entry;
    }
    for (size_t kind = 0; kind < kTransitSwitchKindCount; ++kind)
    {
        TransitSwitchStatistics entry = working.mTransitSwitches[kind];
        entry.mAverageUsageRatio = VQMTrafficMapValues::Average(entry.mAverageUsageRatio, entry.mSwitchCount);
        // A kind without switches has no least used one.
        if (entry.mSwitchCount == 0)
            entry.mLeastUsedRatio = 0.0f;
        published.mTransitSwitches[kind] = entry;
    }
    for (size_t type = 0; type < kNetworkTypes; ++type)
    {
        published.mCellCounts[type] = working.mCellCounts[type];
        mPieceCounts[type] = working.mCellCounts[type];
    }
    UpdateRoadsBudget();
    UpdateMassTransitBudget();
    mPublishedPotentialAccidents = mPotentialAccidents;
    // Cleared only after the copy; the next pass then collects its junctions from an empty list.
    mPotentialAccidents.clear();
}

bool cVQMTrafficSimulator::WorkOnCreateFinalMap(const cVQMLimitTimer& timer)
{
    static cVQMDynamicLimitTimer::History sTimerHistoryCreateFinalMap;
    if (HasMapGrids())
    {
        const MapPassRows rows = GetMapPassRows();
        if (!VQMScanCells(*mpCellIterator, timer, sTimerHistoryCreateFinalMap,
                          [&](int x, int z) { CreateFinalMapAtCell(x, z, rows); }))
            return false;
    }
    // Sent after the last cell, so listeners do not get word of a half-finished map.
    PostTrafficMessage(kMessageTrafficMapsUpdated);
    return true;
}

void cVQMTrafficSimulator::CreateFinalMapAtCell(int x, int z, const MapPassRows& rows)
{
    const float volume = rows.volume[x][z];
    // An exact test works because CreateMapsAtCell lifts each cell with a network or switch to at
    // least 1. Zero therefore means there is nothing on the cell.
    if (volume == 0.0f)
    {
        rows.airPolluting[x][z] = 0;
        rows.congestion[x][z] = 0;
        return;
    }
    rows.airPolluting[x][z] = VQMTrafficMapValues::AirPollutingTraffic(volume);
    rows.congestion[x][z] = VQMTrafficMapValues::Congestion(
        mCongestionToInverseSpeedCurve.GetOutputValue(rows.congestionRatio[x][z]),
        mTuning.mfCongestionDisplayScale);
}
