/*
 * Drives the airplane's autopilot step by step: choosing a runway end, measuring obstacles, laying
 * out the landing circuit, following its legs, arriving, taxiing home and fighting fires. Most
 * tests put the airplane straight into the situation they need by setting its position, speed and
 * phase fields, then call one decision method and look at what it left behind. The longer flights
 * alternate decisions with physics until the airplane arrives or time runs out. Airport,
 * NewAirplane, Fly and the runway constants come from the shared airplane fixture.
 */
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/tests/Aircraft/AirplaneWorld.h"
#include "VQMAutomata/tests/Aircraft/StampedBuildingMaps.h"
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// A mountain east of the airport, outside its lot.
class cHillTerrain : public cFlatAirfieldTerrain
{
public:
    // East of x = 1500 the ground stands at 1000 m, a sheer wall; to the west it keeps the flat
    // height in mfGround.
    float GetAltitude(float x, float z) const override
    {
        return x >= kHillStart ? kHillHeight : cFlatAirfieldTerrain::GetAltitude(x, z);
    }
    static constexpr float kHillStart = 1500.0f;
    static constexpr float kHillHeight = 1000.0f;
};

// Every occupant it is asked about burns.
class cEveryOccupantBurns : public cVQMOccupantFilter
{
public:
    bool IsOccupantIncluded(cIVQMOccupant*) override { return true; }

protected:
    // A protected destructor rules out a local variable, so the filter has to be made with new.
    ~cEveryOccupantBurns() override = default;
};

// Compares all three coordinates at once, allowing a millimetre for rounding.
bool Near(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return (a - b).GetLength() < 0.001f;
}

// Walks from the top state down and inserts each type at the front, so the result reads from the
// bottom of the stack to the top. An empty stack gives an empty list.
std::vector<uint32> StackOf(cTestAirplane& airplane)
{
    std::vector<uint32> types;
    for (tAutomataState* state = airplane.GetState(); state; state = airplane.PrevState(state))
        types.insert(types.begin(), state->type);
    return types;
}
} // namespace

TEST_F(AirplaneTest, RunwayEndsWithoutObstaclesAreChosenEvenly)
{
    Airport();
    cTestAirplane& airplane = NewAirplane();
    for (const bool landing : {false, true})
    {
        int fromA = 0;
        for (int draw = 0; draw < 400; ++draw)
        {
            cQ3DVector3 start, direction;
            ASSERT_TRUE(airplane.PickRunwayDirection(kHome, start, direction, landing));
            const bool isA = Near(start, kEndA);
            ASSERT_TRUE(isA || Near(start, kEndB));
            // The pick also stores the opposite end, so start and mRunwayEnd must never name the
            // same one.
            EXPECT_TRUE(Near(airplane.mRunwayEnd, isA ? kEndB : kEndA));
            EXPECT_NEAR(direction.x, isA ? 1.0f : -1.0f, 0.001f);
            fromA += isA;
        }
        // An even choice gives 200 of 400 with a standard deviation of sqrt(400 x 0.5 x 0.5) = 10.
        // The bounds lie five deviations away, so chance alone hardly ever fails this.
        EXPECT_GT(fromA, 150) << "landing " << landing;
        EXPECT_LT(fromA, 250) << "landing " << landing;
    }
}

TEST_F(AirplaneTest, TakeOffsRunAwayFromAHillBeyondTheRunway)
{
    cHillTerrain hill;
    // The hill is a terrain of its own with its own default ground, so it takes the airport's
    // height before use.
    hill.mfGround = kGround;
    WL::spTerrainMap = &hill;
    // Only 300 m from the foot of the hill, too close to climb over it.
    const cQ3DVector3 endA{1200.0f, kGround, 1000.0f};
    Airport(endA, kEndB);
    cTestAirplane& airplane = NewAirplane();
    // An airplane able to climb at 45 degrees or more might clear the hill, and the choice of end
    // would then prove nothing.
    ASSERT_LT(airplane.mfClimbSlope, 1.0f);
    // With both ends open the choice is even, so twenty equal picks in a row can only come from
    // the hill.
    for (int draw = 0; draw < 20; ++draw)
    {
        cQ3DVector3 start, direction;
        ASSERT_TRUE(airplane.PickRunwayDirection(kHome, start, direction, false));
        EXPECT_TRUE(Near(start, kEndB));
        EXPECT_TRUE(Near(airplane.mRunwayEnd, endA));
    }
    // The hill is a local variable, so the global goes back to the world's terrain before it
    // disappears.
    WL::spTerrainMap = &mWorld.mTerrain;
}

TEST_F(AirplaneTest, ClearanceAndTheFloorReachOverTheCitysBuildings)
{
    cTestAirplane& airplane = NewAirplane();
    const cQ3DVector3 start{700.0f, kGround, 1000.0f};
    const cQ3DVector3 east{1.0f, 0.0f, 0.0f};
    const cQ3DVector3 west{-1.0f, 0.0f, 0.0f};
    EXPECT_EQ(airplane.EvaluateClearance(start, east), 0.0f) << "flat ground, no maps";
    {
        // A 30 m building 100 m east of the start, falling off over two
        // rings of vertices.
        cStampedBuildingMaps maps(mEffects, kGround, {50, 62, 52, 63}, 30.0f);
        // Clearance is a slope, height over distance. Cell 50 begins at 50 x 16 = 800 m, 100 m
        // from the start, so the 30 m building asks for about 30 / 100 = 0.3.
        EXPECT_GT(airplane.EvaluateClearance(start, east), 0.25f);
        EXPECT_EQ(airplane.EvaluateClearance(start, west), 0.0f);
        // Outside the city the ground is read, as before.
        EXPECT_EQ(airplane.EvaluateClearance({-100.0f, kGround, 1000.0f}, west), 0.0f);
    }
    mWorld.mTerrain.mfMaxHeight = 300.0f;
    EXPECT_EQ(cTestAirplane::Floor(), 300.0f) << "the terrain's highest point";
    // The floor is the higher of the two heights: 420 beats the terrain's 300, while before this
    // line the terrain decided.
    mEffects.mTallestBuildingAltitude = 420.0f;
    EXPECT_EQ(cTestAirplane::Floor(), 420.0f) << "or the tallest building's top";
}

TEST_F(AirplaneTest, AnAirportWithoutACompleteRunwayRemovesTheAirplane)
{
    mWorld.mLots.AddLot(kLotX0, kLotZ0, kLotX1, kLotZ1);
    // A runway takes two markers of the same number, one for each end, and this airport gets just
    // one.
    mManager->HandleOccupantInserted(&Occupant(kEndA, true).With(cVQMAircraftManager::kPropRunwayNumber, 2));
    cTestAirplane& airplane = NewAirplane();
    cQ3DVector3 start, direction;
    EXPECT_FALSE(airplane.PickRunwayDirection(kHome, start, direction, true));
    // With nowhere to land the airplane would circle forever, so the failed pick also marks it for
    // removal.
    EXPECT_TRUE(airplane.GetMarkedForRemove());
}

TEST_F(AirplaneTest, TheCircuitFollowsTheDescentSlopeUpToTheObstacleHeight)
{
    const cQ3DVector3 touchdown{1024.0f, kGround, 1024.0f};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The leg is the height to clear divided by the slope, 100 / 0.1 = 1000 m, and no shorter than
    // 500 m. With nothing to clear, 500 m at slope 0.1 still rises 50 m a leg. A zero, negative or
    // NaN slope gives the shortest leg and no rise.
    const struct
    {
        float floorAbove;
        float slope;
        float leg;
        float cornerHeightPerLeg;
    } cases[] = {{100.0f, 0.1f, 1000.0f, 100.0f},
                 {0.0f, 0.1f, 500.0f, 50.0f},
                 // A measured slope the circuit cannot use flies it level.
                 {100.0f, 0.0f, 500.0f, 0.0f},
                 {100.0f, -0.2f, 500.0f, 0.0f},
                 {100.0f, nan, 500.0f, 0.0f}};
    cTestAirplane& airplane = NewAirplane();
    for (const auto& c : cases)
    {
        // The circuit takes its obstacle height from Floor, which this raises by the wanted amount
        // above the touchdown point.
        mWorld.mTerrain.mfMaxHeight = touchdown.y + c.floorAbove;
        airplane.mfDescentSlope = c.slope;
        airplane.PickApproachBox(touchdown, {1.0f, 0.0f, 0.0f});
        const cQ3DVector3* box = airplane.mApproachBox;
        // Corners are in flying order and the last is the touchdown. For the first case they lie
        // 300, 200, 100 and 0 m above it, so the final leg starts exactly at the obstacle height,
        // 1000 m short of the runway.
        const cQ3DVector3 expected[4] = {
            {touchdown.x, touchdown.y + 3.0f * c.cornerHeightPerLeg, touchdown.z - c.leg},
            {touchdown.x - c.leg, touchdown.y + 2.0f * c.cornerHeightPerLeg, touchdown.z - c.leg},
            {touchdown.x - c.leg, touchdown.y + c.cornerHeightPerLeg, touchdown.z},
            touchdown};
        for (int corner = 0; corner < 4; ++corner)
        {
            EXPECT_NEAR(box[corner].x, expected[corner].x, 0.01f)
                << "slope " << c.slope << " corner " << corner;
            EXPECT_NEAR(box[corner].y, expected[corner].y, 0.01f)
                << "slope " << c.slope << " corner " << corner;
            EXPECT_NEAR(box[corner].z, expected[corner].z, 0.01f)
                << "slope " << c.slope << " corner " << corner;
        }
    }
}

TEST_F(AirplaneTest, TheTurnOntoTheNextLegLeadsByTheTurnRateAtMostFiveSeconds)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 4 s from the waypoint at 100 m/s, a right angle to turn.
    const struct
    {
        float turnRate;
        bool turns;
    } cases[] = {{10.0f, false}, {0.5f, true}, {0.0f, true}, {-1.0f, true}, {nan, true}};
    // The lead time is capped at five seconds, so a waypoint 4 s away lies inside a full lead.
    // Rates of zero, below zero or NaN give no usable lead and must end at the cap, where a bare
    // division would yield infinity, a negative time or NaN. At rate 10 the lead is shorter than 4
    // s and the airplane flies on.
    cTestAirplane& airplane = NewAirplane({1000.0f, 500.0f, 500.0f});
    const cQ3DVector3 waypoint{1400.0f, 500.0f, 500.0f};
    for (const auto& c : cases)
    {
        airplane.Place({1000.0f, 500.0f, 500.0f});
        airplane.Face({1.0f, 0.0f, 0.0f});
        airplane.Fly(cVQMAirplane::kFlying, 100.0f);
        airplane.mfTurnRate = c.turnRate;
        // Phase 0 means the turn has not begun, so any other value afterwards shows that it has.
        // It is reset because the cases share one airplane.
        airplane.miLegPhase = 0;
        airplane.AI_FollowVectorAndTurn(waypoint - airplane.Position(), waypoint, {0.0f, 0.0f, 1.0f}, 0.1f);
        EXPECT_EQ(airplane.miLegPhase != 0, c.turns) << "turn rate " << c.turnRate;
    }
}

TEST_F(AirplaneTest, AnAlignedAirplaneArrivesWithinItsHeightAndSpeedReach)
{
    // 400 m over the ground at 100 m/s reaches sqrt(400) x 100 x 0.15 = 300 m.
    const struct
    {
        float distance;
        bool arrives;
    } cases[] = {{290.0f, true}, {310.0f, false}};
    cTestAirplane& airplane = NewAirplane();
    for (const auto& c : cases)
    {
        const cQ3DVector3 at{1000.0f, kGround + 400.0f, 1000.0f};
        airplane.Place(at);
        airplane.Face({1.0f, 0.0f, 0.0f});
        airplane.Fly(cVQMAirplane::kFlying, 100.0f);
        // Puts the origin straight behind at the same height, so the course matches the facing. It
        // is also far enough away that the detour for a destination near the origin stays out of
        // play.
        airplane.mOrigin = {0.0f, at.y, 1000.0f};
        EXPECT_EQ(airplane.AI_GotoDestination(at + cQ3DVector3{c.distance, 0.0f, 0.0f}, 0.1f), c.arrives)
            << c.distance;
    }
}

TEST_F(AirplaneTest, ADestinationCloseToTheOriginIsPassedOverFromAPointAside)
{
    // Low, so that the arrival reach (growing with the height) stays short.
    const cQ3DVector3 start{1000.0f, kGround + 100.0f, 1000.0f};
    const cQ3DVector3 destination{1300.0f, kGround + 100.0f, 1000.0f};
    cTestAirplane& airplane = NewAirplane(start);
    airplane.Fly(cVQMAirplane::kFlying, 60.0f);
    airplane.mOrigin = start;
    airplane.SetDestination(&destination.x);
    airplane.PushState(cVQMAirplane::kStateFlyToDestination, nullptr, -1.0f, false, 0, 0, nullptr);
    float farthestAside = 0.0f;
    Fly(airplane, 300.0f,
        [&]
        {
            // Recorded before the test for arrival, so the last step counts too. The destination
            // lies straight along x, and any gain in z is therefore the detour.
            farthestAside = std::max(farthestAside, airplane.Position().z - start.z);
            return airplane.GetBehavior() != cVQMAirplane::kStateFlyToDestination;
        });
    EXPECT_NE(airplane.GetBehavior(), cVQMAirplane::kStateFlyToDestination) << "arrived";
    EXPECT_GT(farthestAside, 400.0f) << "out toward the point 640 m aside";
    EXPECT_LT(Horizontal(airplane.Position(), destination), 300.0f);
}

TEST_F(AirplaneTest, AfterTouchdownItTaxisAlongTheRunwayThenHomeAndStops)
{
    Airport();
    cTestAirplane& airplane = NewAirplane();
    airplane.Place({1200.0f, kGround, 1000.0f});
    airplane.Fly(cVQMAirplane::kRolling, 20.0f);
    // The landing starts in its fourth phase, past the steps that pick a runway and lay out the
    // circuit, so their results are filled in by hand.
    airplane.mApproachBox[3] = kEndA;
    airplane.mRunwayEnd = kEndB;
    airplane.miLandingPhase = 4;
    bool parked = false;
    // Stays negative until the airplane first draws level with home in x. If that never happens,
    // the final check fails as well.
    float distanceWhenAbreast = -1.0f;
    // Limits the taxi to 3000 x 0.1 = 300 s, so an airplane that never parks fails the test and
    // does not hang it.
    for (int step = 0; step < 3000 && !parked; ++step)
    {
        parked = airplane.AI_Land(0.1f);
        airplane.UpdatePhysics(0.1f);
        if (distanceWhenAbreast < 0.0f && std::fabs(airplane.Position().x - kHome.x) <= 10.0f)
            distanceWhenAbreast = Horizontal(airplane.Position(), kHome);
    }
    ASSERT_TRUE(parked);
    EXPECT_LT(Horizontal(airplane.Position(), kHome), 5.0f);
    EXPECT_LT(airplane.mVelocity.dot(airplane.Facing()), 0.1f);
    // Heading straight home from touchdown would already bring it close by the time it draws
    // level, so a large distance shows that it kept to the runway.
    EXPECT_GT(distanceWhenAbreast, 30.0f) << "along the runway first, not straight home";
}

TEST_F(AirplaneTest, AWaterBomberDropsOnFiresUntilItsLoadsAreGoneThenGoesHome)
{
    Airport();
    cTestAirplane& airplane = NewAirplane({1000.0f, 500.0f, 500.0f});
    airplane.mpActiveFireFilter = new cEveryOccupantBurns;
    cEventRecorder dispatch;
    airplane.AddCallback(&dispatch);
    // Differs from the fire's place, so a destination equal to the fire shows that the airplane
    // chose the fire itself.
    const cQ3DVector3 target{1200.0f, 250.0f, 300.0f};
    airplane.SetDestination(&target.x);
    airplane.PushState(cVQMAirplane::kStateFightFire, nullptr, -1.0f, false, 0, 0, nullptr);

    // Stacks read from the bottom up. A fire with loads left keeps 57 beneath the new states, no
    // fire puts 50 in its place, and an empty tank puts 50 on top of 57 and moves the dispatch
    // state to 4.
    const struct
    {
        bool fire;
        int32 loads;
        std::vector<uint32> stack;
        int32 dispatchState;
    } cases[] = {{true, 2, {57, 53, 51}, 3}, {false, 2, {50, 53, 51}, 3}, {true, 0, {57, 50}, 4}};
    for (const auto& c : cases)
    {
        // Empties the stack so that each case starts from a lone fight-fire state, whatever the
        // previous one pushed.
        while (airplane.GetState())
            airplane.PopState();
        airplane.PushState(cVQMAirplane::kStateFightFire, nullptr, -1.0f, false, 0, 0, nullptr);
        cHostingOccupant& fire = Occupant({1250.0f, 60.0f, 320.0f});
        // Drops the fire of the previous case, so the search finds this one or nothing.
        mWorld.mAutomata.mOccupants.mListed.clear();
        if (c.fire)
            mWorld.mAutomata.mOccupants.mListed.push_back(&fire);
        airplane.miLoads = c.loads;
        airplane.AI_PursueGoal(0.1f);
        EXPECT_EQ(StackOf(airplane), c.stack) << "fire " << c.fire << " loads " << c.loads;
        EXPECT_EQ(airplane.GetDispatchState(), c.dispatchState);
        if (c.fire)
        {
            cQ3DVector3 destination;
            airplane.GetDestination(&destination.x);
            EXPECT_TRUE(Near(destination, fire.mPosition));
        }
    }
    // The recorder also hears every state entered and left; only the
    // dispatch state changes matter here.
    std::vector<uint32> dispatchStates;
    for (size_t i = 0; i < dispatch.mEvents.size(); ++i)
        if (dispatch.mEvents[i] == cIVQMAutomaton::kEventDispatchStateChanged)
            dispatchStates.push_back(dispatch.mValues[i]);
    // Three cases but two events: the second case leaves the state at 3, and setting the same
    // state again is not announced.
    EXPECT_EQ(dispatchStates, std::vector<uint32>({3, 4}));
    // The recorder is a local variable and the airplane outlives it, so it has to be taken off
    // before the test returns.
    airplane.RemoveCallback(&dispatch);
    mWorld.mAutomata.mOccupants.mListed.clear();
}
