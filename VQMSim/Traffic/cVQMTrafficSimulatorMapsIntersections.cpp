/*
 * Sets the inverse capacity of road cells according to how near the next junction is.
 * InvalidateIntersectionData only gathers changed areas into one pending rectangle, while
 * UpdateIntersectionData recomputes the cells in and around the area it is given. For each cell it
 * asks IntersectionDistance, which searches outwards along the car paths. The number of tuned
 * factors sets how far both the search and the widened area reach.
 */
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "VQM000App/City/cIVQMSimGrid.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

// Road cells near intersections carry less: their capacity is lowered by a
// tuned factor per cell of distance to the nearest junction.

namespace
{
constexpr int kIntersectionRoadNetwork = 1;
constexpr uint32 kIntersectionCarTravelType = 1;
constexpr uint8 kHighwayNetworkType = 2;
// Cell edges 0 west, 1 north, 2 east, 3 south.
constexpr int kEdgeDX[4] = {-1, 0, 1, 0};
// Indexed by edge together with kEdgeDX, so both tables must keep the same order.
constexpr int kEdgeDZ[4] = {0, -1, 0, 1};

// Any path of the travel type leaves through the edge.
bool LeavesThroughEdge(uint16 connections, int edge)
{
    // Picks the edge's bit out of each group of four bits: edge 2 gives 0x4444.
    const uint16 mask = uint16(0x1111u << edge);
    return (connections & mask) != 0;
}
} // namespace

void cVQMTrafficSimulator::InvalidateIntersectionData(int x0, int z0, int x1, int z1)
{
    const VQMRect<int> rect{x0, z0, x1, z1};
    // Merges into the bounding rectangle: (2,2)-(3,3) and (10,4)-(11,5) become (2,2)-(11,5).
    // Without a pending update the old rectangle is stale and gets replaced.
    if (mbIntersectionUpdatePending)
        mIntersectionUpdateRect.UnionRect(mIntersectionUpdateRect, rect);
    else
        mIntersectionUpdateRect = rect;
    mbIntersectionUpdatePending = true;
}

void cVQMTrafficSimulator::UpdateIntersectionData(int x0, int z0, int x1, int z1)
{
    if (mNetworkInfo.empty())
        return;
    const int reach = int(mTuning.mfIntersectionFactors.size());
    // A junction affects cells up to reach away, so those around the change are redone too. With
    // two factors, a change at cell 10 covers 8 to 12.
    VQMRect<int> rect{x0 - reach, z0 - reach, x1 + reach, z1 + reach};
    if (!rect.IntersectRect(rect, mCityRect))
        return;
    for (int x = rect.x1; x <= rect.x2; ++x)
    {
        for (int z = rect.z1; z <= rect.z2; ++z)
        {
            NetworkInfo* info = GetNetworkInfo(kIntersectionRoadNetwork, x, z);
            if (!info || info->mNetworkType == kHighwayNetworkType || info->mNetworkType >= kNetworkTypes)
                continue;
            const int distance = IntersectionDistance(x, z);
            // Starts again from the tuned value, so repeated updates do not pile up factors. An
            // inverse capacity of 0.01 with a factor of 1.5 becomes 0.015, cutting the capacity
            // from 100 to about 67.
            info->mInverseCapacity = mTuning.mfInverseCapacity[info->mNetworkType];
            if (distance < reach)
                info->mInverseCapacity *= mTuning.mfIntersectionFactors[size_t(distance)];
        }
    }
}

// Returns 0 for a junction itself, the number of steps to the nearest one within reach, or reach +
// 1 if there is none.
int cVQMTrafficSimulator::IntersectionDistance(int x, int z) const
{
    const int reach = int(mTuning.mfIntersectionFactors.size());
    const NetworkInfo* start = GetNetworkInfo(kIntersectionRoadNetwork, x, z);
    if (start && start->mConnectionCount >= 3)
        return 0;
    if (!mpPathNodeInfo)
        return reach + 1;
    // Breadth first: the depth of the nearest junction along the car paths
    // within reach, the least depth any walk of a depth-first search would
    // find, with every cell visited once.
    std::unordered_map<uint32, int> depths{{PathNodeIndex(x, z), 0}};
    std::deque<std::pair<int, int>> queue{{x, z}};
    while (!queue.empty())
    {
        const auto [cx, cz] = queue.front();
        queue.pop_front();
        const PathNodeInfo& node = mpPathNodeInfo[PathNodeIndex(cx, cz)];
        const int depth = depths[PathNodeIndex(cx, cz)];
        // Paths are not followed onwards from a tunnel entrance, nor past the reach.
        if (depth + 1 > reach || (node.mFlags & PathNodeInfo::kFlagTunnelEntrance))
            continue;
        for (int edge = 0; edge < 4; ++edge)
        {
            if (!LeavesThroughEdge(node.mConnections[kIntersectionCarTravelType], edge))
                continue;
            const int nx = cx + kEdgeDX[edge];
            const int nz = cz + kEdgeDZ[edge];
            if (nx < 0 || nz < 0 || nx > mMaxCellX || nz > mMaxCellZ ||
                !depths.emplace(PathNodeIndex(nx, nz), depth + 1).second)
                continue;
            if (const NetworkInfo* info = GetNetworkInfo(kIntersectionRoadNetwork, nx, nz))
            {
                if (info->mConnectionCount > 2)
                    return depth + 1;
            }
            else if (GridCoversCity(mpTransitSwitchMap))
            {
                // A cell without a road record can still end the search, if its transit switch is
                // marked as an intersection.
                const auto found = mTransitSwitches.find(mpTransitSwitchMap->GetGridData()[nx][nz]);
                if (found != mTransitSwitches.end() && found->second.mbIntersection)
                    return depth + 1;
            }
            queue.emplace_back(nx, nz);
        }
    }
    return reach + 1;
}
