/*
 * Splits the drag by its two distances, walks it cell by cell to find the range each step covers
 * across the line, widens those ranges to the pen, and writes them out as steps and cells.
 * DrawNetworkLine runs these stages, and the order matters because each one reads the counts,
 * directions or bounds left by the one before. The anchors are passed by reference and may come
 * back moved. Every step starts as regular, so bridges can be marked only after this has run.
 */
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <cstdlib>

// From two anchor cells to the dragged steps and cells: a straight part
// first, then a 45-degree part.

namespace
{
// Equal positions give 1, so the sign is never 0.
int32 DragSignToward(uint32 from, uint32 to)
{
    return to < from ? -1 : 1;
}

uint32 DragMoveBy(uint32 value, int64 delta)
{
    // Added as signed 64-bit; a result below zero wraps to a huge position.
    return uint32(int64(value) + delta);
}

// Whether the diagonal direction leans toward a lower across position.
bool LeansTowardLowerAcross(int32 diagonalDirection, bool stepsAcrossX)
{
    // Directions 7 and 1 go toward lower x, 1 and 3 toward lower z.
    if (stepsAcrossX)
        return diagonalDirection == 7 || diagonalDirection == 1;
    return diagonalDirection == 1 || diagonalDirection == 3;
}
} // namespace

void cVQMNetworkTool::ClearDrag()
{
    mDraggedSteps.clear();
    mDraggedCells.clear();
    mTotalStepCount = 0;
}

bool cVQMNetworkTool::DrawNetworkLine(VQMPoint<uint32>& from, VQMPoint<uint32>& to, bool snap,
                                      eNetworkType type)
{
    ClearDrag();
    const cVQMNetworkTypeInfo& info = sNetworkTypeInfo[type];
    const int penWidth = int(info.mPenWidth);
    const int penHeight = int(info.mPenHeight);
    bool stepsAcrossX = false;
    BreakIntoStraightAndDiagSegments(from, to, mTotalStepCount, mStraightStepCount, mStraightDirection,
                                     mDiagonalDirection, stepsAcrossX, mbMajorAxisX, snap, penWidth,
                                     penHeight);
    ComputeDraggedCells(from, to, stepsAcrossX, mbMajorAxisX, type);
    if (penWidth <= 1 && penHeight <= 1)
        return true;
    // Extra lanes may fall off the map; a one-cell pen never does.
    for (const tCell& cell : mDraggedCells)
        if (!IsCellInCity(cell))
        {
            // The drag is dropped as a whole, so a caller that gets false finds no steps or cells.
            ClearDrag();
            return false;
        }
    return true;
}

void cVQMNetworkTool::BreakIntoStraightAndDiagSegments(VQMPoint<uint32>& from, VQMPoint<uint32>& to,
                                                       int32& totalSteps, int32& straightSteps,
                                                       int32& straightDirection, int32& diagonalDirection,
                                                       bool& stepsAcrossX, bool& majorAxisX, bool snap,
                                                       int penWidth, int penHeight)
{
    const int32 sx = DragSignToward(from.x, to.x);
    const int32 sz = DragSignToward(from.z, to.z);
    // Taken before the end is moved. A line trued up to straight thus keeps the side it leaned to,
    // which later decides where a wide pen puts its extra lanes.
    const bool toAboveX = to.x > from.x;
    const bool toAboveZ = to.z > from.z;
    int64 ax = std::llabs(int64(to.x) - int64(from.x));
    int64 az = std::llabs(int64(to.z) - int64(from.z));

    if (mPlacementParams.mbStraightOnly)
    {
        // Straight-only types keep the full requested length along the
        // major axis.
        if (ax > az)
            to.z = from.z, az = 0;
        else
            to.x = from.x, ax = 0;
    }
    else
    {
        // Nearly straight or nearly diagonal lines are trued up.
        if (ax == 1 && az >= 3)
            to.x = from.x, ax = 0;
        else if (ax >= 3 && az == 1)
            to.z = from.z, az = 0;
        else if (az != 0 && ax == az + 2)
            to.x = DragMoveBy(to.x, -sx), ax = az + 1;
        else if (ax != 0 && az == ax + 2)
            to.z = DragMoveBy(to.z, -sz), az = ax + 1;

        if (snap)
        {
            // Beyond twice the other distance the line snaps straight, otherwise diagonal. With a
            // one-cell pen, 9 and 4 become 9 and 0, while 7 and 4 become 5 and 4; a wider pen gets
            // 4 and 4.
            if (ax > 2 * az)
                to.z = from.z, az = 0;
            else if (az > 2 * ax)
                to.x = from.x, ax = 0;
            else
            {
                if (penWidth == 1 && ax > az)
                    ax = az + 1;
                else
                {
                    const int64 extra = (penWidth == 1 && az > ax) ? 1 : 0;
                    ax = std::min(ax, az);
                    az = ax + extra;
                }
                to.x = DragMoveBy(from.x, sx * ax);
                to.z = DragMoveBy(from.z, sz * az);
            }
        }
    }

    totalSteps = int32(std::max(ax, az) + 1);
    // Steps advance along the longer axis and spread across the other; a tie advances along z.
    stepsAcrossX = ax <= az;
    majorAxisX = ax > az;
    diagonalDirection = toAboveX ? (toAboveZ ? 5 : 3) : (toAboveZ ? 7 : 1);
    if (ax > az)
        straightDirection = toAboveX ? 4 : 0;
    else
        straightDirection = toAboveZ ? 6 : 2;

    if (ax == 0)
        straightSteps = int32(az + 1);
    else if (az == 0)
        straightSteps = int32(ax + 1);
    else
    {
        // Distances 8 and 3 give 9 steps, the first 5 of them straight.
        straightSteps = int32(std::llabs(ax - az));
        // A lone straight step is counted as part of the diagonal when the pen is one cell high.
        if (straightSteps == 1 && penHeight == 1 && 1 < totalSteps)
            straightSteps = 0;
    }
}

void cVQMNetworkTool::ComputeDraggedCells(VQMPoint<uint32>& from, VQMPoint<uint32>& to, bool stepsAcrossX,
                                          bool, eNetworkType type)
{
    const cVQMNetworkTypeInfo& info = sNetworkTypeInfo[type];
    const int penWidth = int(info.mPenWidth);
    // The walk can open one bound past the last step before it stops, hence the extra entry.
    tStepBounds bounds(size_t(std::max(mTotalStepCount, 0)) + 1);
    WalkDraggedSteps(from, to, stepsAcrossX, mTotalStepCount, bounds);
    WidenDraggedSteps(bounds, stepsAcrossX, penWidth, int(info.mPenHeight));
    FillDraggedSteps(from, to, stepsAcrossX, bounds);
    if (penWidth >= 2)
        AlignLanesAtStart(from, to, type);
    else if (penWidth == 1)
        ExtendDraggedEnds(type);
}

void cVQMNetworkTool::WalkDraggedSteps(const tCell& from, const tCell& to, bool stepsAcrossX,
                                       int32 totalSteps, tStepBounds& bounds)
{
    int64 x = from.x;
    int64 z = from.z;
    int32 step = 0;
    bool tie = true;
    for (;;)
    {
        bounds[step].Widen(int32(stepsAcrossX ? x : z));
        if ((x == to.x && z == to.z) || step == totalSteps)
            return;
        const int64 ax = std::llabs(int64(to.x) - x);
        // The longer remaining distance is walked first, which puts the straight part at the
        // start. From 0,0 to 2,2 the walk visits 0,0, 0,1, 1,1, 1,2 and 2,2, so the steps cover x
        // 0, 0 to 1 and 1 to 2.
        const int64 az = std::llabs(int64(to.z) - z);
        // On a tie the walk alternates, z first.
        const bool moveX = ax > az || (ax == az && !tie);
        if (moveX)
            x += DragSignToward(uint32(x), to.x), tie = true;
        else
            z += DragSignToward(uint32(z), to.z), tie = false;
        // A move along the line opens the next step; a move across it widens the current one.
        if (moveX != stepsAcrossX)
            bounds[++step] = tStepBound{};
    }
}

void cVQMNetworkTool::WidenDraggedSteps(tStepBounds& bounds, bool stepsAcrossX, int penWidth,
                                        int penHeight) const
{
    const bool lower = LeansTowardLowerAcross(mDiagonalDirection, stepsAcrossX);
    // The sign gives the side: a pen of 3 adds two lanes, -2 toward lower positions or 2 toward
    // higher ones.
    const auto lanes = [lower](int pen) { return lower ? 1 - pen : pen - 1; };
    if (penWidth >= 2)
        for (int32 step = 0; step < mStraightStepCount && step < mTotalStepCount; ++step)
            bounds[step].AddLanes(lanes(penWidth));
    if (penHeight < 2 || mStraightStepCount >= mTotalStepCount)
        return;
    const int32 first = mStraightStepCount;
    const int32 last = mTotalStepCount - 1;
    for (int32 step = first; step <= last; ++step)
    {
        tStepBound& bound = bounds[step];
        bool widen = true;
        // The end steps of the diagonal part are widened only if they hold a single cell, except
        // that a first step following a straight part is always widened.
        if (step == first)
            widen = mStraightStepCount > 0 || bound.IsSingleCell();
        else if (step == last)
            widen = bound.IsSingleCell();
        if (widen)
            bound.AddLanes(lanes(penHeight));
    }
}

void cVQMNetworkTool::FillDraggedSteps(const tCell& from, const tCell& to, bool stepsAcrossX,
                                       const tStepBounds& bounds)
{
    mDraggedSteps.resize(size_t(std::max(mTotalStepCount, 0)));
    const int32 along = stepsAcrossX ? DragSignToward(from.z, to.z) : DragSignToward(from.x, to.x);
    int32 cellIndex = 0;
    for (int32 step = 0; step < mTotalStepCount; ++step)
    {
        const tStepBound& bound = bounds[step];
        const int32 count = std::max(bound.mHigh - bound.mLow + 1, 0);
        // Cells of one step lie together: a range of 4 to 6 starting at index 10 takes 10 to 12.
        // An empty range leaves the last index below the first, so loops over it do nothing.
        mDraggedSteps[step] = {cellIndex, cellIndex + count - 1, tDraggedStep::kRegular};
        for (int32 i = 0; i < count; ++i)
        {
            // A lane below position 0 wraps to a huge value here, and DrawNetworkLine then rejects
            // the drag as outside the city.
            const uint32 across = uint32(bound.mLow + i);
            if (stepsAcrossX)
                mDraggedCells.push_back({across, DragMoveBy(from.z, int64(step) * along)});
            else
                mDraggedCells.push_back({DragMoveBy(from.x, int64(step) * along), across});
        }
        cellIndex += count;
    }
}
