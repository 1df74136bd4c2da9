/*
 * Exercises a player-driven tank: aiming the turret, raising the barrel, changing the shot
 * velocity, firing, and turning the hull. DrivenTank returns an initialised tank with a drive
 * state on its stack, and the tests write hold times into that state by command number. They then
 * run either the bare command translation or, through HoldFor, a whole drive tick. Results are
 * read from the tank, its gauges and the fakes for terrain picking, effects and audio. Tanks stay
 * in mTanks until TearDown shuts them down, so they outlast the body of the test that made them.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/tests/Fixtures/RecordingAudioEvents.h"
#include "VQMAutomata/tests/Vehicles/TankWorld.h"
#include "VQMAutomata/tests/Vehicles/VehicleDriveWorld.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;
// Zero already counts as held, because a key that has just gone down has no time behind it yet.
constexpr float kHeld = 0.0f;
constexpr float kUp = tAutomataStatePlayerDrive::kDriveCommand_INACTIVE;
constexpr float kDegree = kPi / 180.0f;
constexpr cQ3DVector3 kTankAt{100.0f, 0.0f, 100.0f};
constexpr cQ3DVector3 kFacingZ{0.0f, 0.0f, 1.0f};

// The terrain under the pointer is the point the test sets, or none.
class cAimingView : public cUncounted<cNullView3DWin>
{
public:
    // On a miss the point is left untouched, so a caller must go by the return value.
    bool PickTerrain(int, int, float* point, bool) override
    {
        if (!mHit)
            return false;
        point[0] = mHit->x;
        point[1] = mHit->y;
        point[2] = mHit->z;
        return true;
    }
    std::optional<cQ3DVector3> mHit;
};

// The point 20 m from the tank in the direction of the angle from +z
// towards +x.
cQ3DVector3 PointAtAngle(float angle)
{
    // Sine goes to x and cosine to z, so an angle of pi / 2 gives (120, 0, 100).
    return kTankAt + cQ3DVector3{std::sin(angle), 0.0f, std::cos(angle)} * 20.0f;
}

// Tanks driven by the player off the road, in a group whose drive tuning
// turns them in place, with the pointer over the city view.
class TankTest : public VehicleDriveFixture
{
protected:
    static constexpr float kTurnInPlacePerMs = 0.001f;

    void SetUp() override
    {
        VehicleDriveFixture::SetUp();
        mParams.mTankTurnInPlace = kTurnInPlacePerMs;
        WL::spView3D = &mView;
        // The timers are static and shared by all tanks, so without this one test's sounds would
        // affect the timing in the next.
        cTestTank::ResetSoundTimers();
    }
    void TearDown() override
    {
        // Shut down while the fixture's view and manager still stand and the references are still
        // held.
        for (auto& tank : mTanks)
            tank->Shutdown();
        mTanks.clear();
        WL::spView3D = nullptr;
        VehicleDriveFixture::TearDown();
    }

    // Initialised with its turret and barrel, standing at kTankAt facing
    // +z, driven by the player with no key down.
    cJXAutoRefCount<cTestTank> DrivenTank()
    {
        cJXAutoRefCount<cTestTank> tank(new cTestTank(&mManager));
        mTanks.push_back(tank);
        tank->SetSelfControlling(true);
        tank->SetAutomataGroup(&mGroup);
        EXPECT_TRUE(tank->Init());
        tank->SetRadius(4.0f);
        // Placed after Init, so that the tests start from this position and heading whatever Init
        // does.
        tank->Place(kTankAt);
        tank->Face(kFacingZ);
        tank->PushState(tAutomataState::kTypePlayerDrive, nullptr, 0.0f, false, 0, 0, nullptr);
        tank->Drive()->holdTime[4] = kUp;
        return tank;
    }
    // One player-drive tick of the tank with only the command held.
    static void HoldFor(cTestTank& tank, uint32 command, float ms)
    {
        // A key that is already down keeps the time it has gathered, so repeated calls act as one
        // long press. Other commands stay as they were, which lets a test hold a second key.
        if (tank.Drive()->holdTime[command] < 0.0f)
            tank.Drive()->holdTime[command] = kHeld;
        tank.DoPlayerDriveTick(ms);
    }

    cAimingView mView;
    std::vector<cJXAutoRefCount<cTestTank>> mTanks;
};
} // namespace

TEST_F(TankTest, InitTakesTheAuxiliaryModelsAndRegistersTheShotOnTheBarrel)
{
    auto tank = DrivenTank();
    ASSERT_EQ(tank->ModelCount(), 3u);
    EXPECT_EQ(tank->GetTurretModel(), tank->ModelAt(1));
    EXPECT_EQ(tank->GetBarrelModel(), tank->ModelAt(2));
    // The cast brings both pointers to the same base type for the comparison.
    EXPECT_EQ(tank->mEffects.GetModel(), static_cast<cIQ3DModelInstance*>(tank->GetBarrelModel()));
    // The fake register joins attachment point and effect name with a space.
    EXPECT_EQ(tank->mEffects.mAdded, std::vector<std::string>{"fx_00_tankshot tankshot"});
    ASSERT_NE(tank->Shot(), nullptr);
    EXPECT_FLOAT_EQ(tank->GetBarrelAngle(), 0.2f);
    EXPECT_FLOAT_EQ(tank->GetBarrelVelocity(), 65.0f);
    EXPECT_FALSE(tank->IsAiming());

    const tAutomataStatePlayerDrive& drive = *tank->Drive();
    EXPECT_EQ(drive.repeatLimit[7], 12);
    EXPECT_FLOAT_EQ(drive.repeatDelay[7], 2000.0f);
    EXPECT_EQ(drive.cursorID, 0xAC0ECE77u);
    EXPECT_FLOAT_EQ(drive.gauges[0].maximum, 0.4f);
    // This gauge shows 2 pi less the turret's angle, so a turret at 0 reads as a full turn.
    EXPECT_FLOAT_EQ(drive.gauges[1].value, 2.0f * kPi);
    EXPECT_FLOAT_EQ(drive.gauges[2].minimum, 30.0f);
    EXPECT_FLOAT_EQ(drive.gauges[2].value, 65.0f);
}

TEST_F(TankTest, InitMakesTurretAndBarrelGhostsThatTheGhostShutdownRemovesSaveInTheNoGhostGroup)
{
    auto tank = DrivenTank();
    ASSERT_NE(tank->TurretGhost(), nullptr);
    ASSERT_NE(tank->BarrelGhost(), nullptr);
    EXPECT_NE(tank->TurretGhost(), tank->GetTurretModel()) << "a copy, not the model";
    EXPECT_NE(tank->TurretGhost(), tank->BarrelGhost());
    tank->ShutdownGhostModel();
    EXPECT_EQ(tank->TurretGhost(), nullptr);
    EXPECT_EQ(tank->BarrelGhost(), nullptr);

    // Membership of this group stops new ghosts from being made, and both calls report that by
    // returning false.
    tank->AddOccupantGroup(cVQMTank::kNoGhostGroup);
    EXPECT_FALSE(tank->InitTurretGhostModel());
    EXPECT_FALSE(tank->InitBarrelGhostModel());
    EXPECT_EQ(tank->TurretGhost(), nullptr);
}

TEST_F(TankTest, TheTurretTurnsTheShorterWayAt120DegreesASecond)
{
    struct tAimCase
    {
        const char* what;
        float turret;
        std::optional<cQ3DVector3> hit;
        // The turret after each of three 100 ms translations.
        float expected[3];
    };
    // 120 degrees a second is 12 degrees in 100 ms, or 0.2094395 radians.
    constexpr float kStep = 0.2094395f;
    // A target exactly pi away is approached without crossing zero, upwards from 0 and downwards
    // from 2 pi. From 10 degrees to 350 the short way is 20 degrees back: the first step gives -2,
    // not yet wrapped to 358, and the remaining 8 degrees are less than a step, so the second
    // lands on 350.
    const tAimCase cases[] = {
        {"target pi above", 0.0f, PointAtAngle(kPi), {kStep, 2 * kStep, 3 * kStep}},
        {"target pi below",
         2.0f * kPi,
         PointAtAngle(kPi),
         {2 * kPi - kStep, 2 * kPi - 2 * kStep, 2 * kPi - 3 * kStep}},
        {"350 degrees from 10, back through 0",
         10.0f * kDegree,
         PointAtAngle(350.0f * kDegree),
         {10.0f * kDegree - kStep, 350.0f * kDegree, 350.0f * kDegree}},
        {"no terrain under the pointer", 1.0f, std::nullopt, {1.0f, 1.0f, 1.0f}},
    };
    for (const tAimCase& aim : cases)
    {
        // A new tank for each case, so no angle carries over from the last one.
        auto tank = DrivenTank();
        tank->SetTurretAngle(aim.turret);
        mView.mHit = aim.hit;
        tank->Drive()->holdTime[8] = kHeld;
        for (float expected : aim.expected)
        {
            tank->TranslatePlayerDriveCommands(tank->Drive(), 100.0f);
            EXPECT_NEAR(tank->GetTurretAngle(), expected, 1e-4f) << aim.what;
        }
        EXPECT_NEAR(tank->Drive()->gauges[1].value, 2.0f * kPi - aim.expected[2], 1e-4f) << aim.what;
    }
}

TEST_F(TankTest, TheTargetAngleIsNeverNaNWhereRoundingOvershoots)
{
    // Facing the target exactly: the cosine of two equal unit vectors may
    // round past 1.
    for (int step = 0; step < 3600; ++step)
    {
        const float angle = float(step) * 0.1f * kDegree;
        // The length of 7.3 makes the vectors need normalising, which is where the rounding comes
        // from.
        const cQ3DVector3 direction{std::sin(angle) * 7.3f, 0.0f, std::cos(angle) * 7.3f};
        const std::optional<float> target = cVQMTank::TargetAngle(direction, direction);
        ASSERT_TRUE(target.has_value());
        // The arc cosine of a value even slightly above 1 is NaN, and a NaN angle would spoil
        // every later turret angle computed from it.
        ASSERT_FALSE(std::isnan(*target)) << angle;
        // The same direction may come out just above 0 or just below 2 pi, so both ends are
        // accepted.
        EXPECT_TRUE(*target < 1e-3f || *target > 2.0f * kPi - 1e-3f) << angle;
    }
    // A vector with no extent in x or z has no heading to measure.
    EXPECT_FALSE(cVQMTank::TargetAngle(kFacingZ, {0.0f, 5.0f, 0.0f}).has_value()) << "straight above";
}

TEST_F(TankTest, HoldingTheStepCommandCyclesTheVelocityEvery250Ms)
{
    auto tank = DrivenTank();
    std::vector<float> seen;
    for (int tick = 1; tick <= 18; ++tick)
    {
        // Two ticks of 125 ms make one step of 5, so the velocity changes on even ticks and must
        // hold still on odd ones. Eighteen ticks give nine steps: seven from 65 to 100, then a
        // wrap to 30, then 35.
        HoldFor(*tank, 9, 125.0f);
        if (tick % 2 == 0)
            seen.push_back(tank->GetBarrelVelocity());
        else
            EXPECT_FLOAT_EQ(tank->GetBarrelVelocity(), seen.empty() ? 65.0f : seen.back()) << tick;
    }
    EXPECT_EQ(seen, (std::vector<float>{70, 75, 80, 85, 90, 95, 100, 30, 35}));
}

TEST_F(TankTest, BarrelAndFineVelocityMoveWithTheHoldTimeAndStopAtTheirLimits)
{
    struct tLimitCase
    {
        uint32 command;
        float afterFirstTick;
        float atLimit;
        // A pointer to the getter lets one table cover both the angle and the velocity.
        float (cVQMTank::*value)() const;
    };
    // The first 100 ms move the angle by 0.025 from 0.2 and the velocity by 2 from 65. Even at
    // that pace the longest way, from 65 to 100 or to 30, takes 18 ticks, so 40 more go well past
    // every limit.
    const tLimitCase cases[] = {
        {5, 0.225f, 0.4f, &cVQMTank::GetBarrelAngle},
        {6, 0.175f, 0.0f, &cVQMTank::GetBarrelAngle},
        {11, 67.0f, 100.0f, &cVQMTank::GetBarrelVelocity},
        {12, 63.0f, 30.0f, &cVQMTank::GetBarrelVelocity},
    };
    for (const tLimitCase& limit : cases)
    {
        // HoldFor never releases a key, so reusing the tank would leave the previous row's command
        // pulling as well.
        auto tank = DrivenTank();
        HoldFor(*tank, limit.command, 100.0f);
        EXPECT_NEAR(((*tank).*limit.value)(), limit.afterFirstTick, 1e-4f) << limit.command;
        for (int tick = 0; tick < 40; ++tick)
            HoldFor(*tank, limit.command, 100.0f);
        EXPECT_FLOAT_EQ(((*tank).*limit.value)(), limit.atLimit) << limit.command;
    }
}

TEST_F(TankTest, TheTurretTiltsByHalfTheBarrelsElevationOnceAimed)
{
    auto tank = DrivenTank();
    tank->SetBarrelAngle(0.3f);
    tank->SetTurretAngle(kPi / 2.0f);
    // A self-controlling tank's tick translates the drive commands, which
    // starts the aiming: without it the turret stays as it was made.
    tank->SetSelfControlling(false);
    tank->DoAnimationTick(0, 16.0f);
    // The recording model still has the value it was made with, which shows that the turret's
    // orientation was not set.
    EXPECT_EQ(tank->Turret()->mForward, cQ3DVector3{}) << "not aimed yet";

    tank->SetSelfControlling(true);
    tank->TranslatePlayerDriveCommands(tank->Drive(), 16.0f);
    tank->DoAnimationTick(0, 16.0f);
    // Facing +z, turned a quarter towards +x.
    ExpectNearPoint(tank->Turret()->mForward, {std::cos(0.15f), std::sin(0.15f), 0.0f}, "turret");
    // An elevation of 0.3 tilts the barrel in full and the turret by 0.15. The quarter turn takes
    // the horizontal part from +z to +x.
    ExpectNearPoint(tank->Barrel()->mForward, {std::cos(0.3f), std::sin(0.3f), 0.0f}, "barrel");
    ExpectNearPoint(tank->Turret()->mUp, {0.0f, 1.0f, 0.0f}, "up");
}

TEST_F(TankTest, FiresTwelveShotsTwoSecondsApartFromTheBarrel)
{
    auto tank = DrivenTank();
    tank->HoldSpeed(0.0f);
    tank->Drive()->holdTime[7] = kHeld;
    // The first translation fires at once; the two-second delay applies between shots.
    tank->TranslatePlayerDriveCommands(tank->Drive(), 16.0f);
    cFakeVisualEffect* shot = tank->Shot();
    ASSERT_TRUE(shot->mStarted);
    ASSERT_EQ(shot->mFloatParams.size(), 1u);
    EXPECT_EQ(shot->mFloatParams[0].first, 0u);
    // The starting velocity of 65 over its upper limit of 100 is 0.65. Each shot adds one entry
    // here, so the list's size serves as the shot count below.
    EXPECT_FLOAT_EQ(shot->mFloatParams[0].second.at(0), 0.65f);
    ASSERT_EQ(shot->mVectorParams.size(), 1u);
    EXPECT_EQ(shot->mVectorParams[0].first, 15u);
    EXPECT_EQ(tank->mEffects.mFiredFrom.size(), 1u);

    int shots = 1;
    // These 40 seconds are far more than the 22 that eleven further shots need, so it is the limit
    // of twelve that ends the firing and not the time.
    for (int tick = 0; tick < 400; ++tick)
    {
        tank->TranslatePlayerDriveCommands(tank->Drive(), 100.0f);
        shots = int(shot->mFloatParams.size());
        // Tick 18 is the nineteenth, 1900 ms after the first shot and so still inside the delay.
        if (tick == 18)
        {
            EXPECT_EQ(shots, 1) << "re-arming for 2000 ms";
        }
    }
    EXPECT_EQ(shots, 12);
    EXPECT_EQ(tank->Drive()->repeatCount[7], 12);
}

TEST_F(TankTest, ADisabledTankKeepsItsTurretBarrelAndShot)
{
    auto tank = DrivenTank();
    tank->SetDisabled(true);
    mView.mHit = PointAtAngle(1.0f);
    tAutomataStatePlayerDrive& drive = *tank->Drive();
    // At 300 ms each command has been held past the 250 ms step, so an able tank would have
    // changed its velocity too.
    for (uint32 command : {5u, 7u, 8u, 9u, 11u})
        drive.holdTime[command] = 300.0f;
    tank->TranslatePlayerDriveCommands(&drive, 100.0f);
    EXPECT_FLOAT_EQ(tank->GetTurretAngle(), 0.0f);
    EXPECT_FLOAT_EQ(tank->GetBarrelAngle(), 0.2f);
    EXPECT_FLOAT_EQ(tank->GetBarrelVelocity(), 65.0f);
    EXPECT_FALSE(tank->Shot()->mStarted);
    // Being disabled freezes the values but does not stop the tank from counting as aiming.
    EXPECT_TRUE(tank->IsAiming());
}

TEST_F(TankTest, OffTheRoadATurnCommandTurnsTheHullInPlaceWithItsSound)
{
    TestFramework framework;
    auto* audio = new cRecordingAudioEvents;
    // Started before the tank is made, so the recorder is there for the tank's first sound.
    ASSERT_TRUE(framework.Start(audio));
    auto tank = DrivenTank();
    for (int tick = 1; tick <= 3; ++tick)
    {
        HoldFor(*tank, 2, 100.0f);
        // Each tick adds 0.001 * 100 = 0.1 radians, so the third heading is (sin 0.3, 0, cos 0.3).
        const float turned = kTurnInPlacePerMs * 100.0f * float(tick);
        ExpectNearPoint(tank->Heading(), {std::sin(turned), 0.0f, std::cos(turned)}, "turning");
    }
    ExpectNearPoint(tank->Position(), kTankAt, "in place");
    // The back point has to follow the new heading even though the tank stays put: after 0.3
    // radians it lies near (99.41, 0, 98.09).
    ExpectNearPoint(tank->Drive()->backPoint, kTankAt - tank->Heading() * 2.0f, "back");
    EXPECT_EQ(audio->mCalls.back(), "start 19");

    // Driving forward takes over from turning in place.
    const cQ3DVector3 before = tank->Heading();
    // Command 0 stays down through HoldFor, so both keys are held in this tick.
    tank->Drive()->holdTime[0] = kHeld;
    HoldFor(*tank, 2, 100.0f);
    EXPECT_EQ(audio->mCalls.back(), "end 19");
    // Another step in place would turn the hull by 0.1 radians and bring the dot product down to
    // about 0.995, well outside this tolerance.
    EXPECT_LT(std::fabs(tank->Heading().dot(before) - 1.0f), 1e-3f);
}

TEST_F(TankTest, OnARoadPieceTheHullDoesNotTurnInPlace)
{
    // A lane along +z through the tank's place.
    const uint32 key = VQMPathKey::Make(VQMPathKey::kKindPath, 1, 0, 1, 3);
    Paths lane = NewSet();
    Lay(*lane, key, {{100, 0, 96}, {100, 0, 112}});
    cTrafficTestPiece road(0x8);
    road.mpPiecePaths = lane.operator->();
    cDriveCellMap map;
    // The lane spans z from 96 to 112 and x is 100, which at 16 m a cell is cell 6 both ways.
    map.Put(6, 6, &road);
    WL::spTrafficNetworkMap = &map;

    auto tank = DrivenTank();
    tank->SetPath(&road, key, nullptr, true);
    // SetPath comes first and the position after it, so the tank stands on the lane at its own
    // place.
    tank->SetPathPos(kTankAt);
    const cQ3DVector3 before = tank->Heading();
    HoldFor(*tank, 2, 100.0f);
    EXPECT_FALSE(tank->Drive()->offRoad);
    EXPECT_LT(std::fabs(tank->Heading().dot(before) - 1.0f), 1e-3f);
    // The lane goes with the test.
    tank->SetPath(nullptr, 0, nullptr, true);
    // The map is a local as well, while the tank lives on until TearDown, so the global must not
    // keep pointing at it.
    WL::spTrafficNetworkMap = nullptr;
}
