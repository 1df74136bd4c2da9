/*
 * Checks how an airplane moves under its physics, how it answers a pilot's commands and how it
 * takes its tuning from its group. The fixture lists the group with a script system and hooks that
 * system into the city before a test makes an airplane. Tests then put the airplane into a state
 * and speed, set its controls directly or through drive commands, advance it in steps of a tenth
 * of a second and read its state back. Airplanes made through NewAirplane carry no group from the
 * fixture, while GroupAirplane gives them one.
 */
#include "VQMAutomata/Scripts/tAutomataDriveParams.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/tests/Aircraft/AirplaneWorld.h"
#include "VQMAutomata/tests/Fixtures/GroupScriptSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// Airplanes of a scripted automata group, with the group's tuning records.
class AirplaneFlightTest : public AirplaneTest
{
protected:
    void SetUp() override
    {
        AirplaneTest::SetUp();
        mScripts.mGroups[mGroup.GetGroupID()] = &mGroup;
        mWorld.mCity.mpAutomataScriptSystem = &mScripts;
    }
    void TearDown() override
    {
        // The base shuts the airplanes down here, so the script system stays reachable from the
        // city until they are gone.
        AirplaneTest::TearDown();
        mWorld.mCity.mpAutomataScriptSystem = nullptr;
    }

    cTestAirplane& GroupAirplane(const cQ3DVector3& at = {1000.0f, 500.0f, 500.0f})
    {
        // The list keeps a counted reference until TearDown, and the returned reference stays good
        // when the list grows, because the airplane itself lives on the heap.
        cTestAirplane& airplane = *mAirplanes.emplace_back(new cTestAirplane);
        // The group and the place must be set before Init: the tuning test reads the group's
        // values straight after it, and the home is where the airplane then stands.
        airplane.SetAutomataGroup(&mGroup);
        airplane.Place(at);
        airplane.Face({1.0f, 0.0f, 0.0f});
        airplane.Init();
        return airplane;
    }
    tAutomataStatePlayerDrive* FlyByHand(cTestAirplane& airplane)
    {
        // The state goes on top of the airplane's stack, and the typed pointer to it is returned
        // for tests that want to look inside.
        airplane.PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr);
        return tAutomataState::As<tAutomataStatePlayerDrive>(airplane.GetState(),
                                                             tAutomataState::kTypePlayerDrive);
    }

    cVQMOccupantGroupTemplate mGroup{0x4310};
    // Outlives the airplanes, which still read their group when shut down.
    cVQMOccupantGroupTemplate mSkywriting{cVQMAirplane::kSkywritingGroup};
    cGroupScriptSystem mScripts;
};

float Speed(const cTestAirplane& airplane)
{
    // Takes in the vertical part too, so a dive counts in full against a speed limit.
    return airplane.mVelocity.GetLength();
}
} // namespace

TEST_F(AirplaneFlightTest, DragMatchesFullThrustAtTheTopSpeedWhichIsNeverPassed)
{
    cTestAirplane& airplane = NewAirplane({1000.0f, 800.0f, 500.0f});
    airplane.Face({1.0f, 0.0f, 0.0f});
    airplane.Fly(cVQMAirplane::kFlying, 150.0f);
    cVQMAirplane::Controls full;
    full.throttle = 1.0f;
    // Velocity and facing both lie along +x, so force.x is thrust less drag alone. With a thrust
    // of 10000, a result within 1 of zero means that drag at 150 is also about 10000.
    const cQ3DVector3 force = airplane.CalculateForces(airplane.mVelocity, airplane.Facing(), full);
    EXPECT_NEAR(force.x, 0.0f, 1.0f) << "thrust 10000 less drag";

    // Diving at full throttle from above the top speed.
    airplane.Fly(cVQMAirplane::kFlying, 400.0f);
    airplane.mControls = full;
    airplane.mControls.elevator = -1.0f;
    for (int step = 0; step < 100; ++step)
    {
        airplane.UpdatePhysics(0.1f);
        // Checked from the first step on, so 400 has to fall to 157.5 or less within a single
        // tenth of a second, and the dive must not push it up again.
        ASSERT_LE(Speed(airplane), 150.0f * 1.05f) << "step " << step;
    }
}

TEST_F(AirplaneFlightTest, AParkedAirplaneWithIdleControlsStaysOnTheGround)
{
    // Placed 30 above the ground at 50, so the height check below also shows that a parked
    // airplane is brought down to the ground.
    cTestAirplane& airplane = NewAirplane({1000.0f, 80.0f, 500.0f});
    for (int step = 0; step < 50; ++step)
        airplane.UpdatePhysics(0.1f);
    EXPECT_EQ(airplane.GetAirplaneState(), cVQMAirplane::kParked);
    const cQ3DVector3 at = airplane.Position();
    EXPECT_FLOAT_EQ(at.x, 1000.0f);
    EXPECT_FLOAT_EQ(at.z, 500.0f);
    EXPECT_FLOAT_EQ(at.y, kGround);
    EXPECT_FLOAT_EQ(Speed(airplane), 0.0f);
}

TEST_F(AirplaneFlightTest, RollingOntoALotThatIsNoRunwayStopsAtItsEdge)
{
    mWorld.mLots.AddLot(1100.0f, 0.0f, 1200.0f, 1000.0f);
    cTestAirplane& airplane = NewAirplane({1050.0f, kGround, 500.0f});
    // The edge is 50 ahead. At an unchanged 10 the ten seconds would carry the airplane 100, well
    // into the lot, so only being stopped keeps it within the last 5 before x = 1100.
    airplane.Fly(cVQMAirplane::kRolling, 10.0f);
    airplane.mControls.throttle = 0.02f;
    for (int step = 0; step < 100; ++step)
        airplane.UpdatePhysics(0.1f);
    EXPECT_LT(airplane.Position().x, 1100.0f);
    EXPECT_GT(airplane.Position().x, 1095.0f);
    EXPECT_FLOAT_EQ(Speed(airplane), 0.0f);
}

TEST_F(AirplaneFlightTest, AwayFromRunwaysAFlyingAirplaneKeepsItsSafeHeight)
{
    const struct
    {
        bool byHand;
        // Least height over the ground: 10 under the autopilot, 30 with the player flying. The
        // start at 40 lies above both.
        float safe;
    } cases[] = {{false, 10.0f}, {true, 30.0f}};
    for (const auto& c : cases)
    {
        cTestAirplane& airplane = GroupAirplane({1000.0f, kGround + 40.0f, 500.0f});
        if (c.byHand)
            FlyByHand(airplane);
        // Comes after Init and the pushed state, so that the flying state and the speed set here
        // are the ones the steps begin with.
        airplane.Fly(cVQMAirplane::kFlying, 60.0f);
        airplane.mControls.elevator = -1.0f;
        airplane.mControls.throttle = 1.0f;
        for (int step = 0; step < 200; ++step)
        {
            airplane.UpdatePhysics(0.1f);
            // Past the city's edge the ground is the sea.
            ASSERT_GE(airplane.Position().y, airplane.GetAltitude(airplane.Position()) + c.safe - 0.001f)
                << "by hand " << c.byHand << " step " << step;
            // Being held at the lowest height must not count as touching down, even with the nose
            // kept down for twenty seconds.
            ASSERT_EQ(airplane.GetAirplaneState(), cVQMAirplane::kFlying);
        }
    }
}

TEST_F(AirplaneFlightTest, TheLandingGlideDescendsWithFlapsOutAndTheEngineBack)
{
    cTestAirplane& airplane = GroupAirplane({1000.0f, 600.0f, 500.0f});
    airplane.Fly(cVQMAirplane::kFlying, 60.0f);
    airplane.mControls.throttle = 1.0f;
    FlyByHand(airplane);
    // Dive and throttle down are both pressed and neither is released, which keeps the glide going
    // through all the ticks.
    airplane.HandlePlayerDriveCommand(cIVQMAutomaton::ePlayerDriveCommand(cVQMAirplane::kCommandDive), true);
    airplane.HandlePlayerDriveCommand(cIVQMAutomaton::ePlayerDriveCommand(cVQMAirplane::kCommandThrottleDown),
                                      true);
    float flaps = airplane.mControls.flaps;
    for (int tick = 0; tick < 100; ++tick)
    {
        // A tick takes milliseconds, unlike UpdatePhysics: 100 ticks of 100 make ten seconds.
        airplane.DoAnimationTick(0, 100.0f);
        ASSERT_GE(airplane.mControls.flaps, flaps);
        flaps = airplane.mControls.flaps;
    }
    EXPECT_GT(flaps, 0.5f);
    EXPECT_LT(airplane.Position().y, 600.0f);
    EXPECT_LT(airplane.mVelocity.y, 0.0f);
    // The glide sets throttle and elevator itself: the full throttle given above has been replaced
    // by the landing rate.
    EXPECT_FLOAT_EQ(airplane.mControls.throttle, airplane.mRates.landingThrottle);
    EXPECT_FLOAT_EQ(airplane.mControls.elevator, airplane.mRates.landingElevator);
}

TEST_F(AirplaneFlightTest, TheSkywritingColourGoesRoundTheSixColours)
{
    cVQMOccupantGroupTemplate& skywriting = mSkywriting;
    mScripts.mGroups[skywriting.GetGroupID()] = &skywriting;
    cTestAirplane& airplane = *mAirplanes.emplace_back(new cTestAirplane);
    airplane.SetAutomataGroup(&skywriting);
    airplane.Place({1000.0f, 500.0f, 500.0f});
    airplane.Init();
    FlyByHand(airplane);
    const auto press = [&](uint32 command)
    {
        // A press is followed by its release, so that the next press of the same command counts as
        // a new one.
        airplane.HandlePlayerDriveCommand(cIVQMAutomaton::ePlayerDriveCommand(command), true);
        airplane.HandlePlayerDriveCommand(cIVQMAutomaton::ePlayerDriveCommand(command), false);
    };
    press(cVQMAirplane::kCommandDrop);
    // Six steps lead from colour 0 through 1 to 5 and back to 0. Writing was switched on first, so
    // the last two effects made are red, now stopped, and white, now running.
    for (int press9 = 0; press9 < 6; ++press9)
        press(cVQMAirplane::kCommandNextColor);
    EXPECT_EQ(airplane.miSkywritingColor, 0);
    EXPECT_EQ(mEffects.mMade.back()->mName, "skywritingwhite");
    EXPECT_TRUE(mEffects.mMade.back()->mStarted) << "writing on: the new colour starts at once";
    EXPECT_EQ(mEffects.mMade[mEffects.mMade.size() - 2]->mName, "skywritingred");
    EXPECT_FALSE(mEffects.mMade[mEffects.mMade.size() - 2]->mStarted);
}

TEST_F(AirplaneFlightTest, TuningTakesTheGroupsValuesAndTheDefaultsForZeroAndNonNumbers)
{
    // The group owns the record and the returned pointer only fills it in. This has to happen
    // before the airplane is made, since it takes its tuning while being set up.
    tAutomataDriveParams* flight = mGroup.AdoptDriveParams(std::make_unique<tAutomataDriveParams>());
    flight->mSlots[tAutomataDriveParams::kAirplaneMass] = 1200.0f;
    flight->mSlots[tAutomataDriveParams::kAirplaneTakeOffSpeed] = 0.04f;
    flight->mSlots[tAutomataDriveParams::kAirplaneElevatorMax] = 0.4f;
    flight->mSlots[tAutomataDriveParams::kAirplaneWingArea] = std::nanf("");
    tAutomataPlayerDriveParams* pilot =
        mGroup.AdoptPlayerDriveParams(std::make_unique<tAutomataPlayerDriveParams>());
    pilot->mBankRate = 50.0f;
    pilot->mMaxSpeed = 0.2f;
    cTestAirplane& airplane = GroupAirplane();
    EXPECT_FLOAT_EQ(airplane.mFlight.mass, 1200.0f);
    // The record's speed is per millisecond and the airplane's per second: 0.04 x 1000 = 40.
    EXPECT_FLOAT_EQ(airplane.mFlight.takeOffSpeed, 40.0f);
    EXPECT_FLOAT_EQ(airplane.mFlight.wingArea, 1.0f);
    EXPECT_FLOAT_EQ(airplane.mFlight.elevatorChangeRate, 0.1f) << "a quarter of the group's elevator maximum";
    EXPECT_FLOAT_EQ(airplane.mFlight.maxSpeed, 150.0f)
        << "the flight record's default wins over player drive";
    // The pilot's rate is a percentage, so 50 becomes 0.5. The climb rate was left unset and falls
    // back to 1.
    EXPECT_FLOAT_EQ(airplane.mRates.bankRate, 0.5f);
    EXPECT_FLOAT_EQ(airplane.mRates.climbRate, 1.0f);
}
