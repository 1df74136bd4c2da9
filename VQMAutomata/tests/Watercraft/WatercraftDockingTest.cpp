/*
 * Puts ferries and boats straight into the situations around a berth and calls one docking step at
 * a time, so a result comes from that step and not from a whole simulation run. The fixture
 * registers two terminals with the manager, and Ferry launches a boat whose stations name them.
 * Berths and waiting places are state the manager shares between boats: a second boat takes them
 * beforehand, and a request with a null boat asks whether a berth is free without taking it.
 */
#include "VQMAutomata/Watercraft/VQMWatercraftGeometry.h"
#include "VQMAutomata/tests/Watercraft/WaterNavigationWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Takes two headings of unit length and ignores y. Rounding can push the dot product of equal
// headings just past 1, where acos gives NaN, hence the clamp. Headings {0, 0, 1} and {1, 0, 0}
// give 0 and so 90 degrees.
float HorizontalDegreesBetween(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return std::acos(std::clamp(a.x * b.x + a.z * b.z, -1.0f, 1.0f)) / nBoatGeometry::kDegreesToRadians;
}
} // namespace

// A ferry between terminal A far west and terminal B, on its leg towards
// B.
class WatercraftDockingTest : public WaterNavigationTest
{
protected:
    void SetUp() override
    {
        WaterNavigationTest::SetUp();
        mTerminalA.mCentre = Centre({2, 30});
        mTerminalB.mCentre = kBerthB + cQ3DVector3{30.0f, 0.0f, 0.0f};
        mManager->AddTerminal(&mTerminalA);
        mManager->AddTerminal(&mTerminalB);
    }

    // Starts with A as the current station and B as the destination. The second station is a copy
    // of the first, so both share the validity flag and the four route cells and differ in lot,
    // position and heading.
    cNavBoat& Ferry(const cQ3DVector3& at, const cQ3DVector3& heading = {1.0f, 0.0f, 0.0f})
    {
        cNavBoat& ferry = Launch(at, heading);
        cVQMWatercraft::FerryStationInformation first;
        first.lot = &mTerminalA;
        first.position = Centre({3, 30});
        first.heading = {-1.0f, 0.0f, 0.0f};
        first.route = CellRoute({{3, 30}, {4, 30}, {5, 30}, {6, 30}});
        first.valid = true;
        cVQMWatercraft::FerryStationInformation second = first;
        second.lot = &mTerminalB;
        second.position = kBerthB;
        second.heading = kBerthHeadingB;
        ferry.Ferry_SetStationInformation(first, second, true);
        return ferry;
    }

    // The centre of cell (37, 30) with 16 m cells: 37 * 16 + 8 = 600 and 30 * 16 + 8 = 488, in the
    // same row as the berth at A.
    const cQ3DVector3 kBerthB{600.0f, cLakeTerrain::kSeaLevel, 488.0f};
    const cQ3DVector3 kBerthHeadingB{1.0f, 0.0f, 0.0f};
};

TEST_F(WatercraftDockingTest, NearItsDestinationAFerryDocksWaitsOrIsRetired)
{
    struct Case
    {
        const char* name;
        bool berthTaken;
        bool waitingPlaceTaken;
        uint32 state;
    };
    for (const Case& c : {Case{"free berth", false, false, cVQMWatercraft::kStateDocking},
                          Case{"berth taken", true, false, cVQMWatercraft::kStateWaiting},
                          Case{"both taken", true, true, cVQMWatercraft::kStateRemoveFading}})
    {
        cNavBoat& other = Launch(Centre({50, 50}));
        if (c.berthTaken)
        {
            ASSERT_TRUE(mManager->RequestPermissionToDock(&mTerminalB, &other));
        }
        if (c.waitingPlaceTaken)
        {
            ASSERT_TRUE(mManager->RequestPermissionToWait(&mTerminalB, &other));
        }
        // 200 m is near enough for the ferry to ask; at 400 m, in the next test, it does not.
        cNavBoat& ferry = Ferry(kBerthB - cQ3DVector3{200.0f, 0.0f, 0.0f});
        ferry.Ferry_DockRequests();
        EXPECT_EQ(ferry.TopType(), c.state) << c.name;
        // Both boats give up both places, whoever holds them, so the next case finds the terminal
        // free.
        mManager->DoneDocking(&mTerminalB, &other);
        mManager->DoneQueueing(&mTerminalB, &other);
        mManager->DoneDocking(&mTerminalB, &ferry);
        mManager->DoneQueueing(&mTerminalB, &ferry);
    }
}

TEST_F(WatercraftDockingTest, AFerryAsksNothingBeyondTheQueueDistance)
{
    cNavBoat& ferry = Ferry(kBerthB - cQ3DVector3{400.0f, 0.0f, 0.0f});
    const uint32 before = ferry.TopType();
    ferry.Ferry_DockRequests();
    EXPECT_EQ(ferry.TopType(), before);
    // A null boat is told yes while the berth is unclaimed, so the ferry has not taken it
    // unnoticed.
    EXPECT_TRUE(mManager->RequestPermissionToDock(&mTerminalB, nullptr));
}

TEST_F(WatercraftDockingTest, AWaitingFerryDocksOnceTheBerthIsFree)
{
    cNavBoat& other = Launch(Centre({50, 50}));
    ASSERT_TRUE(mManager->RequestPermissionToDock(&mTerminalB, &other));
    cNavBoat& ferry = Ferry(kBerthB - cQ3DVector3{200.0f, 0.0f, 0.0f});
    ferry.Ferry_DockRequests();
    ASSERT_EQ(ferry.TopType(), cVQMWatercraft::kStateWaiting);
    ferry.Ferry_DockRequests();
    EXPECT_EQ(ferry.TopType(), cVQMWatercraft::kStateWaiting);
    mManager->DoneDocking(&mTerminalB, &other);
    ferry.Ferry_DockRequests();
    EXPECT_EQ(ferry.TopType(), cVQMWatercraft::kStateDocking);
    // Docking replaces the waiting state; it is not merely stacked on top of it.
    EXPECT_EQ(ferry.FindState(cVQMWatercraft::kStateWaiting), nullptr);
}

TEST_F(WatercraftDockingTest, LeavingTheDepartureBerthFreesIt)
{
    cNavBoat& ferry = Ferry(Centre({3, 30}));
    ASSERT_TRUE(mManager->RequestPermissionToDock(&mTerminalA, &ferry));
    ferry.Ferry_ClearDockRequests();
    EXPECT_FALSE(mManager->RequestPermissionToDock(&mTerminalA, nullptr));
    ferry.Place(Centre({30, 30}), {1.0f, 0.0f, 0.0f});
    ferry.Ferry_ClearDockRequests();
    EXPECT_TRUE(mManager->RequestPermissionToDock(&mTerminalA, nullptr));
    EXPECT_FALSE(ferry.mCurrentStation.holdsBerth);
}

TEST_F(WatercraftDockingTest, DockingEndsWithinAMetreAndADegreeOfTheBerth)
{
    cNavBoat& ferry = Ferry(kBerthB + cQ3DVector3{0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 1.0f});
    int ticks = 0;
    // The cap ends the loop if docking does not finish; the upper bound on ticks below then fails.
    while (ferry.DoDockingTick(1.0f) && ticks < 1000)
    {
        ++ticks;
        // A metre and a degree a millisecond at most.
        EXPECT_LE((ferry.AutomatonPosition() - ferry.mPreviousPosition).GetLength(), 1.0f + 1e-4f);
    }
    EXPECT_LT((ferry.AutomatonPosition() - kBerthB).GetLength(), 1.0f);
    EXPECT_LT(HorizontalDegreesBetween(ferry.Forward(), kBerthHeadingB), 1.0f);
    // At the berth after 20 ms, but still turning until about 90.
    EXPECT_GE(ticks, 88);
    EXPECT_LE(ticks, 92);
}

TEST_F(WatercraftDockingTest, DockingStepOfNoTimeChangesNothing)
{
    cNavBoat& ferry = Ferry(kBerthB + cQ3DVector3{0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 1.0f});
    const cQ3DVector3 at = ferry.AutomatonPosition();
    // True means docking still goes on. The comparisons are exact, since a step of no time must
    // not cause even rounding drift.
    EXPECT_TRUE(ferry.DoDockingTick(0.0f));
    EXPECT_EQ(ferry.AutomatonPosition(), at);
    EXPECT_EQ(ferry.Forward(), (cQ3DVector3{0.0f, 0.0f, 1.0f}));
}

TEST_F(WatercraftDockingTest, LeavingTheDockTurnsBackOrRemovesAFerryWithoutTwoStations)
{
    cNavBoat& ferry = Ferry(kBerthB);
    // Gives the old leg a planned cell, so that the empty plan below shows the switch dropped it.
    ferry.mLookahead = {{5, 5, 0, -1}};
    ferry.Ferry_SwitchActiveStation();
    // Now at B, the leg leads back to A along B's route.
    EXPECT_EQ(ferry.mCurrentStation.position, kBerthB);
    EXPECT_TRUE(ferry.mCurrentStation.holdsBerth);
    EXPECT_TRUE(ferry.mLookahead.empty());
    EXPECT_EQ(ferry.Ferry_OtherStationInformation().position, Centre({3, 30}));

    cNavBoat& stray = Launch(Centre({40, 40}));
    stray.Ferry_SwitchActiveStation();
    EXPECT_TRUE(stray.CheckAutomataFlag(cVQMAutomaton::kFlagMarkedForRemove));
    EXPECT_FALSE(ferry.CheckAutomataFlag(cVQMAutomaton::kFlagMarkedForRemove));
}

TEST_F(WatercraftDockingTest, UndockingBacksOffToTwoRadiiFromTheSource)
{
    cNavBoat& source = Launch(Centre({20, 20}));
    cNavBoat& boat = Launch(source.AutomatonPosition() + cQ3DVector3{3.0f, 0.0f, 0.0f});
    boat.mSourceOccupant = &source;
    boat.mbFollowsNeighborRoute = true;
    // Two milliseconds at a metre each take the boat from 3 m to 5 m, straight away from the
    // source.
    EXPECT_TRUE(boat.DoUndockingTick(2.0f));
    EXPECT_NEAR(boat.AutomatonPosition().x - source.AutomatonPosition().x, 5.0f, 1e-4f);
    EXPECT_EQ(boat.Forward(), (cQ3DVector3{1.0f, 0.0f, 0.0f}));
    int ticks = 0;
    while (boat.DoUndockingTick(1.0f) && ticks < 100)
        ++ticks;
    // Two radii of 5 m, less the last metre, at a metre a tick.
    ASSERT_EQ(boat.GetRadius(), 5.0f);
    EXPECT_GE(boat.AutomatonPosition().x - source.AutomatonPosition().x, 9.0f);
    EXPECT_LE(ticks, 5);

    // Already clear: the state ends on the first tick.
    cNavBoat& clear = Launch(source.AutomatonPosition() + cQ3DVector3{0.0f, 0.0f, -11.0f});
    clear.mSourceOccupant = &source;
    EXPECT_FALSE(clear.DoUndockingTick(16.0f));
}
