/*
 * Checks the states a vehicle can be pushed into: falling, colliding and pulling over, and the
 * skip-town flags beside them. Most tests push a state, run its tick with a chosen number of
 * milliseconds and look at the state stack, the heading, the height and the removal mark. Time
 * passes only through those ticks, so the tick lengths decide which phase of a state is reached.
 * Effects, messages and terrain come from the fixture, which records what the vehicle asks for.
 */
#include "VQMAutomata/States/tAutomataStatePlummet.h"
#include "VQMAutomata/States/tAutomataStatePullOver.h"
#include "VQMAutomata/tests/Vehicles/VehicleWorld.h"
#include "VQMLib/tests/Occupants/NullVQMAutomataController.h"

#include <gtest/gtest.h>

#include <cmath>

// A controller that says whether a point is within its radius as told.
class cRadiusController : public cNullVQMAutomataController
{
public:
    // Ignores both pointers and writes nothing through the second, so the answer depends on the
    // flag alone.
    bool IsPointWithinRadius(const float*, float*) override { return mbInside; }

    bool mbInside = false;
};

class VehicleStatesTest : public VehicleFixture
{
protected:
    // A vehicle in the city at the height, already falling straight down.
    cJXAutoRefCount<cTestVehicle> Falling(float height)
    {
        // A plummet begins by tilting, during which the height does not change. Setting the tilt
        // time to zero after the push skips that phase, so the first tick already loses height.
        auto vehicle = NewVehicle();
        vehicle->Place({40, height, 40});
        vehicle->Face({1, 0, 0});
        EXPECT_TRUE(vehicle->PushState(cVQMVehicle::kStatePlummet, nullptr, -1.0f, false, 0, 0, nullptr));
        Plummet(*vehicle).tiltTime = 0.0f;
        return vehicle;
    }
    // The plummet state must be on top of the vehicle's stack, as it is after Falling; the
    // reference lasts only as long as that state does.
    static tAutomataStatePlummet& Plummet(cTestVehicle& vehicle)
    {
        return *tAutomataState::As<tAutomataStatePlummet>(vehicle.GetState(), cVQMVehicle::kStatePlummet);
    }
};

TEST_F(VehicleStatesTest, RemovingTheRoadUnderAHighVehicleMakesItFall)
{
    struct Case
    {
        const char* what;
        float height;
        bool plummets;
    };
    // The sign of the height does not decide it: 6 m down starts a fall just as 10 m up does,
    // while 4 m up is too close to the ground. Each case expects exactly one outcome, either the
    // fall or the removal mark.
    const Case cases[] = {{"10 m up", 10.0f, true}, {"4 m up", 4.0f, false}, {"6 m down", -6.0f, true}};
    for (const Case& c : cases)
    {
        auto vehicle = NewVehicle();
        vehicle->Place({40, c.height, 40});
        vehicle->HandleNetworkOccupantRemoved();
        const tAutomataState* top = vehicle->GetState();
        EXPECT_EQ(top && top->type == cVQMVehicle::kStatePlummet, c.plummets) << c.what;
        EXPECT_EQ(vehicle->GetMarkedForRemove(), !c.plummets) << c.what;
    }
}

TEST_F(VehicleStatesTest, AFallOntoGroundEndsTheVehicleAtOnce)
{
    auto vehicle = Falling(5.0f);
    // The first 100 ms lose some height but do not reach the ground; the next 2000 ms do. The tick
    // returns true even when it marks the vehicle, so the mark is what tells that the fall has
    // ended.
    EXPECT_TRUE(vehicle->DoPlummetTick(100.0f));
    EXPECT_FALSE(vehicle->GetMarkedForRemove()) << "still in the air";
    EXPECT_LT(vehicle->Position().y, 5.0f);
    EXPECT_TRUE(vehicle->DoPlummetTick(2000.0f));
    EXPECT_TRUE(vehicle->GetMarkedForRemove());
    EXPECT_TRUE(mEffects.mMade.empty());
}

TEST_F(VehicleStatesTest, AFallIntoWaterSplashesFadesAndThenEnds)
{
    // Lowering the ground under the same 5 m fall makes it end in water instead, which delays the
    // removal until the splash is over.
    mTerrain.mfGround = -10.0f;
    auto vehicle = Falling(5.0f);
    EXPECT_TRUE(vehicle->DoPlummetTick(2000.0f));
    ASSERT_EQ(mEffects.mMade.size(), 1u);
    EXPECT_EQ(mEffects.mMade[0]->mName, "car_splash");
    EXPECT_TRUE(mEffects.mMade[0]->mStarted);
    EXPECT_FLOAT_EQ(vehicle->Opacity().target, 0.0f);
    EXPECT_FALSE(vehicle->GetMarkedForRemove());

    // The effect timer counts milliseconds and the fade duration seconds, hence the factor of
    // 1000. Both must end together, so that the vehicle is gone from sight when it is removed. One
    // millisecond past the timer stops the effect, and no second splash is made.
    const float splashMs = Plummet(*vehicle).effectTimer;
    EXPECT_NEAR(splashMs, vehicle->Opacity().duration * 1000.0f, 1e-2f);
    vehicle->DoPlummetTick(splashMs + 1.0f);
    EXPECT_TRUE(vehicle->GetMarkedForRemove());
    EXPECT_FALSE(mEffects.mMade[0]->mStarted);
    EXPECT_EQ(mEffects.mMade.size(), 1u);
}

TEST_F(VehicleStatesTest, TiltingSwingsTheHeadingWithinItsBand)
{
    auto vehicle = Falling(50.0f);
    tAutomataStatePlummet& state = Plummet(*vehicle);
    state.tiltTime = 1000.0f;
    vehicle->DoPlummetTick(20.0f);
    // The heading was {1, 0, 0}; its y is held to 0.05 and the vector brought back to unit length,
    // so y becomes 0.05 / sqrt(1 + 0.0025), about 0.04994. The negative rate then swings it back
    // down, and the 20 ms tick leaves 1000 - 20 = 980 of the tilt time.
    EXPECT_NEAR(vehicle->Heading().y, 0.05f / std::sqrt(1.0025f), 1e-4f) << "capped at the band";
    EXPECT_FLOAT_EQ(state.tiltRate, -0.5f);
    EXPECT_FLOAT_EQ(state.tiltTime, 980.0f);
    EXPECT_FLOAT_EQ(vehicle->Position().y, 50.0f);
}

TEST_F(VehicleStatesTest, AHitInTheCollideStateOnlyPostsTheMessage)
{
    auto vehicle = NewVehicle();
    vehicle->Face({1, 0, 0});
    EXPECT_TRUE(vehicle->HandleCollision(vehicle, {0, 0, 0}));
    tAutomataState* collide = vehicle->GetState();
    ASSERT_NE(collide, nullptr);
    EXPECT_EQ(collide->type, cVQMVehicle::kStateCollide);
    EXPECT_FLOAT_EQ(collide->timeout, 5000.0f);
    EXPECT_TRUE(vehicle->CheckAutomataFlag(0x10000000));
    EXPECT_NEAR(vehicle->Heading().GetLength(), 1.0f, 1e-4f);

    // The second hit must reuse the state: the same pointer stays on top with nothing beneath it,
    // while the message count still rises to two.
    EXPECT_TRUE(vehicle->HandleCollision(vehicle, {0, 0, 0}));
    EXPECT_EQ(vehicle->GetState(), collide);
    EXPECT_EQ(vehicle->PrevState(collide), nullptr);
    EXPECT_EQ(mMessages.Posted(cVQMVehicle::kMsgVehicleHit).size(), 2u);
    vehicle->ClearStateStack();
}

TEST_F(VehicleStatesTest, SkippingTownLeavesOnItsOwnWithinFiftyCells)
{
    for (int made = 0; made < 20; ++made)
    {
        auto vehicle = NewVehicle();
        EXPECT_FALSE(vehicle->SkipTown());
        EXPECT_TRUE(vehicle->CheckAutomataFlag(0x0201180A));
        EXPECT_LT(vehicle->GetCellLifespan(), 50);
    }
}

TEST_F(VehicleStatesTest, APulledOverVehicleOutsideItsControllerLeavesTheStateOnce)
{
    cJXAutoRefCount<cRadiusController> controller(new cRadiusController);
    auto vehicle = NewVehicle(4.0f);
    vehicle->Place({40, 0, 40});
    vehicle->Face({1, 0, 0});
    // The idle state lies beneath as a witness: if the pull-over state were left twice, idle would
    // be gone as well.
    ASSERT_TRUE(vehicle->PushState(tAutomataState::kTypeIdle, nullptr, 0.0f, false, 0, 0, nullptr));
    ASSERT_TRUE(vehicle->PushState(cVQMVehicle::kStatePullOver, controller, 0.0f, false, 0, 0, nullptr));
    // Ten ticks make 1000 ms, still within the move to the side. Facing +x, the vehicle shifts
    // towards +z. Three more ticks bring it to 1300 ms, by when the controller's answer has made
    // it leave the state.
    for (int tick = 0; tick < 10; ++tick)
        EXPECT_TRUE(vehicle->DoPullOverTick(100.0f));
    ASSERT_EQ(vehicle->GetState()->type, cVQMVehicle::kStatePullOver) << "moving aside for a second";
    EXPECT_GT(vehicle->Position().z, 40.0f) << "moved to its side";
    EXPECT_FLOAT_EQ(vehicle->Position().y, cTrafficTestMap::kRoadHeight);
    EXPECT_FLOAT_EQ(vehicle->GetActualSpeed(), 0.0f);

    for (int tick = 0; tick < 3; ++tick)
        EXPECT_TRUE(vehicle->DoPullOverTick(100.0f));
    ASSERT_NE(vehicle->GetState(), nullptr);
    EXPECT_EQ(vehicle->GetState()->type, tAutomataState::kTypeIdle);
    EXPECT_EQ(vehicle->PrevState(vehicle->GetState()), nullptr);
    vehicle->ClearStateStack();
}

TEST_F(VehicleStatesTest, APulledOverVehicleWithinItsControllerStaysPulledOver)
{
    cJXAutoRefCount<cRadiusController> controller(new cRadiusController);
    controller->mbInside = true;
    auto vehicle = NewVehicle(4.0f);
    vehicle->Place({40, 0, 40});
    vehicle->Face({1, 0, 0});
    ASSERT_TRUE(vehicle->PushState(cVQMVehicle::kStatePullOver, controller, 0.0f, false, 0, 0, nullptr));
    // These 3000 ms go well past the point where a vehicle outside the radius has left, so the
    // controller's answer alone keeps this one in place.
    for (int tick = 0; tick < 30; ++tick)
        vehicle->DoPullOverTick(100.0f);
    ASSERT_NE(vehicle->GetState(), nullptr);
    EXPECT_EQ(vehicle->GetState()->type, cVQMVehicle::kStatePullOver);
    EXPECT_NEAR(vehicle->Heading().x, 1.0f, 1e-4f) << "the saved heading is back";
    vehicle->ClearStateStack();
}

TEST_F(VehicleStatesTest, TheStateTickRunsPullOverAndPlummet)
{
    auto vehicle = NewVehicle();
    vehicle->Place({40, 50, 40});
    vehicle->Face({1, 0, 0});
    EXPECT_FALSE(vehicle->DoStateTick(10.0f)) << "no state";
    ASSERT_TRUE(vehicle->PushState(cVQMVehicle::kStatePlummet, nullptr, -1.0f, false, 0, 0, nullptr));
    EXPECT_TRUE(vehicle->DoStateTick(10.0f));
    // Unlike in Falling, the tilt time is left as the push set it, so 10 ms are enough to move the
    // heading off level.
    EXPECT_NE(vehicle->Heading().y, 0.0f) << "tilting";
    ASSERT_TRUE(vehicle->PushState(cVQMVehicle::kStatePullOver, nullptr, 0.0f, false, 0, 0, nullptr));
    EXPECT_TRUE(vehicle->DoStateTick(10.0f));
    const auto* pullOver =
        tAutomataState::As<tAutomataStatePullOver>(vehicle->GetState(), cVQMVehicle::kStatePullOver);
    ASSERT_NE(pullOver, nullptr);
    // Pull-over now lies on top of the plummet state, and its own clock shows the 10 ms, so the
    // tick went to the top state.
    EXPECT_FLOAT_EQ(pullOver->elapsed, 10.0f);
    vehicle->ClearStateStack();
}
