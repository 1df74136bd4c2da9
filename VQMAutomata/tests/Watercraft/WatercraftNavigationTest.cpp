/*
 * Checks how a single boat plans its cells and moves along them: choosing a direction, wandering,
 * backing out of dead ends, following a route and steering for one tick. The tests launch a boat,
 * often write its mLookahead by hand, call one step directly and read back the plan, speed or
 * state. A plan point holds x, z, a mask of blocked directions and the direction it was entered
 * by. Directions run from 0 to 7 in steps of 45 degrees, with 3 for +x and 5 for +z, and bit n of
 * the mask blocks direction n.
 */
#include "VQMAutomata/Watercraft/VQMWatercraftGeometry.h"
#include "VQMAutomata/tests/Watercraft/WaterNavigationWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// A unit vector lying flat on the water: 0 degrees points along +x and 90 along +z.
cQ3DVector3 HeadingAt(float degreesFromXTowardsZ)
{
    return {std::cos(degreesFromXTowardsZ * nBoatGeometry::kDegreesToRadians), 0.0f,
            std::sin(degreesFromXTowardsZ * nBoatGeometry::kDegreesToRadians)};
}

// Straight east from the cell, n cells, entered going east.
std::vector<cVQMWatercraft::TravelPoint> EastwardPlan(tNavCell from, int count)
{
    // The starting cell is part of the plan: from (2, 2) a count of 3 gives x of 2, 3 and 4.
    std::vector<cVQMWatercraft::TravelPoint> plan;
    for (int i = 0; i < count; ++i)
        plan.push_back({from.first + i, from.second, 0, 3});
    return plan;
}

// Diagonal cells count as neighbours, but a cell is not its own neighbour, so a plan that repeats
// a cell fails.
bool Neighbours(const cVQMWatercraft::TravelPoint& a, const cVQMWatercraft::TravelPoint& b)
{
    return std::abs(a.x - b.x) <= 1 && std::abs(a.z - b.z) <= 1 && (a.x != b.x || a.z != b.z);
}
} // namespace

using WatercraftNavigationTest = WaterNavigationTest;

TEST_F(WatercraftNavigationTest, InitialDirectionIsTheNearestOfTheEight)
{
    struct Case
    {
        float degrees;
        int direction;
    };
    // Each direction covers 22.5 degrees to either side of its axis, and the cases sit near those
    // borders: 20 still goes to 3 while 30 goes to 4, and 60 stays at 4 while 70 goes to 5. At
    // -150 the nearest axis is -135, which is 0.
    for (const Case& c :
         {Case{0.0f, 3}, Case{20.0f, 3}, Case{30.0f, 4}, Case{60.0f, 4}, Case{70.0f, 5}, Case{90.0f, 5},
          Case{135.0f, 6}, Case{180.0f, 7}, Case{-30.0f, 2}, Case{-90.0f, 1}, Case{-150.0f, 0}})
    {
        cNavBoat& boat = Launch(Centre({8, 8}), HeadingAt(c.degrees));
        EXPECT_EQ(boat.Assist_PickInitialDir(), c.direction) << c.degrees << " degrees";
    }
}

TEST_F(WatercraftNavigationTest, BacktrackDropsFiveThreeOrEverything)
{
    struct Case
    {
        int points;
        size_t left;
    };
    // Five points go only if at least one is left, as 6 to 1 shows. A plan of 5 or 4 loses three
    // instead, and one of 3 or fewer is emptied.
    for (const Case& c : {Case{10, 5}, Case{6, 1}, Case{5, 2}, Case{4, 1}, Case{3, 0}, Case{1, 0}})
    {
        cNavBoat& boat = Launch(Centre({2, 2}));
        boat.mLookahead = EastwardPlan({2, 2}, c.points);
        // The position 99, 99 lies on no planned cell, so a match further down proves that the
        // cursor was moved. The flag starts true because it must be cleared even when the plan
        // ends up empty.
        cNavBoat::WanderCursor cursor{99, 99, 3, true};
        boat.BacktrackLookahead(cursor);
        ASSERT_EQ(boat.mLookahead.size(), c.left) << c.points << " points";
        EXPECT_FALSE(cursor.backtrackAllowed);
        if (c.left == 0)
            continue;
        // The point returned to may no longer be left the way it was entered.
        EXPECT_EQ(boat.mLookahead.back().blockedDirs, 1 << 3);
        EXPECT_EQ(cursor.x, boat.mLookahead.back().x);
    }
}

TEST_F(WatercraftNavigationTest, WanderingGoesStraightOnOverOpenWater)
{
    cNavBoat& boat = Launch(Centre({4, 8}), {0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(boat.Engine_AIPickLocation());
    const auto& plan = boat.mLookahead;
    // Ten points are a full plan. The boat's own cell (4, 8) is not among them, so the first point
    // is z = 9 and the last z = 18.
    ASSERT_EQ(plan.size(), 10u);
    for (size_t i = 0; i < plan.size(); ++i)
    {
        EXPECT_EQ(plan[i].x, 4);
        EXPECT_EQ(plan[i].z, 9 + int(i));
        EXPECT_EQ(plan[i].dir, 5);
    }
}

TEST_F(WatercraftNavigationTest, DeadAheadBacktracksBeforeTryingOtherDirections)
{
    cNavBoat& boat = Launch(Centre({2, 8}));
    // The plan covers x from 2 to 7, which makes the dry cell (8, 8) the very next step east.
    boat.mLookahead = EastwardPlan({2, 8}, 6);
    mLake.mDry.insert({8, 8});
    ASSERT_TRUE(boat.Engine_AIPickLocation());
    const auto& plan = boat.mLookahead;
    ASSERT_EQ(plan.size(), 10u);
    // Five points went at once, and the first may not go on east again.
    EXPECT_EQ(plan[0].x, 2);
    EXPECT_EQ(plan[0].blockedDirs, 1 << 3);
    EXPECT_NE(plan[1].dir, 3);
    // The way round is left open; what counts is that each cell can be sailed and touches the one
    // before it.
    for (size_t i = 0; i < plan.size(); ++i)
    {
        EXPECT_TRUE(mLake.IsNavigable(plan[i].x, plan[i].z, 1, nullptr)) << i;
        if (i > 0)
        {
            EXPECT_TRUE(Neighbours(plan[i - 1], plan[i])) << i;
        }
    }
}

TEST_F(WatercraftNavigationTest, BoxedInWithNoWayOutAnswersFalse)
{
    cNavBoat& boat = Launch(Centre({8, 8}));
    // Every candidate is skipped: all but the reverse are blocked.
    boat.mLookahead = {{8, 8, uint8(0xFF & ~(1 << 7)), 3}};
    // The mask 0x7F leaves only direction 7 open, and that is the reverse of 3, by which the point
    // was entered.
    EXPECT_FALSE(boat.Engine_AIPickLocation());
}

TEST_F(WatercraftNavigationTest, InvalidatingACellBlocksItsExitAndDropsWhatFollows)
{
    struct Case
    {
        int index;
        bool answer;
        size_t left;
        uint8 blocked;
    };
    // A plan east then north-east: 0 -> 1 east (3), 1 -> 2 north-east (4).
    for (const Case& c : {Case{0, true, 1, 1 << 3}, Case{1, true, 2, 1 << 4}, Case{3, true, 4, 1 << 0},
                          Case{4, true, 5, 1 << 0}, Case{5, false, 5, 0}, Case{-1, false, 5, 0}})
    {
        cNavBoat& boat = Launch(Centre({2, 2}));
        boat.mLookahead = {{2, 2, 0, 3}, {3, 2, 0, 3}, {4, 3, 0, 4}, {5, 4, 0, 4}, {6, 5, 0, 4}};
        EXPECT_EQ(boat.InvalidateLookaheadCell(c.index), c.answer) << c.index;
        ASSERT_EQ(boat.mLookahead.size(), c.left) << c.index;
        // The mask is compared only after a true answer; the 0 in the rows that answer false is
        // never looked at.
        if (c.answer)
        {
            EXPECT_EQ(boat.mLookahead.back().blockedDirs, c.blocked) << c.index;
        }
    }
}

TEST_F(WatercraftNavigationTest, StationRouteSkipsTheCellsAlreadyUsed)
{
    struct Case
    {
        int32 routeIndex;
        int firstX;
    };
    // A terminal's index 0 skips two cells; a neighbour end's index skips
    // that many.
    for (const Case& c : {Case{0, 3}, Case{5, 6}})
    {
        cNavBoat& boat = Launch(Centre({1, 4}));
        cVQMWatercraft::FerryStationInformation station;
        // The route starts at x = 1, so skipping n cells makes x = n + 1 the first one planned: 3
        // after two cells, 6 after five.
        station.route = CellRoute({{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}});
        station.routeIndex = c.routeIndex;
        station.valid = true;
        boat.Ferry_InitializeCurrentRoute(station);
        EXPECT_TRUE(boat.mCurrentStation.holdsBerth);
        ASSERT_TRUE(boat.Engine_AIPickLocation());
        ASSERT_FALSE(boat.mLookahead.empty());
        EXPECT_EQ(boat.mLookahead.front().x, c.firstX);
        EXPECT_EQ(boat.mLookahead.back().x, 7);
        // Points read from a route carry -1, since no direction was chosen for them.
        EXPECT_EQ(boat.mLookahead.front().dir, -1);
    }
}

TEST_F(WatercraftNavigationTest, RouteCellsOutsideTheCityEndTheRoute)
{
    cNavBoat& ferry = Launch(Centre({1, 4}));
    cVQMWatercraft::FerryStationInformation station;
    // Two cells are skipped and (200, 4) ends the route, which leaves x of 3 and 4. The cell (5,
    // 4) behind it is valid but must not be picked up.
    station.route = CellRoute({{1, 4}, {2, 4}, {3, 4}, {4, 4}, {200, 4}, {5, 4}});
    station.valid = true;
    ferry.Ferry_InitializeCurrentRoute(station);
    ASSERT_TRUE(ferry.Engine_AIPickLocation());
    ASSERT_EQ(ferry.mLookahead.size(), 2u);
    EXPECT_EQ(ferry.mLookahead.back().x, 4);

    // A plan that has run dry answers false.
    ferry.mLookahead.clear();
    // Emptying the plan does not make the boat read on past the cell that ended its route.
    EXPECT_FALSE(ferry.Engine_AIPickLocation());

    // A neighbour boat whose route leaves the city has reached its end.
    cNavBoat& traveller = Launch(Centre({10, 10}));
    traveller.mNeighborRoute = CellRoute({{10, 10}, {11, 10}, {12, 250}, {13, 10}});
    // The reader is given the address of the route, so the route has to be filled in first and
    // must stay in place.
    traveller.mNeighborRouteReader.SetData(&traveller.mNeighborRoute);
    traveller.mbFollowsNeighborRoute = true;
    EXPECT_TRUE(traveller.Engine_AIPickLocation());
    // Both cells before (12, 250) are kept, so nothing is skipped at the start of this route,
    // unlike a terminal's.
    EXPECT_EQ(traveller.mLookahead.size(), 2u);
    EXPECT_EQ(traveller.TopType(), cVQMWatercraft::kStateRemoveFading);
}

TEST_F(WatercraftNavigationTest, AIMotionRunsStraightTowardsTheFirstMidpoint)
{
    cNavBoat& boat = Launch(Centre({2, 8}));
    // The first midpoint lies between cells 5 and 6, at x = 96 and z = 136. The boat is at z = 136
    // as well, so it has no need to turn.
    boat.mLookahead = EastwardPlan({5, 8}, 10);
    const cQ3DVector3 start = boat.AutomatonPosition();
    boat.Engine_AIBoatMotion(100.0f);
    // 0.0025 m a millisecond along +x, the speed rising by at most 0.001
    // a millisecond.
    EXPECT_NEAR(boat.AutomatonPosition().x - start.x, 0.25f, 1e-4f);
    EXPECT_NEAR(boat.AutomatonPosition().z, start.z, 1e-4f);
    EXPECT_FLOAT_EQ(boat.mPreviousPosition.x, start.x);
    EXPECT_NEAR(boat.mSpeed, 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(boat.mTurn, 0.0f);
}

TEST_F(WatercraftNavigationTest, AIMotionTurnsInPlaceTowardsAMidpointOffItsBow)
{
    cNavBoat& boat = Launch(Centre({2, 8}), {0.0f, 0.0f, 1.0f});
    // The midpoint lies along +x while the bow points along +z, a full 90 degrees off.
    boat.mLookahead = EastwardPlan({5, 8}, 10);
    const cQ3DVector3 start = boat.AutomatonPosition();
    boat.Engine_AIBoatMotion(100.0f);
    // 0.1 degrees a millisecond, without moving.
    const float turned =
        std::acos(std::clamp(boat.Forward().z, -1.0f, 1.0f)) / nBoatGeometry::kDegreesToRadians;
    // 100 ms at 0.1 degrees each make 10. The clamp keeps a rounding error above 1 from turning
    // acos into NaN, and the angle has no sign, so the side turned to is not checked.
    EXPECT_NEAR(turned, 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(boat.AutomatonPosition().x, start.x);
    EXPECT_FLOAT_EQ(boat.mSpeed, 0.0f);
    EXPECT_NE(boat.mTurn, 0.0f);
}

TEST_F(WatercraftNavigationTest, AIMotionOfNoTimeChangesNothing)
{
    cNavBoat& boat = Launch(Centre({2, 8}), {0.0f, 0.0f, 1.0f});
    boat.mLookahead = EastwardPlan({5, 8}, 10);
    // A speed other than zero, so that any speeding up or braking would show.
    boat.mSpeed = 0.2f;
    const cQ3DVector3 start = boat.AutomatonPosition();
    const cQ3DVector3 forward = boat.Forward();
    boat.Engine_AIBoatMotion(0.0f);
    EXPECT_EQ(boat.AutomatonPosition(), start);
    EXPECT_EQ(boat.Forward(), forward);
    EXPECT_FLOAT_EQ(boat.mSpeed, 0.2f);
    // Dividing by the elapsed time would give 0 / 0 here, and the result would be NaN.
    EXPECT_FALSE(std::isnan(boat.mTurn));
}

TEST_F(WatercraftNavigationTest, BoatOnATargetPointIsRemovedAtOnce)
{
    // Between cells (5, 8) and (6, 8): right on the first midpoint.
    cNavBoat& boat = Launch({96.0f, cLakeTerrain::kSeaLevel, 136.0f});
    // The centres of the two cells are at x = 88 and 104, so the midpoint is exactly 96, and z is
    // 8 * 16 + 8 = 136. The distance to the target is zero and gives no direction to steer in.
    boat.mLookahead = EastwardPlan({5, 8}, 10);
    boat.Engine_AIBoatMotion(16.0f);
    EXPECT_TRUE(boat.mLookahead.empty());
    EXPECT_EQ(boat.TopType(), cVQMWatercraft::kStateRemoveNow);
    // The state alone is not enough: the boat must also be flagged for removal within the same
    // tick.
    EXPECT_TRUE(boat.CheckAutomataFlag(cVQMAutomaton::kFlagMarkedForRemove));
}
