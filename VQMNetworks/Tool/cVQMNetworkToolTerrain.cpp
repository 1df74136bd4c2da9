#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMNetworks/Rules/cVQMVertexHtConstraintSatisfier.h"
#include "VQMNetworks/Tool/cIVQMNetworkTool.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <algorithm>
#include <cmath>

// Fitting the ground to the solved network heights: whether a ground surface
// within the type's limits exists under the segment, and writing it.

namespace
{
constexpr float kUnboundedGround = 3.4028235e38f;
// Smaller differences are rounding, not a change of the ground.
constexpr float kGroundChangeTolerance = 0.001f;
constexpr uint32 kTerrainRedisplayTag = 4;

// The ground heights under one corner of a piece.
struct tCornerGround
{
    float low = 0;
    float high = 0;
    bool Holds(float height) const
    {
        const float tolerance = cVQMVertexHtConstraintSatisfier::kTolerance;
        return height >= low - tolerance && height <= high + tolerance;
    }
};

// The ground that can carry a corner planned at the network height, within
// how far the ground may be raised or lowered; false when none can.
bool GroundThatCarriesCorner(float network, float ground, bool supported, bool immovable,
                             const cIVQMNetworkTool::tPlacementParams& limits, tCornerGround& range)
{
    range.low = ground - limits.mMaxGroundLower;
    // The ground never rises above the network.
    range.high = std::min(network, ground + limits.mMaxGroundRaise);
    if (supported)
    {
        range.low = std::max(range.low, network - limits.mLandBridgeMinClearance);
        return range.high >= range.low;
    }
    if (immovable)
        return true;
    // A piece on the ground needs the ground exactly at its height.
    if (range.high < network)
        return false;
    range.low = range.high = network;
    return true;
}
} // namespace

float cVQMNetworkTool::GroundAltitude(int vertex) const
{
    return mpTerrain ? mpTerrain->GetAltitude(vertex) : 0.0f;
}

float cVQMNetworkTool::GetNetworkVertexHt(int vertex) const
{
    float height = 0;
    if (mHeightSatisfier.GetHeight(vertex, height))
        return height;
    // A connection node's own corner stands on the terrain vertex it names.
    if (vertex >= kConnectionNodeVertexOffset)
        vertex -= kConnectionNodeVertexOffset;
    return GroundAltitude(vertex);
}

bool cVQMNetworkTool::ConstrainGroundUnderCorner(const cVQMNetworkCellInfo& record, int corner,
                                                 const tPlacementParams& limits)
{
    const int vertex = int(record.mVertexIndices[corner]);
    float network = 0;
    if (!mHeightSatisfier.GetHeight(vertex, network))
        network = record.mHeights[corner];
    const float ground = GroundAltitude(vertex);
    mHeightSatisfier2.AddVertexToSolve(vertex, ground);
    const uint32 pieceId = PieceInCell(record, mSolvedCells).mPieceId;
    const bool supported = pieceId && GetSupportStructureInfo(pieceId);
    tCornerGround range;
    const bool carried =
        GroundThatCarriesCorner(network, ground, supported, record.mbImmovable, limits, range);

    const bool outline = mTerrainChangedCells.count(uint32(vertex)) != 0;
    if (outline || (record.mbImmovable && record.mbHasPiece))
    {
        mHeightSatisfier2.InsertFixedVertex(vertex, ground);
        // The outline keeps its ground, so that ground must still carry the
        // piece: the smoothing holds the outline at the planned heights,
        // which need not be the ground's, and a road would end up buried.
        return !outline || record.mbImmovable || (carried && range.Holds(ground));
    }
    if (!carried)
        return false;
    if (range.low == range.high)
    {
        mHeightSatisfier2.InsertFixedVertex(vertex, range.high);
        return true;
    }
    mHeightSatisfier2.InsertRangeConstraint(vertex, range.low, range.high);
    mHeightSatisfier2.InsertPreferredValueConstraint(vertex, record.mbImmovable ? ground : network);
    return true;
}

// The region's outline keeps its ground, also where no cell of the region
// names the vertex.
void cVQMNetworkTool::FixOutlineVertices()
{
    for (uint32 vertex : mTerrainChangedCells)
        mHeightSatisfier2.InsertFixedVertex(int(vertex), GroundAltitude(int(vertex)));
}

bool cVQMNetworkTool::CanTilesBeSupportedOnTerrain(eNetworkType type)
{
    mHeightSatisfier2.Shutdown();
    mHeightSatisfier2.Init(-kUnboundedGround, kUnboundedGround);
    const tPlacementParams& limits = sNetworkTypeInfo[type].mPlacementParams;
    for (uint32 key : mPositionChangedCells)
    {
        const cVQMNetworkCellInfo* record = GetCellInfo(key);
        if (!record || record->mbConnectionNode)
            continue;
        for (int corner = 0; corner < 4; ++corner)
            if (!ConstrainGroundUnderCorner(*record, corner, limits))
                return false;
    }
    // The ground under a junction follows the same equalities and slopes
    // as its pieces.
    InsertIntersectionConstraints(mHeightSatisfier2);
    FixOutlineVertices();
    return mHeightSatisfier2.Solve();
}

void cVQMNetworkTool::UpdateTerrainHeights(std::vector<uint32>& changed)
{
    changed.clear();
    if (!mpTerrain)
        return;
    VQMRect<int> bounds{mVertexCountX, mVertexCountZ, -1, -1};
    mHeightSatisfier2.RewindSolvedVertexList();
    int vertex = 0;
    float height = 0;
    while (mHeightSatisfier2.GetNextSolvedVertexAndItsHeight(vertex, height))
    {
        if (std::fabs(height - mpTerrain->GetAltitude(vertex)) <= kGroundChangeTolerance)
            continue;
        mpTerrain->SetAltitude(vertex, height);
        changed.push_back(uint32(vertex));
        const int x = vertex % mVertexCountX;
        const int z = vertex / mVertexCountX;
        bounds = {std::min(bounds.x1, x), std::min(bounds.z1, z), std::max(bounds.x2, x),
                  std::max(bounds.z2, z)};
    }
    if (changed.empty())
        return;
    // The cells around a moved vertex change shape too.
    bounds = {std::max(bounds.x1 - 1, 0), std::max(bounds.z1 - 1, 0), std::min(bounds.x2 + 1, mCellCountX),
              std::min(bounds.z2 + 1, mCellCountZ)};
    mpTerrain->BeginLongTerrainOperation();
    mpTerrain->RedisplayTerrain(true, true, bounds, kTerrainRedisplayTag);
    mpTerrain->EndLongTerrainOperation();
}
