/*
 * Prices the solved placement by adding up new pieces, terrain change, bridges, tunnels,
 * intersections and demolition. The solved cells are looked up by key in the shared records, whose
 * corner heights must already hold the solution. The helper methods each walk one list of the tool
 * and change nothing.
 */
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int64 kHighestCost = std::numeric_limits<int32>::max();

// The dearest of the cell's types decides what a new piece costs.
int64 PieceCost(uint32 networkFlags)
{
    // Types costing 10 and 25 in one cell give 25, not 35; no type gives 0.
    int64 cost = 0;
    for (int type = 0; type < kNetworkTypeCount; ++type)
        if (networkFlags & kFlagForNetworkType[type])
            cost =
                std::max<int64>(cost, cVQMNetworkTool::sNetworkTypeInfo[type].mPlacementParams.mCostPerCell);
    return cost;
}
} // namespace

// Summed in 64 bits and clamped, so that a huge drag or demolition never
// shows up as a negative price.
int32 cVQMNetworkTool::GetCostOfSolution()
{
    int64 cost = 0;
    double terrainChange = 0;
    for (const tSolvedCell& solved : mSolvedCells)
    {
        const cVQMNetworkCellInfo* cell = GetCellInfo(solved.mCellKey);
        if (!cell)
            continue;
        // Intersection pieces are left out because IntersectionCost charges for them by rule.
        if (cell->mbInDrag && !cell->mbIntersectionPiece)
            cost += PieceCost(cell->mNetworkFlags);
        if (mpTerrain)
            for (int corner = 0; corner < 4; ++corner)
                terrainChange += std::fabs(mpTerrain->GetAltitude(int(cell->mVertexIndices[corner])) -
                                           cell->mHeights[corner]);
    }
    cost += BridgeCost() + TunnelCost() + IntersectionCost();
    // Rounded once on the total, so small changes in many cells are not lost.
    cost += std::llround(terrainChange * mPlacementParams.mTerrainCostPerMetre);
    cost += mDemolitionCost;
    return int32(std::clamp<int64>(cost, 0, kHighestCost));
}

int64 cVQMNetworkTool::BridgeCost() const
{
    int64 cost = 0;
    // Steps 3 to 9 with a base of 100, 20 per step from the design and 5 from the type cost 100 +
    // 6 * 25 = 250. A bridge without a known design adds nothing.
    for (const tBridge& bridge : mBridges)
        if (const cVQMNetworkBridgeTypeInfo* design = GetBridgeType(bridge.mBridgeType))
            cost +=
                int64(design->mCost[0]) + int64(bridge.mLastStep - bridge.mFirstStep) *
                                              (int64(design->mCost[1]) + mPlacementParams.mBridgeCostPerStep);
    return cost;
}

int64 cVQMNetworkTool::TunnelCost() const
{
    int64 cost = 0;
    for (const tTunnel& tunnel : mTunnels)
        cost += int64(tunnel.mLastStep - tunnel.mFirstStep) * mPlacementParams.mTunnelCostPerStep;
    return cost;
}

int64 cVQMNetworkTool::IntersectionCost() const
{
    int64 cost = 0;
    for (const tIntersection& intersection : mIntersections)
    {
        const auto rule = sIntersectionRules.find(intersection.mRuleId);
        // An intersection whose rule is not in the table adds nothing.
        if (rule != sIntersectionRules.end())
            cost += rule->second.mCost;
    }
    return cost;
}
