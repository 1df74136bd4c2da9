/*
 * Runs the helicopter's autopilot through its states: searching for crime or jams, flying to a
 * goal, chasing, holding and going home. Simulators with fixed answers are installed for each
 * test, so the goals a search can find are known beforehand. A test pushes a state, calls
 * AI_PursueGoal for one or more ticks and reads which state is then on top of the stack, because
 * the autopilot moves on by pushing and popping states. Goals are shared between helicopters, so
 * what one has taken affects what another does.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/States/tAutomataStateChase.h"
#include "VQMAutomata/tests/Aircraft/HelicopterWorld.h"
#include "VQMLib/tests/Occupants/NullVQMAutomataControllerManager.h"
#include "VQMLib/tests/Utility/NullVQMCrimeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMSimGrid.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// Crime gathers in one cell; the criminal a test gives is always near.
class cHotspotCrime : public cUncounted<cNullVQMCrimeSimulator>
{
public:
    // Place and radius are ignored; null means that there is no criminal.
    cIVQMAutomaton* GetNearestCrimeSim(const cQ3DVector3&, float) override { return mpCriminal; }
    cIVQMAutomaton* mpCriminal = nullptr;
    // Gives the same cell, 40 by 50, on each call, so two searching helicopters are bound to
    // compete for it.
    bool GetCrimeHotspot(uint8*, int32* x, int32* z) const override
    {
        *x = 40;
        *z = 50;
        return true;
    }
};

// Traffic with the one-tract congestion map a test gives, or none.
class cJamTraffic : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    // Null stands for a city without a congestion map, which the search has to cope with.
    cIVQMSimGrid<uint8>* GetCongestionMap() override { return mpMap; }
    cIVQMSimGrid<uint8>* mpMap = nullptr;
};

class HelicopterAutopilotTest : public HelicopterTest
{
protected:
    void SetUp() override
    {
        HelicopterTest::SetUp();
        WL::spCrimeSim = &mCrime;
        WL::spTrafficSim = &mTraffic;
    }
    void TearDown() override
    {
        // The simulators are withdrawn before the base tears down, so nothing it does there can
        // reach them.
        WL::spCrimeSim = nullptr;
        WL::spTrafficSim = nullptr;
        HelicopterTest::TearDown();
    }
    static void Push(cTestHelicopter& helicopter, uint32 state)
    {
        helicopter.PushState(state, nullptr, -1.0f, false, 0, 0, nullptr);
    }

    cHotspotCrime mCrime;
    cJamTraffic mTraffic;
    cUncounted<cNullVQMSimGrid<uint8>> mCongestion;
};
} // namespace

TEST_F(HelicopterAutopilotTest, OfTwoHelicoptersSearchingOneHotspotOnlyTheFirstFliesThere)
{
    cTestHelicopter& first = NewHelicopter();
    cTestHelicopter& second = NewHelicopter({kHome.x + 20.0f, kGround, kHome.z});
    for (cTestHelicopter* helicopter : {&first, &second})
    {
        Push(*helicopter, cVQMHelicopter::kStateCrimeSearch);
        // Each helicopter pursues its goal before the next one starts, so the first has already
        // taken the hotspot when the second looks.
        helicopter->AI_PursueGoal(0.1f);
    }
    EXPECT_EQ(first.GetBehavior(), cVQMHelicopter::kStateFlyToGoal);
    EXPECT_EQ(second.GetBehavior(), cVQMHelicopter::kStateCrimeSearch) << "the second stays";
    EXPECT_EQ(second.mDestination, cVQMAutomaton::kUninit3DVector);
    first.Shutdown();
    // Shutting the first down released the hotspot, so the same search now succeeds without a new
    // state being pushed.
    second.AI_PursueGoal(0.1f);
    EXPECT_EQ(second.GetBehavior(), cVQMHelicopter::kStateFlyToGoal) << "the first gave its goal up";
}

TEST_F(HelicopterAutopilotTest, ATrafficSearchFliesToACongestedTractOrElseGoesHome)
{
    const struct
    {
        const char* name;
        bool map;
        uint8 congestion;
        uint32 behavior;
    } cases[] = {{"no congestion map", false, 0, cVQMHelicopter::kStateReturnHome},
                 {"no congestion", true, 0, cVQMHelicopter::kStateReturnHome},
                 {"a jam", true, 3, cVQMHelicopter::kStateFlyToGoal}};
    for (const auto& c : cases)
    {
        // Must be in place before the search runs, as one tick decides between flying off and
        // going home.
        mTraffic.mpMap = c.map ? &mCongestion : nullptr;
        mCongestion.mValue = c.congestion;
        cTestHelicopter& helicopter = NewHelicopter();
        Push(helicopter, cVQMHelicopter::kStateTrafficSearch);
        helicopter.AI_PursueGoal(0.1f);
        EXPECT_EQ(helicopter.GetBehavior(), c.behavior) << c.name;
        if (c.behavior == cVQMHelicopter::kStateFlyToGoal)
        {
            // The tract begins at 0 and is 16 wide, which puts its centre at 8 on both axes.
            EXPECT_EQ(helicopter.mDestination, (cQ3DVector3{8.0f, 0.0f, 8.0f})) << "the tract's centre";
            // Taking the flight off the stack uncovers the hold that was put beneath it, so on
            // arrival the helicopter holds over the jam.
            helicopter.PopState();
            EXPECT_EQ(helicopter.GetBehavior(), cVQMHelicopter::kStateHold);
        }
        helicopter.Shutdown();
    }
}

TEST_F(HelicopterAutopilotTest, WithinFourMetresOfItsGoalTheFlightEndsOnThatTick)
{
    const struct
    {
        float off;
        bool arrived;
    } cases[] = {{3.9f, true}, {4.1f, false}};
    for (const auto& c : cases)
    {
        cTestHelicopter& helicopter = NewHelicopter();
        const cQ3DVector3 goal{kHome.x + 300.0f, 0.0f, kHome.z};
        // The goal lies at height 0 and the helicopter at 150, so only the distance across the
        // ground can bring it within four metres: 3.9 ends the flight, 4.1 does not.
        helicopter.Hover({goal.x - c.off, 150.0f, goal.z});
        helicopter.SetDestination(&goal.x);
        Push(helicopter, cVQMHelicopter::kStateFlyToGoal);
        helicopter.AI_PursueGoal(0.1f);
        EXPECT_EQ(helicopter.GetBehavior() != cVQMHelicopter::kStateFlyToGoal, c.arrived) << c.off;
        helicopter.Shutdown();
    }
}

TEST_F(HelicopterAutopilotTest, AChasedCarFarAwayMakesTheHelicopterFadeAndReappearNearIt)
{
    cTestHelicopter& car = NewHelicopter({kHome.x + 500.0f, kGround, kHome.z});
    // The chased car is another helicopter under player drive, since the chase lasts only while
    // its target is being driven.
    FlyByHand(car);
    cTestHelicopter& helicopter = NewHelicopter();
    helicopter.Hover({kHome.x, 150.0f, kHome.z});
    Push(helicopter, cVQMHelicopter::kStateChase);
    // The push carries no target, so it is written into the new state before the first tick.
    tAutomataState::As<tAutomataStateChase>(helicopter.GetState(), cVQMHelicopter::kStateChase)->target =
        &car;

    helicopter.AI_PursueGoal(0.1f);
    // The jump takes three steps in this order: one tick starts the fade, ten seconds of fading
    // finish it at once, and the next tick moves the unseen helicopter to 128 from the car.
    helicopter.UpdateOpacity(10000.0f);
    EXPECT_EQ(helicopter.GetOpacity(), 0.0f) << "faded out";
    helicopter.AI_PursueGoal(0.1f);
    EXPECT_NEAR((helicopter.Position() - car.Position()).GetLength(), 128.0f, 0.01f);
    EXPECT_TRUE(helicopter.IsSpotlightWanted());

    car.PopState();
    helicopter.AI_PursueGoal(0.1f);
    EXPECT_NE(helicopter.GetBehavior(), cVQMHelicopter::kStateChase) << "a car no longer driven is let go";
}

TEST_F(HelicopterAutopilotTest, GoingHomeItKeepsASafeHeightThenGlidesDownAndParksOnThePad)
{
    cTestHelicopter& helicopter = NewHelicopter();
    helicopter.Hover({kHome.x + 300.0f, kGround + 120.0f, kHome.z + 100.0f});
    Push(helicopter, cVQMHelicopter::kStateReturnHome);
    // Starts above any real height, so that the first sample replaces it. The flight begins about
    // 316 from the pad, so there are samples beyond 60.
    float lowestFarOut = 1e9f;
    bool glided = false;
    Fly(helicopter, 300.0f,
        [&]
        {
            // Nearer than 60 the glide may go below the usual height, so those samples are left
            // out.
            const float across = Across(helicopter.Position(), kHome);
            if (across > 60.0f)
                lowestFarOut = std::min(lowestFarOut, helicopter.Position().y);
            glided = glided || helicopter.IsGlidingToPad();
            return helicopter.Flight().flightState == HELI_DATA::kParked;
        });
    EXPECT_GE(lowestFarOut, kGround + 30.0f) << "never below the safe height far out";
    EXPECT_TRUE(glided);
    EXPECT_EQ(helicopter.Flight().flightState, HELI_DATA::kParked);
    EXPECT_EQ(helicopter.Position(), kHome);
    // Parking alone does not remove the return state; the next tick does, and as nothing lies
    // beneath it the stack is then empty.
    helicopter.AI_PursueGoal(0.1f);
    EXPECT_EQ(helicopter.GetBehavior(), tAutomataState::kTypeNone) << "the return is done";
    EXPECT_EQ(helicopter.GetDispatchState(), cVQMHelicopter::kDispatchParked);
}

namespace
{
// Notes which controllers are added to and removed from whom.
class cRepulsorControllers : public cUncounted<cNullVQMAutomataControllerManager>
{
public:
    // Returns no controller, so the helicopter has to manage with a null result.
    cIVQMAutomataController* AddControllerFromTemplateName(cIVQMOccupant* occupant, const cJXString& name,
                                                           const float*) override
    {
        mCalls.push_back(std::string("add ") + name.ToChar());
        mpOccupant = occupant;
        return nullptr;
    }
    bool RemoveControllers(cIVQMOccupant* occupant) override
    {
        mCalls.push_back("remove");
        mpOccupant = occupant;
        return true;
    }
    std::vector<std::string> mCalls;
    cIVQMOccupant* mpOccupant = nullptr;
};
} // namespace

TEST_F(HelicopterAutopilotTest, HoldingOverCrimeTheHelicopterKeepsTheCrowdAwayAndStopsWhenItLeaves)
{
    const struct
    {
        const char* name;
        bool crimeSearch;
        uint32 state;
        // The calls expected over both settings of the state. Leaving the hold removes controllers
        // even when no hold was set before, and a search for traffic adds none.
        std::vector<std::string> calls;
    } cases[] = {{"holding over crime", true, cVQMHelicopter::kDispatchHolding, {"add riot_police_repulsor"}},
                 {"leaving the hold", true, cVQMHelicopter::kDispatchLeftHold, {"remove"}},
                 {"holding over a jam", false, cVQMHelicopter::kDispatchHolding, {}}};
    for (const auto& c : cases)
    {
        cRepulsorControllers controllers;
        mWorld.mCity.mpAutomataControllerManager = &controllers;
        cTestHelicopter& helicopter = NewHelicopter();
        Push(helicopter,
             c.crimeSearch ? cVQMHelicopter::kStateCrimeSearch : cVQMHelicopter::kStateTrafficSearch);
        helicopter.SetDispatchState(c.state);
        // The same state a second time is no change and must add no further call.
        helicopter.SetDispatchState(c.state);
        EXPECT_EQ(controllers.mCalls, c.calls) << c.name << ": once per change";
        if (!c.calls.empty())
        {
            EXPECT_EQ(controllers.mpOccupant, helicopter.AsOccupant()) << c.name;
        }
        EXPECT_EQ(helicopter.GetDispatchState(), c.state) << c.name;
        helicopter.Shutdown();
        // The controllers die with this pass of the loop, so the city must let go of them, but
        // only after the helicopter has shut down.
        mWorld.mCity.mpAutomataControllerManager = nullptr;
    }
}

TEST_F(HelicopterAutopilotTest, HoldingOverCrimeTheHelicopterTakesTheCriminalAwayOnce)
{
    cTestHelicopter& criminal = NewHelicopter({kHome.x + 10.0f, kGround, kHome.z});
    mCrime.mpCriminal = &criminal;
    cTestHelicopter& helicopter = NewHelicopter();
    helicopter.Hover({kHome.x, 120.0f, kHome.z});
    Push(helicopter, cVQMHelicopter::kStateCrimeSearch);
    // The hold lies on top of the crime search, and that state beneath is what makes it a hold
    // over crime.
    helicopter.PushState(cVQMHelicopter::kStateHold, nullptr, cVQMHelicopter::kHoldMilliseconds, false, 0, 0,
                         nullptr);
    for (int tick = 0; tick < 30; ++tick)
        helicopter.AI_PursueGoal(0.1f);
    tAutomataState* held = criminal.GetState();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->type, tAutomataState::kTypeIdle);
    // The criminal's own autopilot is not run here, so its time still stands at the full five
    // seconds.
    EXPECT_FLOAT_EQ(held->timeout, 5000.0f);
    // Nothing lies under the idle state: thirty ticks over the same criminal pushed it a single
    // time.
    EXPECT_EQ(criminal.PrevState(held), nullptr) << "held once, not once a tick";
    criminal.UpdateOpacity(10000.0f);
    EXPECT_EQ(criminal.GetOpacity(), 0.0f);
    mCrime.mpCriminal = nullptr;
}
