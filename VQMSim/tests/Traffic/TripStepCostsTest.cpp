#include "VQMSim/Traffic/TripStepCosts.h"
#include "VQMSim/Traffic/TripNode.h"

#include <gtest/gtest.h>

namespace
{
uint32 CellKey(int x, int z, uint8 travelType)
{
    return TripNode::MakeTripLocation(x, z, travelType, 0, 0, false);
}
} // namespace

TEST(TripStepCostsTest, ACostIsWorkedOutOnceACallAndNoneIsRememberedToo)
{
    TripStepCosts costs;
    int workedOut = 0;
    float nextCost = 2.5f;
    auto work = [&](float& cost)
    {
        ++workedOut;
        cost = nextCost;
        return nextCost >= 0.0f;
    };
    float cost = 0.0f;
    costs.NewCall();
    ASSERT_TRUE(costs.Get(CellKey(3, 4, 1), cost, work));
    EXPECT_EQ(cost, 2.5f);
    nextCost = 7.0f;
    // Read back within the call, whatever the work would give now.
    ASSERT_TRUE(costs.Get(CellKey(3, 4, 1), cost, work));
    EXPECT_EQ(cost, 2.5f);
    EXPECT_EQ(workedOut, 1);
    // The same cell in another travel type, and a cell of none.
    ASSERT_TRUE(costs.Get(CellKey(3, 4, 8), cost, work));
    EXPECT_EQ(cost, 7.0f);
    nextCost = -1.0f;
    EXPECT_FALSE(costs.Get(CellKey(255, 255, 1), cost, work));
    EXPECT_FALSE(costs.Get(CellKey(255, 255, 1), cost, work));
    EXPECT_EQ(workedOut, 3);
    // The next call works every cost out again.
    costs.NewCall();
    nextCost = 4.0f;
    ASSERT_TRUE(costs.Get(CellKey(255, 255, 1), cost, work));
    EXPECT_EQ(cost, 4.0f);
    ASSERT_TRUE(costs.Get(CellKey(3, 4, 1), cost, work));
    EXPECT_EQ(cost, 4.0f);
    EXPECT_EQ(workedOut, 5);
}
