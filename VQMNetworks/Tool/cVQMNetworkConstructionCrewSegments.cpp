/*
 * Gathers the segments of a drag and deals their pieces out to one or two crews. AddNetworkSegment
 * may run several times, each call adding to mSteps, mCells and mPieces; BeginConstruction then
 * uses up all three. Steps hold indices into mCells, so the two are filled and cleared together. A
 * piece in mPieces carries one reference, which moves to a crew, is replaced by the crew's own, or
 * is released when the piece opens at once.
 */
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Tool/cVQMNetworkConstructionCrew.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <vector>

// Collecting a drag's segments and dividing their pieces among the crews.

namespace
{
using tCrewCell = cVQMNetworkConstructionCrew::tCell;

// |dx| + |dz|, in floats as the distance between two cells is measured.
int CrewCellDistance(const tCrewCell& a, const tCrewCell& b)
{
    // Cells are unsigned, so converting before subtracting keeps 3 - 5 from wrapping round; it
    // counts as 2.
    return int(std::fabs(float(a.x) - float(b.x)) + std::fabs(float(a.z) - float(b.z)));
}

bool IsCellIndex(int32 index, size_t count)
{
    return index >= 0 && size_t(index) < count;
}

int CrewSign(int64 value)
{
    return (value > 0) - (value < 0);
}

// A walker of a diagonal drag: it moves along x and z by turns.
struct tCrewCursor
{
    // With both directions 1 and the x turn first, a start at (10,10) leads to (11,10), (11,11),
    // then (12,11).
    tCrewCell mCell;
    bool mbNextAlongX;

    void Move(int dx, int dz)
    {
        if (mbNextAlongX)
            mCell.x = uint32(int64(mCell.x) + dx);
        else
            mCell.z = uint32(int64(mCell.z) + dz);
        mbNextAlongX = !mbNextAlongX;
    }
};

void DropFromList(cVQMNetworkConstructionCrew::tPieceList& pieces, cIVQMNetworkOccupant* piece)
{
    const auto found = std::find(pieces.begin(), pieces.end(), piece);
    // A piece no longer listed is left alone, so dropping the same piece twice gives up the list's
    // reference once.
    if (found == pieces.end())
        return;
    pieces.erase(found);
    piece->Release();
}
} // namespace

cVQMNetworkConstructionCrew::tCell cVQMNetworkConstructionCrew::OccupiedCell(cIVQMNetworkOccupant* piece)
{
    // This value stands for no cell and is what a null piece reports.
    tCell cell{0xFFFFFFFF, 0xFFFFFFFF};
    if (piece)
        piece->GetOccupiedCell(cell.x, cell.z);
    return cell;
}

// The result is borrowed from the list, without a reference of its own; a caller that keeps it
// must add one or take over the list's.
cIVQMNetworkOccupant* cVQMNetworkConstructionCrew::FindNetworkOccupantForCell(const tPieceList& pieces,
                                                                              const tCell& cell)
{
    for (cIVQMNetworkOccupant* piece : pieces)
        if (piece && OccupiedCell(piece) == cell)
            return piece;
    return nullptr;
}

void cVQMNetworkConstructionCrew::AddNetworkSegment(tPieceList* pieces,
                                                    const std::vector<tDraggedStep>* steps,
                                                    const std::vector<tCell>* cells)
{
    if (!pieces)
        return;
    if (steps && cells && !steps->empty())
    {
        AppendSegmentSteps(*steps, *cells);
        TakeOverSegmentPieces(*pieces);
    }
    // Whatever is still in the caller's list lies on none of the dragged cells, or came without
    // steps, and opens now. Passing false leaves the references with the caller.
    MarkOccupantsUsable(*pieces, false);
}

// Compares the cells themselves, because indices of earlier segments are rebased and would not
// match. The new step's indices must already be checked against its cell list, as
// AppendSegmentSteps does.
bool cVQMNetworkConstructionCrew::IsDuplicateStep(const tDraggedStep& step,
                                                  const std::vector<tCell>& cells) const
{
    for (const tDraggedStep& known : mSteps)
        if (IsCellIndex(known.mFirst, mCells.size()) && IsCellIndex(known.mLast, mCells.size()) &&
            mCells[known.mFirst] == cells[step.mFirst] && mCells[known.mLast] == cells[step.mLast] &&
            known.mKind == step.mKind)
            return true;
    return false;
}

void cVQMNetworkConstructionCrew::AppendSegmentSteps(const std::vector<tDraggedStep>& steps,
                                                     const std::vector<tCell>& cells)
{
    // Taken before any cell is appended, as it is the offset for the whole segment: with 12 cells
    // held, a step 0..3 is stored as 12..15.
    const int32 cellsBefore = int32(mCells.size());
    const tDraggedStep& firstStep = steps.front();
    // Later steps are lined up against the first one, so a bad first step adds nothing from this
    // segment.
    if (!IsCellIndex(firstStep.mFirst, cells.size()) || !IsCellIndex(firstStep.mLast, cells.size()))
        return;
    for (const tDraggedStep& step : steps)
    {
        if (!IsCellIndex(step.mFirst, cells.size()) || !IsCellIndex(step.mLast, cells.size()))
            continue;
        const bool duplicate = IsDuplicateStep(step, cells);
        const int fromFirst = CrewCellDistance(cells[step.mFirst], cells[firstStep.mFirst]);
        const int fromLast = CrewCellDistance(cells[step.mLast], cells[firstStep.mLast]);
        // Compares how far the first cells and the last cells of the two steps lie apart.
        // Distances of 3 and 1 copy this step from its last cell to its first; a tie copies it
        // forwards.
        const bool backwards = fromLast < fromFirst;
        const int32 begin = backwards ? step.mLast : step.mFirst;
        const int32 end = backwards ? step.mFirst : step.mLast;
        const int32 stride = begin <= end ? 1 : -1;
        // The test sits after the push so that both ends are copied in either direction, and a
        // step of a single cell gives one cell.
        for (int32 index = begin;; index += stride)
        {
            mCells.push_back(cells[index]);
            if (index == end)
                break;
        }
        // The cells of a repeated step are kept although the step is not; without them the rebased
        // indices of the steps after it would point too far on.
        if (duplicate)
            continue;
        tDraggedStep rebased = step;
        rebased.mFirst += cellsBefore;
        rebased.mLast += cellsBefore;
        mSteps.push_back(rebased);
    }
}

void cVQMNetworkConstructionCrew::TakeOverSegmentPieces(tPieceList& pieces)
{
    // The order of mCells becomes the building order. Cells of earlier segments are walked again,
    // which lets a new piece replace one held from before.
    for (const tCell& cell : mCells)
    {
        cIVQMNetworkOccupant* piece = FindNetworkOccupantForCell(pieces, cell);
        if (!piece)
            continue;
        // Erased without a release: the reference passes from the caller's list to mPieces.
        pieces.erase(std::find(pieces.begin(), pieces.end(), piece));
        // A later segment's piece on a cell already held takes the earlier
        // one's place in the building order.
        const auto held = std::find_if(mPieces.begin(), mPieces.end(),
                                       [&cell](cIVQMNetworkOccupant* known)
                                       { return known && OccupiedCell(known) == cell; });
        if (held == mPieces.end())
        {
            mPieces.push_back(piece);
            continue;
        }
        (*held)->Release();
        *held = piece;
    }
}

void cVQMNetworkConstructionCrew::BeginConstruction()
{
    // With 4 steps or fewer no crew is formed. The pieces stay listed with their references when
    // Shutdown runs.
    if (mSteps.size() <= kMaxStepsOpenedAtOnce)
    {
        MarkOccupantsUsable(mPieces, false);
        Shutdown();
        return;
    }
    // The crew data holds plain pointers and has no destructor, so clearing the vector alone would
    // leak the references of crews from an earlier start.
    for (tConstructionCrewData& crew : mCrews)
        StopConstruction(crew, true);
    mCrews.clear();
    if (mCellsAcross >= 2)
        CreateCrewsForSegment(0, mSteps.size() - 1, mPieces);
    else
        CreateSingleCrew();
    SetTicking(true);
    // Must follow the forming of the crews: what is left in mPieces now was taken by none of them,
    // and is opened, released and unlisted.
    MarkOccupantsUsable(mPieces, true);
    mSteps.clear();
    mCells.clear();
    // Restarted last, so that the time spent forming crews does not count towards the first piece.
    for (tConstructionCrewData& crew : mCrews)
        crew.mTimer.Restart();
}

void cVQMNetworkConstructionCrew::GiveToCrew(tConstructionCrewData& crew, cIVQMNetworkOccupant* piece)
{
    // The piece is still in the source list here, so the crew needs a reference of its own. A
    // piece given to both crews gets two references and a crew count raised twice.
    piece->AddRef();
    crew.mPieces.push_back(piece);
    AddCrewToNetworkOccupant(piece);
    ++crew.mPieceCount;
}

void cVQMNetworkConstructionCrew::CreateSingleCrew()
{
    size_t cellCount = 0;
    // Both ends count, so a step 4..7 adds 4 cells, while one running from 7 to 4 adds none.
    for (const tDraggedStep& step : mSteps)
        cellCount += size_t(std::max(step.mLast - step.mFirst + 1, 0));
    // The cap keeps the loop below from popping an empty list. Pieces beyond the count stay in
    // mPieces and open in BeginConstruction.
    cellCount = std::min(cellCount, mPieces.size());
    tConstructionCrewData& crew = mCrews.emplace_back();
    for (size_t taken = 0; taken < cellCount; ++taken)
    {
        cIVQMNetworkOccupant* piece = mPieces.front();
        mPieces.pop_front();
        // A null entry still uses up one of the counted places.
        if (!piece)
            continue;
        // The list's reference moves to the crew.
        crew.mPieces.push_back(piece);
        AddCrewToNetworkOccupant(piece);
        ++crew.mPieceCount;
    }
    CreateConstructionCrewParticleEffect(crew);
}

void cVQMNetworkConstructionCrew::CreateCrewsForSegment(size_t firstStep, size_t lastStep, tPieceList& pieces)
{
    tConstructionCrewData a, b;
    const tDraggedStep& first = mSteps[firstStep];
    const tDraggedStep& last = mSteps[lastStep];
    if (IsCellIndex(first.mFirst, mCells.size()) && IsCellIndex(last.mFirst, mCells.size()))
    {
        const tCell& from = mCells[first.mFirst];
        const tCell& to = mCells[last.mFirst];
        // The drag's direction runs between the first cells of the first and the last step: from
        // (10,4) to (16,4) gives dx 1 and dz 0, a straight drag. Widening to 64 bits keeps the
        // unsigned difference from wrapping.
        const int dx = CrewSign(int64(to.x) - int64(from.x));
        const int dz = CrewSign(int64(to.z) - int64(from.z));
        if (dx == 0 || dz == 0)
            SplitStraightDrag(firstStep, lastStep, pieces, a, b);
        else
            SplitDiagonalDrag(firstStep, lastStep, dx, dz, pieces, a, b);
    }
    CreateConstructionCrewParticleEffect(a);
    CreateConstructionCrewParticleEffect(b);
    // Moving the data copies the plain pointers, and the locals still hold them afterwards. No
    // reference is dropped twice because the struct has no destructor; adding one would break
    // this.
    mCrews.push_back(std::move(a));
    mCrews.push_back(std::move(b));
}

// Each crew takes one lane: the first cell of every step, or the last.
void cVQMNetworkConstructionCrew::SplitStraightDrag(size_t firstStep, size_t lastStep, tPieceList& pieces,
                                                    tConstructionCrewData& a, tConstructionCrewData& b)
{
    // Dropping waits until all steps are dealt out. A step with the same first and last cell can
    // thus give its piece to both lanes, and in a step of three cells the middle piece stays
    // listed.
    std::vector<cIVQMNetworkOccupant*> taken;
    for (size_t index = firstStep; index <= lastStep; ++index)
    {
        const tDraggedStep& step = mSteps[index];
        if (!IsCellIndex(step.mFirst, mCells.size()) || !IsCellIndex(step.mLast, mCells.size()))
            continue;
        if (cIVQMNetworkOccupant* piece = FindNetworkOccupantForCell(pieces, mCells[step.mFirst]))
            GiveToCrew(a, piece), taken.push_back(piece);
        if (cIVQMNetworkOccupant* piece = FindNetworkOccupantForCell(pieces, mCells[step.mLast]))
            GiveToCrew(b, piece), taken.push_back(piece);
    }
    // Pieces neither lane took stay listed, to open at once.
    for (cIVQMNetworkOccupant* piece : taken)
        DropFromList(pieces, piece);
}

// Two walkers leave the start cell by x and by z moves in turn; each takes
// the pieces it stands on, a piece both stand on goes to both.
void cVQMNetworkConstructionCrew::SplitDiagonalDrag(size_t firstStep, size_t lastStep, int dx, int dz,
                                                    tPieceList& pieces, tConstructionCrewData& a,
                                                    tConstructionCrewData& b)
{
    const tDraggedStep& first = mSteps[firstStep];
    const tDraggedStep& last = mSteps[lastStep];
    const int32 startIndex = dx < 0 ? first.mLast : first.mFirst;
    if (!IsCellIndex(startIndex, mCells.size()) || !IsCellIndex(last.mLast, mCells.size()))
        return;
    const tCell end = mCells[last.mLast];
    tCrewCursor cursorA{mCells[startIndex], true};
    tCrewCursor cursorB{mCells[startIndex], false};
    tCell cell;
    // Each pass takes one piece out of the list, so the walk must end: at the end cell, or once
    // neither walker stands on a listed piece. From (10,10) with both directions 1, both crews
    // take the start, then A goes to (11,10) and B to (10,11).
    while (FindDiagonalWalkCell(firstStep, lastStep, pieces, cursorA.mCell, cursorB.mCell, cell))
    {
        cIVQMNetworkOccupant* piece = FindNetworkOccupantForCell(pieces, cell);
        const bool onA = cell == cursorA.mCell;
        const bool onB = cell == cursorB.mCell;
        if (onA)
        {
            GiveToCrew(a, piece);
            if (cell != end)
                cursorA.Move(dx, dz);
        }
        if (onB)
        {
            GiveToCrew(b, piece);
            if (cell != end)
                cursorB.Move(dx, dz);
        }
        // Comes after the crews have added their references, since the list may hold the last one.
        DropFromList(pieces, piece);
        if (cell == end)
            break;
    }
}

bool cVQMNetworkConstructionCrew::FindDiagonalWalkCell(size_t firstStep, size_t lastStep,
                                                       const tPieceList& pieces, const tCell& a,
                                                       const tCell& b, tCell& found) const
{
    // Scanning in step order decides which walker goes next: when both stand on listed pieces, the
    // one whose cell comes earlier in the drag is served first. The output cell is left as it was
    // when nothing is found.
    for (size_t index = firstStep; index <= lastStep; ++index)
    {
        const tDraggedStep& step = mSteps[index];
        if (!IsCellIndex(step.mFirst, mCells.size()) || !IsCellIndex(step.mLast, mCells.size()))
            continue;
        const int32 stride = step.mFirst <= step.mLast ? 1 : -1;
        for (int32 cellIndex = step.mFirst;; cellIndex += stride)
        {
            const tCell& cell = mCells[cellIndex];
            if ((cell == a || cell == b) && FindNetworkOccupantForCell(pieces, cell))
            {
                found = cell;
                return true;
            }
            if (cellIndex == step.mLast)
                break;
        }
    }
    return false;
}
