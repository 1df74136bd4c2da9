/*
 * Tests the helicopter's flight model: rotor and engine, turning, clearance over ground and roofs,
 * collisions, recovery and tuning. Most tests hover a helicopter at a chosen point, overwrite
 * parts of its flight data or controls and then run either a whole physics step or just the one
 * calculation in question. Angles are in tenths of a degree and commands run from -100 to 100. A
 * helicopter starts parked on its home pad, and that pad matters later, as clearance, parking on a
 * roof and recovery all depend on it.
 */
#include "VQMAutomata/Scripts/tAutomataDriveParams.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMAutomata/tests/Aircraft/HelicopterWorld.h"
#include "VQMAutomata/tests/Aircraft/StampedBuildingMaps.h"

#include <cmath>
#include <limits>
#include <memory>

TEST_F(HelicopterTest, TheDefaultTuningCarriesAFifthOfItsWeightAsLoad)
{
    EXPECT_NEAR(cVQMHelicopter::LoadFactor(HELI_TYPE_DATA{}, 0), 0.841f, 0.0005f);
    cTestHelicopter& helicopter = NewHelicopter();
    // One step is enough for the load factor to reach the flight data, where it must equal the one
    // computed from the default type.
    helicopter.UpdatePhysics(0.1f);
    EXPECT_NEAR(helicopter.Flight().loadFactor, 0.841f, 0.0005f);
}

TEST_F(HelicopterTest, AParkedHelicopterStaysLevelWhereItIsWhateverItsCommands)
{
    cTestHelicopter& helicopter = NewHelicopter();
    HELI_CONTROL& c = helicopter.Control();
    for (int step = 0; step < 100; ++step)
    {
        // The commands are given anew before each step, so that they are at their limits whatever
        // the previous step did to them.
        c.collective = 100.0f;
        c.pitchCommand = -100.0f;
        c.rollCommand = 100.0f;
        c.pedal = 100.0f;
        helicopter.UpdatePhysics(0.1f);
    }
    EXPECT_EQ(helicopter.Position(), kHome);
    EXPECT_EQ(helicopter.Flight().pitch, 0.0f);
    EXPECT_EQ(helicopter.Flight().roll, 0.0f);
    EXPECT_EQ(helicopter.Flight().flightState, HELI_DATA::kParked);
}

TEST_F(HelicopterTest, AfterTheEngineStartsTheRotorTakesFourSecondsBeforeItLifts)
{
    cTestHelicopter& helicopter = NewHelicopter();
    helicopter.SetHelicopterState(HELI_DATA::kEngineStarted);
    // The rotor gains 100 a second, so 39 steps of 0.1 bring it to 390, one step short of full
    // speed. Until then even full collective must give no vertical speed.
    for (int step = 0; step < 39; ++step)
    {
        helicopter.Control().collective = 100.0f;
        helicopter.UpdatePhysics(0.1f);
        ASSERT_EQ(helicopter.Flight().motion.velocity.y, 0.0f) << "step " << step;
    }
    EXPECT_NEAR(helicopter.Flight().rotorSpeed, 390.0f, 0.5f);
    EXPECT_LE(helicopter.Position().y, kGround + 2.0f) << "at most the pad's clearance";
    for (int step = 0; step < 20; ++step)
    {
        helicopter.Control().collective = 100.0f;
        helicopter.UpdatePhysics(0.1f);
    }
    // By now 5.9 seconds have passed, which would give 590 without a limit, so the exact match
    // shows that the rotor stops at its full speed.
    EXPECT_EQ(helicopter.Flight().rotorSpeed, cVQMHelicopter::kFullRotorSpeed);
    EXPECT_GT(helicopter.Position().y, kGround + 2.0f);
}

TEST_F(HelicopterTest, WithTheEngineCutOnlyTheDescentDrivesTheRotor)
{
    struct Case
    {
        const char* name;
        float collective;
        float pitch;
        float forward;
        // The collective gives the share (100 - collective) / 200, held within range: -100 gives
        // 1, 0 gives 0.5, and -150 still gives 1. A raised nose at a forward speed of 20
        // multiplies it by 4, while at 5, or with the nose lowered, it does not.
        float expected; // in units of 0.02352 x vy^2 x mass
    } const cases[] = {
        {"lowered collective", -100.0f, 0.0f, 0.0f, 1.0f},
        {"half collective", 0.0f, 0.0f, 0.0f, 0.5f},
        {"full collective", 100.0f, 0.0f, 0.0f, 0.0f},
        {"collective below its range", -150.0f, 0.0f, 0.0f, 1.0f},
        {"raised nose, slow", 0.0f, -100.0f, 5.0f, 0.5f},
        {"raised nose, fast", 0.0f, -100.0f, 20.0f, 4.0f * 0.5f},
        {"lowered nose, fast", 0.0f, 100.0f, 20.0f, 0.5f},
    };
    cTestHelicopter& helicopter = NewHelicopter();
    for (const Case& c : cases)
    {
        HELI_DATA& d = helicopter.Flight();
        helicopter.Hover({kHome.x, 300.0f, kHome.z});
        // With the engine off, whatever thrust is computed comes from the descent.
        d.engineRunning = 0;
        d.motion.velocity = {0.0f, -20.0f, 0.0f};
        d.pitch = c.pitch;
        d.motion.forwardSpeed = c.forward;
        helicopter.Control().collective = c.collective;
        // Called directly rather than through a physics step, so the descent is still exactly 20
        // and its square the 400 used below.
        helicopter.CalculateEnginePower(&d, 0.1f);
        EXPECT_NEAR(helicopter.Control().thrust, c.expected * 0.02352f * 400.0f * d.motion.mass, 1e-3f)
            << c.name;
    }
}

TEST_F(HelicopterTest, YawWrapsAroundAFullTurnBothWays)
{
    struct Case
    {
        float yaw;
        float rate;
        // 3590 + 200 x 0.1 = 3610, which wraps to 10, and 10 - 20 = -10 wraps to 3590. The range
        // includes 0 but not 3600.
        float expected;
    } const cases[] = {{3590.0f, 200.0f, 10.0f}, {10.0f, -200.0f, 3590.0f}};
    cTestHelicopter& helicopter = NewHelicopter();
    for (const Case& c : cases)
    {
        HELI_DATA& d = helicopter.Flight();
        helicopter.Hover({kHome.x, 300.0f, kHome.z});
        d.yaw = c.yaw;
        d.yawRate = c.rate;
        helicopter.YawPitchRollSlideReal(&d, 0.1f);
        EXPECT_NEAR(d.yaw, c.expected, 3.0f) << c.yaw << ": drag slows the turn a little";
        EXPECT_GE(d.yaw, 0.0f);
        EXPECT_LT(d.yaw, 3600.0f);
    }
}

TEST_F(HelicopterTest, TheGroundIsKeptThirtyMetresAwayAndTwoOverTheHomeLot)
{
    struct Case
    {
        const char* name;
        float x;
        float clearance;
    } const cases[] = {{"home lot", kHome.x + 20.0f, 2.0f}, {"elsewhere", kHome.x + 200.0f, 30.0f}};
    for (const Case& c : cases)
    {
        cTestHelicopter& helicopter = NewHelicopter();
        helicopter.Hover({c.x, kGround + 1.0f, kHome.z});
        // The step is too short to climb 29 metres, so the helicopter must be set straight to the
        // least height for the place.
        helicopter.UpdatePhysics(0.01f);
        EXPECT_NEAR(helicopter.Position().y, kGround + c.clearance, 0.01f) << c.name;
    }
}

TEST_F(HelicopterTest, TheLiftOverBuildingsClimbsOverAStampedBuilding)
{
    // Only 5 above the 30 metre building, yet higher than needed over bare ground, so the two
    // cases call for opposite corrections.
    const cQ3DVector3 above{kHome.x + 200.0f, kGround + 35.0f, kHome.z};
    for (const bool building : {false, true})
    {
        cTestHelicopter& helicopter = NewHelicopter();
        helicopter.Hover(above);
        // Declared outside the condition so that the stamped building lasts until the lift has
        // been computed.
        std::unique_ptr<cStampedBuildingMaps> maps;
        if (building)
            maps = std::make_unique<cStampedBuildingMaps>(mEffects, kGround, VQMRect<int>{74, 61, 77, 64},
                                                          30.0f);
        EXPECT_FLOAT_EQ(helicopter.ObstacleHeight(above), kGround + (building ? 30.0f : 0.0f)) << building;
        const float before = helicopter.Control().collective;
        // A single control step is compared, so the direction of the change in collective is what
        // counts, not its size.
        helicopter.AI_ControlLiftOverBuildings(0.1f);
        if (building)
        {
            EXPECT_GT(helicopter.Control().collective, before) << "climbs to clear the roof";
        }
        else
        {
            EXPECT_LT(helicopter.Control().collective, before) << "settles to its cruising height";
        }
    }
}

TEST_F(HelicopterTest, TouchingARoofNearHomeParksAndFarAwayDoesNot)
{
    struct Case
    {
        const char* name;
        float along;
        uint32 expected;
    } const cases[] = {{"on the pad's roof", 0.0f, HELI_DATA::kParked},
                       {"on another roof", 300.0f, HELI_DATA::kAirborne}};
    for (const Case& c : cases)
    {
        const cQ3DVector3 pad{kHome.x + c.along, kGround + 30.0f, kHome.z};
        // The building's centre lies 5 below the roof, and the helicopter starts 1 below the roof
        // while sinking, so it is already touching when the step begins.
        cJXAutoRefCount<cBuildingOccupant> roof = new cBuildingOccupant({pad.x, pad.y - 5.0f, pad.z}, false);
        mWorld.mAutomata.mOccupants.mListed = {roof};
        // The home is put at roof height, so in the first case the roof carries the pad, and in
        // the second the same kind of roof lies 300 away from it.
        cTestHelicopter& helicopter = NewHelicopter({kHome.x, pad.y, kHome.z});
        helicopter.Hover({pad.x, pad.y - 1.0f, pad.z});
        helicopter.Flight().motion.velocity = {0.0f, -3.0f, 0.0f};
        helicopter.UpdatePhysics(0.05f);
        EXPECT_EQ(helicopter.Flight().flightState, c.expected) << c.name;
        EXPECT_NEAR(helicopter.Position().y, pad.y, 0.01f) << c.name << ": on the roof";
        // Emptied before the local reference to the building ends, so the next case meets only its
        // own roof.
        mWorld.mAutomata.mOccupants.mListed.clear();
    }
}

TEST_F(HelicopterTest, HittingAWallPushesTheHelicopterOutAndKicksIt)
{
    const cQ3DVector3 wall{kHome.x + 300.0f, kGround + 20.0f, kHome.z};
    cJXAutoRefCount<cBuildingOccupant> building = new cBuildingOccupant(wall, false);
    mWorld.mAutomata.mOccupants.mListed = {building};
    cTestHelicopter& helicopter = NewHelicopter();
    helicopter.Hover({wall.x - 7.0f, wall.y, wall.z});
    helicopter.Flight().motion.velocity = {20.0f, 0.0f, 0.0f};
    helicopter.UpdatePhysics(0.01f);
    // It is put back to the face it came through, half a box from the centre, rather than passed
    // on to the far side.
    EXPECT_NEAR(helicopter.Position().x, wall.x - cHostingOccupant::kHalfBox.x, 0.01f);
    EXPECT_LT(helicopter.Flight().motion.velocity.x, 20.0f);
    // The blow also tilts the helicopter, which had been flying level.
    EXPECT_NE(helicopter.Flight().pitch, 0.0f);
    mWorld.mAutomata.mOccupants.mListed.clear();
}

TEST_F(HelicopterTest, AStepThatGoesWrongPutsTheHelicopterBackOnItsPad)
{
    cTestHelicopter& helicopter = NewHelicopter();
    helicopter.Hover({kHome.x + 100.0f, 300.0f, kHome.z});
    // Not a number spreads through every sum it enters, so without a check the position would be
    // lost for good. The same step has to notice it and reset place, state and facing.
    helicopter.Flight().motion.velocity = {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f};
    helicopter.UpdatePhysics(0.1f);
    EXPECT_EQ(helicopter.Position(), kHome);
    EXPECT_EQ(helicopter.Flight().flightState, HELI_DATA::kParked);
    cQ3DVector3 facing;
    helicopter.GetOrientation(&facing.x);
    EXPECT_EQ(facing, cVQMHelicopter::kModelFacing);
}

TEST_F(HelicopterTest, TuningTakesTheGroupsValuesAndKeepsTheCurrentOnesForZero)
{
    tAutomataDriveParams* flight = mGroup.AdoptDriveParams(std::make_unique<tAutomataDriveParams>());
    flight->mSlots[tAutomataDriveParams::kHelicopterMass] = 3.0f;
    flight->mSlots[tAutomataDriveParams::kHelicopterBankMax] = 0.5f;
    // Not a number is treated like zero: the value already held stays.
    flight->mSlots[tAutomataDriveParams::kHelicopterPower] = std::nanf("");
    tAutomataPlayerDriveParams* pilot =
        mGroup.AdoptPlayerDriveParams(std::make_unique<tAutomataPlayerDriveParams>());
    pilot->mMaxSpeed = 0.0f;
    pilot->mBankRate = 35.0f;
    cTestHelicopter& helicopter = NewHelicopter();
    const HELI_TYPE_DATA& type = helicopter.Flight().type;
    EXPECT_FLOAT_EQ(type.mass, 3.0f);
    // The mass is held twice, in the type and in the motion data, and both must follow the group.
    EXPECT_FLOAT_EQ(helicopter.Flight().motion.mass, 3.0f);
    // 0.5 x 572.9578 is about 286.5, that is 28.65 degrees.
    EXPECT_NEAR(type.bankMax, 0.5f * 572.9578f, 0.01f) << "radians to tenths of a degree";
    EXPECT_FLOAT_EQ(type.power, 240.0f) << "not a number keeps the default";
    EXPECT_FLOAT_EQ(type.maxSpeed, 227.0f) << "a player-drive max speed of 0 keeps the max speed";
    EXPECT_FLOAT_EQ(helicopter.mfTurnCommandRate, 35.0f);
    EXPECT_FLOAT_EQ(helicopter.mfReturnToCentreFactor, 1.0f) << "no table gives one";

    // The record changes after the helicopter was set up, so the new speed can only arrive because
    // taking the controls reads it again. 0.03 per millisecond is 30 m/s, or 100 in flight units,
    // a factor of 10 / 3.
    pilot->mMaxSpeed = 0.03f;
    FlyByHand(helicopter);
    EXPECT_NEAR(helicopter.Flight().type.maxSpeed, 100.0f, 0.01f) << "30 m/s in flight units";
}
