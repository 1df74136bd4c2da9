#include "VQMSim/tests/Traffic/PathFinderFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

// Two ways into cell (3, 1) through its west edge: from the start node at
// (1, 1) along row 1, two steps; and from the start node at (0, 0) along row
// 0 and south into (2, 1), four. The two states at (3, 1) differ only in the
// edge (2, 1) was entered through, and (3, 1) leads on east only, into
// (4, 1).
class PathFinderTwoWaysTest : public PathFinderTest
{
protected:
    // Every expansion recorded unless told, even in a search this short.
    cVQMTrafficSimulator::PathNodeInfo& LayTwoWaysInto(uint16 paths, float extraCostEast,
                                                       uint32 unrecorded = 0)
    {
        mFinder->SetUnrecordedExpansions(unrecorded);
        Lay(1, 1, kCar, Path(0, 2));
        for (int x = 0; x <= 1; ++x)
            Lay(x, 0, kCar, Path(0, 2));
        Lay(2, 0, kCar, Path(0, 3));
        Lay(2, 1, kCar, Path(0, 2) | Path(1, 2));
        Lay(4, 1, kCar, Path(0, 2), extraCostEast);
        return Lay(3, 1, kCar, paths);
    }
};

TEST_F(PathFinderTwoWaysTest, EachWayIntoACellCountsTheStepsItWouldOverrun)
{
    // The step into (4, 1) costs one minute plus the cell's extra cost; the
    // limit is the trip length (the starting cost is 0).
    struct Case
    {
        float tripLength;
        float extraCostEast;
        uint32 refusals;
    };
    // Within the limit from both ways; only from the longer one; from
    // neither.
    for (const Case& c : {Case{100.0f, 0.0f, 0}, Case{4.0f, 0.0f, 1}, Case{100.0f, 1000.0f, 2}})
    {
        LayTwoWaysInto(Path(0, 2), c.extraCostEast);
        mFinder->SetMaxTripLength(c.tripLength);
        RouteTo({0, 1, 0, 1}, {10, 10, 10, 10});
        EXPECT_EQ(mFinder->FindPath(), 0);
        EXPECT_EQ(mFinder->GetRefusalCount(kCar), c.refusals) << c.tripLength << " " << c.extraCostEast;
        EXPECT_EQ(mFinder->GetNodeCount(), size_t(c.refusals == 2 ? 8 : 9));
    }
}

TEST_F(PathFinderTwoWaysTest, TheLongerWayIntoACellStillTurnsWhereTheShorterMayNot)
{
    // South out of (3, 1) is forbidden after (2, 1) was entered from the
    // west, allowed after it was entered from the north.
    cVQMTrafficSimulator::PathNodeInfo& cell = LayTwoWaysInto(Path(0, 3), 0.0f);
    cell.mTurnMasks[0] &= uint16(~(1u << (4 * 3 + 0)));
    Lay(3, 2, kCar, Path(1, 3));
    RouteTo({0, 1, 0, 1}, {3, 3, 3, 3});
    ASSERT_EQ(mFinder->FindPath(), 1);
    EXPECT_FLOAT_EQ(mFinder->GetTripLength(), 5.0f);
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_EQ(RouteCells(), (Cells{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 2}}));
}

TEST_F(PathFinderTwoWaysTest, AStepOfACostThatComparesWithNothingIsOfferedFromEveryWay)
{
    // Without a cost limit such a step takes its node again at every offer,
    // from the longer way too; on to (5, 1), beside the end.
    std::string routes[2];
    size_t nodes[2] = {};
    for (const uint32 unrecorded : {std::numeric_limits<uint32>::max(), 0u})
    {
        RestartInCity(16, 16);
        LayTwoWaysInto(Path(0, 2), std::numeric_limits<float>::quiet_NaN(), unrecorded);
        Lay(5, 1, kCar, Path(0, 2));
        mFinder->SetFlag(cIVQMPathFinder::TripSettings(1));
        RouteTo({0, 1, 0, 1}, {6, 1, 6, 1});
        ASSERT_EQ(mFinder->FindPath(), 1);
        for (const auto& [x, z] : RouteCells())
            routes[unrecorded == 0] += std::to_string(x) + "," + std::to_string(z) + " ";
        nodes[unrecorded == 0] = mFinder->GetNodeCount();
    }
    EXPECT_EQ(routes[1], routes[0]);
    EXPECT_EQ(nodes[1], nodes[0]);
}
