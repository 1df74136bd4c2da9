/*
 * Fits a drag to pieces already placed around it. The drag is held as mDraggedCells plus
 * mDraggedSteps, whose mFirst and mLast are inclusive indices into the cells. AlignLanesAtStart
 * moves the whole drag over when just one end of its first step meets a piece. ExtendDraggedEnds
 * adds at most one step at each end, through InsertExtensionStep, which keeps indices and step
 * counts in agreement.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMNetworks/Pieces/cVQMNetworkORFilter.h"
#include "VQMNetworks/Pieces/cVQMPlacedNetworkOccupantFilter.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

// The ends of a drag: new lanes line up with the lanes of a placed piece at
// the start, and one-cell-wide drags run on into pieces they end against.

namespace
{
// Bit 2 of an edge byte: the edge between two lanes of one piece.
constexpr uint32 kDragGroupedEdgesMask = 0x04040404;
constexpr uint32 kDragGroupedEdgesAlongZMask = 0x04000400;
constexpr uint32 kDragEdge2Bit1Mask = 0x00020000;
constexpr uint32 kDragMultiLaneNetworksMask = 0x1044;

constexpr uint32 DragGroupedEdgeBit(int edge)
{
    return 0x04u << (8 * edge);
}

// A move below zero wraps: x 0 with dx -1 becomes 4294967295. ShouldExtendDragTo therefore tests
// IsCellInCity before it uses a moved cell.
VQMPoint<uint32> DragCellOffset(const VQMPoint<uint32>& cell, int32 dx, int32 dz)
{
    return {uint32(int64(cell.x) + dx), uint32(int64(cell.z) + dz)};
}

// The difference a - b of two cells.
void DragCellDifference(const VQMPoint<uint32>& a, const VQMPoint<uint32>& b, int32& dx, int32& dz)
{
    dx = int32(int64(a.x) - int64(b.x));
    dz = int32(int64(a.z) - int64(b.z));
}

// Whether the edge word has the grouped bit on an edge facing back along d.
bool HasGroupedEdgeFacingBack(uint32 edgeWord, int32 dx, int32 dz)
{
    // A positive dx looks back through edge 0, a negative one through edge 2; edges 1 and 3 do the
    // same for dz. For d (-1, 1) the mask is 0x00040400.
    uint32 mask = 0;
    if (dx > 0)
        mask |= DragGroupedEdgeBit(0);
    if (dx < 0)
        mask |= DragGroupedEdgeBit(2);
    if (dz > 0)
        mask |= DragGroupedEdgeBit(1);
    if (dz < 0)
        mask |= DragGroupedEdgeBit(3);
    return (edgeWord & mask) != 0;
}
} // namespace

bool cVQMNetworkTool::TestForAutoConnectOccupant(int x, int z)
{
    if (x < 0 || z < 0)
        return false;
    uint32 edgeWord = 0;
    return ProbePlacedPiece({uint32(x), uint32(z)}, mNetworkType, edgeWord);
}

bool cVQMNetworkTool::ProbePlacedPiece(const tCell& cell, eNetworkType type, uint32& edgeWord)
{
    edgeWord = 0;
    if (!mpNetworkFilter)
        return false;
    cJXAutoRefCount<cIVQMOccupantFilter> placed(new cVQMPlacedNetworkOccupantFilter(mpNetworkFilter));
    cIVQMNetworkOccupant* piece = nullptr;
    if (!GetNetworkOccupant(cell.x, cell.z, placed, &piece) || !piece)
        return false;
    edgeWord = piece->GetEdgeTypesFlag(type);
    // The edge word has to be read before this reference is given up.
    piece->Release();
    return true;
}

// The shift runs from the end that missed to the end that hit. With start (10,5) on a piece and
// end (11,5) beside it, d is (-1,0); if (9,5) holds a piece too, the step moves to (9,5) and
// (10,5) and both ends meet it. When both ends hit or both miss, nothing moves.
void cVQMNetworkTool::AlignLanesAtStart(tCell& from, tCell& to, eNetworkType type)
{
    if (mDraggedSteps.empty())
        return;
    const bool hasDiagonal = mTotalStepCount > mStraightStepCount;
    tCell start = StepFirstCell(0);
    tCell end = StepLastCell(0);
    uint32 startWord = 0;
    uint32 endWord = 0;
    bool startHit = ProbePlacedPiece(start, type, startWord);
    bool endHit = ProbePlacedPiece(end, type, endWord);
    const uint32 edges = startWord | endWord;
    // A piece without lanes only lines up a straight drag.
    if (!(edges & kDragGroupedEdgesMask) && hasDiagonal)
        startHit = endHit = false;
    // Here the pair to compare is taken across the first two steps of the diagonal. Without the
    // edge 2 bit only end is replaced and probed again; with it, both ends become the last cells
    // of steps 0 and 1.
    if (startHit != endHit && (edges & kDragGroupedEdgesAlongZMask) && hasDiagonal &&
        mDraggedSteps.size() > 1)
    {
        uint32 unused = 0;
        if (!(edges & kDragEdge2Bit1Mask))
        {
            end = StepFirstCell(1);
            endHit = ProbePlacedPiece(end, type, unused);
        }
        else
        {
            start = StepLastCell(0);
            end = StepLastCell(1);
            startHit = ProbePlacedPiece(start, type, unused);
            endHit = ProbePlacedPiece(end, type, unused);
        }
    }
    if (startHit == endHit)
        return;

    const tCell& hit = startHit ? start : end;
    int32 dx = 0;
    int32 dz = 0;
    if (startHit)
        DragCellDifference(start, end, dx, dz);
    else
        DragCellDifference(end, start, dx, dz);
    uint32 unused = 0;
    if ((dx == 0 && dz == 0) || !ProbePlacedPiece(DragCellOffset(hit, dx, dz), type, unused))
        return;
    if (IsCellInCity(DragCellOffset(mDraggedCells.back(), dx, dz)))
        for (tCell& cell : mDraggedCells)
            cell = DragCellOffset(cell, dx, dz);
    from = DragCellOffset(from, dx, dz);
    to = DragCellOffset(to, dx, dz);
}

void cVQMNetworkTool::ExtendDraggedEnds(eNetworkType type)
{
    const bool allStraight = mTotalStepCount <= mStraightStepCount;
    if (!(mTotalStepCount > 2 || (mTotalStepCount == 2 && allStraight)))
        return;
    int32 dx = 0;
    int32 dz = 0;
    // The difference points outward. A diagonal can start with a lone cell, so steps 1 and 2 give
    // its direction: for (5,5), then (6,5) (6,6), then (7,6) (7,7), they yield (-1,-1) and the
    // candidate (4,4), while steps 0 and 1 would yield (-1,0).
    if (allStraight)
        DragCellDifference(StepFirstCell(0), StepFirstCell(1), dx, dz);
    else
        DragCellDifference(StepFirstCell(1), StepFirstCell(2), dx, dz);
    const tCell startCandidate = DragCellOffset(StepFirstCell(0), dx, dz);
    if (ShouldExtendDragTo(startCandidate, dx, dz, type == cIVQMNetworkManager::kRoad))
        ExtendStartEnd(startCandidate, dx, dz);

    // Counted only now, because the start may just have gained a step and moved every later index.
    const int32 steps = int32(mDraggedSteps.size());
    if (mTotalStepCount <= mStraightStepCount)
        DragCellDifference(StepFirstCell(steps - 1), StepFirstCell(steps - 2), dx, dz);
    else
        DragCellDifference(StepFirstCell(steps - 2), StepFirstCell(steps - 3), dx, dz);
    const tCell farCandidate = DragCellOffset(StepFirstCell(steps - 1), dx, dz);
    if (ShouldExtendDragTo(farCandidate, dx, dz, type != cIVQMNetworkManager::kStreet))
        ExtendFarEnd(farCandidate, dx, dz);
}

bool cVQMNetworkTool::ShouldExtendDragTo(const tCell& candidate, int32 dx, int32 dz, bool testGroupedEdges)
{
    if (!IsCellInCity(candidate))
        return false;
    if (ShouldAutoConnect() && TestForAutoConnectOccupant(int(candidate.x), int(candidate.z)))
        return true;
    if (!testGroupedEdges)
        return false;
    const cVQMNetworkCellInfo* cell = GetCellInfo(cVQMNetworkCellInfo::MakeKey(candidate.x, candidate.z));
    return cell && (cell->mNetworkFlags & kDragMultiLaneNetworksMask) &&
           HasGroupedEdgeFacingBack(cell->mAllEdges.GetWord(), dx, dz);
}

std::vector<VQMPoint<uint32>> cVQMNetworkTool::StepCellsMovedBy(int32 step, int32 dx, int32 dz) const
{
    // Collected in a separate vector, since a vector cannot insert a range of its own elements.
    std::vector<tCell> moved;
    ForEachStepCell(step, [&](const tCell& cell) { moved.push_back(DragCellOffset(cell, dx, dz)); });
    return moved;
}

// Steps from position on are shifted before the new one goes in. Two cells put in front of steps
// 0-1 and 2-3 turn these into 2-3 and 4-5, and the new step is 0-1. A straight count of 0 stays 0,
// because the extension methods read it as a pure diagonal.
void cVQMNetworkTool::InsertExtensionStep(int32 position, int32 firstCell, const std::vector<tCell>& cells)
{
    const int32 count = int32(cells.size());
    mDraggedCells.insert(mDraggedCells.begin() + firstCell, cells.begin(), cells.end());
    for (size_t later = size_t(position); later < mDraggedSteps.size(); ++later)
    {
        mDraggedSteps[later].mFirst += count;
        mDraggedSteps[later].mLast += count;
    }
    mDraggedSteps.insert(mDraggedSteps.begin() + position,
                         {firstCell, firstCell + count - 1, mDraggedSteps[0].mKind});
    ++mTotalStepCount;
    if (mStraightStepCount != 0)
        ++mStraightStepCount;
}

void cVQMNetworkTool::ExtendStartEnd(const tCell& candidate, int32 dx, int32 dz)
{
    // A lone diagonal first cell moves out to the candidate; the new step
    // then follows it.
    int32 position = 0;
    if (mStraightStepCount == 0 && mDraggedSteps[0].mFirst == mDraggedSteps[0].mLast)
    {
        mDraggedCells[mDraggedSteps[0].mFirst] = candidate;
        position = 1;
    }
    // At position 0 this copies step 0 outward, so its first cell is the candidate. At position 1
    // the copy of step 1 fills the gap behind the moved lone cell.
    InsertExtensionStep(position, mDraggedSteps[position].mFirst, StepCellsMovedBy(position, dx, dz));
}

void cVQMNetworkTool::ExtendFarEnd(const tCell& candidate, int32 dx, int32 dz)
{
    const int32 steps = int32(mDraggedSteps.size());
    int32 kept = 0;
    // The lone last cell stays last: the copy of the step before it goes in ahead of it, and
    // InsertExtensionStep moves its index up.
    if (mStraightStepCount == 0 && mDraggedSteps[steps - 1].mFirst == mDraggedSteps[steps - 1].mLast)
    {
        mDraggedCells[mDraggedSteps[steps - 1].mFirst] = candidate;
        kept = 1;
    }
    InsertExtensionStep(steps - kept, int32(mDraggedCells.size()) - kept,
                        StepCellsMovedBy(steps - 1 - kept, dx, dz));
}
