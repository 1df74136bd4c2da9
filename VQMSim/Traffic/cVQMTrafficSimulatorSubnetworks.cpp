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
#include <limits>

namespace
{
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
    for (NetworkInfo* first : mNetworkInfo)
        for (NetworkInfo* info = first; info; info = info->mpNext)
            std::fill(std::begin(info->mSubnetworks), std::end(info->mSubnetworks), uint16(0));
}

void cVQMTrafficSimulator::UpdateSubnetworks()
{
    ClearSubnetworks();
    const auto seed = [this](int x, int z, int firstEdge)
    {
        const NetworkInfo* info = GetNetworkInfo(kTransitNetworkRoad, x, z);
        if (!info)
            return;
        for (int edge = firstEdge; edge < firstEdge + 2; ++edge)
            if (info->mSubnetworks[edge] == 0)
                FloodSubnetwork(x, z, kTransitNetworkRoad, edge);
    };
    // Edges 0 and 1 are seeded from the north-west, 2 and 3 from the
    // south-east, so that one-way pieces are reached from both ends.
    for (int x = 0; x < mCellCountX; ++x)
        for (int z = 0; z < mCellCountZ; ++z)
            seed(x, z, 0);
    for (int x = mCellCountX - 1; x >= 0; --x)
        for (int z = mCellCountZ - 1; z >= 0; --z)
            seed(x, z, 2);
}

void cVQMTrafficSimulator::FloodSubnetwork(int x, int z, int transitNetwork, int edge)
{
    const NetworkInfo* seed = GetNetworkInfo(transitNetwork, x, z);
    // Junctions are no seeds: a flood from a plain piece reaches them.
    if (!seed || edge < 0 || edge > 3 || seed->mSubnetworks[edge] != 0 || seed->mConnectionCount > 2 ||
        mSubnetworkCount > kLastSubnetwork ||
        (GetPathNodeInfo(x, z)->mFlags & PathNodeInfo::kFlagTunnelEntrance))
        return;
    const int travelType = kDefaultTravelTypeForNetwork[size_t(transitNetwork)];
    const uint16 number = mSubnetworkCount;
    bool counted = false;
    // Depth first with a stack of its own: a city-wide road is deeper than
    // the call stack could go.
    std::vector<FloodState>& stack = mFloodStack;
    stack.clear();
    FloodState current{uint8(x), uint8(z), uint8(edge), 0};
    while (true)
    {
        NetworkInfo& info = *GetNetworkInfo(transitNetwork, current.x, current.z);
        const PathNodeInfo& node = *GetPathNodeInfo(current.x, current.z);
        const uint16 connections = node.mConnections[travelType];
        FloodState next{};
        bool moved = false;
        while (current.nextExit < 4 && !moved)
        {
            const int exit = current.nextExit++;
            if (!(connections & (1u << (4 * current.edge + exit))))
                continue;
            counted = true;
            info.mSubnetworks[current.edge] = number;
            moved = FloodThroughExit(current, exit, connections, info, next);
        }
        if (!moved && current.nextExit == kFloodTunnelStep)
        {
            current.nextExit = kFloodStateDone;
            if (node.mFlags & PathNodeInfo::kFlagTunnelEntrance)
                moved = FloodThroughTunnel(current, info, travelType, number, next);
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
    if (counted)
        ++mSubnetworkCount;
}

bool cVQMTrafficSimulator::FloodThroughExit(const FloodState& state, int exit, uint16 connections,
                                            const NetworkInfo& here, FloodState& next) const
{
    int x = state.x + kDX[exit];
    int z = state.z + kDZ[exit];
    if (!IsInCity(x, z))
    {
        // Out of the city and back in through the same cell's edge.
        next = {state.x, state.z, uint8(exit), 0};
        return (connections & (1u << (4 * exit + state.edge))) && here.mSubnetworks[exit] == 0;
    }
    const int network = here.mTransitNetwork;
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
    return there && there->mSubnetworks[entry] == 0;
}

bool cVQMTrafficSimulator::FloodThroughTunnel(const FloodState& state, NetworkInfo& here, int travelType,
                                              uint16 number, FloodState& next)
{
    const auto tunnel = mTunnels.find(CellKey(state.x, state.z));
    if (tunnel == mTunnels.end() || !(tunnel->second.mTravelTypes & (1u << travelType)))
        return false;
    here.mSubnetworks[state.edge] = number;
    const TunnelInfo& far = tunnel->second;
    const NetworkInfo* farInfo = GetNetworkInfo(here.mTransitNetwork, far.mFarX, far.mFarZ);
    next = {far.mFarX, far.mFarZ, state.edge, 0};
    return farInfo && farInfo->mSubnetworks[state.edge] == 0;
}

void cVQMTrafficSimulator::AddCellSubnetworks(int x, int z, std::vector<uint32>& subnetworks) const
{
    const NetworkInfo* info = GetNetworkInfo(kTransitNetworkRoad, x, z);
    if (!info)
        return;
    for (const uint16 number : info->mSubnetworks)
        if (number != 0 && std::find(subnetworks.begin(), subnetworks.end(), number) == subnetworks.end())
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
    std::vector<uint32> subnetworks;
    // The lot's cells and the ring around them that a road may touch.
    for (int x = std::max(cells.x1 - 1, 0); x <= std::min(cells.x2 + 1, mMaxCellX); ++x)
        for (int z = std::max(cells.z1 - 1, 0); z <= std::min(cells.z2 + 1, mMaxCellZ); ++z)
            if (!IsDiagonalToRectCorner(cells, x, z))
                AddCellSubnetworks(x, z, subnetworks);
    if (subnetworks.empty())
    {
        holder->RemoveProperty(kPropLotSubnetworks, false);
        return;
    }
    cKZPropertyHelp::SetPropertyValue(holder, kPropLotSubnetworks, subnetworks);
    for (const uint32 number : subnetworks)
    {
        if (number >= mWorkingSubnetworks.size())
            continue;
        SubnetworkInfo& record = mWorkingSubnetworks[number];
        for (const cIVQMLot::PopulationGroup& group : lot->GetPopulations())
            for (const auto& [key, count] : group)
                record.mPopulations[key] += count;
        for (uint32 kind = 0; kind < kDestinationKinds; ++kind)
            AddCapacity(record.mCapacities[kind], GetMaxTripCapacity(holder, kind));
    }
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
