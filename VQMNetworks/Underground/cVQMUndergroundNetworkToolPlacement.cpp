/*
 * Prepares the height solver for an underground drag and gathers the pieces the solution may move.
 * Dragged cells first get records with a range and a preferred range per corner; the constraint
 * methods then turn these into fixed, ranged or equal vertex heights in mHeightSatisfier.
 * PropagateSolvedCellsForSmoothing widens mSolvedCells along the connections, and StartPlacing
 * writes changed vertex heights back to standing pieces. Records refer to mSolvedCells by index,
 * so entries must keep their places while records point to them.
 */
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Underground/cVQMUndergroundNetworkTool.h"
#include "VQMNetworks/Underground/cVQMUndergroundOccupant.h"

#include <algorithm>
#include <array>
#include <cmath>

// The drag's cell records and height constraints under the ground: every
// corner stays at or below the depth line and sinks at most the tolerance;
// water, bridges and the terrain's shape do not matter.

namespace
{
// Pieces whose corners may lie at different heights; all others are held level.
constexpr std::array<uint32, 8> kUndergroundSlopedPieces = {0x0,   0x200,  0x300,  0x800,
                                                            0xA00, 0x1400, 0x4B00, 0x14E00};
// Straight runs along x or z and the four diagonal straights.
constexpr std::array<uint32, 6> kUndergroundStraightWords = {0x00000301, 0x00020002, 0x00030100,
                                                             0x01000003, 0x02000200, 0x03010000};
// Beyond this depth a straight run stops adding straight pieces.
constexpr int kUndergroundStraightReach = 4;
// Smaller differences are rounding, not a move.
constexpr float kUndergroundRefitTolerance = 0.001f;

// A piece beside the drag has no range until a drag step covers it; under
// the ground it may go anywhere below the depth line.
cVQMNetworkCellInfo::tHtRange RangeOrUnbounded(const cVQMNetworkCellInfo::tHtRange& range)
{
    return range.IsEmpty() ? cVQMNetworkCellInfo::kUnboundedRange : range;
}

// The whole word must match, so a straight with a further connection does not count.
bool IsUndergroundStraight(const cVQMNetworkCellInfo& record, cIVQMNetworkManager::eNetworkType type)
{
    const uint32 word = record.mEdges[type].GetWord();
    return std::find(kUndergroundStraightWords.begin(), kUndergroundStraightWords.end(), word) !=
           kUndergroundStraightWords.end();
}
} // namespace

void cVQMUndergroundNetworkTool::CreateCellInfosForCurrentPlacementTiles(eNetworkType type)
{
    const uint32 typeFlag = kFlagForNetworkType[type];
    // mDraggedSteps is indexed by step below, so its size limits the loop as well as the valid
    // step count.
    const int32 steps = std::min(mValidStepCount, int32(mDraggedSteps.size()));
    for (int32 step = 0; step < steps; ++step)
    {
        const int32 kind = mDraggedSteps[step].mKind;
        ForEachStepCell(
            step,
            [&](const VQMPoint<uint32>& dragged)
            {
                const uint32 key = cVQMNetworkCellInfo::MakeKey(dragged.x, dragged.z);
                if (cVQMNetworkCellInfo* existing = GetCellInfo(key))
                {
                    existing->mNetworkFlags |= typeFlag;
                    existing->mbInDrag = true;
                    existing->mDragStep = step;
                    // Set but not reset here, so a cell that one step made immovable stays so when
                    // a regular step crosses it.
                    if (kind != tDraggedStep::kRegular)
                        existing->mbImmovable = true;
                    for (int corner = 0; corner < 4; ++corner)
                    {
                        const float line = DepthLineAt(int(existing->mVertexIndices[corner]));
                        // A corner already below the line prefers to stay where it is, and one
                        // above is drawn down. With the line at 90, a height of 85 prefers 85 and
                        // a height of 95 prefers 90.
                        const float preferred = std::min(line, existing->mHeights[corner]);
                        existing->mHeightRanges[corner] = {line - mPlacementParams.mExistingHeightTolerance,
                                                           line};
                        existing->mPreferredRanges[corner] = {preferred, preferred};
                    }
                    return;
                }
                cVQMNetworkCellInfo record;
                record.mX = dragged.x;
                record.mZ = dragged.z;
                record.mNetworkFlags = typeFlag;
                record.mbInDrag = true;
                record.mDragStep = step;
                record.mbImmovable = kind != tDraggedStep::kRegular;
                record.mbInTunnel = kind == tDraggedStep::kTunnelInterior;
                cVQMNetworkCellInfo::ComputeVertexIndices(dragged.x, dragged.z, mVertexCountX,
                                                          record.mVertexIndices);
                for (int corner = 0; corner < 4; ++corner)
                {
                    const float line = DepthLineAt(int(record.mVertexIndices[corner]));
                    // A new record starts on the line itself. With the line at 90 and a tolerance
                    // of 5, the corner may be solved between 85 and 90 and prefers 90.
                    record.mHeights[corner] = line;
                    record.mHeightRanges[corner] = {line - mPlacementParams.mTerrainHeightTolerance, line};
                    record.mPreferredRanges[corner] = {line, line};
                }
                mWorldCache.CreateCell(key) = record;
            });
    }
}

// Cases run from strict to loose: an immovable corner is fixed, a vertex found in
// mTerrainChangedCells is registered and then fixed, and the rest get a range, a preferred range
// and, where a piece stands, a pull towards its present height. Connection nodes are left to the
// base class.
void cVQMUndergroundNetworkTool::InsertRangeConstraintsForCell(uint32 cellKey)
{
    const cVQMNetworkCellInfo* record = GetCellInfo(cellKey);
    if (!record)
        return;
    if (record->mbConnectionNode)
    {
        cVQMNetworkTool::InsertRangeConstraintsForCell(cellKey);
        return;
    }
    for (int corner = 0; corner < 4; ++corner)
    {
        const int vertex = int(record->mVertexIndices[corner]);
        const float height = record->mHeights[corner];
        if (record->mbImmovable)
        {
            mHeightSatisfier.InsertFixedVertex(vertex, height);
            continue;
        }
        mHeightSatisfier.AddVertexToSolve(vertex, height);
        if (mTerrainChangedCells.count(uint32(vertex)))
        {
            mHeightSatisfier.InsertFixedVertex(vertex, height);
            continue;
        }
        const float line = DepthLineAt(vertex);
        const auto range = RangeOrUnbounded(record->mHeightRanges[corner]);
        const auto preferred = RangeOrUnbounded(record->mPreferredRanges[corner]);
        // Clipping both ends keeps the corner at or below the depth line whatever the record says.
        // With the line at 90, a range of 85 to 95 becomes 85 to 90, and one of 92 to 95 shrinks
        // to 90 alone.
        mHeightSatisfier.InsertRangeConstraint(vertex, std::min(line, range.low), std::min(line, range.high));
        mHeightSatisfier.InsertPreferredRangeConstraint(vertex, std::min(line, preferred.low),
                                                        std::min(line, preferred.high));
        if (record->mbHasPiece)
            mHeightSatisfier.InsertPreferredValueConstraint(vertex, height);
    }
}

// Holds a piece level by chaining its corners: 0 equals 1, 1 equals 2 and 2 equals 3, which makes
// the four equal. Immovable cells are left out, as their corners are already fixed. The piece id
// comes from the solved list for a cell being solved, otherwise from the piece in the record.
void cVQMUndergroundNetworkTool::InsertNetworkSpecificConstraintsForCell(uint32 cellKey)
{
    const cVQMNetworkCellInfo* record = GetCellInfo(cellKey);
    if (!record || record->mbImmovable)
        return;
    uint32 pieceId = 0;
    if (record->mbToBeSolved)
    {
        if (record->mSolvedCellIndex < 0 || size_t(record->mSolvedCellIndex) >= mSolvedCells.size())
            return;
        pieceId = mSolvedCells[size_t(record->mSolvedCellIndex)].mPieceId;
    }
    else if (record->mpOccupant)
        pieceId = record->mpOccupant->PieceId();
    else
        return;
    if (std::find(kUndergroundSlopedPieces.begin(), kUndergroundSlopedPieces.end(), pieceId) !=
        kUndergroundSlopedPieces.end())
        return;
    // Both ends are shifted alike, so a connection node's equalities bind its offset vertices and
    // not the plain ones.
    const int offset = record->mbConnectionNode ? kConnectionNodeVertexOffset : 0;
    for (int corner = 0; corner < 3; ++corner)
    {
        const int a = int(record->mVertexIndices[corner]), b = int(record->mVertexIndices[corner + 1]);
        if (a != b)
            mHeightSatisfier.InsertEqualityConstraint(a + offset, b + offset);
    }
}

void cVQMUndergroundNetworkTool::PropagateSolvedCellsForSmoothing()
{
    // A copy, because PropagateFromCell appends to mSolvedCells and could invalidate iterators
    // over it.
    const std::vector<tSolvedCell> start = mSolvedCells;
    for (const tSolvedCell& solved : start)
        if (cVQMNetworkCellInfo* record = GetCellInfo(solved.mCellKey))
            PropagateFromCell(*record, 0);
}

// Follows connections outwards and adds the pieces it meets with their present id and rotation. A
// cell already in mSolvedCells is passed over, which ends the recursion on loops.
void cVQMUndergroundNetworkTool::PropagateFromCell(cVQMNetworkCellInfo& record, int depth)
{
    const bool straight = IsUndergroundStraight(record, mNetworkType);
    const uint32 word = record.mEdges[mNetworkType].GetWord();
    for (int edge = 0; edge < 4; ++edge)
    {
        if (!cVQMTileNeighborhoodCompact::HasConnectionOnEdge(word, edge))
            continue;
        const int x = int(record.mX) + nVQMNetworks::kNextX[edge];
        const int z = int(record.mZ) + nVQMNetworks::kNextZ[edge];
        if (!IsCellInCity(x, z))
            continue;
        const uint32 key = cVQMNetworkCellInfo::MakeKey(uint32(x), uint32(z));
        const bool solved = std::any_of(mSolvedCells.begin(), mSolvedCells.end(),
                                        [key](const tSolvedCell& cell) { return cell.mCellKey == key; });
        cVQMNetworkCellInfo* neighbor = solved ? nullptr : GetCellInfo(key);
        if (!neighbor || !neighbor->mpOccupant)
            continue;
        cIVQMNetworkOccupant* piece = neighbor->mpOccupant;
        // Taken before push_back, so it is the index the new entry will have.
        neighbor->mSolvedCellIndex = int32(mSolvedCells.size());
        mSolvedCells.push_back({piece->PieceId(), piece->GetRotationAndFlip(), key});
        // From a straight start along a purely straight run, cells at depths 1 to 4 are entered
        // and the one after is added but not followed, five in all on that side. If either cell is
        // not straight, the walk goes on at greater depth too.
        if (depth < kUndergroundStraightReach || !straight || !IsUndergroundStraight(*neighbor, mNetworkType))
            PropagateFromCell(*neighbor, depth + 1);
    }
}

void cVQMUndergroundNetworkTool::StartPlacing()
{
    std::vector<cVQMNetworkCellInfo> records;
    mWorldCache.GetAllCells(records);
    for (const cVQMNetworkCellInfo& record : records)
    {
        const uint32 key = cVQMNetworkCellInfo::MakeKey(record.mX, record.mZ);
        // Cells outside the drag that are already inserted are passed over, as are those absent
        // from mPositionChangedCells.
        if ((!record.mbInDrag && record.mbInserted) || !mPositionChangedCells.count(key))
            continue;
        cJXAutoRefCount<cVQMUndergroundOccupant> piece;
        if (!FindUndergroundOccupant(int(record.mX), int(record.mZ), VQMAdoptedSlot(piece), NetworkHBIID()) ||
            piece->HasNetworkFlag(kNetworkFlagConnectionNode))
            continue;
        float heights[4], current[4];
        piece->GetVertexHeights(current);
        bool moved = false;
        for (int corner = 0; corner < 4; ++corner)
        {
            heights[corner] = GetNetworkVertexHt(int(record.mVertexIndices[corner]));
            // One corner is enough: 50 against 50.0005 counts as unmoved, while 50 against 50.01
            // has the piece rebuilt.
            moved = moved || std::fabs(heights[corner] - current[corner]) > kUndergroundRefitTolerance;
        }
        if (!moved)
            continue;
        piece->SetVertexHeights(heights);
        piece->CreateGeometry(true);
    }
}
