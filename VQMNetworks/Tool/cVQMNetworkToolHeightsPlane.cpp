/*
 * Bridges are pinned first: their cells get fixed corner heights, and each bridge adds a portion
 * with its first and last step and its deck end height. The regular steps are then walked in
 * order, and each stretch between two portions shares one plane laid through a cross line at
 * either end. A line's height comes from the portion there or, where there is none, from the
 * terrain. The plane only narrows the height ranges and sets the preferred ranges of the cell
 * records; the present heights of regular cells stay as they are.
 */
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"
#include "VQMNetworks/Pieces/cVQMNetworkORFilter.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <algorithm>

// The pinned portions of a drag (bridges, tunnels) and the reference plane
// that the regular steps between them follow.

namespace
{
struct tVertexOffset
{
    int x;
    int z;
};
// By direction code: the ends of the cell's cross line on the side facing
// away from the direction (its back edge, or its transverse diagonal).
constexpr tVertexOffset kVert1Offset[8] = {{1, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 1}};
// Direction 0 gives (1,1) and (1,0), the x + 1 edge, while its reverse, 4, gives the x edge.
// Directions 1 and 5 give the same diagonal, (0,1) to (1,0), which matters when a line and its
// reverse are taken in one cell.
constexpr tVertexOffset kVert2Offset[8] = {{1, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 0}};
// The four cells sharing vertex (x, z).
constexpr int kXIncrToNeighbor[4] = {0, 0, -1, -1};
constexpr int kZIncrToNeighbor[4] = {0, -1, -1, 0};
void PlaceLineVertex(const VQMPoint<uint32>& cell, const tVertexOffset& offset, float height, float cellSize,
                     float point[3])
{
    point[0] = float(int(cell.x) + offset.x) * cellSize;
    point[1] = height;
    point[2] = float(int(cell.z) + offset.z) * cellSize;
}

// Row by row along x: cell (3, 2) with offset (1, 0) and 65 vertices per row gives 2 * 65 + 3 + 1
// = 134.
int LineVertexIndex(const VQMPoint<uint32>& cell, const tVertexOffset& offset, int verticesPerRow)
{
    return (int(cell.z) + offset.z) * verticesPerRow + int(cell.x) + offset.x;
}

// A range this little inverted is taken as a single height, not a failure.
constexpr float kRangeSnapTolerance = 0.01f;

// Intersects the range with the window. A range of 12 to 15 against a high of 11.995 ends as 12 to
// 12, but against a high of 11 it stays inverted at 12 to 11.
void NarrowToPlaneWindow(cVQMNetworkCellInfo::tHtRange& range, float low, float high)
{
    range.low = std::max(range.low, low);
    range.high = std::min(range.high, high);
    if (range.low > range.high && range.low - range.high <= kRangeSnapTolerance)
        range.high = range.low;
}

// The portion ending last before the step and the one starting first after
// it; null where there is none. The earlier portion wins a tie.
void FindPortionsAround(const std::vector<cVQMNetworkTool::tImmovablePortion>& portions, int32 step,
                        const cVQMNetworkTool::tImmovablePortion*& before,
                        const cVQMNetworkTool::tImmovablePortion*& after)
{
    before = nullptr;
    after = nullptr;
    for (const cVQMNetworkTool::tImmovablePortion& portion : portions)
    {
        // Strict comparisons leave out a portion that contains the step itself. The results point
        // into the vector, so it must not grow while they are in use.
        if (portion.mLastStep < step && (!before || portion.mLastStep > before->mLastStep))
            before = &portion;
        if (portion.mFirstStep > step && (!after || portion.mFirstStep < after->mFirstStep))
            after = &portion;
    }
}
} // namespace

void cVQMNetworkTool::CopyBridgeElevationConstraintsIntoCellInfo(std::vector<tImmovablePortion>& portions)
{
    for (const tBridge& bridge : mBridges)
    {
        // Stopping here instead of skipping relies on the bridges being in order along the drag.
        if (bridge.mLastStep >= mValidStepCount)
            break;
        const cVQMNetworkBridgeTypeInfo* design = GetBridgeType(bridge.mBridgeType);
        // The ends of the deck meet the road this far below it.
        const float height = bridge.mAltitude - (design ? design->mTotalEndSum : 0.0f);
        portions.push_back({bridge.mFirstStep, bridge.mLastStep, height, height});
        // Runs across the whole bridge, so the pieces must be listed in the order the steps yield
        // their cells. It advances even where a cell has no record, and cells beyond the list stay
        // unpinned.
        size_t piece = 0;
        for (int32 step = bridge.mFirstStep; step <= bridge.mLastStep; ++step)
            ForEachStepCell(step,
                            [&](const VQMPoint<uint32>& dragged)
                            {
                                if (piece < bridge.mPieces.size())
                                    PinCellCorners(dragged, bridge.mPieces[piece++].mCornerHeights);
                            });
    }
}

void cVQMNetworkTool::PinCellCorners(const tCell& dragged, const float heights[4])
{
    cVQMNetworkCellInfo* cell = GetCellInfo(cVQMNetworkCellInfo::MakeKey(dragged.x, dragged.z));
    if (!cell)
        return;
    // With both limits at the same height the corner has no room left to move.
    for (int corner = 0; corner < 4; ++corner)
    {
        cell->mHeights[corner] = heights[corner];
        cell->mHeightRanges[corner] = {heights[corner], heights[corner]};
    }
}

void cVQMNetworkTool::ApplyPlaneConstraintToRegularCells(std::vector<tImmovablePortion>& portions)
{
    float plane[4] = {};
    int32 planeEnd = -1;
    bool hasPlane = false;
    for (int32 step = 0; step < mValidStepCount && size_t(step) < mDraggedSteps.size(); ++step)
    {
        if (mDraggedSteps[step].mKind != tDraggedStep::kRegular)
            continue;
        // A plane serves up to the first step of the next portion. With portions at 4 to 6 and 12
        // to 14, steps 0 to 3 use one plane and step 7 starts another, from 6 to 12.
        if (step > planeEnd)
            hasPlane = false;
        if (!hasPlane)
        {
            const tImmovablePortion* before = nullptr;
            const tImmovablePortion* after = nullptr;
            FindPortionsAround(portions, step, before, after);
            // Without a portion ahead the plane runs to the last valid step, and without one
            // behind it starts at this step. The zero heights passed below then mean that the
            // terrain decides.
            const int32 endStep = after ? after->mFirstStep : mValidStepCount - 1;
            ComputeReferencePlaneForVertexMovement(plane, before ? before->mLastStep : step, endStep,
                                                   before ? before->mEndHeight : 0.0f,
                                                   after ? after->mStartHeight : 0.0f);
            // Heights are found by dividing by this term, so an all-zero or vertical plane ends
            // the pass. Steps already handled keep their limits.
            if (plane[1] == 0.0f)
                return;
            planeEnd = endStep;
            hasPlane = true;
        }
        ForEachStepCell(step,
                        [&](const VQMPoint<uint32>& dragged)
                        {
                            if (cVQMNetworkCellInfo* cell =
                                    GetCellInfo(cVQMNetworkCellInfo::MakeKey(dragged.x, dragged.z)))
                                ConstrainCellToPlane(*cell, plane);
                        });
    }
}

void cVQMNetworkTool::ConstrainCellToPlane(cVQMNetworkCellInfo& cell, const float plane[4])
{
    const float tolerance = mPlacementParams.mPlaneTolerance;
    for (int corner = 0; corner < 4; ++corner)
    {
        const float x = float(cell.mX + kXOffsetForVert[corner]) * mCellSize;
        const float z = float(cell.mZ + kZOffsetForVert[corner]) * mCellSize;
        // Solves the plane equation for y: (0, 1, 0, -20) gives 20 at any x and z.
        const float onPlane = -(plane[0] * x + plane[2] * z + plane[3]) / plane[1];
        const float height = cell.mHeights[corner];
        // The window always admits the corner's present height.
        NarrowToPlaneWindow(cell.mHeightRanges[corner], std::min(onPlane - tolerance, height),
                            std::max(onPlane + tolerance, height));
        // With the plane at 20, a tolerance of 2 and a corner at 25, the window is 18 to 25 and
        // the preferred range 20 to 25.
        cell.mPreferredRanges[corner] = {std::min(onPlane, height), std::max(onPlane, height)};
    }
}

void cVQMNetworkTool::ComputeReferencePlaneForVertexMovement(float plane[4], int startStep, int endStep,
                                                             float startHeight, float endHeight)
{
    // An all-zero plane is how the early returns below report failure.
    std::fill(plane, plane + 4, 0.0f);
    if (startStep < 0 || endStep < 0 || size_t(std::max(startStep, endStep)) >= mDraggedSteps.size())
        return;
    const int direction = mStraightStepCount >= 1 ? mStraightDirection : mDiagonalDirection;
    if (direction < 0 || direction >= 8)
        return;
    // The start line lies on the near side of its cell and the end line on the far side of its
    // own, so the plane spans both end cells in full.
    const int reverse = (direction + 4) % 8;
    const tCell start = StepFirstCell(startStep), end = StepFirstCell(endStep);
    if (startHeight <= 0.0f)
        startHeight = ReferenceLineHeight(start, direction);
    if (endHeight <= 0.0f)
        endHeight = ReferenceLineHeight(end, reverse);
    // In a single diagonal step both lines fall on the same diagonal and the three points would
    // not span a plane, so a level one is used. A single straight step still has two opposite
    // edges.
    if (startStep == endStep && startStep >= mStraightStepCount)
    {
        const float level[4] = {0.0f, 1.0f, 0.0f, -startHeight};
        std::copy(level, level + 4, plane);
        return;
    }
    // Three points are enough: both start points share a height, so the plane is level across the
    // drag, and the end line runs parallel to that.
    float s1[3], s2[3], e1[3];
    PlaceLineVertex(start, kVert1Offset[direction], startHeight, mCellSize, s1);
    PlaceLineVertex(start, kVert2Offset[direction], startHeight, mCellSize, s2);
    PlaceLineVertex(end, kVert1Offset[reverse], endHeight, mCellSize, e1);
    VQMGeometryUtilities::TriangleToPlaneEquation(s1, s2, e1, plane);
}

float cVQMNetworkTool::ReferenceLineHeight(const tCell& cell, int direction)
{
    float firstHeight = 0, secondHeight = 0;
    bool fixed = false;
    GetElevationForReferencePlaneVertex(LineVertexIndex(cell, kVert1Offset[direction], mVertexCountX),
                                        firstHeight, fixed);
    // A vertex held by an existing piece decides alone, the first one before the second. With
    // neither held, heights of 10 and 14 give 12.
    if (fixed)
        return firstHeight;
    GetElevationForReferencePlaneVertex(LineVertexIndex(cell, kVert2Offset[direction], mVertexCountX),
                                        secondHeight, fixed);
    if (fixed)
        return secondHeight;
    return (firstHeight + secondHeight) / 2.0f;
}

void cVQMNetworkTool::GetElevationForReferencePlaneVertex(int vertex, float& height, bool& fixed)
{
    height = mpTerrain ? mpTerrain->GetAltitude(vertex) : 0.0f;
    fixed = false;
    if (mVertexCountX <= 0 || vertex < 0)
        return;
    const int x = vertex % mVertexCountX, z = vertex / mVertexCountX;
    for (int neighbor = 0; neighbor < 4 && !fixed; ++neighbor)
    {
        const int cellX = x + kXIncrToNeighbor[neighbor], cellZ = z + kZIncrToNeighbor[neighbor];
        // The city check comes first because at the map edge the coordinates can be -1, which must
        // not reach the unsigned casts. Cells whose position changed do not hold the vertex.
        if (!IsCellInCity(cellX, cellZ) ||
            mPositionChangedCells.count(cVQMNetworkCellInfo::MakeKey(uint32(cellX), uint32(cellZ))))
            continue;
        cJXAutoRefCount<cIVQMNetworkOccupant> piece;
        if (GetNetworkOccupant(uint32(cellX), uint32(cellZ), mpNetworkFilter,
                               reinterpret_cast<cIVQMNetworkOccupant**>(piece.AsPPVoidParam())) &&
            piece && piece->HasAnyNetworkFlag(mNetworkFilterMask))
            fixed = true;
    }
}
