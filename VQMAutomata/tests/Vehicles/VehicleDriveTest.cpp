/*
 * Exercises the player-driven vehicle, mostly one step at a time: speed, steering, lane changes,
 * surface lookup, collisions, damage, sounds and lava. Most tests create a car with NewDriven,
 * write the inputs straight into its drive state, call a single method and compare the state
 * afterwards; others run DoPlayerDriveTick, which ties the steps together for a frame. Speeds are
 * in metres per millisecond and times in milliseconds. Maps, lots and disasters reach the car
 * through the WL globals, so a test that needs its own sets the global before the call.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQMAutomata/TrafficEffects/cVQMTrafficEffect.h"
#include "VQMAutomata/tests/Fixtures/RecordingAudioEvents.h"
#include "VQMAutomata/tests/Vehicles/VehicleDriveWorld.h"
#include "VQMDisasters/cIVQMDisasterManagerVolcano.h"
#include "VQMLib/tests/Utility/NullVQMDisasterLayer.h"
#include "VQMLib/tests/Utility/NullVQMDisasterManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace
{
// Hold times double as key state: 0 counts as a key that is down, and the inactive value as one
// that is up.
constexpr float kDriveHeld = 0.0f;
constexpr float kDriveUp = tAutomataStatePlayerDrive::kDriveCommand_INACTIVE;

// One row of inputs and results for the speed update. The drive speed is what throttle and decay
// produce within the limits; the resulting speed also carries the effect of the slope, so the two
// differ only on a climb or descent.
struct tDriveSpeedCase
{
    const char* what;
    float headingY;
    bool onNetwork;
    bool offRoad;
    bool reverseStart;
    float accelerate;
    float brake;
    float driveSpeed;
    float throttle;
    float dt;
    float expectedDrive;
    float expectedSpeed;
};

cQ3DVector3 HeadingClimbing(float y)
{
    // x is chosen so that the heading has length 1: a climb of 0.9 leaves about 0.436 for x. y has
    // to lie within -1 to 1, or the root is not a number.
    return {std::sqrt(1.0f - y * y), y, 0.0f};
}

class VehicleDriveTest : public VehicleDriveFixture
{
};
} // namespace

TEST_F(VehicleDriveTest, SpeedFollowsThrottleWithinLimitsDecaysAndFeelsSlopes)
{
    // Limits 0.03 and -0.01 m/ms, halved off the road; decay 0.01 m/ms a
    // second.
    const tDriveSpeedCase cases[] = {
        {"on the road the brake never reverses", 0, true, false, false, kDriveUp, kDriveHeld, 0, -0.001f, 20,
         0, 0},
        {"off the road a fresh brake reverses", 0, false, true, true, kDriveUp, kDriveHeld, 0, -0.0001f, 20,
         -0.002f, -0.002f},
        {"reversing stops at the off-road reverse limit", 0, false, true, false, kDriveUp, kDriveHeld,
         -0.004f, -0.001f, 20, -0.005f, -0.005f},
        {"forwards stops at the top speed", 0, true, false, false, kDriveHeld, kDriveUp, 0.029f, 0.001f, 20,
         0.03f, 0.03f},
        {"released keys decay to exactly 0", 0, true, false, false, kDriveUp, kDriveUp, 0.0001f, 0, 50, 0, 0},
        {"a steep climb off the road stalls and rolls back", 0.9f, false, true, false, kDriveHeld, kDriveUp,
         0.01f, 0, 20, 0.01f, -0.0003f * 0.81f * 20},
        {"a climb on the road costs a share", 0.5f, true, false, false, kDriveHeld, kDriveUp, 0.02f, 0, 10,
         0.02f, 0.02f * 0.875f - 0.0003f * 0.25f * 10},
        {"downhill the slope adds speed", -0.5f, true, false, false, kDriveHeld, kDriveUp, 0.02f, 0, 10,
         0.02f, 0.02f + 0.0003f * 0.25f * 10},
        {"gentle slopes change nothing", 0.2f, true, false, false, kDriveHeld, kDriveUp, 0.02f, 0, 10, 0.02f,
         0.02f},
        {"on the road a roll-back stops at 0", 0.9f, true, false, false, kDriveHeld, kDriveUp, 0.001f, 0, 20,
         0.001f, 0},
    };
    for (const tDriveSpeedCase& c : cases)
    {
        auto vehicle = NewDriven({40, 0, 40}, HeadingClimbing(c.headingY));
        tAutomataStatePlayerDrive* drive = vehicle->Drive();
        ASSERT_NE(drive, nullptr);
        drive->offRoad = c.offRoad;
        // Index 0 is the accelerate key and index 1 the brake.
        drive->holdTime[0] = c.accelerate;
        drive->holdTime[1] = c.brake;
        drive->driveSpeed = c.driveSpeed;
        drive->throttle = c.throttle;
        // Called directly, so the throttle of the row is used as it stands and is not derived from
        // the keys first.
        vehicle->PlayerDriveUpdateSpeed(drive, &mParams, c.reverseStart, c.onNetwork, c.dt);
        EXPECT_NEAR(drive->driveSpeed, c.expectedDrive, 1e-7f) << c.what;
        EXPECT_NEAR(vehicle->GetCurrentSpeed(), c.expectedSpeed, 1e-7f) << c.what;
    }
}

TEST_F(VehicleDriveTest, FramesAreDrivenInEqualSubstepsOfAtMost33Ms)
{
    // The frame is split into the smallest number of equal parts that fit the limit: 50 ms needs
    // two of 25, and 100 ms needs four, as three would be 33.3 ms each. A frame of 0 ms has no
    // steps.
    const std::pair<float, std::vector<float>> cases[] = {
        {50.0f, {25.0f, 25.0f}}, {33.0f, {33.0f}}, {100.0f, {25.0f, 25.0f, 25.0f, 25.0f}}, {0.0f, {}}};
    for (const auto& [dt, expected] : cases)
    {
        auto vehicle = NewDriven({40, 0, 40}, {1, 0, 0});
        vehicle->mbOnlyNoteSteps = true;
        ASSERT_TRUE(vehicle->DoPlayerDriveTick(dt)) << dt;
        std::vector<float> times;
        for (const auto& step : vehicle->mOffRoadSteps)
            times.push_back(step.first);
        // Exact comparison works here because halving 50 and quartering 100 leave no rounding
        // error.
        EXPECT_EQ(times, expected) << dt;
    }
}

TEST_F(VehicleDriveTest, AWreckStandsStillAndNoTuningMeansNoDriving)
{
    auto wreck = NewDriven({40, 0, 40}, {1, 0, 0});
    // Only damage above the 100 hit points keeps the car from moving, which is why 101 is used
    // here and exactly 100 below. A wreck's tick still returns true, so it differs from the
    // untuned car, whose tick returns false.
    wreck->Drive()->damage = 101;
    wreck->HoldSpeed(0.02f);
    EXPECT_TRUE(wreck->DoPlayerDriveTick(50.0f));
    EXPECT_TRUE(wreck->mOffRoadSteps.empty());
    EXPECT_EQ(wreck->Position(), (cQ3DVector3{40, 0, 40}));

    // At exactly the hit points it still drives.
    auto battered = NewDriven({40, 0, 40}, {1, 0, 0});
    battered->Drive()->damage = 100;
    battered->mbOnlyNoteSteps = true;
    EXPECT_TRUE(battered->DoPlayerDriveTick(20.0f));
    EXPECT_EQ(battered->mOffRoadSteps.size(), 1u);

    // Cleared before the next car is made, so that car has no tuning from the start.
    mGroup.mpPlayerDriveParams = nullptr;
    auto untuned = NewDriven({40, 0, 40}, {1, 0, 0});
    EXPECT_FALSE(untuned->DoPlayerDriveTick(20.0f));
}

TEST_F(VehicleDriveTest, ADevelopedLotStopsAHeadOnCarAndDeflectsAGlancingOne)
{
    // Cell (2, 2) holds a house: its west face is x = 32.
    cDriveCellLot house{cIVQMLot::kOccupied, 1, nullptr};
    mLots.mLots[{2, 2}] = &house;
    const float speed = 0.02f;

    // The front is 2 m ahead of the position, so it starts at x = 31. The step of 4 m would carry
    // it to 35, inside the house. It is held at 31.9 instead, which puts the position at 29.9.
    auto headOn = NewDriven({29, 0, 40}, {1, 0, 0});
    headOn->HoldSpeed(speed);
    tAutomataStatePlayerDrive* drive = headOn->Drive();
    drive->throttle = 0.001f;
    // The distance is an argument of its own and is not worked out from the speed: 0.02 m/ms over
    // 20 ms would be only 0.4 m.
    headOn->DoPlayerDriveOffRoadTick(20.0f, drive, 4.0f, &mParams, nullptr);
    // A head-on stop clears the drive speed and the throttle as well as the current speed, so no
    // stored push is left for the next step.
    EXPECT_EQ(headOn->GetCurrentSpeed(), 0.0f);
    EXPECT_EQ(drive->driveSpeed, 0.0f);
    EXPECT_EQ(drive->throttle, 0.0f);
    EXPECT_NEAR(headOn->Front().x, 31.9f, 1e-4f);
    EXPECT_NEAR(headOn->Position().x, 31.9f - 2.0f, 1e-4f);

    cQ3DVector3 glancing{0.3f, 0.0f, 0.954f};
    glancing.Normalize();
    // The front starts near (31.6, 37.9), and 4 m along the heading takes x to about 32.8, just
    // past the wall.
    auto glance = NewDriven({31, 0, 36}, glancing);
    glance->HoldSpeed(speed);
    drive = glance->Drive();
    glance->DoPlayerDriveOffRoadTick(20.0f, drive, 4.0f, &mParams, nullptr);
    // What is left of the heading once the wall takes 1.1 times its share
    // along the wall's normal.
    const float slideX = glancing.x - 1.1f * glancing.x;
    // The wall takes slightly more than the whole share across it, so x turns from 0.3 to about
    // -0.03 and the car points a little away from the wall. About 0.954 of the length is kept, and
    // speed and heading are both scaled by that.
    const float kept = std::hypot(slideX, glancing.z);
    // Guards the numbers of the test itself: the row is meant to be a glancing hit that keeps most
    // of the speed, not one that ends in a stop.
    ASSERT_GE(kept, 0.9f);
    EXPECT_NEAR(glance->GetCurrentSpeed(), speed * kept, 1e-6f);
    EXPECT_NEAR(glance->Heading().x, slideX / kept, 1e-5f);
    EXPECT_NEAR(glance->Heading().z, glancing.z / kept, 1e-5f);
    EXPECT_LT(glance->Front().x, 32.0f);
}

// The wall check sees only a front that leaves open ground: a back that
// leads while reversing, or a front already standing on a closed cell, is
// held at the edge of the next closed lot, and the car stops there.
TEST_F(VehicleDriveTest, ADrivenCarStopsAtTheEdgeOfALotItMayNotEnter)
{
    // A house over cells x 2 to 3 (x 32 to 64) of row 2; on row 4 two
    // houses side by side, on cell x 4 and on cell x 5 (x 80 to 96).
    cDriveCellLot house{cIVQMLot::kOccupied, 1, nullptr};
    cDriveCellLot under{cIVQMLot::kOccupied, 1, nullptr};
    cDriveCellLot next{cIVQMLot::kOccupied, 1, nullptr};
    mLots.Place(house, {2, 2, 3, 2});
    mLots.Place(under, {4, 4, 4, 4});
    mLots.Place(next, {5, 4, 5, 4});
    struct
    {
        const char* what;
        cQ3DVector3 position;
        float distance;
        // The front is expected 4 m ahead of the back. When backing up, the back is held at the
        // house's east face, x = 64, so the front ends at 68. When driving on, the front itself is
        // held at x = 80. Neither gets the 0.1 m gap of the wall check.
        float frontX;
    } const kCases[] = {
        {"backing into a house from the east", {70, 0, 40}, -3.0f, 64.0f + 4.0f},
        {"a car standing on a house driving on into the next", {74, 0, 72}, 3.0f, 80.0f},
    };
    for (const auto& each : kCases)
    {
        SCOPED_TRACE(each.what);
        auto car = NewDriven(each.position, {1, 0, 0});
        tAutomataStatePlayerDrive* drive = car->Drive();
        // One step of 3 m does not reach the edge in either row: the back goes from 68 to 65, the
        // front from 76 to 79. The second step meets it, and the remaining ones show that the car
        // stays there when pushed again.
        for (int step = 0; step < 4; ++step)
        {
            // The stop zeroes speed and throttle, so both are set again before each step. The
            // speed matches the distance: -3 m in 20 ms is -0.15 m/ms.
            car->HoldSpeed(each.distance / 20.0f);
            drive->throttle = 0.001f;
            car->DoPlayerDriveOffRoadTick(20.0f, drive, each.distance, &mParams, nullptr);
        }
        EXPECT_NEAR(car->Front().x, each.frontX, 1e-3f);
        EXPECT_NEAR(drive->backPoint.x, each.frontX - 4.0f, 1e-3f);
        EXPECT_EQ(car->GetCurrentSpeed(), 0.0f);
        EXPECT_EQ(drive->throttle, 0.0f);
    }
}

namespace
{
// One lot over a rectangle of cells, found by any position above it.
class cBorderedLot : public cUncounted<cNullVQMLot>
{
public:
    explicit cBorderedLot(const VQMRect<int>& cells) : mCells(cells) {}
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    VQMRect<int> mCells;
};

// Answers position lookups for a single lot, which it refers to but does not own.
class cOneLotManager : public cUncounted<cNullVQMLotManager>
{
public:
    explicit cOneLotManager(cBorderedLot& lot) : mLot(lot) {}
    cIVQMLot* GetLot(const cQ3DVector3& position) override
    {
        // Rounded down, not truncated, so a position just west of x = 0 falls in cell -1.
        const int x = int(std::floor(position.x / 16.0f)), z = int(std::floor(position.z / 16.0f));
        const VQMRect<int>& cells = mLot.mCells;
        return x >= cells.x1 && x <= cells.x2 && z >= cells.z1 && z <= cells.z2 ? &mLot : nullptr;
    }
    cBorderedLot& mLot;
};
} // namespace

// A point driven into a lot is held where the way there crosses the lot's
// border, whichever side the car comes from; one beside it stays.
TEST_F(VehicleDriveTest, APointDrivenIntoALotStopsWhereTheWayCrossesItsBorder)
{
    // Cells x 2 to 3, z 2: x from 32 to 64, z from 32 to 48.
    cBorderedLot lot({2, 2, 3, 2});
    cOneLotManager lots(lot);
    // The fixture's own lot manager is put back at the end of the test, because this one is a
    // local that is gone before the fixture is.
    WL::spLotManager = &lots;
    struct Case
    {
        const char* side;
        cQ3DVector3 from, to, held;
    };
    // A held point takes its height from the start of the way, 2, not from the target, 3; the
    // point beside the lot is left alone and keeps its 3. The slanting way reaches x = 32 at z =
    // 30, still north of the lot, so that side does not count. It meets z = 32 after two thirds of
    // the way, at x = 24 + 16 x 2/3, about 34.67.
    const Case cases[] = {
        {"west", {20, 2, 40}, {40, 3, 40}, {32, 2, 40}},
        {"east", {70, 2, 40}, {50, 3, 40}, {64, 2, 40}},
        {"north", {40, 2, 20}, {40, 3, 40}, {40, 2, 32}},
        {"south", {48, 2, 60}, {48, 3, 40}, {48, 2, 48}},
        {"north, slanting past the west side", {24, 2, 24}, {40, 3, 36}, {24 + 32.0f / 3, 2, 32}},
        {"beside the lot", {20, 2, 20}, {28, 3, 40}, {28, 3, 40}},
    };
    auto car = NewDriven({0, 0, 0}, {1, 0, 0});
    for (const Case& c : cases)
    {
        cQ3DVector3 to = c.to;
        car->RestrictPlayerDrivePosition(c.from, to);
        EXPECT_NEAR(to.x, c.held.x, 1e-4f) << c.side;
        EXPECT_NEAR(to.y, c.held.y, 1e-4f) << c.side;
        EXPECT_NEAR(to.z, c.held.z, 1e-4f) << c.side;
    }
    WL::spLotManager = &mLots;
}

namespace
{
struct tDriveDamageCase
{
    const char* what;
    uint32 before;
    float relativeSpeed;
    float impact;
    float density;
    uint32 after;
};
} // namespace

TEST_F(VehicleDriveTest, HitsDamageByRelativeSpeedAndMassAndSaturate)
{
    // With the largest possible hit points no row wrecks the car, so the damage count is all that
    // is tested.
    mParams.mHitPoints = std::numeric_limits<float>::max();
    constexpr uint32 kMost = std::numeric_limits<uint32>::max();
    // A relative speed of 0.02015 gives 0.01015 x 2000 = 20.3, cut to 20. At 6 times the mass it
    // is 121.8, cut to 121, so the fraction is dropped after multiplying. A mass of 8 at density 4
    // counts as 2, which is too little to multiply. The crushing hit comes to about 2e35, far
    // beyond a uint32, so the limit has to be applied before the conversion.
    const tDriveDamageCase cases[] = {
        {"a bump at 0.01 m/ms does nothing", 7, 0.01f, 3.0f, 1.0f, 7},
        {"a heavier car adds (s - 0.01) x 2000", 0, 0.02015f, 2.0f, 1.0f, 20},
        {"five times the mass multiplies", 0, 0.02015f, 6.0f, 1.0f, 121},
        {"the density divides the mass ratio", 0, 0.02015f, 8.0f, 4.0f, 20},
        {"a density of 0 counts as 1", 0, 0.02015f, 6.0f, 0.0f, 121},
        {"the sum stops at the largest count", kMost - 10, 1.0f, 2.0f, 1.0f, kMost},
        {"so does a crushing hit", 0, 100.0f, 1e30f, 1.0f, kMost},
    };
    for (const tDriveDamageCase& c : cases)
    {
        auto vehicle = NewDriven({40, 0, 40}, {1, 0, 0});
        tAutomataStatePlayerDrive* drive = vehicle->Drive();
        drive->damage = c.before;
        mParams.mRelativeDensity = c.density;
        // The velocity points against the car's heading, so its length is the full relative speed
        // of a head-on hit.
        vehicle->ResolveCollision({-c.relativeSpeed, 0, 0}, c.impact, drive, &mParams);
        EXPECT_EQ(drive->damage, c.after) << c.what;
    }
}

TEST_F(VehicleDriveTest, AHitFromBehindNeverSpeedsTheCarUpAndAHeadOnOneStopsIt)
{
    auto vehicle = NewDriven({40, 0, 40}, {1, 0, 0});
    vehicle->HoldSpeed(0.02f);
    tAutomataStatePlayerDrive* drive = vehicle->Drive();
    drive->throttle = 0.001f;
    // The push runs along the heading and is faster than the car, yet the speed stays at 0.02: a
    // hit can take speed away but not add it.
    vehicle->ResolveCollision({0.05f, 0, 0}, 1.0f, drive, &mParams);
    EXPECT_FLOAT_EQ(vehicle->GetCurrentSpeed(), 0.02f);
    // The same car is hit again with its speed and throttle intact, so the zeros below come from
    // this hit alone.
    vehicle->ResolveCollision({-0.05f, 0, 0}, 1.0f, drive, &mParams);
    EXPECT_EQ(vehicle->GetCurrentSpeed(), 0.0f);
    EXPECT_EQ(drive->driveSpeed, 0.0f);
    EXPECT_EQ(drive->throttle, 0.0f);
}

TEST_F(VehicleDriveTest, HalfTheHitPointsSmokeAndAllOfThemWreck)
{
    auto vehicle = NewDriven({40, 0, 40}, {1, 0, 0});
    cEventRecorder events;
    vehicle->AddCallback(&events);
    tAutomataStatePlayerDrive* drive = vehicle->Drive();
    // One point below half of the 100 hit points, where no effect may be made yet.
    drive->damage = 49;
    vehicle->UpdateAfterDamage(drive, &mParams);
    EXPECT_TRUE(mEffects.mMade.empty());

    drive->damage = 50;
    vehicle->UpdateAfterDamage(drive, &mParams);
    ASSERT_EQ(mEffects.mMade.size(), 1u);
    EXPECT_EQ(mEffects.mMade[0]->mName, "zorvanit_injured");
    EXPECT_TRUE(mEffects.mMade[0]->mStarted);
    EXPECT_FALSE(vehicle->CheckAutomataFlag(cVQMAutomaton::kFlagDisabled));
    constexpr uint32 kWreckedEvent = 11;
    EXPECT_EQ(events.Count(kWreckedEvent), 0);

    drive->damage = 100;
    vehicle->UpdateAfterDamage(drive, &mParams);
    ASSERT_EQ(mEffects.mMade.size(), 2u);
    // The smoke is stopped when the crash effect takes its place, and the drive state then refers
    // to the new effect only.
    EXPECT_FALSE(mEffects.mMade[0]->mStarted);
    EXPECT_EQ(mEffects.mMade[1]->mName, "zorvanit_crash");
    EXPECT_EQ(drive->damageEffect.operator->(), mEffects.mMade[1].get());
    EXPECT_TRUE(vehicle->CheckAutomataFlag(cVQMAutomaton::kFlagDisabled));
    // The event is sent on wrecking and not when the smoke starts, so listeners hear of the car
    // once.
    EXPECT_EQ(events.Count(kWreckedEvent), 1);
    // Wrecking also leaves an accident on the drive state, tied to the car's own occupant, with a
    // radius of 2 and 30000 still to run.
    ASSERT_NE(drive->accident, nullptr);
    EXPECT_EQ(drive->accident->mRadius, 2u);
    EXPECT_EQ(drive->accident->mRemaining, 30000u);
    EXPECT_EQ(drive->accident->mpOccupant.operator->(), vehicle->AsOccupant());
    // The recorder is declared after the car and so is destroyed before it. Without this call the
    // car would be left with a pointer to a dead listener.
    vehicle->RemoveCallback(&events);
}

TEST_F(VehicleDriveTest, CollisionsKnockSmallerAutomataAndLetBiggerOnesDecide)
{
    auto vehicle = NewDriven({40, 0, 40}, {1, 0, 0});
    vehicle->GiveModel(kFourByTwoModel);
    vehicle->HoldSpeed(0.02f);
    const float place[3] = {40, 0, 40};
    const float facing[3] = {1, 0, 0};
    vehicle->MoveTo(place, facing);

    cJXAutoRefCount<cKnockedAutomaton> alike(new cKnockedAutomaton(kFourByTwoModel));
    alike->Stand({41, 0, 41}, {-1, 0, 0}, 0.01f);
    cJXAutoRefCount<cKnockedAutomaton> far(new cKnockedAutomaton(kFourByTwoModel));
    // The fastest automaton of the test, but out of reach. If distance were ignored, it would
    // decide the hit.
    far->Stand({60, 0, 60}, {-1, 0, 0}, 0.05f);
    mOccupants.mAutomata = {alike.operator->(), far.operator->()};

    cQ3DVector3 normal;
    float impact = 0.0f;
    ASSERT_TRUE(vehicle->DoCollisionCheck(normal, impact));
    // The reported vector is the other's velocity less the car's own: -0.01 - 0.02 = -0.03 along
    // x. The impact is the other's size relative to the car's, 1 for the same model.
    EXPECT_NEAR(normal.x, -0.03f, 1e-6f);
    EXPECT_FLOAT_EQ(impact, 1.0f);
    ASSERT_EQ(alike->mKnocks.size(), 1u);
    EXPECT_EQ(alike->mKnocks[0].first, static_cast<cIVQMAutomaton*>(vehicle.operator->()));
    EXPECT_TRUE(far->mKnocks.empty());

    // A bus of four times the area decides the hit although it is slower,
    // and is not knocked.
    const cQ3DBoundingBox busModel{{-4.25f, 0.0f, -2.25f}, {4.25f, 1.0f, 2.25f}};
    cJXAutoRefCount<cKnockedAutomaton> bus(new cKnockedAutomaton(busModel));
    bus->Stand({40, 0, 42}, {0, 0, -1}, 0.0f);
    mOccupants.mAutomata = {alike.operator->(), bus.operator->()};
    ASSERT_TRUE(vehicle->DoCollisionCheck(normal, impact));
    // The bus stands still, so only the car's own 0.02 is left in the vector. The larger impact
    // takes precedence over the closing speed of 0.03 with the smaller car.
    EXPECT_NEAR(normal.x, -0.02f, 1e-6f);
    EXPECT_FLOAT_EQ(impact, 4.0f);
    EXPECT_TRUE(bus->mKnocks.empty());
    // The smaller car is knocked again although the bus decided the outcome: one knock from each
    // check.
    EXPECT_EQ(alike->mKnocks.size(), 2u);

    mOccupants.mAutomata = {far.operator->()};
    EXPECT_FALSE(vehicle->DoCollisionCheck(normal, impact));
}

namespace
{
struct tLaneChangeCase
{
    const char* what;
    float steering;
    float otherLaneHeight;
    bool changes;
};

uint32 DriveLaneKey(uint8 entry, uint8 exit)
{
    // Entry and exit are edges numbered 0 to 3 for -x, -z, +x and +z. Entry 0 with exit 2 runs
    // straight along +x, and exit 1 turns off towards -z.
    return VQMPathKey::Make(VQMPathKey::kKindPath, 1, 0, entry, exit);
}
} // namespace

TEST_F(VehicleDriveTest, SteeringHardTakesTheLaneThatWayOnlyOnTheSameLevel)
{
    mParams.mTurnAngleThreshhold = 0.5f;
    const uint32 straight = DriveLaneKey(0, 2);
    const uint32 turning = DriveLaneKey(0, 1);
    // The limit on height lies between 3.9 and 5 m, and the steering angle has to pass the 0.5 set
    // above: 1.0 does and 0.4 does not.
    const tLaneChangeCase cases[] = {
        {"beyond the threshold onto a lane at the same height", 1.0f, 0.0f, true},
        {"beyond the threshold onto a lane 3.9 m up", 1.0f, 3.9f, true},
        {"not onto a lane 5 m up", 1.0f, 5.0f, false},
        {"not within the threshold", 0.4f, 0.0f, false},
    };
    for (const tLaneChangeCase& c : cases)
    {
        // Along +x at z = 10, or turning off towards -z.
        Paths paths = NewSet();
        Lay(*paths, straight, {{0, 0, 10}, {16, 0, 10}});
        // Both lanes start at the same x and z, so height and steering are all that can rule out
        // the change.
        Lay(*paths, turning, {{0, c.otherLaneHeight, 10}, {8, c.otherLaneHeight, 0}});
        cTrafficTestPiece road;
        road.mpPiecePaths = paths.operator->();
        auto vehicle = NewDriven({4, 0, 10}, {1, 0, 0});
        vehicle->SetPath(&road, straight, nullptr, true);
        vehicle->SetPathPos({4, 0, 10});
        tAutomataStatePlayerDrive* drive = vehicle->Drive();
        drive->steeringAngle = c.steering;
        // The heading the wheel asks for is worked out by the caller and passed in; the car's own
        // heading is not turned here.
        const cQ3DVector3 steered = cDrivenVehicle::SteeredHeading(vehicle->Heading(), c.steering);
        vehicle->ChangeLaneBySteering(drive, &mParams, steered);
        EXPECT_EQ(vehicle->GetPathKey(), c.changes ? turning : straight) << c.what;
        // The path is cleared while the road piece still exists, since both the piece and its
        // lanes belong to this turn of the loop.
        vehicle->SetPath(nullptr, 0, nullptr, true);
    }
}

namespace
{
struct tLaneTapCase
{
    const char* what;
    float actualSpeed;
    int tapped;
    float otherLaneHeight;
    bool changes;
};
} // namespace

TEST_F(VehicleDriveTest, ATapMovesToTheLaneAtThatSideOnlyWhileMovingAndOnTheSameLevel)
{
    const uint32 inner = DriveLaneKey(0, 2);
    // Same entry and exit as the inner lane; only the lane part of the key differs.
    const uint32 outer = VQMPathKey::Make(VQMPathKey::kKindPath, 1, 1, 0, 2);
    // Heading +x, command 2 looks towards -z, command 3 towards +z.
    const tLaneTapCase cases[] = {
        {"a tap towards the other lane", 0.01f, 2, 0.0f, true},
        {"not standing still", 0.0f, 2, 0.0f, false},
        {"not onto a lane 5 m up", 0.01f, 2, 5.0f, false},
        {"not towards the side without a lane", 0.01f, 3, 0.0f, false},
    };
    for (const tLaneTapCase& c : cases)
    {
        Paths paths = NewSet();
        Lay(*paths, inner, {{0, 0, 10}, {16, 0, 10}});
        // The outer lane runs at z = 6 and the car at z = 10, so the other lane is on the -z side,
        // where command 2 looks. A tap on command 3 finds nothing there.
        Lay(*paths, outer, {{0, c.otherLaneHeight, 6}, {16, c.otherLaneHeight, 6}});
        cTrafficTestPiece road;
        road.mpPiecePaths = paths.operator->();
        auto vehicle = NewDriven({4, 0, 10}, {1, 0, 0});
        vehicle->SetPath(&road, inner, nullptr, true);
        // The tap test reads the actual speed, so it is set here without giving the car a drive
        // speed.
        vehicle->SetActualSpeed(c.actualSpeed);
        tAutomataStatePlayerDrive* drive = vehicle->Drive();
        drive->tapped[c.tapped] = true;
        vehicle->ChangeLaneByTap(drive);
        EXPECT_EQ(vehicle->GetPathKey(), c.changes ? outer : inner) << c.what;
        vehicle->SetPath(nullptr, 0, nullptr, true);
    }
}

namespace
{
struct tSurfaceCase
{
    const char* what;
    cQ3DVector3 point;
    bool offRoad;
    cIVQMNetworkOccupant* piece;
    bool onStructure;
    float height;
};
} // namespace

TEST_F(VehicleDriveTest, TheSurfaceIsTheLowestPieceWithinReachAndATunnelCarriesOnUnderground)
{
    mTerrain.mfGround = 10.0f;
    Paths lanes = NewSet();
    // The lane is 512 m long, so it still runs under the points at x = 56, beyond the tunnel's own
    // cell. That is what lets the tunnel carry on there.
    Lay(*lanes, DriveLaneKey(0, 2), {{0, 10, 8}, {512, 10, 8}});
    cTrafficTestPiece street(0x8);
    street.mpPiecePaths = lanes.operator->();
    street.mPieceGround = [](float, float) { return 10.0f; };
    cTrafficTestPiece tunnel(0x8 | cVQMTrafficAutomaton::kTunnelNetworkFlag);
    tunnel.mpPiecePaths = lanes.operator->();
    tunnel.mPieceGround = [](float, float) { return 5.0f; };
    cTrafficTestPiece power(0x10);
    // This piece has no ground function set, and its flag is not one the car drives on; the row
    // for it expects the terrain height of 10.
    power.mpPiecePaths = lanes.operator->();
    cDriveCellMap map;
    map.Put(0, 0, &street);
    map.Put(1, 0, &tunnel);
    map.Put(2, 0, &power);
    WL::spTrafficNetworkMap = &map;

    auto vehicle = NewDriven({8, 10, 8}, {1, 0, 0});
    tAutomataStatePlayerDrive* drive = vehicle->Drive();
    // At (56, 5) the point is 5 m below the ground of 10 and no piece lies on that cell, so the
    // tunnel is used; at a height of 9 it is only 1 m down and the terrain counts. The street at
    // 10 is 5 m above the point in the second row, beyond the reach of 4 m.
    const tSurfaceCase cases[] = {
        {"a street under the point", {8, 10, 8}, false, &street, false, 10},
        {"a street more than 4 m above is out of reach", {8, 5, 8}, false, nullptr, false, 10},
        {"a piece the car does not drive on", {40, 10, 8}, false, nullptr, false, 10},
        {"a tunnel is a structure", {24, 5, 8}, false, &tunnel, true, 5},
        {"past the tunnel's cells, deep under ground, the tunnel carries on",
         {56, 5, 8},
         false,
         &tunnel,
         true,
         5},
        {"unless the car left the road", {56, 5, 8}, true, nullptr, false, 10},
        {"not at the surface", {56, 9, 8}, false, nullptr, false, 10},
    };
    for (const tSurfaceCase& c : cases)
    {
        // One car serves all rows, and only this flag is set anew for each.
        drive->offRoad = c.offRoad;
        // Starts as the opposite of the expected value, so the row passes only if the call writes
        // it. The surface starts at -1 for the same reason.
        bool onStructure = !c.onStructure;
        cQ3DVector3 surface{-1, -1, -1};
        EXPECT_EQ(vehicle->PlayerDriveGetNetwork(drive, onStructure, c.point, &surface), c.piece) << c.what;
        EXPECT_EQ(onStructure, c.onStructure) << c.what;
        EXPECT_EQ(surface, (cQ3DVector3{c.point.x, c.height, c.point.z})) << c.what;
    }
    bool onStructure = true;
    cQ3DVector3 surface{-1, -1, -1};
    // West of the city there is no surface: the structure flag is cleared, but the surface vector
    // stays as the caller left it.
    EXPECT_EQ(vehicle->PlayerDriveGetNetwork(drive, onStructure, {-8, 0, 8}, &surface), nullptr);
    EXPECT_FALSE(onStructure);
    EXPECT_EQ(surface, (cQ3DVector3{-1, -1, -1}));
}

TEST_F(VehicleDriveTest, OnTheRoadTheCarFollowsItsLaneOntoTheNextPieceOrGoesAtTheRoadsEnd)
{
    // Two street pieces along +x at z = 8, the lane of each from its -x to
    // its +x edge.
    const uint32 key = DriveLaneKey(0, 2);
    Paths first = NewSet();
    Lay(*first, key, {{0, 0, 8}, {16, 0, 8}});
    Paths second = NewSet();
    Lay(*second, key, {{16, 0, 8}, {32, 0, 8}});
    cTrafficTestPiece near(0x8);
    near.mpPiecePaths = first.operator->();
    cTrafficTestPiece next(0x8);
    next.mpPiecePaths = second.operator->();
    cDriveCellMap map;
    map.Put(0, 0, &near);
    WL::spTrafficNetworkMap = &map;
    // Puts a fresh car on the first piece at the given x, with path, path position and speed set
    // the same way each time, so the runs differ only in where they start and in what the map
    // holds.
    const auto drivenAt = [&](float x)
    {
        auto vehicle = NewDriven({x, 0, 8}, {1, 0, 0});
        vehicle->SetPath(&near, key, nullptr, true);
        vehicle->SetPathPos({x, 0, 8});
        tAutomataStatePlayerDrive* drive = vehicle->Drive();
        // Keeps to the road, holding 0.01 m/ms.
        drive->holdTime[4] = kDriveUp;
        drive->holdTime[0] = kDriveHeld;
        drive->driveSpeed = 0.01f;
        return vehicle;
    };

    auto along = drivenAt(4.0f);
    tPlayerDriveViewRecord view;
    view.heightOffset = 1.5f;
    along->Drive()->viewRecord = &view;
    ASSERT_TRUE(along->DoPlayerDriveTick(50.0f));
    EXPECT_FALSE(along->Drive()->offRoad);
    // 0.01 m/ms over the 50 ms frame moves the front by 0.5 m.
    EXPECT_NEAR(along->Front().x, 4.5f, 1e-4f);
    EXPECT_NEAR(along->Front().z, 8.0f, 1e-4f);
    EXPECT_EQ(along->GetNetworkOccupant(), &near);
    // The view follows the car: place, facing +x, 10 m/s along x.
    EXPECT_EQ(view.x, along->Position().x);
    EXPECT_EQ(view.z, along->Position().z);
    EXPECT_FLOAT_EQ(view.height, along->Position().y + 1.5f);
    // Facing +x is a yaw of minus a quarter turn, and the velocity is given in metres per second,
    // so 0.01 m/ms becomes 10.
    EXPECT_FLOAT_EQ(view.yaw, -std::numbers::pi_v<float> / 2.0f);
    EXPECT_FLOAT_EQ(view.velocityX, 10.0f);
    EXPECT_EQ(view.velocityZ, 0.0f);
    along->SetPath(nullptr, 0, nullptr, true);

    auto atTheEnd = drivenAt(15.8f);
    ASSERT_TRUE(atTheEnd->DoPlayerDriveTick(50.0f));
    // The frame would end at x = 16.3, past the edge at 16, and the map has no tile there yet. The
    // tick still reports success; the car is marked for removal instead.
    EXPECT_TRUE(atTheEnd->GetMarkedForRemove());
    atTheEnd->SetPath(nullptr, 0, nullptr, true);

    // Added only now, because the run before needs the road to end after the first piece. With it,
    // the same start at 15.8 goes over the edge and ends at 16.3 on the second piece.
    map.Put(1, 0, &next);
    auto across = drivenAt(15.8f);
    ASSERT_TRUE(across->DoPlayerDriveTick(50.0f));
    EXPECT_FALSE(across->GetMarkedForRemove());
    EXPECT_EQ(across->GetNetworkOccupant(), &next);
    EXPECT_NEAR(across->Front().x, 16.3f, 1e-4f);
    across->SetPath(nullptr, 0, nullptr, true);
}

namespace
{
struct tDriveKeysCase
{
    const char* what;
    bool offRoad;
    float speed;
    float actualSpeed;
    // Index of the key held down, or -1 for none. Keys 0 and 1 work the throttle; key 2 turns the
    // angle up and key 3 turns it down.
    int held;
    float throttle;
    float angle;
    float expectedThrottle;
    float expectedAngle;
};
} // namespace

TEST_F(VehicleDriveTest, KeysBecomeThrottleAndSteering)
{
    mParams.mAccelPerSecond = 0.001f;
    mParams.mDecelPerSecond = 0.004f;
    mParams.mTurnPerSec = 1.0f;
    mParams.mRestoreTurnPerSec = 2.0f;
    mParams.mOffRoadTurnAngleRangeLow = 0.2f;
    mParams.mOffRoadTurnAngleRangeHigh = 0.8f;
    constexpr float kHalfPi = 1.5707964f;
    // Frames of 100 ms.
    const tDriveKeysCase cases[] = {
        {"speeding up forwards at the acceleration rate", false, 0.01f, 0, 0, 0, 0, 0.0001f, 0},
        {"starting from a standstill at the braking rate", false, 0, 0, 0, 0, 0, 0.0004f, 0},
        {"braking forwards motion", false, 0.01f, 0, 1, 0, 0, -0.0004f, 0},
        {"speeding up backwards at the acceleration rate", true, -0.005f, 0, 1, 0, 0, -0.0001f, 0},
        {"no throttle key clears the throttle", false, 0.01f, 0, -1, 0.5f, 0, 0, 0},
        {"steering on the road at its rate", false, 0, 0, 2, 0, 0, 0, 0.1f},
        {"a released wheel returns, stopping at straight", false, 0, 0, -1, 0, 0.1f, 0, 0},
        {"from the other side too", false, 0, 0, -1, 0, -0.3f, 0, -0.1f},
        {"on the road at most a right angle", false, 0, 0, 2, 0, 1.55f, 0, kHalfPi},
        {"off the road at most the tuned angle", true, 0, 0, 2, 0, 0.49f, 0, 0.5f},
        {"off the road the rate grows with the speed", true, 0, 0.015f, 3, 0, 0, 0, -0.05f},
    };
    for (const tDriveKeysCase& c : cases)
    {
        auto vehicle = NewDriven({40, 0, 40}, {1, 0, 0});
        vehicle->HoldSpeed(c.speed);
        vehicle->SetActualSpeed(c.actualSpeed);
        // For this step, being off the road is read from the automaton's flag, so the drive
        // state's own offRoad is not set here.
        vehicle->SetAutomataFlag(cVQMAutomaton::kFlagIgnorePaths, c.offRoad);
        tAutomataStatePlayerDrive* drive = vehicle->Drive();
        // The keys are released first, so the one set afterwards is the only input.
        for (float& hold : drive->holdTime)
            hold = kDriveUp;
        if (c.held >= 0)
            drive->holdTime[c.held] = kDriveHeld;
        drive->throttle = c.throttle;
        drive->steeringAngle = c.angle;
        vehicle->TranslatePlayerDriveCommands(drive, 100.0f);
        EXPECT_NEAR(drive->throttle, c.expectedThrottle, 1e-7f) << c.what;
        EXPECT_NEAR(drive->steeringAngle, c.expectedAngle, 1e-6f) << c.what;
    }
}

TEST_F(VehicleDriveTest, SoundsFollowReversingDustAndCrashes)
{
    TestFramework framework;
    auto* audio = new cRecordingAudioEvents;
    ASSERT_TRUE(framework.Start(audio));

    // Still rolling back when the player speeds off across open ground.
    auto vehicle = NewDriven({40, 0, 40}, {1, 0, 0});
    vehicle->mbOnlyNoteSteps = true;
    // The current speed is still backwards while the drive speed set below is forwards, which
    // brings on several sounds in a single tick.
    vehicle->HoldSpeed(-0.002f);
    tAutomataStatePlayerDrive* drive = vehicle->Drive();
    drive->holdTime[0] = kDriveHeld;
    drive->driveSpeed = 0.01f;
    ASSERT_TRUE(vehicle->DoPlayerDriveTick(20.0f));
    // The whole list is compared, so the order of the calls counts and an extra call fails the
    // test as well.
    EXPECT_EQ(audio->mCalls, (std::vector<std::string>{"start 18", "start 16", "start 5"}));

    audio->mCalls.clear();
    drive->holdTime[0] = kDriveUp;
    drive->driveSpeed = 0.0f;
    ASSERT_TRUE(vehicle->DoPlayerDriveTick(20.0f));
    // Only 18 and 16 are ended once key and drive speed are gone; 5 was started but gets no end
    // call.
    EXPECT_EQ(audio->mCalls, (std::vector<std::string>{"end 18", "end 16"}));

    audio->mCalls.clear();
    vehicle->GiveModel(kFourByTwoModel);
    const float place[3] = {40, 0, 40};
    vehicle->MoveTo(place, nullptr);
    cJXAutoRefCount<cKnockedAutomaton> other(new cKnockedAutomaton(kFourByTwoModel));
    other->Stand({41, 0, 41}, {-1, 0, 0}, 0.01f);
    mOccupants.mAutomata = {other.operator->()};
    cQ3DVector3 normal;
    float impact = 0.0f;
    ASSERT_TRUE(vehicle->DoCollisionCheck(normal, impact));
    // The crash sound is ended before it is started, so a further hit plays it from the beginning.
    EXPECT_EQ(audio->mCalls, (std::vector<std::string>{"end 7", "start 7"}));
}

namespace
{
// A volcano with lava of one height on one cell.
class cDriveTestVolcano : public cUncounted<cNullVQMDisasterManager>,
                          public cUncounted<cIVQMDisasterManagerVolcano>
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        // The two bases lie at different addresses within the object. The cast below picks the
        // volcano part; storing the plain object pointer in the untyped out parameter could hand
        // the caller the wrong one.
        if (iid != cIVQMDisasterManagerVolcano::kIID)
            return false;
        *out = static_cast<cIVQMDisasterManagerVolcano*>(this);
        return true;
    }
    // The object lives on the test's stack, so the count is a constant and a release does not
    // delete it.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool AttemptDisasterStart(int32, int32) override { return false; }
    bool CreateVolcanoInstance(cIVQMDisasterInstanceVolcano**) override { return false; }
    float GetLavaHeightByCityCell(int x, int z) override { return x == mCellX && z == mCellZ ? mLava : 0.0f; }

    int mCellX = 2;
    int mCellZ = 3;
    float mLava = 0.0f;
};

class cDriveTestDisasters : public cUncounted<cNullVQMDisasterLayer>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMDisasterManager* GetDisasterManager(uint32 id) override
    {
        // An id other than the volcano's gets null, so the car finds no other disaster to ask.
        return id == cIVQMDisasterManagerVolcano::kDisasterID ? mpVolcano : nullptr;
    }
    bool IsADisasterOngoing() override { return mbOngoing; }

    cIVQMDisasterManager* mpVolcano = nullptr;
    bool mbOngoing = true;
};

struct tLavaCase
{
    const char* what;
    bool ongoing;
    float lava;
    uint32 damage;
};
} // namespace

TEST_F(VehicleDriveTest, LavaBurnsThreePointsAMetreWhileADisasterRuns)
{
    cDriveTestVolcano volcano;
    cDriveTestDisasters disasters;
    disasters.mpVolcano = &volcano;
    WL::spDisasterLayer = &disasters;
    // Depth times three with the fraction dropped: 2.5 m gives 7.5, stored as 7. The last row
    // keeps the lava in place and only ends the disaster, which shows that the depth alone does no
    // damage.
    const tLavaCase cases[] = {
        {"lava 2.5 m deep", true, 2.5f, 7},
        {"no lava", true, 0.0f, 0},
        {"no disaster running", false, 2.5f, 0},
    };
    for (const tLavaCase& c : cases)
    {
        // In cell (2, 3).
        auto vehicle = NewDriven({40, 0, 56}, {1, 0, 0});
        vehicle->mbOnlyNoteSteps = true;
        disasters.mbOngoing = c.ongoing;
        volcano.mLava = c.lava;
        // A frame of 20 ms fits in one substep, so the damage read below comes from a single step.
        ASSERT_TRUE(vehicle->DoPlayerDriveTick(20.0f));
        EXPECT_EQ(vehicle->Drive()->damage, c.damage) << c.what;
    }
}
