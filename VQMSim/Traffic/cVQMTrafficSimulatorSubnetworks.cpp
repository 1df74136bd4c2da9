#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Utility/VQMRouteEdges.h"
#include "VQMLib/Utility/cVQMDynamicLimitTimer.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Traffic/VQMTrafficCellScan.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace
{
// A seed reads the road record of its cell, which lies anywhere in memory:
// the record of the seed this far ahead is fetched while the seeds before
// it are tried.
constexpr uint32 kSeedPrefetchDistance = 64;
constexpr uint8 kFloodTunnelStep = 4;
constexpr uint8 kFloodStateDone = 5;
// Beyond this the count would wrap to 0, which means "no number" and would
// let a flood walk in circles.
constexpr uint16 kLastSubnetwork = std::numeric_limits<uint16>::max() - 1;

// Unlimited capacities stay unlimited instead of wrapping round.
void AddCapacity(uint32& total, uint32 added)
{
    total = added > std::numeric_limits<uint32>::max() - total ? std::numeric_limits<uint32>::max()
                                                               : total + added;
}

bool IsDiagonalToRectCorner(const VQMRect<int>& rect, int x, int z)
{
    return (x == rect.x1 - 1 || x == rect.x2 + 1) && (z == rect.z1 - 1 || z == rect.z2 + 1);
}
} // namespace

void cVQMTrafficSimulator::ClearSubnetworks()
{
    mSubnetworkCount = 1;
    mNumbering.mbStarted = true;
    mNumbering.mEdges.assign(size_t(mCellCountX) * size_t(mCellCountZ) * 4, 0);
    mNumbering.mNextSeed = 0;
    mNumbering.mbFlooding = false;
    mNumbering.mNetwork = kTransitNetworkRoad;
}

void cVQMTrafficSimulator::UpdateSubnetworks()
{
    // Whole, without reading the clock.
    ClearSubnetworks();
    NumberSubnetworks(nullptr);
    PublishSubnetworkNumbers();
}

bool cVQMTrafficSimulator::WorkOnUpdateSubnetworks(const cVQMLimitTimer& timer)
{
    static cVQMDynamicLimitTimer::History sTimerHistoryUpdateSubnetworks;
    // A city of another size since the pass began starts it again.
    if (!mNumbering.mbStarted || mNumbering.mEdges.size() != size_t(mCellCountX) * size_t(mCellCountZ) * 4)
        ClearSubnetworks();
    cVQMDynamicLimitTimer limit(timer, sTimerHistoryUpdateSubnetworks);
    if (!NumberSubnetworks(&limit))
        return false;
    PublishSubnetworkNumbers();
    return true;
}

bool cVQMTrafficSimulator::NumberSubnetworks(cVQMDynamicLimitTimer* limit)
{
    const uint32 cells = uint32(mCellCountX) * uint32(mCellCountZ);
    const uint32 seeds = cells * 4;
    while (true)
    {
        if (mNumbering.mbFlooding && !ContinueFlood(limit))
            return false;
        if (mNumbering.mNextSeed >= seeds)
            return true;
        if (limit && limit->IsExpired())
            return false;
        // The seeds' cells as SeedSubnetwork finds them, without dividing.
        if (const uint32 ahead = mNumbering.mNextSeed + kSeedPrefetchDistance; ahead < seeds)
        {
            const uint32 cell = ahead < 2 * cells ? ahead / 2 : cells - 1 - (ahead - 2 * cells) / 2;
            if (cell < mRoadNetworkInfo.size())
                __builtin_prefetch(mRoadNetworkInfo[cell]);
        }
        SeedSubnetwork(mNumbering.mNextSeed++);
    }
}

void cVQMTrafficSimulator::SeedSubnetwork(uint32 seed)
{
    // Edges 0 and 1 are seeded from the north-west, 2 and 3 from the
    // south-east, so that one-way pieces are reached from both ends.
    const uint32 cells = uint32(mCellCountX) * uint32(mCellCountZ);
    const bool fromSouthEast = seed >= 2 * cells;
    const uint32 step = (seed % (2 * cells)) / 2;
    const uint32 cell = fromSouthEast ? cells - 1 - step : step;
    if (cell >= mNetworkInfo.size() || !mNetworkInfo[cell])
        return;
    const int edge = int(seed % 2) + (fromSouthEast ? 2 : 0);
    const int x = int(cell / uint32(mCellCountZ));
    const int z = int(cell % uint32(mCellCountZ));
    // A flood entering through an edge that nothing leaves from numbers
    // nothing: the flat node table answers that before the cell's records
    // are read.
    const PathNodeInfo* node = GetPathNodeInfo(x, z);
    const uint8 travelType = kDefaultTravelTypeForNetwork[size_t(kTransitNetworkRoad)];
    if (node && !(node->mConnections[travelType] & (0xFu << (4 * edge))))
        return;
    StartFlood(x, z, kTransitNetworkRoad, edge);
}

void cVQMTrafficSimulator::PublishSubnetworkNumbers()
{
    // The cells' records lie anywhere in memory: each cell fetches the first
    // record of a later cell while its own are written.
    constexpr size_t kPrefetchDistance = 16;
    for (size_t cell = 0; cell < mNetworkInfo.size(); ++cell)
    {
        if (cell + kPrefetchDistance < mNetworkInfo.size())
            __builtin_prefetch(mNetworkInfo[cell + kPrefetchDistance], 1);
        for (NetworkInfo* info = mNetworkInfo[cell]; info; info = info->mpNext)
        {
            const bool numbered =
                info->mTransitNetwork == mNumbering.mNetwork && cell * 4 < mNumbering.mEdges.size();
            for (size_t edge = 0; edge < 4; ++edge)
                info->mSubnetworks[edge] = numbered ? mNumbering.mEdges[cell * 4 + edge] : uint16(0);
            if (info->mTransitNetwork == kTransitNetworkRoad && cell * 4 + 4 <= mRoadSubnetworkEdges.size())
                std::copy(std::begin(info->mSubnetworks), std::end(info->mSubnetworks),
                          mRoadSubnetworkEdges.begin() + std::ptrdiff_t(cell * 4));
        }
    }
    mNumbering.mbStarted = false;
}

uint16& cVQMTrafficSimulator::PassEdgeNumber(int x, int z, int edge)
{
    return mNumbering.mEdges[(size_t(x) * size_t(mCellCountZ) + size_t(z)) * 4 + size_t(edge)];
}

void cVQMTrafficSimulator::FloodSubnetwork(int x, int z, int transitNetwork, int edge)
{
    // Outside a pass (as a test floods by hand) the table starts empty and
    // the count stays as it is.
    const size_t edges = size_t(mCellCountX) * size_t(mCellCountZ) * 4;
    if (!mNumbering.mbStarted)
        mNumbering.mEdges.assign(edges, 0);
    if (StartFlood(x, z, transitNetwork, edge))
        ContinueFlood(nullptr);
}

bool cVQMTrafficSimulator::StartFlood(int x, int z, int transitNetwork, int edge)
{
    // Most seeds of a pass meet an edge that an earlier flood numbered: the
    // flat edge table answers that before the cell's records are read.
    if (!IsInCity(x, z) || edge < 0 || edge > 3 || PassEdgeNumber(x, z, edge) != 0)
        return false;
    const NetworkInfo* seed = GetNetworkInfo(transitNetwork, x, z);
    // Junctions are no seeds: a flood from a plain piece reaches them.
    if (!seed || seed->mConnectionCount > 2 || mSubnetworkCount > kLastSubnetwork ||
        (GetPathNodeInfo(x, z)->mFlags & PathNodeInfo::kFlagTunnelEntrance))
        return false;
    SubnetworkNumbering& pass = mNumbering;
    pass.mbFlooding = true;
    pass.mCurrent = {uint8(x), uint8(z), uint8(edge), 0};
    pass.mNumber = mSubnetworkCount;
    pass.mNetwork = transitNetwork;
    pass.mTravelType = kDefaultTravelTypeForNetwork[size_t(transitNetwork)];
    pass.mbCounted = false;
    mFloodStack.clear();
    return true;
}

bool cVQMTrafficSimulator::ContinueFlood(cVQMDynamicLimitTimer* limit)
{
    // Depth first with a stack of its own: a city-wide road is deeper than
    // the call stack could go.
    SubnetworkNumbering& pass = mNumbering;
    FloodState& current = pass.mCurrent;
    std::vector<FloodState>& stack = mFloodStack;
    while (true)
    {
        if (limit && limit->IsExpired())
            return false;
        // The routing graph may have changed since the last slice: a cell
        // that lost its network is a dead end.
        const bool onNetwork = GetNetworkInfo(pass.mNetwork, current.x, current.z) != nullptr;
        const PathNodeInfo& node = *GetPathNodeInfo(current.x, current.z);
        const uint16 connections = onNetwork ? node.mConnections[pass.mTravelType] : uint16(0);
        FloodState next{};
        bool moved = false;
        while (current.nextExit < 4 && !moved)
        {
            const int exit = current.nextExit++;
            if (!(connections & (1u << (4 * current.edge + exit))))
                continue;
            pass.mbCounted = true;
            PassEdgeNumber(current.x, current.z, current.edge) = pass.mNumber;
            moved = FloodThroughExit(current, exit, connections, next);
        }
        if (!moved && current.nextExit == kFloodTunnelStep)
        {
            current.nextExit = kFloodStateDone;
            if (onNetwork && (node.mFlags & PathNodeInfo::kFlagTunnelEntrance))
                moved = FloodThroughTunnel(current, next);
        }
        if (moved)
        {
            stack.push_back(current);
            current = next;
            continue;
        }
        if (stack.empty())
            break;
        current = stack.back();
        stack.pop_back();
    }
    pass.mbFlooding = false;
    if (pass.mbCounted)
        ++mSubnetworkCount;
    return true;
}

bool cVQMTrafficSimulator::FloodThroughExit(const FloodState& state, int exit, uint16 connections,
                                            FloodState& next)
{
    int x = state.x + kDX[exit];
    int z = state.z + kDZ[exit];
    if (!IsInCity(x, z))
    {
        // Out of the city and back in through the same cell's edge.
        next = {state.x, state.z, uint8(exit), 0};
        return (connections & (1u << (4 * exit + state.edge))) && PassEdgeNumber(state.x, state.z, exit) == 0;
    }
    const int network = mNumbering.mNetwork;
    const NetworkInfo* there = GetNetworkInfo(network, x, z);
    if (!there)
    {
        // A station or toll booth without network pieces is crossed straight.
        const uint32 id = TransitSwitchIdAt(x, z);
        if (id == 0)
            return false;
        while (IsInCity(x, z) && TransitSwitchIdAt(x, z) == id)
        {
            x += kDX[exit];
            z += kDZ[exit];
        }
        there = GetNetworkInfo(network, x, z);
    }
    const uint8 entry = VQMOppositeEdge(uint8(exit));
    next = {uint8(x), uint8(z), entry, 0};
    return there && PassEdgeNumber(x, z, entry) == 0;
}

bool cVQMTrafficSimulator::FloodThroughTunnel(const FloodState& state, FloodState& next)
{
    const SubnetworkNumbering& pass = mNumbering;
    const auto tunnel = mTunnels.find(CellKey(state.x, state.z));
    if (tunnel == mTunnels.end() || !(tunnel->second.mTravelTypes & (1u << pass.mTravelType)))
        return false;
    PassEdgeNumber(state.x, state.z, state.edge) = pass.mNumber;
    const TunnelInfo& far = tunnel->second;
    const NetworkInfo* farInfo = GetNetworkInfo(pass.mNetwork, far.mFarX, far.mFarZ);
    next = {far.mFarX, far.mFarZ, state.edge, 0};
    return farInfo && PassEdgeNumber(far.mFarX, far.mFarZ, state.edge) == 0;
}

void cVQMTrafficSimulator::AddCellSubnetworks(int x, int z, std::vector<uint32>& subnetworks) const
{
    if (!IsInCity(x, z))
        return;
    const size_t first = (size_t(x) * size_t(mCellCountZ) + size_t(z)) * 4;
    if (first + 4 > mRoadSubnetworkEdges.size())
        return;
    for (size_t edge = first; edge < first + 4; ++edge)
        if (const uint16 number = mRoadSubnetworkEdges[edge];
            number != 0 && std::find(subnetworks.begin(), subnetworks.end(), number) == subnetworks.end())
            subnetworks.push_back(number);
}

bool cVQMTrafficSimulator::UpdateSubnetworkInfo(const cVQMLimitTimer& timer, ScanningIterator* scanner)
{
    static cVQMDynamicLimitTimer::History sTimerHistoryUpdateSubnetworkInfo;
    cIVQMLotManager* lots = WL::spLotManager;
    if (scanner && lots &&
        !VQMScanCells(*scanner, timer, sTimerHistoryUpdateSubnetworkInfo,
                      [this, lots](int x, int z) { AddLotToSubnetworkInfo(lots->GetLot(x, z, true)); }))
        return false;
    AddNeighborPoolsToSubnetworkInfo();
    return true;
}

void cVQMTrafficSimulator::AddLotToSubnetworkInfo(cIVQMLot* lot)
{
    cIKZPropertyHolder* holder = lot ? lot->AsPropertyHolder() : nullptr;
    if (!holder)
        return;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    // Kept from lot to lot, so that its storage is made once.
    std::vector<uint32>& subnetworks = mLotSubnetworkNumbers;
    subnetworks.clear();
    // The lot's cells and the ring around them that a road may touch.
    for (int x = std::max(cells.x1 - 1, 0); x <= std::min(cells.x2 + 1, mMaxCellX); ++x)
        for (int z = std::max(cells.z1 - 1, 0); z <= std::min(cells.z2 + 1, mMaxCellZ); ++z)
            if (!IsDiagonalToRectCorner(cells, x, z))
                AddCellSubnetworks(x, z, subnetworks);
    if (subnetworks.empty())
    {
        holder->RemoveProperty(kPropLotSubnetworks, false);
        mLotSubnetworkCache.Forget(cells.x1, cells.z1);
        return;
    }
    WriteLotSubnetworks(holder, cells.x1, cells.z1, subnetworks);
    // The lot's capacities are read once, whatever the number of its
    // subnetworks.
    uint32 capacities[kDestinationKinds] = {};
    GetTripCapacities(holder, 0, capacities);
    const cIVQMLot::PopulationGroups& populations = lot->GetPopulations();
    for (const uint32 number : subnetworks)
    {
        if (number >= mWorkingSubnetworks.size())
            continue;
        SubnetworkInfo& record = mWorkingSubnetworks[number];
        for (const cIVQMLot::PopulationGroup& group : populations)
        {
            // A group's keys come in order, so each lands at or just after
            // the one before it and the record is not searched from its root.
            auto at = record.mPopulations.begin();
            for (const auto& [key, count] : group)
            {
                at = PopulationEntry(record.mPopulations, at, key);
                at->second += count;
                ++at;
            }
        }
        for (uint32 kind = 0; kind < kDestinationKinds; ++kind)
            AddCapacity(record.mCapacities[kind], capacities[kind]);
    }
}

void cVQMTrafficSimulator::WriteLotSubnetworks(cIKZPropertyHolder* holder, int x, int z,
                                               const std::vector<uint32>& subnetworks)
{
    // A lot is known by the corner of its cells, which no other lot shares.
    if (mLotSubnetworkCache.IsCurrent(x, z, holder->GetProperty(kPropLotSubnetworks), subnetworks))
        return;
    cKZPropertyHelp::SetPropertyValue(holder, kPropLotSubnetworks, subnetworks);
    mLotSubnetworkCache.Remember(x, z, holder->GetProperty(kPropLotSubnetworks), subnetworks);
}

void cVQMTrafficSimulator::StartWorkingSubnetworks()
{
    for (SubnetworkInfo& record : mWorkingSubnetworks)
        while (!record.mPopulations.empty())
            mSparePopulationEntries.push_back(record.mPopulations.extract(record.mPopulations.begin()));
    mWorkingSubnetworks.assign(mSubnetworkCount, SubnetworkInfo());
}

std::map<uint32, uint32>::iterator
cVQMTrafficSimulator::PopulationEntry(std::map<uint32, uint32>& populations,
                                      std::map<uint32, uint32>::iterator at, uint32 key)
{
    if (at != populations.end() && at->first == key)
        return at;
    // The entry goes just before `at` when the key falls between it and the
    // one before it; anywhere else a search finds the place.
    const bool fitsBeforeAt = (at == populations.end() || key < at->first) &&
                              (at == populations.begin() || std::prev(at)->first < key);
    if (!fitsBeforeAt)
    {
        at = populations.lower_bound(key);
        if (at != populations.end() && at->first == key)
            return at;
    }
    if (mSparePopulationEntries.empty())
        return populations.emplace_hint(at, key, 0u);
    std::map<uint32, uint32>::node_type entry = std::move(mSparePopulationEntries.back());
    mSparePopulationEntries.pop_back();
    entry.key() = key;
    entry.mapped() = 0;
    return populations.insert(at, std::move(entry));
}

void cVQMTrafficSimulator::AddNeighborPoolsToSubnetworkInfo()
{
    cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim;
    if (!neighbors)
        return;
    std::list<cJXAutoRefCount<cIVQMNeighborConnection>> connections;
    neighbors->GetAllConnections(connections);
    for (cIVQMNeighborConnection* connection : connections)
    {
        int x = 0;
        int z = 0;
        connection->GetConnectionCell(x, z);
        const NetworkInfo* info =
            GetNetworkInfo(kTransitNetworkRoad, std::clamp(x, 0, mMaxCellX), std::clamp(z, 0, mMaxCellZ));
        cKZPropertyHolder* pool = GetNeighborPoolPropertyHolder(kTravelTypeCar, x, z);
        if (!info || !pool)
            continue;
        // Each numbered edge adds the pool, so two edges of one number add
        // it twice.
        for (const uint16 number : info->mSubnetworks)
        {
            if (number == 0 || number >= mWorkingSubnetworks.size())
                continue;
            for (uint32 kind = 0; kind < kDestinationKinds; ++kind)
                AddCapacity(mWorkingSubnetworks[number].mCapacities[kind], GetMaxTripCapacity(pool, kind));
        }
    }
}
