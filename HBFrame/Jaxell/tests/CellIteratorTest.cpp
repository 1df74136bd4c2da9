/*
 * Drives the cell iterators over inclusive rectangles and compares the cells they yield with the
 * rectangle's own count and containment test. The random iterator needs a Reset before its first
 * pass, while the scanning one starts ready if its rectangle holds the origin. Several tests
 * overwrite public state fields with impossible values, as a damaged saved state might, and
 * require that the walk still ends or stays inside the rectangle.
 */
#include "HBFrame/Jaxell/Memory/JXPrimeStride.h"
#include "HBFrame/Jaxell/Memory/RandomIterator.h"
#include "HBFrame/Jaxell/Memory/ScanningIterator.h"
#include "HBFrame/Jaxell/Text/BoundaryIterator.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace
{
using Cells = std::vector<std::pair<int32, int32>>;

// The limit is tested before Next, so an iterator that never finishes still ends the walk instead
// of hanging the test.
template <class Iterator> Cells Walk(Iterator& iterator, size_t limit = 200000)
{
    Cells cells;
    int32 x = 0, z = 0;
    while (cells.size() < limit && iterator.Next(x, z))
        cells.emplace_back(x, z);
    return cells;
}

// Every cell of the rectangle exactly once.
void ExpectEachCellOnce(const Cells& cells, const cJXRect& rect)
{
    // The checks work together: as many visits as the rectangle has cells, no visit repeated, and
    // no cell outside. That leaves no room for a missed cell.
    const std::set<std::pair<int32, int32>> distinct(cells.begin(), cells.end());
    EXPECT_EQ(int64(cells.size()), rect.CellCount());
    EXPECT_EQ(distinct.size(), cells.size());
    for (const auto& [x, z] : cells)
        EXPECT_TRUE(rect.ContainsCell(x, z)) << x << "," << z;
}

TEST(PrimeStride, TakesTheFirstPrimeFromAQuarterThatDoesNotDivideTheSize)
{
    // A stride that divides the size comes back too early: steps of 3 modulo 9 meet only 0, 3 and
    // 6. Size 9 therefore gets 5, while 10 can use 3.
    const std::pair<uint32, uint32> cases[] = {
        {1, 3}, {10, 3}, {9, 5}, {64 * 64, 3733}, {200, 179}, {RandomIterator::kMaxCells, 32051}};
    for (const auto& [size, stride] : cases)
        EXPECT_EQ(JXChoosePrimeStride(size), stride) << size;
}

TEST(RandomIterator, VisitsEveryCellOnceInBothModesAndIsFinishedUntilReset)
{
    // A single cell, an offset block of 10 by 5 cells, a full 64 by 64 grid and a single line of
    // 36 cells.
    const cJXRect rects[] = {{0, 0, 0, 0}, {2, 3, 11, 7}, {0, 0, 63, 63}, {5, 5, 5, 40}};
    for (const bool strideMode : {true, false})
        for (const cJXRect& rect : rects)
        {
            RandomIterator iterator(rect, strideMode);
            EXPECT_TRUE(Walk(iterator).empty()) << "a new iterator has no pass yet";
            // Going from shuffled to plain and back shows that a finished iterator can start a new
            // pass in either order.
            for (const bool shuffle : {true, false, true})
            {
                iterator.Reset(shuffle);
                ExpectEachCellOnce(Walk(iterator), rect);
                EXPECT_EQ(iterator.mState, RandomIterator::kFinished);
            }
        }
}

TEST(RandomIterator, AnEmptyRectangleFinishesAtOnceAndALargeOneIsCapped)
{
    // The right edge 4 lies left of the left edge 5, so there are no cells.
    RandomIterator empty({5, 5, 4, 9}, true);
    empty.Reset(true);
    EXPECT_TRUE(Walk(empty).empty());

    // One million cells are asked for. The count can match only if the cap is not above the walk's
    // own limit of 200000.
    RandomIterator large({0, 0, 999, 999}, true);
    large.Reset(true);
    EXPECT_EQ(Walk(large).size(), size_t(RandomIterator::kMaxCells));
}

TEST(RandomIterator, ADamagedStateNeverLeavesTheRectangle)
{
    RandomIterator stride({0, 0, 3, 3}, true);
    stride.Reset(false);
    // The rectangle has 16 cells, so the count is far too large, and adding the stride to the
    // position can overflow. Only containment is required here, not a full pass.
    stride.mCellCount = 1000;
    stride.mStride = INT32_MAX;
    stride.mCurrent = -7;
    for (const auto& [x, z] : Walk(stride))
        EXPECT_TRUE(stride.mRect.ContainsCell(x, z));

    RandomIterator list({0, 0, 3, 3}, false);
    list.Reset(false);
    // Entry 2 now names a cell outside the rectangle, so the walk ends after the two entries
    // before it.
    list.mCells[2] = 0x0909;
    EXPECT_EQ(Walk(list).size(), 2u);

    for (const bool strideMode : {true, false})
    {
        RandomIterator loaded({0, 0, 3, 3}, strideMode);
        // The state claims that nothing needs rebuilding while its count is wrong; Reset must not
        // believe it.
        loaded.mbNeedsRebuild = 0;
        loaded.mCellCount = INT32_MAX;
        loaded.Reset(true);
        ExpectEachCellOnce(Walk(loaded), loaded.mRect);

        // With the edges at INT32_MAX, a loop that steps past the right edge before comparing
        // would overflow.
        RandomIterator edge({INT32_MAX - 1, INT32_MAX - 1, INT32_MAX, INT32_MAX}, strideMode);
        edge.Reset(true);
        for (const auto& [x, z] : Walk(edge))
            EXPECT_TRUE(edge.mRect.ContainsCell(x, z));
    }
}

TEST(ScanningIterator, WalksRowsFromTheOriginAndFinishesAtOnceWithoutIt)
{
    ScanningIterator scan({0, 0, 2, 1});
    EXPECT_EQ(Walk(scan), (Cells{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(scan.mState, ScanningIterator::kFinished);
    EXPECT_TRUE(Walk(scan).empty());

    scan.Reset();
    // With step 2 the pass yields x 0 and 2 of the first row and then ends; row 1 is not visited.
    scan.mStep = 2;
    EXPECT_EQ(Walk(scan), (Cells{{0, 0}, {2, 0}}));

    // None of these contains cell 0,0. The last reaches z 0 but stops at x -1, so it is finished
    // from construction too.
    for (const cJXRect& rect : {cJXRect{1, 0, 4, 4}, cJXRect{0, 1, 4, 4}, cJXRect{-4, -4, -1, 0}})
    {
        ScanningIterator outside(rect);
        EXPECT_EQ(outside.mState, ScanningIterator::kFinished);
        EXPECT_TRUE(Walk(outside).empty());
    }
}

TEST(ScanningIterator, ADamagedStateStillEnds)
{
    ScanningIterator scan({0, 0, 3, 3});
    scan.mStep = 0;
    EXPECT_EQ(Walk(scan).size(), 16u) << "a step of 0 moves like 1";

    scan.Reset();
    // Read as a signed number this step is -1. The walk must end after the origin rather than move
    // backwards.
    scan.mStep = 0xFFFFFFFF;
    EXPECT_EQ(Walk(scan).size(), 1u);

    scan.Reset();
    scan.mX = 50;
    EXPECT_TRUE(Walk(scan).empty());
}

TEST(BoundaryIterator, ResetGoesToTheFirstCorner)
{
    BoundaryIterator border({-1, -1, 64, 64});
    // All three fields are moved off their start values first, so a Reset that forgot one would
    // show.
    border.mX = border.mZ = 9;
    border.mState = 1;
    border.Reset();
    EXPECT_EQ(border.mX, -1);
    EXPECT_EQ(border.mZ, -1);
    EXPECT_EQ(border.mState, 0);
}
} // namespace

TEST(CellBounds, CountCellsInclusivelyAndStopAtTheLargestCount)
{
    struct Case
    {
        cJXRect bounds;
        int64 cells;
    };
    // Both edges count, so {0, 0, 2, 4} is 3 * 5 = 15. The fourth case needs 64-bit arithmetic,
    // and the last would be 2^64 cells, which is held at INT64_MAX.
    const Case cases[] = {
        {{0, 0, 0, 0}, 1},
        {{0, 0, 2, 4}, 15},
        {{3, 0, 2, 4}, 0},
        {{0, 0, INT32_MAX, 0}, int64(INT32_MAX) + 1},
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, INT64_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bounds.CellCount(), c.cells) << c.bounds.left << "," << c.bounds.right;
}
