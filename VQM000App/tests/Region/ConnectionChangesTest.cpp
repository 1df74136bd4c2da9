/*
 * Checks how PlanChanges turns a list of edge changes into a plan: one entry for a cell, sorted
 * along the edges, with whether to draw it and on which side. A change lies one cell outside the
 * city, at -1 or 64 on one axis.
 */
#include "VQM000App/Region/VQMConnectionChanges.h"

#include <gtest/gtest.h>

#include <vector>

namespace nConnectionChangesTest
{
using namespace nVQMConnectionChanges;
constexpr int kCells = 64;
constexpr uint32 kRoad = 2;
constexpr uint32 kHighway = 3;

TEST(ConnectionChanges, TheLastChangeOfACellWinsAndTheRestRunAlongTheEdges)
{
    const std::vector<tChange> changes = {
        {kRoad, 10, kCells, true}, // south
        {kRoad, -1, 7, true},      // west, then taken away again
        {kRoad, 20, -1, true},     // north
        {kRoad, kCells, 3, false}, // east
        {kRoad, -1, 7, false},     {kRoad, 5, -1, true},
    };
    const std::vector<tPlannedChange> planned = PlanChanges(changes, kCells, kCells, true);
    std::vector<std::pair<int32, int32>> cells;
    for (const tPlannedChange& plan : planned)
        cells.emplace_back(plan.change.mX, plan.change.mZ);
    // West, north, east, then south, by rising coordinate within an edge. Six changes give five
    // plans, since the two for (-1, 7) become one.
    const std::vector<std::pair<int32, int32>> expected = {
        {-1, 7}, {5, -1}, {20, -1}, {kCells, 3}, {10, kCells}};
    EXPECT_EQ(cells, expected);
    EXPECT_FALSE(planned[0].change.mbAdd);
    for (const tPlannedChange& plan : planned)
    {
        EXPECT_TRUE(plan.draw) << "roads are one cell wide";
        EXPECT_FALSE(plan.side);
    }
}

TEST(ConnectionChanges, OfTwoNeighbouringHighwayCellsOnlyTheSecondDrawsAndTheirSidesDiffer)
{
    struct Case
    {
        int32 x, z;
        bool symmetric;
        bool firstSide;
    };
    // The first's side: outward on the north and east edges, flipped when
    // connections are not symmetric.
    const Case cases[] = {
        {-1, 10, true, false},    {-1, 10, false, true},     {10, -1, true, true},
        {kCells, 10, true, true}, {10, kCells, true, false}, {10, kCells, false, true},
    };
    for (const Case& one : cases)
    {
        SCOPED_TRACE(testing::Message() << one.x << ", " << one.z << (one.symmetric ? " symmetric" : ""));
        // On the north and south edges the neighbour lies at x + 1, on the others at z + 1: (10,
        // -1) pairs with (11, -1), and (-1, 10) with (-1, 11).
        const bool alongX = one.z == -1 || one.z == kCells;
        const tChange first{kHighway, one.x, one.z, true};
        const tChange second{kHighway, one.x + (alongX ? 1 : 0), one.z + (alongX ? 0 : 1), true};
        // Handed over in reverse, so draw and side must follow the sorted order and not the order
        // of arrival.
        const std::vector<tPlannedChange> planned =
            PlanChanges({second, first}, kCells, kCells, one.symmetric);
        ASSERT_EQ(planned.size(), 2u);
        EXPECT_FALSE(planned[0].draw);
        EXPECT_TRUE(planned[1].draw);
        EXPECT_EQ(planned[0].side, one.firstSide);
        EXPECT_NE(planned[0].side, planned[1].side);
    }
    // A removal does not count toward the pairs.
    const std::vector<tPlannedChange> planned =
        PlanChanges({{kHighway, -1, 3, false}, {kHighway, -1, 4, true}}, kCells, kCells, true);
    // The addition at z = 4 has only a removal beside it, so it counts as the first of a pair and
    // does not draw.
    EXPECT_TRUE(planned[0].draw);
    EXPECT_FALSE(planned[1].draw);
}
} // namespace nConnectionChangesTest
