/*
 * Plans a power line before anything is built, by walking the dragged cells once in order.
 * PlanCell decides whether a cell needs a pole and passes it on by kind: zoned, free or blocked.
 * What earlier cells leave behind, such as an owed pole or the wire cells since the last pole,
 * travels in one tPlanState. The result is mPoleInfos, whose entries refer to each other and to
 * mLineInfos by index, and a valid step count that may be shorter than the drag. Existing poles
 * and wires are only looked up here, never altered.
 */
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cVQMNetworkRoutines.h"
#include "VQMNetworks/PowerLines/cVQMPowerLineTool.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The pole plan: one walk over the dragged cells decides where poles stand
// and which cells the wires only cross.

struct cVQMPowerLineTool::tPlanState
{
    // Raised by mLineOfSightHeight when PlanPole stores it, so it is the point from which the view
    // is tested.
    float mLastPolePosition[3] = {};
    int32 mLastPoleStep = -1;
    // The last free cell without a pole since the last pole.
    int32 mPendingCell = -1;
    // The next free cell must get a pole.
    bool mbOwedPole = false;
    // A pole was planned and no zone has cut the line since.
    bool mbAfterPole = false;
    // A count of 1 marks the last pole as one that may stand alone and be dropped.
    int32 mRunPoleCount = 0;
    // The last step that got a pole or a free wire cell; the valid step count is derived from it.
    int32 mLastUsedStep = 0;
    int32 mAnchorIndex = 0;
    int32 mCornerCell = -1;
    int32 mLastCell = -1;
    // Set per cell: a pole is needed there and one must not be skipped.
    bool mbMust = false;
    bool mbForced = false;
    // Wire cells since the last pole. They move into mLineInfos when the next pole is planned.
    tLineInfos mWireCells;
    // The existing connection crossed at the current cell, handed to the pole that is planned
    // there.
    tIntersectionInfo mCrossing;
};

void cVQMPowerLineTool::ReleasePoleInfos()
{
    mPoleInfos.clear();
}

bool cVQMPowerLineTool::IntersectionIsInList(const tIntersectionInfo& crossing)
{
    return std::any_of(mPoleInfos.begin(), mPoleInfos.end(),
                       [&crossing](const tPoleInfo& entry) { return entry.mCrossing == crossing; });
}

bool cVQMPowerLineTool::PoleIsInList(cIVQMPowerPoleOccupant* pole)
{
    if (!pole)
        return false;
    int x = 0, z = 0;
    pole->GetCell(x, z);
    return std::any_of(mPoleInfos.begin(), mPoleInfos.end(),
                       [x, z](const tPoleInfo& entry)
                       { return entry.mCellX == uint32(x) || entry.mCellZ == uint32(z); });
}

// The caller passes the current size of mLineInfos as lineInfoIndex and appends the wire cells
// straight afterwards, so the index names that new list. With connect set, the pole is joined to
// the entry before it; the first pole has none.
void cVQMPowerLineTool::PlacePole(int cellIndex, bool connect, int lineInfoIndex,
                                  const tIntersectionInfo& crossing)
{
    tPoleInfo& entry = mPoleInfos.emplace_back();
    entry.mIndex = int32(mPoleInfos.size() - 1);
    entry.mCellX = mDraggedCells[cellIndex].x;
    entry.mCellZ = mDraggedCells[cellIndex].z;
    entry.mCellIndex = cellIndex;
    entry.mCrossing = crossing;
    if (connect && entry.mIndex > 0)
        AddConnection(mPoleInfos[entry.mIndex - 1], entry, lineInfoIndex);
}

void cVQMPowerLineTool::AddConnection(tPoleInfo& a, tPoleInfo& b, int lineInfoIndex)
{
    a.mConnections.push_back({b.mIndex, lineInfoIndex});
    b.mConnections.push_back({a.mIndex, lineInfoIndex});
    // The direction is worked out once and both ends get the same bit, so direction 2 adds 4 to
    // both masks.
    const int direction = cVQMNetworkRoutines::Get0To3Direction(a.mCellX, a.mCellZ, b.mCellX, b.mCellZ);
    a.mDirectionsMask |= uint8(1u << direction);
    b.mDirectionsMask |= uint8(1u << direction);
}

void cVQMPowerLineTool::DeterminePolePositions()
{
    mWireCellCount = 0;
    ReleasePoleInfos();
    mLineInfos.clear();
    mValidStepCount = std::min<int32>(mValidStepCount, int32(mDraggedSteps.size()));
    if (mValidStepCount <= 0)
    {
        mValidStepCount = 0;
        mPoleCount = 0;
        return;
    }
    tPlanState state;
    state.mCornerCell = CornerCell();
    state.mLastCell = mDraggedSteps[mValidStepCount - 1].mLast;
    const int32 steps = mValidStepCount;
    for (int32 step = 0; step < steps; ++step)
    {
        const int32 primary = GetPrimaryCell(step, state.mAnchorIndex);
        const tDraggedStep& dragged = mDraggedSteps[step];
        for (int32 cell = std::max(dragged.mFirst, 0);
             cell <= dragged.mLast && size_t(cell) < mDraggedCells.size(); ++cell)
            PlanCell(step, cell, primary, state);
    }
    // A run that ends with a single pole carries no wire, so that pole is given up.
    if (state.mRunPoleCount == 1)
        DropLonePole();
    // A last used step of 7 leaves 8 valid steps; blocked or zoned steps at the end of the drag
    // fall away. If nothing was planned this gives 1, and DoNetworkSpecificPlacement sets it to 0
    // because there are no poles.
    mValidStepCount = state.mLastUsedStep + 1;
    mPoleCount = uint32(mPoleInfos.size());
}

// A pole that was never joined to another is dropped.
void cVQMPowerLineTool::DropLonePole()
{
    // Only the last entry is removed, and only without connections, so no index stored in another
    // entry points at it.
    if (!mPoleInfos.empty() && mPoleInfos.back().mConnections.empty())
        mPoleInfos.pop_back();
}

void cVQMPowerLineTool::PlanCell(int32 step, int32 cellIndex, int32 primaryCell, tPlanState& state)
{
    const VQMPoint<uint32> cell = mDraggedCells[cellIndex];
    const eCellPlacement kind = CellIsOKForPlacement(int(cell.x), int(cell.z));
    const bool primary = cellIndex == primaryCell;

    // A pole owed by an earlier cell makes this one a must, but not forced. Forced is kept for the
    // corner, an anchor, the end of the drag and the spacing limit, and NoteCrossing and
    // PlanBlockedCell treat the two differently.
    state.mbMust = state.mbOwedPole;
    state.mbForced = false;
    if (cellIndex == state.mCornerCell)
    {
        state.mbForced = state.mbMust = true;
        state.mCornerCell = -1;
    }
    const bool lastOfDrag = cellIndex == mDraggedSteps[step].mLast && step == mValidStepCount - 1;
    // Anchors are met in order. The last cell of the drag counts as reaching the next anchor even
    // when it is a different cell, so the line gets its end pole.
    if (size_t(state.mAnchorIndex) < mAnchorPoints.size() &&
        ((cell.x == mAnchorPoints[state.mAnchorIndex].x && cell.z == mAnchorPoints[state.mAnchorIndex].z) ||
         lastOfDrag))
    {
        ++state.mAnchorIndex;
        state.mbForced = state.mbMust = true;
    }
    // With a spacing of 5 and the last pole in step 4, the main cell of step 9 is forced. Without
    // a pole behind it there is no distance to measure.
    if (primary && state.mbAfterPole && uint32(step - state.mLastPoleStep) >= mMaxPoleSpacing)
        state.mbForced = state.mbMust = true;

    if (kind == kCellZoned)
        PlanZonedCell(step, state);
    else if (kind == kCellFree)
        PlanFreeCell(step, cellIndex, primary, primaryCell, state);
    else
        PlanBlockedCell(cellIndex, kind, primary, state);
}

// A zone cuts the line: the last free cell before it ends the line, and the
// first free cell after it starts a new one.
void cVQMPowerLineTool::PlanZonedCell(int32 step, tPlanState& state)
{
    // The only pole of the run stands right before the zone with no free cell after it, so it
    // could carry no wire.
    if (state.mRunPoleCount == 1 && state.mPendingCell == -1)
    {
        state.mbOwedPole = true;
        state.mbAfterPole = false;
        DropLonePole();
        state.mPendingCell = -1;
        state.mRunPoleCount = 0;
        return;
    }
    // Clearing mbAfterPole keeps the next pole from being joined across the zone, and the owed
    // pole makes the first free cell beyond start the new line. Further zoned cells find the flag
    // cleared and return below.
    const bool afterPole = state.mbAfterPole;
    state.mbAfterPole = false;
    state.mbOwedPole = true;
    if (!afterPole || state.mPendingCell == -1)
        return;
    // With a pole in cell 0, free cells 1 to 3 and a zone in cell 4, the pending cell is 3, and
    // its pole closes the line from cell 0.
    PlacePole(state.mPendingCell, true, int(mLineInfos.size()), state.mCrossing);
    mLineInfos.push_back(std::move(state.mWireCells));
    state.mWireCells.clear();
    state.mCrossing.Clear();
    state.mPendingCell = -1;
    state.mLastPoleStep = step;
    state.mRunPoleCount = 0;
}

void cVQMPowerLineTool::PlanFreeCell(int32 step, int32 cellIndex, bool primary, int32 primaryCell,
                                     tPlanState& state)
{
    const VQMPoint<uint32> cell = mDraggedCells[cellIndex];
    state.mPendingCell = cellIndex;
    state.mbOwedPole = state.mbMust;
    // A free cell wipes out an earlier obstacle's failure, so a reason remains only if no free
    // cell follows the obstacle.
    mFailureReason = kNoFailure;

    cIVQMPowerPoleOccupant* existing = nullptr;
    bool pole = false;
    if (FindPoleOccupant(int(cell.x), int(cell.z), existing))
    {
        existing->Release();
        pole = primary;
    }
    else
        NoteCrossing(step, cell.x, cell.z, state);

    // The view is tested last and only for a main cell before the end of the drag, with some pole
    // already planned.
    if (!pole)
        pole = state.mbOwedPole || (primary && primaryCell < state.mLastCell && !mPoleInfos.empty() &&
                                    TerrainBlocksView(cellIndex, state));
    if (pole)
        PlanPole(step, cellIndex, state);
    else
    {
        state.mbOwedPole = false;
        state.mPendingCell = cellIndex;
        state.mLastUsedStep = step;
        RecordWireCell(cellIndex, primary, state);
    }
}

// An existing straight line crossed in the straight part of the drag gets a
// pole at the crossing, unless the plan already meets that line.
void cVQMPowerLineTool::NoteCrossing(int32 step, uint32 x, uint32 z, tPlanState& state)
{
    cIVQMPowerLineOccupant* wireCell = nullptr;
    if (!CellIsOccupiedByPowerLine(x, z, wireCell))
        return;
    cIVQMPowerPoleOccupant* a = nullptr;
    cIVQMPowerPoleOccupant* b = nullptr;
    bool primary = false;
    wireCell->GetConnectedPoles(a, b, primary);
    wireCell->Release();
    state.mCrossing.Clear();
    state.mCrossing.mpPoleA = a;
    state.mCrossing.mpPoleB = b;
    if (a)
        a->Release();
    // The getter's references are given back once mCrossing has taken the poles. Both are still
    // used below, before the crossing is cleared.
    if (b)
        b->Release();
    if (step >= mStraightStepCount || !IsStraightConnection(a, b))
    {
        state.mCrossing.Clear();
        return;
    }
    // The plan already meets this line, so a further pole stands here only if it is forced;
    // otherwise the wire just passes over.
    if (IntersectionIsInList(state.mCrossing) || PoleIsInList(a) || PoleIsInList(b))
    {
        state.mbOwedPole = state.mbForced;
        if (!state.mbForced)
            state.mCrossing.Clear();
    }
    else
        state.mbOwedPole = true;
}

bool cVQMPowerLineTool::IsStraightConnection(cIVQMPowerPoleOccupant* a, cIVQMPowerPoleOccupant* b)
{
    if (!a || !b)
        return false;
    int ax = 0, az = 0, bx = 0, bz = 0;
    a->GetCell(ax, az);
    b->GetCell(bx, bz);
    return ax == bx || az == bz;
}

// The ground between the last pole and the next cell hides one from the other.
bool cVQMPowerLineTool::TerrainBlocksView(int32 cellIndex, const tPlanState& state)
{
    // The test looks one cell ahead: if the next cell is hidden from the last pole, the pole goes
    // here, while this cell can still be seen.
    if (!WL::spRenderer || size_t(cellIndex + 1) >= mDraggedCells.size())
        return false;
    const VQMPoint<uint32>& next = mDraggedCells[cellIndex + 1];
    float target[3];
    ComputePolePosition(int(next.x), int(next.z), target);
    target[1] += mLineOfSightHeight;
    float direction[3];
    for (int axis = 0; axis < 3; ++axis)
        direction[axis] = target[axis] - state.mLastPolePosition[axis];
    const float length =
        std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]);
    if (!(length > 0))
        return false;
    for (float& component : direction)
        component /= length;
    float origin[3] = {state.mLastPolePosition[0], state.mLastPolePosition[1], state.mLastPolePosition[2]};
    float hit[3] = {};
    if (!WL::spRenderer->PickTerrain(origin, direction, hit, false, false))
        return false;
    float reached = 0;
    for (int axis = 0; axis < 3; ++axis)
        reached += (hit[axis] - origin[axis]) * (hit[axis] - origin[axis]);
    // Only ground in front of the target hides it: with the target 48 away, a hit at 30 blocks the
    // view and one at 60 does not.
    return std::sqrt(reached) <= length;
}

void cVQMPowerLineTool::PlanPole(int32 step, int32 cellIndex, tPlanState& state)
{
    const VQMPoint<uint32> cell = mDraggedCells[cellIndex];
    PlacePole(cellIndex, state.mbAfterPole, int(mLineInfos.size()), state.mCrossing);
    // A list is added for each pole, even an empty one for the first, because PlacePole was given
    // the size from before this line as its index.
    mLineInfos.push_back(std::move(state.mWireCells));
    state.mWireCells.clear();
    state.mCrossing.Clear();
    ComputePolePosition(int(cell.x), int(cell.z), state.mLastPolePosition);
    state.mLastPolePosition[1] += mLineOfSightHeight;
    ++state.mRunPoleCount;
    state.mbAfterPole = true;
    state.mPendingCell = -1;
    state.mbOwedPole = false;
    state.mLastPoleStep = step;
    state.mLastUsedStep = step;
}

// Wire cells after the drag's last cell would belong to no connection.
void cVQMPowerLineTool::RecordWireCell(int32 cellIndex, bool primary, tPlanState& state)
{
    if (cellIndex >= state.mLastCell)
        return;
    const VQMPoint<uint32> cell = mDraggedCells[cellIndex];
    tLineInfo& info = state.mWireCells.emplace_back();
    info.x = cell.x;
    info.z = cell.z;
    info.primary = primary;
    ++mWireCellCount;
}

// Buildings, lots and surface pieces may be spanned but carry no pole.
void cVQMPowerLineTool::PlanBlockedCell(int32 cellIndex, eCellPlacement kind, bool primary, tPlanState& state)
{
    bool crossed = true;
    // Behind a pole, or where one is forced, the obstacle is noted as a failure, and only an
    // unforced surface piece still counts as a wire cell.
    if (state.mbAfterPole || state.mbForced)
    {
        mFailureReason = kind == kCellSurfaceNetwork ? kFailedSurfaceNetworkPiece : kFailedBuildingOrLot;
        crossed = kind == kCellSurfaceNetwork && !state.mbForced;
    }
    // A pole needed here cannot stand here, so it is owed to the next free cell.
    state.mbOwedPole = state.mbMust;
    if (crossed)
    {
        RecordWireCell(cellIndex, primary, state);
        return;
    }
    // Only a pole standing right before the blocked cells is alone: wire
    // cells recorded since it mean the line is spanning them, however wide.
    if (state.mRunPoleCount == 1 && state.mPendingCell == -1 && state.mWireCells.empty())
    {
        state.mRunPoleCount = 0;
        DropLonePole();
    }
    // Forgetting the free cell before the obstacle keeps a zone that follows from setting its
    // closing pole there.
    state.mPendingCell = -1;
}
