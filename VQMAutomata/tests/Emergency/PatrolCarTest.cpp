/*
 * Takes patrol cars through their calls and checks what they do at a blocked road, at a crime, in
 * a disaster and with nothing to do. The cars run against the fakes of PoliceFixture, and time
 * passes only through the ticks a test makes. In the numbers used here, dispatch state 1 calls out
 * a policeman, 3 is set just before arrival, 5 handles the event, 2 follows once that is done and
 * 6 goes with the teleport home.
 */
#include "VQMAutomata/tests/Emergency/PoliceWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace
{
using tCar = cVQMPatrolCar;
} // namespace

class PatrolCarTest : public PoliceFixture
{
protected:
    // A car that arrived at the scene with nothing going on and ticked its
    // arrest state to the end of the timeout.
    cTestPatrolCar& ArrestedAt(const cQ3DVector3& at)
    {
        // Place a prop or a criminal before calling this, since a car that finds nothing to arrest
        // goes idle instead. The car gets no model, so there is no animation to wait for.
        cTestPatrolCar& car = ArrivedCar(at);
        EXPECT_EQ(car.TopState(), tCar::kStateArrest);
        TickWhile(car, tCar::kStateArrest, tCar::kSceneWaitMs);
        return car;
    }
};

TEST_F(PatrolCarTest, ReachIsTheStationsDispatchRadiusElseSixteenMetres)
{
    cTestPatrolCar& fromStation = NewCar(CellCentre(1, 0));
    EXPECT_FLOAT_EQ(fromStation.GetEffectiveRadius(), mPolice.mfRadius);
    // The car keeps the station it came from, but the simulator no longer recognises it as one.
    // Asking the same car again shows that the radius is looked up each time and not stored at
    // dispatch.
    mPolice.mpStation = nullptr;
    EXPECT_FLOAT_EQ(fromStation.GetEffectiveRadius(), tCar::kDefaultEffectiveRadius);
    EXPECT_EQ(fromStation.GetDispatchType(), 0u);
}

TEST_F(PatrolCarTest, ABlockedRouteReplacesThePolicemanEachTimeAndANewRouteTakesHimAway)
{
    cRouteRoadPiece& road = Road(1, 0, {0, 2});
    cTestPatrolCar& car = NewCar(CellCentre(1, 0));
    // The car is not driven here, so the piece of road under it is set by hand.
    car.mpNetworkOccupant = &road;
    car.SetDispatchState(1);
    // Holds the first policeman beyond his replacement. Without this reference he might be freed,
    // and the later checks would read a dead object or compare against an address used again.
    cJXAutoRefCount<cVQMRiotPolice> first(Policeman(car));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPatrolCar(), &car);
    EXPECT_EQ(first->GetModelResourceKey(0).type, cVQMRiotPolice::kCallForHelpModelType);

    car.SetDispatchState(1);
    cVQMRiotPolice* second = Policeman(car);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.operator->());
    EXPECT_TRUE(first->GetMarkedForRemove()) << "the first fades away";
    // A running total that removals do not lower: one policeman for each of the two calls.
    EXPECT_EQ(mPedestrians.mAdded, 2);

    car.SetDispatchState(3);
    EXPECT_EQ(Policeman(car), nullptr);
    // The plain pointer is still good because a removal with fading leaves him in the pedestrian
    // manager's list.
    EXPECT_TRUE(second->GetMarkedForRemove());
}

TEST_F(PatrolCarTest, WithNothingToArrestTheCarLooksAroundThenIsDoneAndGoesHome)
{
    cTestPatrolCar& car = ArrivedCar(CellCentre(1, 0));
    ASSERT_EQ(car.TopState(), tAutomataState::kTypeIdle);
    EXPECT_FLOAT_EQ(car.Top()->timeout, tCar::kSceneWaitMs);
    // The limit is twice the wait, so the loop ends because the idle state ran out and not because
    // of the limit. What shows up beneath is the handling of the event.
    TickWhile(car, tAutomataState::kTypeIdle, 2 * tCar::kSceneWaitMs);
    EXPECT_EQ(car.TopState(), tCar::kStateHandlingEvent);
    EXPECT_EQ(car.GetDispatchState(), 5);

    // Going home takes two ticks: the first ends the event, 5 to 2, and the second starts the
    // teleport, 2 to 6.
    car.DoStateTick(16.0f);
    EXPECT_EQ(car.GetDispatchState(), 2);
    car.DoStateTick(16.0f);
    EXPECT_EQ(car.GetDispatchState(), 6);
    EXPECT_EQ(car.TopState(), tCar::kStateTeleport);
}

TEST_F(PatrolCarTest, DuringADisasterAPolicemanStandsAheadAndTheCarWaitsForItsEnd)
{
    // Set before the arrival, which then leads straight to handling the event with no idle or
    // arrest state on top.
    mDisasters.mbOngoing = true;
    cTestPatrolCar& car = NewCar(CellCentre(1, 0));
    // NewCar sent the car to its own position. This second call lies 30 further along z, the axis
    // on which the policeman is expected below.
    car.HandleDispatched(CellCentre(1, 0) + cQ3DVector3{0, 0, 30}, nullptr);
    car.SetDispatchState(3);
    car.HandleReachedRouteDestination();
    ASSERT_EQ(car.GetDispatchState(), 5);
    EXPECT_EQ(car.TopState(), tCar::kStateHandlingEvent);
    cVQMRiotPolice* policeman = Policeman(car);
    ASSERT_NE(policeman, nullptr);

    const cQ3DVector3 at = PositionOf(*policeman);
    EXPECT_FLOAT_EQ(at.x, CellCentre(1, 0).x);
    EXPECT_FLOAT_EQ(at.z, CellCentre(1, 0).z + cVQMRiotPolice::kAheadOfCarDistance);
    const auto placed = mMessages.Posted(cVQMRiotPolice::kMsgPlacedAtScene);
    ASSERT_EQ(placed.size(), 1u);
    // The message names the car, not the policeman who was placed.
    EXPECT_EQ(placed.front()->GetIHBUnknown(), car.AsOccupant());

    // Lets 1500 ms pass to show that the disaster and not a timer keeps the car here. Once it is
    // over, a single short tick is enough.
    for (int tick = 0; tick < 3; ++tick)
        car.DoStateTick(500.0f);
    EXPECT_EQ(car.GetDispatchState(), 5);
    mDisasters.mbOngoing = false;
    car.DoStateTick(16.0f);
    EXPECT_EQ(car.GetDispatchState(), 2);
    EXPECT_EQ(Policeman(car), nullptr);
}

TEST_F(PatrolCarTest, AnArrestResolvesAtMostFivePropsElseTakesTheCriminal)
{
    struct Case
    {
        const char* name;
        int propsNear;
        bool criminal;
        size_t resolved;
        bool criminalTaken;
    };
    const Case cases[] = {
        {"seven props", 7, true, 5, false},
        {"three props", 3, false, 3, false},
        {"a criminal only", 0, true, 0, true},
    };
    for (const Case& c : cases)
    {
        mCrime.mProps.clear();
        // Positions and props are matched by index, so both lists have to be emptied together.
        mCrime.mPropsAt.clear();
        const cQ3DVector3 scene = CellCentre(1, 0);
        for (int prop = 0; prop < c.propsNear; ++prop)
            mCrime.AddProp(scene + cQ3DVector3{float(prop) * 2, 0, 0});
        // Lies too far away to be dealt with. In the last case it is the only prop, and the car
        // must pass it over and take the criminal.
        mCrime.AddProp(scene + cQ3DVector3{0, 0, 25});
        mCrime.mpCriminal = c.criminal ? new cStateTestAutomaton : nullptr;
        mCrime.mCriminalAt = scene + cQ3DVector3{5, 0, 0};

        cTestPatrolCar& car = ArrestedAt(scene);
        // A resolved prop drops out of the search, so the next search finds the next nearest. Of
        // seven props five are resolved and two stay, and the criminal goes free.
        EXPECT_EQ(mCrime.Resolved(), c.resolved) << c.name;
        EXPECT_FALSE(car.EmergencyLightsOn()) << c.name;
        if (!c.criminal)
            continue;
        cStateTestAutomaton& criminal = *mCrime.mpCriminal;
        const tAutomataState* held = criminal.GetState();
        EXPECT_EQ(held != nullptr, c.criminalTaken) << c.name;
        if (!held)
            continue;
        // The criminal is held by a final idle state with a timeout, and is still fully opaque at
        // this point.
        EXPECT_EQ(held->type, tAutomataState::kTypeIdle) << c.name;
        EXPECT_TRUE(held->final) << c.name;
        EXPECT_FLOAT_EQ(held->timeout, tCar::kCriminalHoldMs) << c.name;
        EXPECT_FLOAT_EQ(criminal.GetOpacity(), 1.0f) << c.name << ": fading, not gone";
    }
}

TEST_F(PatrolCarTest, TheArrestAnimationFollowsTheStationsEfficiencyAndEndsTheArrest)
{
    struct Case
    {
        std::optional<float> efficiency;
        uint32 instance;
    };
    // Negative, NaN and missing efficiencies show the same animation as 0, and everything from 1.5
    // up shares another. The extreme rows matter because converting 1e30, infinity or NaN straight
    // to an integer is undefined in C++.
    const Case cases[] = {
        {std::nullopt, 0x03400000},
        {0.0f, 0x03400000},
        {0.5f, 0x03200000},
        {0.9f, 0x03300000},
        {1.5f, 0x0B500000},
        {1.6f, 0x0B500000},
        {4.0f, 0x0B500000},
        {-1.0f, 0x03400000},
        {1e30f, 0x0B500000},
        {std::numeric_limits<float>::infinity(), 0x0B500000},
        {std::numeric_limits<float>::quiet_NaN(), 0x03400000},
    };
    mCrime.AddProp(CellCentre(1, 0));
    for (const Case& c : cases)
    {
        // The previous case resolved this prop. Unless it is open again the next car finds nothing
        // to arrest and never enters the arrest state.
        mCrime.mProps.back()->mPropState = 0;
        mPolice.mpStation = c.efficiency ? &mStation : nullptr;
        mPolice.mfEfficiency = c.efficiency.value_or(0.0f);
        cTestPatrolCar& car = NewCar(CellCentre(1, 0));
        // Given before the arrival, because the arrest plays on the car's model; without one it
        // ends by timeout, as the next test shows.
        car.GiveModel();
        car.SetDispatchState(3);
        car.HandleReachedRouteDestination();
        // Here the loop is meant to stop at its limit with the arrest still on top, held up by the
        // unfinished animation.
        TickWhile(car, tCar::kStateArrest, tCar::kSceneWaitMs);
        const float shown = mPolice.mfEfficiency;

        ASSERT_EQ(car.TopState(), tCar::kStateArrest) << shown << ": waits for the animation";
        cPosedModel* model = car.Model();
        EXPECT_EQ(model->mKey.type, cTestPatrolCar::kModelKey.type) << shown;
        EXPECT_EQ(model->mKey.group, cTestPatrolCar::kModelKey.group) << shown;
        EXPECT_EQ(model->mKey.instance, c.instance) << shown;
        EXPECT_EQ(model->mPlayMode, int(tCar::kArrestPlayMode)) << shown;

        model->Finish();
        car.DoStateTick(16.0f);
        EXPECT_EQ(car.TopState(), tCar::kStateHandlingEvent) << shown;
        // The model is fetched anew, since the end of the arrest brings back the one for the car's
        // own key.
        EXPECT_EQ(car.Model()->mKey.instance, cTestPatrolCar::kModelKey.instance)
            << shown << ": the car again";
    }
}

TEST_F(PatrolCarTest, ACarWithoutAModelEndsItsArrestAfterTheTimeout)
{
    mCrime.AddProp(CellCentre(1, 0));
    cTestPatrolCar& car = ArrestedAt(CellCentre(1, 0));
    EXPECT_EQ(car.TopState(), tCar::kStateHandlingEvent);
}

TEST_F(PatrolCarTest, PlayerDriveTakesThePolicemanAway)
{
    cRouteRoadPiece& road = Road(1, 0, {0, 2});
    cTestPatrolCar& car = NewCar(CellCentre(1, 0));
    car.mpNetworkOccupant = &road;
    car.SetDispatchState(1);
    ASSERT_NE(Policeman(car), nullptr);
    car.PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr);
    EXPECT_EQ(Policeman(car), nullptr);
    // The same step that called the policeman out above must now do nothing, as the player's state
    // is on top.
    car.SetDispatchState(1);
    EXPECT_EQ(Policeman(car), nullptr) << "none while the player drives";
}
