/*
 * Translates the cell records of the smoothing region into constraints for mHeightSatisfier.
 * Ranges and fixed heights go in first, then each piece is followed edge by edge, linking the line
 * across it to the matching lines in the cells on both sides. Connection nodes work on copies of
 * their corner vertices, numbered kConnectionNodeVertexOffset higher, so each method that names a
 * vertex has to apply the same offset. Lines that leave the region are cut back to the cell's own
 * corners.
 */
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <bit>

// The constraints on the corner heights of the smoothing region: ranges from
// the cell records, level cells, and slope and smoothness along each piece.

namespace
{
// By corner: the two cell edges that meet there, bit e for edge e.
constexpr uint32 kEdgesToFixVertex[4] = {3, 9, 12, 6};
// Four diagonals meeting in the middle: a crossing that may still tilt.
constexpr uint32 kDiagonalCrossings[2] = {0x01030103, 0x03010301};
// These two bits say how many edges further on, modulo 4, the piece leaves the cell. 2 is straight
// across, while 1 and 3 lead to an adjacent edge, which is why bit 0 marks a diagonal.
constexpr uint8 kMajorTypeBits = 0x03;
constexpr uint8 kDiagonalBit = 0x01;

int CountConnectedEdges(uint32 edges)
{
    int connected = 0;
    for (int edge = 0; edge < 4; ++edge)
        connected += cVQMTileNeighborhoodCompact::HasConnectionOnEdge(edges, edge) ? 1 : 0;
    return connected;
}

// Junction-like cells are kept level; a lone straight or turning piece, or a
// single type's diagonal crossing, may tilt.
bool IsLevelCell(const cVQMNetworkCellInfo& cell, const cVQMNetworkTypeInfo& type)
{
    const uint32 edges = cell.mAllEdges.GetWord();
    const int connected = CountConnectedEdges(edges);
    const bool singleType = std::popcount(cell.mNetworkFlags & kNetworkMaskAllTypes) <= 1;
    const bool diagonalCrossing = edges == kDiagonalCrossings[0] || edges == kDiagonalCrossings[1];
    // A cell connected on three edges is level, and so is one with no connection at all.
    if (connected != 1 && connected != 2 && !(singleType && diagonalCrossing))
        return true;
    return !type.mPlacementParams.mLevelExemptionList.empty() && connected == 2 &&
           (edges & kEdgeWordMinorTypeBits);
}

bool IsOwnCorner(const cVQMNetworkCellInfo& cell, int vertex, int offset)
{
    for (uint32 index : cell.mVertexIndices)
        if (vertex == int(index) + offset)
            return true;
    return false;
}

// A line reaching outside the region keeps only the cell's own corners.
void ReduceToOwnCorners(cVQMNetworkTool::tCrossSection& line, const cVQMNetworkCellInfo& cell, int offset)
{
    // The line and the cell must be compared under the same offset. With one own corner left, both
    // ends name that vertex: InsertEqualHeights then ignores the line, but slope and smoothness
    // can still use its mFirst.
    const bool firstIsOwn = IsOwnCorner(cell, line.mFirst, offset);
    const bool secondIsOwn = IsOwnCorner(cell, line.mSecond, offset);
    if (!firstIsOwn && !secondIsOwn)
        line = {};
    else if (!firstIsOwn)
        line.mFirst = line.mSecond;
    else if (!secondIsOwn)
        line.mSecond = line.mFirst;
}

void AddVertexOffset(cVQMNetworkTool::tCrossSection& line, int offset)
{
    line.mFirst += offset;
    line.mSecond += offset;
}

// A piece that no drag step covers has no range of its own; it may move as
// far as it could had the drag joined it.
cVQMNetworkCellInfo::tHtRange HardRangeForSolving(const cVQMNetworkCellInfo& cell, int corner,
                                                  float existingTolerance)
{
    if (cell.mbHasPiece && !cell.mbInDrag)
        return cVQMNetworkCellInfo::RangeAround(cell.mHeights[corner], existingTolerance);
    return cell.mHeightRanges[corner];
}

bool AreDistinctVertices(int a, int b)
{
    // Negative indices count as absent, and a vertex is not to be constrained against itself.
    return a != b && a >= 0 && b >= 0;
}
} // namespace

// The passes cannot be merged into one loop, as the lines of a piece reach into neighbouring cells
// that may come later in the set.
void cVQMNetworkTool::InsertConstraintsForCellsToBeSmoothed(const tCellKeySet& cells)
{
    // Every vertex is added with its range before anything links vertices.
    for (uint32 key : cells)
        InsertRangeConstraintsForCell(key);
    for (uint32 key : cells)
        InsertSlopeAndSmoothnessConstraintsForCell(key);
    for (uint32 key : cells)
        InsertNetworkSpecificConstraintsForCell(key);
}

void cVQMNetworkTool::InsertRangeConstraintsForCell(uint32 cellKey)
{
    const cVQMNetworkCellInfo* cell = GetCellInfo(cellKey);
    if (!cell)
        return;
    if (cell->mbConnectionNode)
    {
        FixConnectionNodeCorners(*cell);
        return;
    }
    for (int corner = 0; corner < 4; ++corner)
    {
        const int vertex = int(cell->mVertexIndices[corner]);
        const float height = cell->mHeights[corner];
        // Outline vertices are fixed even when the cell itself may move; this is what joins the
        // region to the ground around it.
        if (cell->mbImmovable || mTerrainChangedCells.count(uint32(vertex)))
        {
            mHeightSatisfier.InsertFixedVertex(vertex, height);
            continue;
        }
        mHeightSatisfier.AddVertexToSolve(vertex, height);
        const auto range = HardRangeForSolving(*cell, corner, mPlacementParams.mExistingHeightTolerance);
        // A vertex shared by several cells of the region receives the range of each of them.
        mHeightSatisfier.InsertRangeConstraint(vertex, range.low, range.high);
        mHeightSatisfier.InsertPreferredRangeConstraint(vertex, cell->mPreferredRanges[corner].low,
                                                        cell->mPreferredRanges[corner].high);
        if (cell->mbHasPiece)
            mHeightSatisfier.InsertPreferredValueConstraint(vertex, height);
    }
}

// The copied corners are fixed for the whole cell, but the shared terrain vertex only where a
// connected edge leads out of the lot, so the other corners remain free for neighbouring cells. If
// only edge 2 leaves, the mask is 4 and corners 2 and 3 are fixed, their entries being 12 and 6.
// Without a lot nothing is added.
void cVQMNetworkTool::FixConnectionNodeCorners(const cVQMNetworkCellInfo& cell)
{
    cIVQMLot* lot = mpLotManager ? mpLotManager->GetLot(int(cell.mX), int(cell.mZ), false) : nullptr;
    if (!lot)
        return;
    VQMRect<int> lotCells;
    lot->GetBoundingRect(lotCells);
    uint32 edges = 0;
    for (const cVQMTileNeighborhoodCompact& typeEdges : cell.mEdges)
        edges |= typeEdges.GetWord();
    // The edges where a road leaves the lot.
    uint32 leaving = 0;
    for (int edge = 0; edge < 4; ++edge)
    {
        const int x = int(cell.mX) + nVQMNetworks::kNextX[edge];
        const int z = int(cell.mZ) + nVQMNetworks::kNextZ[edge];
        // The lot rectangle includes its far row and column, hence the strict comparisons.
        const bool outside = x < lotCells.x1 || x > lotCells.x2 || z < lotCells.z1 || z > lotCells.z2;
        if (outside && cVQMTileNeighborhoodCompact::HasConnectionOnEdge(edges, edge))
            leaving |= 1u << edge;
    }
    for (int corner = 0; corner < 4; ++corner)
    {
        const int vertex = int(cell.mVertexIndices[corner]);
        const float height = cell.mHeights[corner];
        mHeightSatisfier.AddVertexToSolve(vertex + kConnectionNodeVertexOffset, height);
        mHeightSatisfier.InsertFixedVertex(vertex + kConnectionNodeVertexOffset, height);
        if (!(kEdgesToFixVertex[corner] & leaving))
            continue;
        mHeightSatisfier.AddVertexToSolve(vertex, height);
        mHeightSatisfier.InsertFixedVertex(vertex, height);
    }
}

void cVQMNetworkTool::InsertSlopeAndSmoothnessConstraintsForCell(uint32 cellKey)
{
    const cVQMNetworkCellInfo* cell = GetCellInfo(cellKey);
    // Intersection cells get their constraints from InsertIntersectionConstraints, and immovable
    // ones are already fixed.
    if (!cell || cell->mbIntersectionPiece || cell->mbImmovable)
        return;
    const int offset = cell->mbConnectionNode ? kConnectionNodeVertexOffset : 0;
    const eNetworkType type = GetFirstNetworkTypeFromFlags(cell->mNetworkFlags);
    const cVQMNetworkTypeInfo& limits = sNetworkTypeInfo[type];
    if (IsLevelCell(*cell, limits))
    {
        // Three links in a chain are enough to make all four corners equal.
        for (int corner = 0; corner < 3; ++corner)
            InsertEqualHeights(int(cell->mVertexIndices[corner]) + offset,
                               int(cell->mVertexIndices[corner + 1]) + offset);
        return;
    }
    for (int edge = 0; edge < 4; ++edge)
    {
        tCrossSection own, beyondExit, beyondEdge;
        bool diagonal = false;
        if (!GetCrossSections(*cell, type, edge, own, beyondExit, beyondEdge, diagonal))
            continue;
        const float slope = diagonal ? limits.mDiagonalSlopeRise : limits.mSlopeRise;
        const float smoothness = diagonal ? limits.mDiagonalSmoothnessRise : limits.mSmoothnessRise;
        for (const tCrossSection* line : {&own, &beyondEdge, &beyondExit})
            InsertEqualHeights(line->mFirst, line->mSecond);
        // Each line is held level across the piece, so its first vertex can stand for the whole
        // line in slope and smoothness.
        if (AreDistinctVertices(beyondExit.mFirst, own.mFirst))
            mHeightSatisfier.InsertSlopeConstraint(beyondExit.mFirst, own.mFirst, slope);
        if (AreDistinctVertices(own.mFirst, beyondEdge.mFirst))
            mHeightSatisfier.InsertSlopeConstraint(own.mFirst, beyondEdge.mFirst, slope);
        InsertSmoothnessConstraint(beyondExit.mFirst, own.mFirst, beyondEdge.mFirst, smoothness);
    }
}

void cVQMNetworkTool::InsertEqualHeights(int a, int b)
{
    if (AreDistinctVertices(a, b))
        mHeightSatisfier.InsertEqualityConstraint(a, b);
}

// Fills three parallel lines in travel order: beyond the exit, in the cell, beyond the edge. The
// orientation is even for straight pieces and odd for diagonals, and comes out the same from
// either end. A straight piece gives 0 from edge 0 and from edge 2; a diagonal between edges 0 and
// 1 gives 3 both ways. Returns false, with nothing filled, if the type has no connection on this
// edge.
bool cVQMNetworkTool::GetCrossSections(const cVQMNetworkCellInfo& cell, eNetworkType type, int edge,
                                       tCrossSection& own, tCrossSection& beyondExit,
                                       tCrossSection& beyondEdge, bool& diagonal)
{
    const uint8 condition = cell.mEdges[type].GetEdgeCondition(edge);
    const int major = condition & kMajorTypeBits;
    if (!major)
        return false;
    diagonal = condition & kDiagonalBit;
    // The edge or diagonal that runs across the piece.
    const int orientation = (major + 2 * edge + 2) % 4;
    const int offset = cell.mbConnectionNode ? kConnectionNodeVertexOffset : 0;
    const int first = int(cell.mVertexIndices[0]);
    own = {first + mEdgeVertexOffsetA[orientation] + offset,
           first + mEdgeVertexOffsetB[orientation] + offset};

    bool node = false, inRegion = false;
    beyondEdge = NeighborCrossSection(cell, edge, orientation, node, inRegion);
    if (node)
        AddVertexOffset(beyondEdge, kConnectionNodeVertexOffset);
    // Corners on the shared border belong to both cells, so they survive the cut. This must use
    // inRegion before the next call overwrites it.
    if (!inRegion)
        ReduceToOwnCorners(beyondEdge, cell, offset);

    const int exitEdge = (edge + major) % 4;
    beyondExit = NeighborCrossSection(cell, exitEdge, orientation, node, inRegion);
    // The neighbour's line is taken whole only if the piece connects on the exit edge and the
    // neighbour is being solved. Otherwise it is numbered as this cell's own corners and cut back
    // to them.
    if (cell.mEdges[type].GetEdgeCondition(exitEdge) != 0 && inRegion)
    {
        if (node)
            AddVertexOffset(beyondExit, kConnectionNodeVertexOffset);
        return true;
    }
    AddVertexOffset(beyondExit, offset);
    ReduceToOwnCorners(beyondExit, cell, offset);
    return true;
}

cVQMNetworkTool::tCrossSection cVQMNetworkTool::NeighborCrossSection(const cVQMNetworkCellInfo& cell,
                                                                     int edge, int orientation, bool& node,
                                                                     bool& inRegion)
{
    const int dx = nVQMNetworks::kNextX[edge], dz = nVQMNetworks::kNextZ[edge];
    // Found by arithmetic alone, one row being mVertexCountX vertices, so a line comes back even
    // for a place off the map. When inRegion is false the caller must cut it down, as its vertices
    // may not exist or may not be part of the solve.
    const int first = int(cell.mVertexIndices[0]) + dx + dz * mVertexCountX;
    node = false;
    inRegion = false;
    const int x = int(cell.mX) + dx, z = int(cell.mZ) + dz;
    if (IsCellInCity(x, z))
    {
        const uint32 key = cVQMNetworkCellInfo::MakeKey(uint32(x), uint32(z));
        const cVQMNetworkCellInfo* neighbor = GetCellInfo(key);
        node = neighbor && neighbor->mbConnectionNode;
        inRegion = mPositionChangedCells.count(key) != 0;
    }
    return {first + mEdgeVertexOffsetA[orientation], first + mEdgeVertexOffsetB[orientation]};
}

// The limit applies to the change in slope across the middle vertex: heights 10, 12 and 17 rise by
// 2 and then by 5, a second difference of 3. If a line was cut away or two vertices coincide,
// nothing is added.
void cVQMNetworkTool::InsertSmoothnessConstraint(int a, int middle, int c, float maxSecondDifference)
{
    if (AreDistinctVertices(a, middle) && AreDistinctVertices(middle, c) && AreDistinctVertices(a, c))
        mHeightSatisfier.InsertSmoothnessConstraint(a, middle, c, maxSecondDifference);
}

void cVQMNetworkTool::InsertNetworkSpecificConstraintsForCell(uint32) {}
