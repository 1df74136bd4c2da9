/*
 * Checks a walk that leaves a centre cell in square rings and is clipped to a rectangle. Walk
 * drains an iterator into cells with their rings, and CellsOf drops the rings where only the order
 * matters. The last test narrows the rectangle during the walk and compares the result with a
 * plain model, an unbounded spiral filtered by the same rectangle.
 */
#include "VQMAutomata/Helpers/SpiralIterator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace
{
using Cell = std::pair<int, int>;

// The ring is read right after GetNext, so it belongs to the cell just returned.
struct Visit
{
    Cell cell;
    int ring;
};

// Every cell the walk returns, with its ring; stops early on a runaway walk.
std::vector<Visit> Walk(SpiralIterator& spiral, size_t limit = 10000)
{
    std::vector<Visit> visits;
    int x = 0, z = 0;
    // The limit is tested first, so a walk of 11 cells takes exactly 11 steps; the unbounded
    // spiral depends on it to end.
    while (visits.size() < limit && spiral.GetNext(x, z))
        visits.push_back({{x, z}, spiral.GetRing()});
    return visits;
}

std::vector<Cell> CellsOf(const std::vector<Visit>& visits)
{
    std::vector<Cell> cells;
    for (const Visit& visit : visits)
        cells.push_back(visit.cell);
    return cells;
}
} // namespace

TEST(SpiralIterator, SingleCellRegionGivesItsCellOnceThenFalseForEver)
{
    SpiralIterator spiral(5, 7, 5, 7, 5, 7);
    EXPECT_EQ(CellsOf(Walk(spiral)), (std::vector<Cell>{{5, 7}}));
    int x = 0, z = 0;
    // Repeated calls show that the end is lasting and the walk does not start over.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(spiral.GetNext(x, z));
}

TEST(SpiralIterator, UnboundedWalkStartsInRingOrder)
{
    SpiralIterator spiral(3, 3);
    // Ring 1 runs from (4, 3) through +z, -x, -z and +x to (4, 2). One more step along +x enters
    // ring 2 at (5, 2).
    const std::vector<Cell> expected{{3, 3}, {4, 3}, {4, 4}, {3, 4}, {2, 4}, {2, 3},
                                     {2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 3}};
    EXPECT_EQ(CellsOf(Walk(spiral, expected.size())), expected);
}

TEST(SpiralIterator, ClippedRegionsVisitEveryCellOnceInRingOrder)
{
    struct Case
    {
        int cx, cz, minX, minZ, maxX, maxZ;
        std::vector<Cell> expected; // empty: only completeness is checked
    };
    // In the second case column 4 is outside, so ring 2 is entered at (3, 2) and ends at (0, 0).
    // The cases without a list put the centre in the corners of a square, in a flat region and in
    // one with negative cells.
    const std::vector<Case> cases{
        {0, 0, 0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {2,
         0,
         0,
         0,
         3,
         2,
         {{2, 0}, {3, 0}, {3, 1}, {2, 1}, {1, 1}, {1, 0}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}}},
        {3, 3, 0, 0, 3, 3, {}},
        {0, 0, 0, 0, 3, 3, {}},
        {0, 3, 0, 0, 3, 3, {}},
        {3, 0, 0, 0, 3, 3, {}},
        {7, 1, 0, 0, 9, 2, {}},
        {1, 8, -2, 0, 4, 11, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "centre " << c.cx << "," << c.cz);
        SpiralIterator spiral(c.cx, c.cz, c.minX, c.minZ, c.maxX, c.maxZ);
        const std::vector<Visit> visits = Walk(spiral);
        if (!c.expected.empty())
        {
            EXPECT_EQ(CellsOf(visits), c.expected);
        }

        std::set<Cell> distinct;
        int previousRing = 0;
        for (const Visit& visit : visits)
        {
            const auto [x, z] = visit.cell;
            EXPECT_TRUE(x >= c.minX && x <= c.maxX && z >= c.minZ && z <= c.maxZ);
            // The ring is the larger of the two axis distances: from centre (2, 0), cell (0, 1) is
            // in ring max(2, 1) = 2.
            EXPECT_EQ(visit.ring, std::max(std::abs(x - c.cx), std::abs(z - c.cz)));
            EXPECT_GE(visit.ring, previousRing);
            previousRing = visit.ring;
            distinct.insert(visit.cell);
        }
        // Both bounds are inclusive, so 0..3 by 0..2 holds 4 * 3 = 12 cells. Matching the total
        // and the distinct count together rules out both gaps and repeats.
        const size_t area = size_t(c.maxX - c.minX + 1) * size_t(c.maxZ - c.minZ + 1);
        EXPECT_EQ(visits.size(), area);
        EXPECT_EQ(distinct.size(), area);
        int x = 0, z = 0;
        EXPECT_FALSE(spiral.GetNext(x, z));
    }
}

TEST(SpiralIterator, CentreOutsideTheRegionGivesNoCell)
{
    // One cell beyond each of the four sides.
    for (const Cell& centre : std::vector<Cell>{{-1, 0}, {0, -1}, {4, 0}, {0, 4}})
    {
        SpiralIterator spiral(centre.first, centre.second, 0, 0, 3, 3);
        EXPECT_TRUE(Walk(spiral).empty());
    }
}

TEST(SpiralIterator, InvertedBoundsShrinkToTheMinimumAndResetStartsAfresh)
{
    // The maximum 0 lies below the minimum 2 on both axes, which leaves just cell (2, 2).
    SpiralIterator spiral(2, 2, 2, 2, 0, 0);
    EXPECT_EQ(CellsOf(Walk(spiral)), (std::vector<Cell>{{2, 2}}));

    spiral.Reset(1, 1, 0, 0, 1, 1);
    EXPECT_EQ(CellsOf(Walk(spiral)), (std::vector<Cell>{{1, 1}, {0, 1}, {0, 0}, {1, 0}}));
}

// A walk narrowed at some of its cells, as a fill that stops at a blocked cell
// does, against the unbounded walk filtered by the region as it stands.
TEST(SpiralIterator, ANarrowedWalkGoesOnOverTheSmallerRegionOnly)
{
    struct Region
    {
        int minX, minZ, maxX, maxZ;
        bool Holds(const Cell& cell) const
        {
            return cell.first >= minX && cell.first <= maxX && cell.second >= minZ && cell.second <= maxZ;
        }
        // Cuts the region at the cell, seen from the centre.
        void ClipAt(const Cell& cell, const Cell& centre)
        {
            // The blocked cell itself stays inside. From centre (6, 5), a block at (8, 4) sets
            // maxX to 8 and minZ to 4; a cell in the centre's own column or row leaves that axis
            // uncut.
            if (cell.first > centre.first)
                maxX = cell.first;
            if (cell.first < centre.first)
                minX = cell.first;
            if (cell.second > centre.second)
                maxZ = cell.second;
            if (cell.second < centre.second)
                minZ = cell.second;
        }
    };
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const Cell centre{int(seed * 7 % 13), int(seed * 5 % 11)};
        const Region start{0, 0, 12, 10};
        // One cell in about seven blocks the walk.
        auto blocked = [seed](const Cell& cell)
        { return (unsigned(cell.first * 31 + cell.second * 17) * 2654435761u + seed) % 7 == 0; };

        Region region = start;
        std::vector<Cell> expected;
        SpiralIterator model(centre.first, centre.second);
        int x = 0, z = 0;
        // The centre lies within 0..12 by 0..10, so no cell of the region is further out than ring
        // 12 and the model misses none.
        while (model.GetNext(x, z) && model.GetRing() <= 13)
            if (region.Holds({x, z}))
            {
                expected.push_back({x, z});
                if (blocked({x, z}))
                    region.ClipAt({x, z}, centre);
            }

        // The second walk makes its cuts afresh from the full region, so a wrong cell cannot
        // borrow the model's bounds.
        region = start;
        std::vector<Cell> walked;
        SpiralIterator spiral(centre.first, centre.second, start.minX, start.minZ, start.maxX, start.maxZ);
        // The region has 13 * 11 = 143 cells, so only a walk that repeats itself could reach 1000.
        while (walked.size() < 1000 && spiral.GetNext(x, z))
        {
            walked.push_back({x, z});
            if (blocked({x, z}))
            {
                region.ClipAt({x, z}, centre);
                spiral.Narrow(region.minX, region.minZ, region.maxX, region.maxZ);
            }
        }
        EXPECT_EQ(walked, expected);
    }
}
