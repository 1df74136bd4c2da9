/*
 * Divides the work region into lots, by one of two methods. Parcellize walks it in strips of lots;
 * within a strip, lots take turns facing front and back, ParcelDepth stretches or shrinks them to
 * suit the depth that is left, and streets are fitted in between when mbAutoStreets is set. The
 * street helpers push the walk's position one cell on, so the next lot starts beyond the street.
 * SimpleParcellize instead draws streets at a fixed spacing, asks for a lot on each single cell
 * and then drops the work region.
 */
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

#include <algorithm>
#include <cfloat>
#include <vector>

namespace
{
// Positions from one end of a line of cells in steps of a lot's cells; a
// walk back from the far end starts where a whole lot still fits.
struct tParcelLotWalk
{
    int start = 0, step = 0, low = 0, high = 0;

    bool Holds(int at) const { return low <= at && at <= high; }
};

tParcelLotWalk ParcelLotWalk(int first, int last, int cells, bool forward, bool startInCity)
{
    if (forward)
        return {first, cells, first, last};
    const int start = startInCity ? std::max(0, last - cells + 1) : last - cells + 1;
    // Both directions allow a last position whose lot sticks out of the range. Cells 0 to 9 in
    // lots of 4 give 0, 4, 8 forward, and 6, 2, -2 backward.
    return {start, -cells, first - cells + 1, start};
}

bool IsParcelSideNorthOrSouth(int side)
{
    return side == 0 || side == 2;
}
} // namespace

// One layout of the work region in strips of lots. Rows run along the sweep
// side, depth away from the facing side; both are walked in lot steps.
struct cVQMZoneDeveloper::tParcelLayout
{
    bool rowAxisIsZ = false;
    int r1 = 0, r2 = 0, d1 = 0, d2 = 0;
    tParcelLotWalk rows, depths;
    int front = 0, back = 0;
    uint32 autoStreets = 0;
    bool startWithBack = false;
    bool farSideOpen = false;
    int beforeMiddle = 0;
    int blockCells = 0;
    bool streetDrawn = false;
};

void cVQMZoneDeveloper::Parcellize()
{
    const int W = int(mLotWidth);
    const int D = int(mLotDepth);
    if (!mpWorkRegion || uint32(mSweepSide) > 3 || uint32(mFacingSide) > 3 || W <= 0 || D <= 0)
        return;
    const VQMRect<int> b = mpWorkRegion->Bounds();
    tParcelLayout layout;
    layout.rowAxisIsZ = IsParcelSideNorthOrSouth(mSweepSide);
    layout.r1 = layout.rowAxisIsZ ? b.z1 : b.x1;
    layout.r2 = layout.rowAxisIsZ ? b.z2 : b.x2;
    layout.d1 = layout.rowAxisIsZ ? b.x1 : b.z1;
    layout.d2 = layout.rowAxisIsZ ? b.x2 : b.z2;
    layout.rows = ParcelLotWalk(layout.r1, layout.r2, W, mSweepSide == 0 || mSweepSide == 3, false);
    layout.depths = ParcelLotWalk(layout.d1, layout.d2, D, mFacingSide == 3 || mFacingSide == 0, true);
    layout.front = mFacingSide;
    layout.back = (mFacingSide + 2) % 4;
    layout.autoStreets = mbAutoStreets ? 1 : 0;
    // With no road along the front, the first lot faces away from it, toward the street that
    // StreetBehindBackLot puts next to it.
    layout.startWithBack = mbAutoStreets && mSideConditions[layout.front] != kBoundaryRoad;
    layout.farSideOpen = !mbAutoStreets || mSideConditions[layout.back] == kBoundaryRoad;

    int rowPositions = 0;
    for (int r = layout.rows.start; layout.rows.Holds(r); r += layout.rows.step)
        ++rowPositions;
    const int middle = layout.rows.start + layout.rows.step * (rowPositions / 2);
    // This names the strip after which a middle street may go. Five strips of 3 cells from 0 have
    // their middle at 6, so it is 3.
    layout.beforeMiddle = middle == layout.rows.start ? middle : middle - layout.rows.step;

    // The new lots keep their ground until the whole layout is done.
    std::vector<cIVQMLot*> lots;
    for (int r = layout.rows.start; layout.rows.Holds(r); r += layout.rows.step)
    {
        ParcellizeStrip(layout, r, lots);
        if (mbAutoStreets)
            CrossStreetAfterStrip(layout, r);
    }
    // Each entry carries the reference that CreateLot gave its caller, so it is released exactly
    // once here; the lot list keeps its own.
    for (cIVQMLot* lot : lots)
    {
        lot->SetVerticesAreLocked(false);
        lot->Release();
    }
}

void cVQMZoneDeveloper::ParcellizeStrip(tParcelLayout& layout, int row, std::vector<cIVQMLot*>& lots)
{
    const int D = int(mLotDepth);
    const bool positive = layout.depths.step > 0;
    int facing = layout.startWithBack ? layout.back : layout.front;
    for (int p = layout.depths.start; layout.depths.Holds(p); p += layout.depths.step)
    {
        // Counts the cells from this lot's near end to the end of the region. Walking back with D
        // = 4 from p = 6 to d1 = 0 leaves 10.
        const uint32 remaining = uint32(positive ? layout.d2 + 1 - p : p + D - layout.d1);
        uint32 depth = mLotDepth;
        int delta = 0;
        if (remaining >= 1)
        {
            const uint32 fitted = ParcelDepth(layout, remaining, facing == layout.front);
            if (fitted != mLotDepth)
            {
                delta = int(fitted) - D;
                depth = fitted;
                // A lot walked from the far end keeps that end.
                if (!positive)
                    p -= delta;
            }
        }
        const VQMRect<int> cells = layout.rowAxisIsZ
                                       ? VQMRect<int>{p, row, p + int(depth) - 1, row + int(mLotWidth) - 1}
                                       : VQMRect<int>{row, p, row + int(mLotWidth) - 1, p + int(depth) - 1};
        cIVQMLot* lot = PlaceParcel(cells, facing);
        // After this, p plus mLotDepth is the first cell past the lot, whatever depth was fitted;
        // both the next step and StreetBehindBackLot count on that. From p = 0 with D = 4 and a
        // fitted depth of 5, p becomes 1 and the next lot starts at 5.
        if (positive)
            p += delta;
        if (facing == layout.front)
        {
            facing = layout.back;
        }
        else
        {
            if (layout.autoStreets)
                StreetBehindBackLot(layout, row, p);
            facing = layout.front;
        }
        LevelParcel(cells);
        if (lot)
        {
            lot->SetVerticesAreLocked(true);
            lots.push_back(lot);
        }
    }
}

// Looks at the depth still to fill, so that the strip need not end in a sliver. With D = 4, low =
// 3, high = 5, an open far side and no streets, 10 cells go as 3 for the front lot, 3 of the
// remaining 7 for the back lot, and 4 for the last. When no rule applies, the depth stays
// mLotDepth.
uint32 cVQMZoneDeveloper::ParcelDepth(const tParcelLayout& layout, uint32 remaining, bool front) const
{
    // Unsigned throughout: the rules lean on it where a range is empty.
    const uint32 D = mLotDepth, low = mMinLotDepth, high = mMaxLotDepth, as = layout.autoStreets;
    const uint32 rem = remaining;
    uint32 fitted = D;
    if (layout.farSideOpen && front)
    {
        if (rem <= high || rem < 2 * low)
            fitted = rem;
        else if (rem < 2 * high - 1 || rem < 3 * low + as)
            fitted = (rem + 1) / 2;
        else if (rem < 3 * D + as)
            fitted = (rem + 1) / 3;
    }
    else if (layout.farSideOpen || front)
    {
        if (rem < 2 * low + as)
            fitted = rem;
        else if (rem < 2 * D + as)
            fitted = rem > high ? rem / 2 : rem;
    }
    else
    {
        // The far side is closed and the lot backs onto it: one cell stays
        // free for a street.
        if (rem < 2 * low + as || (rem < 2 * D + as && rem - 1 <= high))
            fitted = rem < 2 ? D : rem - 1;
        else if (rem < 2 * D + as)
            fitted = rem / 2;
    }
    // A region no deeper than the greatest lot depth, and too short along the rows for two lots
    // and any automatic street, takes lots over its full depth, whatever the rules above chose.
    const uint32 depthExtent = uint32(layout.d2 - layout.d1 + 1);
    const uint32 rowExtent = uint32(layout.r2 - layout.r1 + 1);
    if (depthExtent <= high && rowExtent < 2 * mLotWidth + as)
        fitted = depthExtent;
    return fitted;
}

// A null result covers both a refusal, whose rectangle goes to CreateLotRemnants, and a preview,
// where no lot is made.
cIVQMLot* cVQMZoneDeveloper::PlaceParcel(const VQMRect<int>& cells, int facing)
{
    cIVQMLot* lot = nullptr;
    const int width = cells.x2 - cells.x1 + 1;
    const int depth = cells.z2 - cells.z1 + 1;
    if (!CreateLotIfPossible(cells.x1, cells.z1, width, depth, facing, lot, false, false, nullptr))
        CreateLotRemnants(cells.x1, cells.z1, width, depth, facing);
    return lot;
}

void cVQMZoneDeveloper::StreetBehindBackLot(tParcelLayout& layout, int row, int& p)
{
    const bool positive = layout.depths.step > 0;
    // This is the first cell beyond the lot. When it falls outside the region no street fits, and
    // p is left alone.
    const int line = positive ? p + int(mLotDepth) : p - 1;
    if (line < layout.d1 || line > layout.d2)
        return;
    // One street serves every strip: it is drawn across the whole region
    // with the first.
    if (row == layout.rows.start)
    {
        const bool perCell = line == layout.d1 || line == layout.d2;
        if (layout.rowAxisIsZ)
            DrawStreet(line, layout.r1, line, layout.r2, perCell);
        else
            DrawStreet(layout.r1, line, layout.r2, line, perCell);
        layout.streetDrawn = true;
    }
    // Later strips skip the drawing but not this shift, or their lots would land on the street.
    p += positive ? 1 : -1;
}

void cVQMZoneDeveloper::LevelParcel(const VQMRect<int>& cells)
{
    if (!mbCommitMode || !mpLotDeveloper)
        return;
    const VQMRect<int> inCity{std::max(cells.x1, 0), std::max(cells.z1, 0),
                              std::min(cells.x2, TableColumns() - 1), std::min(cells.z2, TableRows() - 1)};
    // Ground wholly outside the piece (roads, other pieces, cells never
    // zoned) is not this layout's to level.
    if (RectTouchesWorkRegion(inCity))
        mpLotDeveloper->AttemptAreaLevelling(inCity, 0.0f, true, true, FLT_MAX, nullptr);
}

bool cVQMZoneDeveloper::RectTouchesWorkRegion(const VQMRect<int>& cells) const
{
    for (int x = cells.x1; x <= cells.x2; ++x)
        for (int z = cells.z1; z <= cells.z2; ++z)
            if (mpWorkRegion && mpWorkRegion->IsCellIncluded(x, z))
                return true;
    return false;
}

void cVQMZoneDeveloper::CrossStreetAfterStrip(tParcelLayout& layout, int& row)
{
    const int W = int(mLotWidth);
    layout.blockCells += W;
    const bool middle = mbCrossAtMiddle && layout.streetDrawn &&
                        layout.r2 - layout.r1 + 1 <= W + 1 + mBlockLength && row == layout.beforeMiddle;
    if (!middle && layout.blockCells < mBlockLength)
        return;
    const bool positive = layout.rows.step > 0;
    const int line = positive ? row + W : row - 1;
    // An ordinary cross street must leave at least a lot's width on either side. When it does not,
    // blockCells keeps its count and the next strip tries again; the middle street skips this
    // test.
    if (!middle && (line < layout.r1 + W || line > layout.r2 - W))
        return;
    const bool perCell = line == layout.r1 || line == layout.r2;
    if (layout.rowAxisIsZ)
        DrawStreet(layout.d1, line, layout.d2, line, perCell);
    else
        DrawStreet(line, layout.d1, line, layout.d2, perCell);
    // With strips of 3, a street after the strip at 6 lies on 9; row becomes 7 and the loop's step
    // takes it to 10.
    row += positive ? 1 : -1;
    layout.blockCells = 0;
}

void cVQMZoneDeveloper::SimpleParcellize(int streetSpacing)
{
    if (!mpWorkRegion)
        return;
    const VQMRect<int> b = mpWorkRegion->Bounds();
    if (mbAutoStreets)
    {
        // The sweep side sets the direction along its own axis, and the facing side sets it along
        // the other.
        const bool eastward = mSweepSide == 3 || (IsParcelSideNorthOrSouth(mSweepSide) && mFacingSide == 3);
        const bool southward = mSweepSide == 0 || (!IsParcelSideNorthOrSouth(mSweepSide) && mFacingSide == 0);
        DrawStreetsEvery(streetSpacing, true, eastward);
        DrawStreetsEvery(streetSpacing, false, southward);
    }
    // Every cell becomes its own lot; growth joins them later.
    for (int x = b.x1; x <= b.x2; ++x)
    {
        for (int z = b.z1; z <= b.z2; ++z)
        {
            cIVQMLot* lot = nullptr;
            CreateLotToFaceRoad(x, z, 1, 1, {}, lot);
            if (lot)
                lot->Release();
        }
    }
    mpWorkRegion.reset();
}

void cVQMZoneDeveloper::DrawStreetsEvery(int spacing, bool walkX, bool fromStart)
{
    const VQMRect<int> b = mpWorkRegion->Bounds();
    const int first = walkX ? b.x1 : b.z1;
    const int last = walkX ? b.x2 : b.z2;
    int sinceStreet = 0;
    for (int step = 0; step <= last - first; ++step)
    {
        const int at = fromStart ? first + step : last - step;
        // Streets stay at least two cells off either end. With a spacing of 4 over cells 0 to 11
        // from the start, cells 0 to 3 are counted, 4 becomes a street, 5 to 8 are counted and 9
        // becomes the next.
        if (sinceStreet < spacing || at - first < 2 || last - at < 2)
        {
            ++sinceStreet;
            continue;
        }
        if (walkX)
            DrawStreet(at, b.z1, at, b.z2, false);
        else
            DrawStreet(b.x1, at, b.x2, at, false);
        sinceStreet = 0;
    }
}
