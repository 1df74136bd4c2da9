#include "VQMAutomata/tests/Fixtures/AutomatonWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr float kMovementNaN = std::numeric_limits<float>::quiet_NaN();

cQ3DVector3 MovementPositionOf(cVQMAutomaton& automaton)
{
    float p[3];
    automaton.GetPosition(p);
    return {p[0], p[1], p[2]};
}

cQ3DVector3 MovementHeadingOf(cVQMAutomaton& automaton)
{
    float d[3];
    automaton.GetOrientation(d);
    return {d[0], d[1], d[2]};
}

// A traffic map with a network tile on every cell.
class cEverywhereRoads : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    tVQMTrafficTileInfo* SafeGetTileInfoAtCell(int, int) override
    {
        return reinterpret_cast<tVQMTrafficTileInfo*>(this);
    }
};

class AutomatonMovementTest : public ::testing::Test
{
protected:
    AutomatonMovementTest()
    {
        mAutomaton->AddRef();
        mAutomaton->Init();
        mAutomaton->AddCallback(&mEvents);
    }
    ~AutomatonMovementTest() override { mAutomaton->Release(); }

    void MoveTo(cQ3DVector3 p) { mAutomaton->MoveTo(&p.x, nullptr); }
    void Tick(float dt) { mAutomaton->DoAnimationTick(0, dt); }

    cAutomatonWorld mWorld;
    cEventRecorder mEvents;
    cTestAutomaton* mAutomaton = new cTestAutomaton;
};

TEST_F(AutomatonMovementTest, NewAutomatonIsUnplacedWithUnsetPositionAndDestination)
{
    float destination[3];
    mAutomaton->GetDestination(destination);
    EXPECT_EQ(MovementPositionOf(*mAutomaton), cVQMAutomaton::kUninit3DVector);
    EXPECT_EQ((cQ3DVector3{destination[0], destination[1], destination[2]}), cVQMAutomaton::kUninit3DVector);
    EXPECT_EQ(MovementHeadingOf(*mAutomaton), (cQ3DVector3{1, 0, 0}));
    EXPECT_EQ(mAutomaton->GetType(), 0x49D57875u);
    EXPECT_TRUE(mAutomaton->IsFlagSet(0x10));
    EXPECT_FLOAT_EQ(mAutomaton->GetCurrentSpeed(), 100.0f / 3600.0f);
}

TEST_F(AutomatonMovementTest, FirstSelfControlledTickArrivesAtOnceAndReportsItOnce)
{
    MoveTo({40, 0, 40});
    mAutomaton->SetSelfControlling(true);
    Tick(16);
    Tick(16);
    EXPECT_TRUE(mAutomaton->CheckAutomataFlag(cVQMAutomaton::kFlagReachedDestination));
    EXPECT_EQ(mEvents.Count(cIVQMAutomaton::kEventReachedDestination), 1);
    EXPECT_EQ(mEvents.Count(cIVQMAutomaton::kEventTicked), 2);
    EXPECT_EQ(MovementPositionOf(*mAutomaton), (cQ3DVector3{40, 0, 40}));
}

TEST_F(AutomatonMovementTest, StraightMoveStepsAtSpeedTowardsTheDestination)
{
    MoveTo({40, 0, 40});
    const float destination[3] = {140, 0, 40};
    mAutomaton->SetDestination(destination);
    mAutomaton->SetSelfControlling(true);
    mAutomaton->SetSpeed(0.01f, 0.0f);
    Tick(100);
    EXPECT_NEAR(MovementPositionOf(*mAutomaton).x, 41.0f, 1e-4f);
    EXPECT_NEAR(mAutomaton->GetActualSpeed(), 0.01f, 1e-6f);
    EXPECT_EQ(MovementHeadingOf(*mAutomaton), (cQ3DVector3{1, 0, 0}));

    cVQMAutomataManager::sfSimSpeedModifier = 0.0f;
    Tick(100);
    EXPECT_NEAR(MovementPositionOf(*mAutomaton).x, 41.0f, 1e-4f);
    mAutomaton->SetAutomataFlag(cVQMAutomaton::kFlagEmergency, true);
    cVQMAutomataManager::sfSimSpeedModifier = 0.25f;
    Tick(100); // an emergency automaton ignores slow game speeds
    EXPECT_NEAR(MovementPositionOf(*mAutomaton).x, 42.0f, 1e-4f);
}

TEST_F(AutomatonMovementTest, OnlyAMeasurableDirectionTurnsTheAutomaton)
{
    struct Case
    {
        cQ3DVector3 direction;
        cQ3DVector3 heading;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},     {{1e-6f, 0, 0}, {0, 0, 1}}, {{kMovementNaN, 1, 0}, {0, 0, 1}},
        {{1e-5f, 0, 0}, {1, 0, 0}}, {{0, 0, -3}, {0, 0, -1}},
    };
    for (const Case& c : cases)
    {
        const float start[3] = {0, 0, 1};
        mAutomaton->MoveTo(nullptr, start);
        mAutomaton->MoveTo(nullptr, &c.direction.x);
        const cQ3DVector3 heading = MovementHeadingOf(*mAutomaton);
        EXPECT_NEAR(heading.x, c.heading.x, 1e-6f);
        EXPECT_NEAR(heading.z, c.heading.z, 1e-6f);
    }
}

TEST_F(AutomatonMovementTest, MovePlacesTheAutomatonOnceAndThenMovesIt)
{
    MoveTo({40, 0, 40});
    MoveTo({41, 0, 40});
    EXPECT_EQ(mWorld.mOccupants.mInserts, 1);
    EXPECT_EQ(mWorld.mOccupants.mMoves, 1);
    EXPECT_TRUE(mAutomaton->IsFlagSet(cIVQMOccupant::kFlagFiled | cIVQMOccupant::kFlagShown));
}

TEST_F(AutomatonMovementTest, WithoutNeighboursMovesStayUnplacedAndTryAgain)
{
    WL::spOccupantManager = nullptr;
    WL::spRenderer = nullptr;
    MoveTo({40, 0, 40});
    EXPECT_FALSE(mAutomaton->IsFlagSet(cIVQMOccupant::kFlagFiled));
    WL::spOccupantManager = &mWorld.mOccupants;
    MoveTo({41, 0, 40});
    EXPECT_TRUE(mAutomaton->IsFlagSet(cIVQMOccupant::kFlagFiled));
}

TEST_F(AutomatonMovementTest, LotAvoiderStepsOntoALotFinishesTheStepAndFadesOut)
{
    mWorld.mLots.mCells.insert({2, 2});
    mAutomaton->SetAutomataFlag(cVQMAutomaton::kFlagAvoidLots, true);
    MoveTo({20, 0, 40});
    EXPECT_FALSE(mAutomaton->GetMarkedForRemove());
    MoveTo({40, 0, 40});
    EXPECT_TRUE(mAutomaton->GetMarkedForRemove());
    EXPECT_EQ(MovementPositionOf(*mAutomaton), (cQ3DVector3{40, 0, 40}));
    EXPECT_EQ(mWorld.mOccupants.mMoves, 1);
    EXPECT_EQ(mEvents.Count(cIVQMAutomaton::kEventRemoved), 1);
}

TEST_F(AutomatonMovementTest, RoadAvoiderIsRemovedOnANetworkTile)
{
    cEverywhereRoads roads;
    WL::spTrafficNetworkMap = &roads;
    MoveTo({40, 0, 40});
    EXPECT_FALSE(mAutomaton->GetMarkedForRemove());
    mAutomaton->SetAutomataFlag(cVQMAutomaton::kFlagAvoidRoads, true);
    MoveTo({41, 0, 40});
    EXPECT_TRUE(mAutomaton->GetMarkedForRemove());
}

TEST_F(AutomatonMovementTest, APositionWithANaNIsAbandonedAndRemovesTheAutomaton)
{
    for (const cQ3DVector3& bad : {cQ3DVector3{kMovementNaN, 0, 10}, cQ3DVector3{10, kMovementNaN, 10},
                                   cQ3DVector3{10, 0, kMovementNaN}})
    {
        cTestAutomaton* automaton = new cTestAutomaton;
        automaton->AddRef();
        automaton->MoveTo(&bad.x, nullptr);
        EXPECT_TRUE(automaton->GetMarkedForRemove());
        EXPECT_EQ(MovementPositionOf(*automaton), cVQMAutomaton::kUninit3DVector);
        EXPECT_FALSE(automaton->IsFlagSet(cIVQMOccupant::kFlagFiled));
        automaton->Release();
    }
    EXPECT_EQ(mWorld.mOccupants.mInserts, 0);
}

TEST_F(AutomatonMovementTest, AFarAwayPositionFindsNoCellWithoutOverflowing)
{
    mAutomaton->SetAutomataFlag(cVQMAutomaton::kFlagAvoidLots, true);
    MoveTo({1e30f, 0, -1e30f});
    EXPECT_FALSE(mAutomaton->GetMarkedForRemove());
    EXPECT_EQ(MovementPositionOf(*mAutomaton), (cQ3DVector3{1e30f, 0, -1e30f}));
}

TEST_F(AutomatonMovementTest, MovedEventIsSentAtMostOncePer100Milliseconds)
{
    MoveTo({40, 0, 40});
    for (int frame = 0; frame < 30; ++frame)
    {
        Tick(10);
        MoveTo({40.0f + float(frame), 0, 40});
    }
    // 300 ms of frames: the timer passes 100 ms twice (at 110 and 220 ms).
    EXPECT_EQ(mEvents.Count(cIVQMAutomaton::kEventMoved), 2);
}

TEST_F(AutomatonMovementTest, FadingRemovalTakesTheTuningFadeDuration)
{
    mAutomaton->Remove(false);
    EXPECT_EQ(mEvents.Count(cIVQMAutomaton::kEventRemoved), 1);
    EXPECT_TRUE(mAutomaton->CheckAutomataFlag(cVQMAutomaton::kFlagMarkedForRemove));
    EXPECT_TRUE(mAutomaton->CheckAutomataFlag(cVQMAutomaton::kFlagRemoveCalled));
    EXPECT_FLOAT_EQ(mAutomaton->GetOpacity(), 1.0f);
    Tick(500);
    EXPECT_NEAR(mAutomaton->GetOpacity(), 0.5f, 1e-5f);
    Tick(500);
    EXPECT_FLOAT_EQ(mAutomaton->GetOpacity(), 0.0f);
}

TEST_F(AutomatonMovementTest, ImmediateRemovalIsTransparentAtOnceWithoutRemovedEvent)
{
    mAutomaton->Remove(true);
    EXPECT_FLOAT_EQ(mAutomaton->GetOpacity(), 0.0f);
    EXPECT_EQ(mEvents.Count(cIVQMAutomaton::kEventRemoved), 0);
}

TEST_F(AutomatonMovementTest, SpeedEasesLinearlyAndAnUnchangedTargetKeepsTheTween)
{
    mAutomaton->SetSpeed(0.0f, 1.0f);
    Tick(250);
    EXPECT_NEAR(mAutomaton->GetCurrentSpeed(), 0.75f * 100.0f / 3600.0f, 1e-7f);
    mAutomaton->SetSpeed(0.0f, 5.0f);
    Tick(250);
    EXPECT_NEAR(mAutomaton->GetCurrentSpeed(), 0.5f * 100.0f / 3600.0f, 1e-7f);
    Tick(600);
    EXPECT_FLOAT_EQ(mAutomaton->GetCurrentSpeed(), 0.0f);
}

TEST_F(AutomatonMovementTest, CallbacksAreHeldOnceAndTheirEventsCarryTheAutomaton)
{
    EXPECT_FALSE(mAutomaton->AddCallback(&mEvents));
    EXPECT_FALSE(mAutomaton->AddCallback(nullptr));
    mAutomaton->HandleDispatched({}, nullptr);
    EXPECT_EQ(mEvents.mEvents, (std::vector<uint32>{cIVQMAutomaton::kEventDispatched}));
    EXPECT_TRUE(mAutomaton->RemoveCallback(&mEvents));
    mAutomaton->HandleDispatched({}, nullptr);
    EXPECT_EQ(mEvents.mEvents.size(), 1u);
}

TEST_F(AutomatonMovementTest, RouteDestinationRemovesUnlessTheAutomatonStays)
{
    mAutomaton->SetAutomataFlag(cVQMAutomaton::kFlagStayAtRouteDestination, true);
    mAutomaton->HandleReachedRouteDestination();
    EXPECT_TRUE(mAutomaton->CheckAutomataFlag(cVQMAutomaton::kFlagStopped));
    EXPECT_FALSE(mAutomaton->GetMarkedForRemove());
    mAutomaton->SetAutomataFlag(cVQMAutomaton::kFlagStayAtRouteDestination, false);
    mAutomaton->HandleReachedRouteDestination();
    EXPECT_TRUE(mAutomaton->GetMarkedForRemove());
    EXPECT_EQ(mEvents.Count(cIVQMAutomaton::kEventReachedRouteDestination), 2);
}

TEST_F(AutomatonMovementTest, CollisionClassesDecideWhoCollides)
{
    cTestAutomaton& other = *new cTestAutomaton;
    other.AddRef();
    EXPECT_FALSE(mAutomaton->ShouldCollide(&other)); // no collide flag
    other.SetAutomataFlag(cVQMAutomaton::kFlagCollide, true);
    EXPECT_TRUE(mAutomaton->ShouldCollide(&other));
    EXPECT_FALSE(mAutomaton->ShouldCollide(mAutomaton));
    mAutomaton->SetAutomataFlag(cVQMAutomaton::kFlagCollisionClass, true);
    EXPECT_TRUE(mAutomaton->ShouldCollide(&other)); // visible
    other.SetVisibility(false, false);
    EXPECT_FALSE(mAutomaton->ShouldCollide(&other));
    other.SetAutomataFlag(cVQMAutomaton::kFlagCollisionClass, true);
    EXPECT_TRUE(mAutomaton->ShouldCollide(&other));
    other.Release();
}

TEST_F(AutomatonMovementTest, DebugTextsListTheSetFlagsInTableOrder)
{
    mAutomaton->SetAutomataFlag(cVQMAutomaton::kFlagEmergency | cVQMAutomaton::kFlagSelfControlling, true);
    EXPECT_STREQ(mAutomaton->GetDebugFlagsText().ToChar(), " (self control) (Emergency!)");
    EXPECT_STREQ(mAutomaton->GetDebugExtraText().ToChar(), "State: 0  ");
}

TEST_F(AutomatonMovementTest, LastReleaseShutsTheAutomatonDownFirst)
{
    MoveTo({40, 0, 40});
    cTestAutomaton* automaton = new cTestAutomaton;
    automaton->AddRef();
    automaton->Init();
    const float where[3] = {40, 0, 40};
    automaton->MoveTo(where, nullptr);
    const int removesBefore = mWorld.mOccupants.mRemoves;
    automaton->AddRef();
    EXPECT_EQ(automaton->Release(), 1u);
    EXPECT_EQ(mWorld.mOccupants.mRemoves, removesBefore);
    EXPECT_EQ(automaton->Release(), 0u);
    EXPECT_EQ(mWorld.mOccupants.mRemoves, removesBefore + 1);
}

TEST_F(AutomatonMovementTest, AnswersItsInterfacesWithAReference)
{
    struct Case
    {
        uint32 iid;
        void* expected;
    };
    const Case cases[] = {
        {cIHBUnknown::kIID, static_cast<cIVQMAutomaton*>(mAutomaton)},
        {cIVQMAutomaton::kIID, static_cast<cIVQMAutomaton*>(mAutomaton)},
        {cIVQMOccupant::kIID, static_cast<cIVQMOccupant*>(mAutomaton)},
        {cIHBMessageTarget2::kIID, static_cast<cIHBMessageTarget2*>(mAutomaton)},
        {cIHBSerializable::kIID, static_cast<cIHBSerializable*>(mAutomaton)},
    };
    for (const Case& c : cases)
    {
        void* out = nullptr;
        ASSERT_TRUE(mAutomaton->QueryInterface(c.iid, &out));
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(mAutomaton->Release(), 1u);
    }
    void* out = nullptr;
    EXPECT_FALSE(mAutomaton->QueryInterface(0x12345678, &out));
}
} // namespace
