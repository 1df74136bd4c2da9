/*
 * Drives a tug frame by frame and compares speed, steering, turning circle, lean and gauges with
 * values worked out by hand. Commands enter through Command or directly through the drive state's
 * tapped array; DoPlayerDriveTick turns them into speed and turn and then moves the boat. Some
 * tests call a single stage, Movement_PositionNew or TranslatePlayerDriveCommands, so that the
 * others cannot disturb the values they set. The player drive state has to be on the boat first:
 * SetUp pushes it for mBoat, and tests that make their own boat push it themselves.
 */
#include "VQMAutomata/tests/Watercraft/WaterNavigationWorld.h"
#include "VQMAutomata/tests/Watercraft/WaterWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace
{
// Command numbers, used both as the argument of Command and as the index into the drive state's
// holdTime and tapped arrays.
constexpr uint32 kForward = 0;
constexpr uint32 kReverse = 1;
constexpr uint32 kTurnPositive = 2;
constexpr uint32 kTurnNegative = 3;
constexpr uint32 kRope = 9;
constexpr float kPi = std::numbers::pi_v<float>;

// The player's tug on open water, heading +x.
class BoatMotionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WL::spSurfaceWater = &mLake;
        mBoat = &mWorld.MakeBoat(cVQMWatercraft::kGroupTug, cBoatWorld::CellCentre(8, 32));
        mBoat->PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use Drive()
        // without checking it for null.
        ASSERT_NE(mBoat->Drive(), nullptr);
    }
    void Frames(float milliseconds, float dt = 10.0f)
    {
        // The small margin keeps rounding in the sum from adding a tick: 140 ms in steps of 10 is
        // 14 ticks.
        for (float passed = 0.0f; passed < milliseconds - 0.001f; passed += dt)
            mBoat->DoPlayerDriveTick(dt);
    }

    // The global holds the address of mLake, so it is cleared before the fixture's members are
    // destroyed.
    void TearDown() override { WL::spSurfaceWater = nullptr; }

    cBoatWorld mWorld;
    cNavigableLake mLake;
    cTestBoat* mBoat = nullptr;
};

TEST_F(BoatMotionTest, HoldingForwardFromRestReachesFullSpeedAtThreeSecondsAndNoFasterThanTheStep)
{
    mBoat->Command(kForward, true);
    float previous = mBoat->mSpeed;
    float largestRise = 0.0f;
    // 320 frames of 10 ms make 3200 ms: 3000 for the throttle curve and 200 at full speed. Frame
    // 149 ends at 1500 ms, half way along the curve, and frame 299 at its end.
    for (int frame = 0; frame < 320; ++frame)
    {
        mBoat->DoPlayerDriveTick(10.0f);
        largestRise = std::max(largestRise, mBoat->mSpeed - previous);
        previous = mBoat->mSpeed;
        if (frame == 149)
        {
            EXPECT_LT(mBoat->mSpeed, 0.1f) << "the curve starts slowly";
        }
        if (frame == 299)
        {
            EXPECT_GT(mBoat->mSpeed, 0.29f);
        }
    }
    EXPECT_FLOAT_EQ(mBoat->mSpeed, 0.3f);
    // Speed may rise by at most 0.001 per millisecond, which is 0.01 in a frame; the extra 1e-6
    // allows for float rounding.
    EXPECT_LE(largestRise, 0.001f * 10.0f + 1e-6f);
    EXPECT_EQ(mBoat->mThrottleMode, 2);
    // Distance is SpeedModifier times the area under the tangent curve, plus the last 200 ms at full speed:
    // about 47 m. Each frame moves at the speed it reached, so the frames run a little ahead of the integral.
    const float curveEnd = 0.91f * kPi / 2.0f;
    // The integral of tan(kx) is -ln(cos(kx)) / k, here with k = curveEnd / 3000, scaled so that
    // the curve ends at 0.3. That gives about 176; the 200 ms at full speed add 60, and 0.2 times
    // 236 is about 47.
    const float underCurve = 3000.0f / curveEnd * -std::log(std::cos(curveEnd)) * 0.3f / std::tan(curveEnd);
    const float expected = 0.2f * (underCurve + 200.0f * 0.3f);
    EXPECT_NEAR(mBoat->mPosition.x - cBoatWorld::CellCentre(8, 32).x, expected, 0.5f);
}

TEST_F(BoatMotionTest, ReleasedAtFullSpeedTheBoatDriftsToAStopInSixSeconds)
{
    // Drifting takes off 0.05 per second, so 0.3 lasts six seconds and 0.005 is left after 5900
    // ms.
    mBoat->mSpeed = 0.3f;
    Frames(5900.0f, 100.0f);
    EXPECT_NEAR(mBoat->mSpeed, 0.005f, 1e-5f);
    Frames(100.0f, 100.0f);
    EXPECT_NEAR(mBoat->mSpeed, 0.0f, 1e-5f);
    // Repeated subtraction may leave a tiny remainder at six seconds, so two more ticks run before
    // exactly 0 is demanded. They also show that drifting stops at 0 and does not run on into
    // reverse.
    Frames(200.0f, 100.0f);
    EXPECT_EQ(mBoat->mSpeed, 0.0f);
}

TEST_F(BoatMotionTest, ReverseWhileGoingForwardBrakesFromItsInertialPoint)
{
    mBoat->mSpeed = 0.2f;
    mBoat->Command(kReverse, true);
    // The reverse command waits 150 ms before it throttles.
    Frames(140.0f);
    EXPECT_FLOAT_EQ(mBoat->mSpeed, 0.2f);
    // The first of these ticks brings the hold from 140 to 150 ms and already brakes. From then on
    // the hold stays at 150 while the boat still moves forward, so the braking stays even: 0.001 a
    // tick, from 0.2 to 0.19.
    for (int frame = 0; frame < 10; ++frame)
    {
        const float before = mBoat->mSpeed;
        mBoat->DoPlayerDriveTick(10.0f);
        EXPECT_NEAR(before - mBoat->mSpeed, 0.1f * 0.001f * 10.0f, 1e-6f);
        EXPECT_EQ(mBoat->Drive()->holdTime[kReverse], 150.0f);
    }
}

TEST_F(BoatMotionTest, TheThrottleCurveAndItsInverseMeetAtTheEnds)
{
    // Set by hand because no tick has run; it is the mode that holding forward leaves behind.
    mBoat->mThrottleMode = 2;
    EXPECT_FLOAT_EQ(mBoat->AccelerationFunction(3000.0f), 0.3f);
    // Throttle beyond the end of the curve is cut to the end, so 9000 gives the same speed as
    // 3000.
    EXPECT_FLOAT_EQ(mBoat->AccelerationFunction(9000.0f), 0.3f);
    EXPECT_FLOAT_EQ(mBoat->AccelerationFunction(-2000.0f), -0.1f);
    EXPECT_NEAR(mBoat->AccelerationFunctionInverse(0.3f), 3000.0f, 0.5f);
    EXPECT_NEAR(mBoat->AccelerationFunctionInverse(-0.1f), -2000.0f, 0.5f);
    // The forward curve is a tangent, and the inverse undoes it.
    for (float throttle : {300.0f, 1200.0f, 2100.0f, 2900.0f})
        EXPECT_NEAR(mBoat->AccelerationFunctionInverse(mBoat->AccelerationFunction(throttle)), throttle, 1.0f)
            << throttle;
    // 1500 is half of 3000, so the angle is half of 0.455 pi while the speed is only about 0.037,
    // far below half of 0.3.
    EXPECT_NEAR(mBoat->AccelerationFunction(1500.0f), 0.3f * std::tan(0.2275f * kPi) / std::tan(0.455f * kPi),
                1e-6f);
}

TEST_F(BoatMotionTest, SteeringRampsWithTheHoldAndReturnsFasterAgainstTheOppositeCommand)
{
    struct Case
    {
        const char* name;
        bool oppositeHeld;
        float returnMs;
        // Ten milliseconds past the centre: a held opposite command steers
        // on from there.
        float turnPastCentre;
    };
    const Case cases[] = {{"released", false, 1000.0f, 0.0f}, {"opposite held", true, 200.0f, 0.01f}};
    for (const Case& c : cases)
    {
        mBoat->Command(kTurnNegative, true);
        Frames(1000.0f);
        // The turn grows by 0.001 for each millisecond held, so a second gives 1.
        EXPECT_FLOAT_EQ(mBoat->mTurn, -1.0f) << c.name;
        EXPECT_FLOAT_EQ(mBoat->Drive()->viewRoll, 0.125f) << c.name;
        mBoat->Command(kTurnNegative, false);
        if (c.oppositeHeld)
            mBoat->Command(kTurnPositive, true);
        // Stops 20 ms short of the centre, where the turn must still be negative. The 30 ms that
        // follow end 10 ms past it: a released wheel rests at 0, while a held opposite command has
        // steered 10 times 0.001 the other way.
        Frames(c.returnMs - 20.0f);
        EXPECT_LT(mBoat->mTurn, 0.0f) << c.name;
        Frames(30.0f);
        EXPECT_FLOAT_EQ(mBoat->mTurn, c.turnPastCentre) << c.name;
        mBoat->Command(kTurnPositive, false);
        Frames(10.0f);
    }
}

TEST_F(BoatMotionTest, SteeringIsHeldToTheTurnRange)
{
    mBoat->Command(kTurnPositive, true);
    // At 1 per second the turn would reach 5 without a limit, so this runs well into the clamp.
    Frames(5000.0f);
    EXPECT_FLOAT_EQ(mBoat->mTurn, mBoat->mMaxTurn);
}

// The circle a boat runs with steady speed and steering, against a plain
// model: the centre lies the radius to the side of the start, and the boat
// turns by its arc length over the radius.
TEST_F(BoatMotionTest, TheTurningCircleGrowsWithSpeedAndShrinksWithSteering)
{
    struct Case
    {
        const char* name;
        float speed;
        float turn;
        float radius;
    };
    const Case cases[] = {
        {"full speed, full lock", 0.3f, 2.0f, 75.0f},
        {"full reverse, full lock", -0.1f, 2.0f, 7.5f},
        {"full speed, slight steering", 0.3f, 0.2f, 120.0f},
        {"crawl, full lock", 0.03f, 2.0f, 30.0f},
        {"full speed, full opposite lock", 0.3f, -2.0f, 75.0f},
    };
    for (const Case& c : cases)
    {
        const cQ3DVector3 start = cBoatWorld::CellCentre(32, 32);
        mBoat->Place(start);
        // Speed and turn are set directly and only the movement stage is called, so no command or
        // drift changes them during the run.
        mBoat->mSpeed = c.speed;
        mBoat->mTurn = c.turn;
        // A positive turn bends +x towards -z.
        const float side = c.turn > 0.0f ? -1.0f : 1.0f;
        // The boat starts out heading +x, so the centre of its circle lies straight to the side,
        // on the z axis through the start.
        const cQ3DVector3 centre{start.x, start.y, start.z + side * c.radius};
        const int steps = 50;
        for (int i = 0; i < steps; ++i)
            mBoat->Movement_PositionNew(10.0f);
        // Arc length over radius. At full speed 500 ms times 0.3 times 0.2 is 30 m, and over 75 m
        // that is 0.4 radians. In reverse the speed is negative, so the angle is too, and the same
        // sines and cosines hold for a boat backing round its circle.
        const float angle = steps * 10.0f * c.speed * 0.2f / c.radius;
        const cQ3DVector3 expected{centre.x + c.radius * std::sin(angle), start.y,
                                   centre.z - side * c.radius * std::cos(angle)};
        EXPECT_NEAR((mBoat->mPosition - centre).GetLength(), c.radius, 0.01f) << c.name;
        EXPECT_NEAR(mBoat->mPosition.x, expected.x, 0.02f) << c.name;
        EXPECT_NEAR(mBoat->mPosition.z, expected.z, 0.02f) << c.name;
        EXPECT_NEAR(mBoat->mHeading.x, std::cos(angle), 1e-4f) << c.name;
        EXPECT_NEAR(mBoat->mHeading.z, side * std::sin(angle), 1e-4f) << c.name;
        // The boat's own position and the one the automaton reports must agree after a move.
        EXPECT_EQ(mBoat->AutomatonPosition(), mBoat->mPosition) << c.name;
    }
}

TEST_F(BoatMotionTest, AForwardBoatLeansIntoItsTurnAndRaisesItsBowWhileAReversingOneDoesNeither)
{
    struct Case
    {
        const char* name;
        float speed;
        bool leansAndPitches;
    };
    const Case cases[] = {{"forward", 0.3f, true}, {"reversing", -0.1f, false}};
    for (const Case& c : cases)
    {
        const cQ3DVector3 start = cBoatWorld::CellCentre(32, 32);
        mBoat->Place(start);
        mBoat->mSpeed = c.speed;
        mBoat->mTurn = 2.0f;
        // One step of 1 ms is enough, since lean and pitch follow from the present speed and turn
        // and do not build up over time.
        mBoat->Movement_PositionNew(1.0f);
        const cQ3DMatrix3& rotation = mBoat->mLastTransform.rotation;
        const cQ3DVector3 up = rotation.GetColumn(1);
        const cQ3DVector3 bow = rotation.GetColumn(2);
        // The turning centre lies towards -z; full speed pitches by the
        // largest angle.
        EXPECT_EQ(up.z < -0.1f, c.leansAndPitches) << c.name;
        // The bow column has unit length, so its y is the sine of the pitch angle.
        EXPECT_NEAR(bow.y, c.leansAndPitches ? std::sin(mBoat->mForwardMotionPitchMaxAngle) : 0.0f, 1e-3f)
            << c.name;
        // The model is raised by half the largest pitch angle in both cases, even when the boat is
        // not pitched.
        EXPECT_NEAR(mBoat->mLastTransform.translation.y - mBoat->mPosition.y,
                    mBoat->mForwardMotionPitchMaxAngle * 0.5f, 1e-4f)
            << c.name;
    }
}

TEST_F(BoatMotionTest, TheHeadingGaugeReadsTheBearingFromMinusZ)
{
    struct Case
    {
        cQ3DVector3 heading;
        float bearing;
    };
    // The bearing grows from -z through +x and runs from 0 up to 2 pi, so -x reads 3 pi / 2 and
    // not -pi / 2.
    const Case cases[] = {{{0.0f, 0.0f, -1.0f}, 0.0f},
                          {{1.0f, 0.0f, 0.0f}, kPi / 2.0f},
                          {{0.0f, 0.0f, 1.0f}, kPi},
                          {{-1.0f, 0.0f, 0.0f}, 3.0f * kPi / 2.0f}};
    for (const Case& c : cases)
    {
        // A null position leaves the boat where it is; the heading is passed as a pointer to its
        // first of three floats. The gauge follows only with the tick below.
        mBoat->MoveTo(nullptr, &c.heading.x);
        mBoat->DoPlayerDriveTick(10.0f);
        EXPECT_NEAR(mBoat->Drive()->headingGauge, c.bearing, 1e-4f) << c.bearing;
        EXPECT_FLOAT_EQ(mBoat->Drive()->headingGaugeMax, 2.0f * kPi);
    }
}

TEST_F(BoatMotionTest, TheTugThrowsItsRopeOnlyStandingStill)
{
    tAutomataStatePlayerDrive& drive = *mBoat->Drive();
    mBoat->mSpeed = 0.0001f;
    drive.tapped[kRope] = true;
    // Called without a full tick, because drifting takes 0.0005 off in 10 ms and would bring this
    // tiny speed to 0.
    mBoat->TranslatePlayerDriveCommands(&drive, 10.0f);
    EXPECT_FALSE(mBoat->mbRopeThrown);
    EXPECT_FALSE(mBoat->mRopeThrowEffect->IsStarted());

    mBoat->mSpeed = 0.0f;
    // Tapped afresh, so the two attempts differ in nothing but the speed.
    drive.tapped[kRope] = true;
    mBoat->TranslatePlayerDriveCommands(&drive, 10.0f);
    EXPECT_TRUE(mBoat->mbRopeThrown);
    EXPECT_TRUE(mBoat->mRopeThrowEffect->IsStarted());
}

// Tuning that breaks the motion: a step that is no number is dropped and the
// boat stops; a huge one ends at the city's edge, which the boat leaves.
TEST_F(BoatMotionTest, BrokenTuningNeverCarriesTheBoatToNoPlace)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const cQ3DVector3 start = cBoatWorld::CellCentre(8, 32);
    // 0.3 times 10 ms times 1e30 is huge but still a number, so the boat goes to the edge at x =
    // 64 * 16 = 1024 and keeps its speed. An infinite or NaN step leaves it at the start with
    // speed and turn both 0.
    const struct
    {
        const char* what;
        float speedModifier;
        float turn;
        float forwardRadius;
        cQ3DVector3 at;
        bool stopped;
    } cases[] = {
        {"a huge straight step", 1e30f, 0.0f, 50.0f, {64.0f * 16.0f, start.y, start.z}, false},
        {"an endless straight step", kInfinity, 0.0f, 50.0f, start, true},
        {"a turning step that is no number", std::numeric_limits<float>::quiet_NaN(), 1.0f, 50.0f, start,
         true},
    };
    for (const auto& c : cases)
    {
        // A fresh boat for each case, since the tuning of the last one is spoiled.
        cTestBoat& boat = mWorld.MakeBoat(cVQMWatercraft::kGroupTug, start);
        boat.PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr);
        boat.mSpeedModifier = c.speedModifier;
        boat.mBaseForwardTurnRadius = c.forwardRadius;
        boat.mSpeed = 0.3f;
        boat.mTurn = c.turn;
        boat.DoPlayerDriveTick(10.0f);
        EXPECT_EQ(boat.AutomatonPosition(), c.at) << c.what;
        EXPECT_EQ(boat.mSpeed == 0.0f && boat.mTurn == 0.0f, c.stopped) << c.what;
        // The heading is checked apart from the position: a NaN that reached it would spoil later
        // steps even if this one was dropped.
        EXPECT_TRUE(std::isfinite(boat.mHeading.x) && std::isfinite(boat.mHeading.z)) << c.what;
    }
}

TEST_F(BoatMotionTest, ABoatWithoutDriveTableIgnoresCommandsButStillDrifts)
{
    cTestBoat& plain = mWorld.MakeBoat(cBoatWorld::kPlainGroup, cBoatWorld::CellCentre(40, 40));
    plain.PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr);
    plain.mSpeed = 0.1f;
    plain.Command(kTurnPositive, true);
    // False tells that no commands were translated, and the turn stays 0 although the command is
    // held.
    EXPECT_FALSE(plain.TranslatePlayerDriveCommands(plain.Drive(), 10.0f));
    plain.Command(kTurnPositive, false);
    // A single tick of a whole second takes the full 0.05 off the speed, so drifting needs no
    // drive table.
    plain.DoPlayerDriveTick(1000.0f);
    EXPECT_EQ(plain.mTurn, 0.0f);
    EXPECT_NEAR(plain.mSpeed, 0.05f, 1e-6f);
}
} // namespace
