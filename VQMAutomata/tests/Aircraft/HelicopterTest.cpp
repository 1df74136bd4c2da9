/*
 * Checks a helicopter's searchlight, its answer to held and released keys, its supply of shots,
 * its yaw and its choice of pad, and the angle of tShortestArc. The tests of keys lift a
 * helicopter with Hover and push the player-drive state with FlyByHand, both before the first
 * Press. A press is sent once and holds until its release, so the ticks in between need no further
 * input.
 */
#include "Q3DLib/cQ3DAnimInfo.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "VQMAutomata/Aircraft/tShortestArc.h"
#include "VQMAutomata/tests/Aircraft/HelicopterWorld.h"

#include <algorithm>
#include <cmath>

namespace
{
void Press(cTestHelicopter& helicopter, uint32 command, bool pressed)
{
    helicopter.HandlePlayerDriveCommand(cIVQMAutomaton::ePlayerDriveCommand(command), pressed);
}

float HorizontalSpeed(cTestHelicopter& helicopter)
{
    // The flight record keeps speed in units of kFlightUnit, just as Hover divides a position by
    // it, so the product is in world units.
    return helicopter.Flight().horizontalSpeed * cVQMHelicopter::kFlightUnit;
}
} // namespace

TEST_F(HelicopterTest, TheSearchlightShowsOnlyOnTheSurfaceWhileWantedAndFlying)
{
    // Each case after the first breaks one of the three conditions, so a failure points to the
    // condition that was ignored.
    const struct
    {
        const char* name;
        uint32 level;
        bool wanted;
        bool flying;
        bool shown;
    } cases[] = {{"surface, wanted, flying", cVQMAircraft::kSurfaceViewLevel, true, true, true},
                 {"parked", cVQMAircraft::kSurfaceViewLevel, true, false, false},
                 {"not wanted", cVQMAircraft::kSurfaceViewLevel, false, true, false},
                 {"another view level", 2, true, true, false}};
    for (const auto& c : cases)
    {
        // A new helicopter for each case keeps a beam started earlier from counting, and it stays
        // parked unless Hover is called.
        cTestHelicopter& helicopter = NewHelicopter();
        ASSERT_TRUE(helicopter.mpSpotlightBeam && helicopter.mpSpotlightSpot);
        if (c.flying)
            helicopter.Hover({kHome.x, 200.0f, kHome.z});
        mView.mLevel = c.level;
        helicopter.mbSpotlightWanted = c.wanted;
        helicopter.UpdateSpotlight();
        EXPECT_EQ(helicopter.mpSpotlightBeam->IsStarted(), c.shown) << c.name;
        helicopter.Shutdown();
    }
}

TEST_F(HelicopterTest, ReleasedKeysBringTheTurnAndForwardValuesBackToRest)
{
    cTestHelicopter& helicopter = NewHelicopter();
    helicopter.Hover({kHome.x, 200.0f, kHome.z});
    FlyByHand(helicopter);
    Press(helicopter, cVQMHelicopter::kCommandTurnRight, true);
    Press(helicopter, cVQMHelicopter::kCommandForward, true);
    for (int tick = 0; tick < 20; ++tick)
        helicopter.DoPlayerDriveTick(100.0f);
    // The keys have been down for 20 ticks of 100 ms, 2 seconds. The release below gets 10
    // seconds, and the exact comparison with 0 asks the values to land on rest, not merely to come
    // near it.
    EXPECT_GT(helicopter.GetTurnValue(), 10.0f);
    EXPECT_GT(helicopter.GetForwardValue(), 10.0f);
    Press(helicopter, cVQMHelicopter::kCommandTurnRight, false);
    Press(helicopter, cVQMHelicopter::kCommandForward, false);
    for (int tick = 0; tick < 100; ++tick)
        helicopter.DoPlayerDriveTick(100.0f);
    EXPECT_EQ(helicopter.GetTurnValue(), 0.0f);
    EXPECT_EQ(helicopter.GetForwardValue(), 0.0f);
}

TEST_F(HelicopterTest, HoldingOnlyATurnKeyKeepsTheHelicopterMovingAtAModestSpeed)
{
    cTestHelicopter& helicopter = NewHelicopter();
    helicopter.Hover({kHome.x, 300.0f, kHome.z});
    FlyByHand(helicopter);
    Press(helicopter, cVQMHelicopter::kCommandTurnLeft, true);
    float slowest = 1e9f, fastest = 0.0f;
    for (int tick = 0; tick < 600; ++tick)
    {
        helicopter.DoPlayerDriveTick(100.0f);
        // The first 30 of the 60 seconds are left out, because the helicopter starts from a
        // motionless hover and would fail the lower bound while it gathers speed.
        if (tick >= 300)
        {
            slowest = std::min(slowest, HorizontalSpeed(helicopter));
            fastest = std::max(fastest, HorizontalSpeed(helicopter));
        }
    }
    EXPECT_GE(slowest, 2.0f);
    EXPECT_LE(fastest, 31.0f);
}

TEST_F(HelicopterTest, TheSixteenthShotIsRefused)
{
    cTestHelicopter& helicopter = NewHelicopter();
    helicopter.Hover({kHome.x, 200.0f, kHome.z});
    FlyByHand(helicopter);
    Press(helicopter, cVQMHelicopter::kCommandFire, true);
    // 400 ticks of 100 ms are 40 seconds, time for about 20 shots at one every 2 seconds, so the
    // supply ends the firing and not the clock.
    for (int tick = 0; tick < 400; ++tick)
        helicopter.DoPlayerDriveTick(100.0f);
    EXPECT_EQ(helicopter.mShots.mStarted.size(), size_t(cVQMAircraft::siNumberShells))
        << "one shot every 2000 ms until the shells are spent";
}

TEST_F(HelicopterTest, AFacingSetsTheYawTheShorterWayRound)
{
    // The yaw is in tenths of a degree: +x is a quarter turn and gives 900. The opposite side
    // gives -900 and not 2700.
    const struct
    {
        cQ3DVector3 facing;
        float yaw;
    } cases[] = {{{0.0f, 0.0f, 1.0f}, 0.0f},
                 {{1.0f, 0.0f, 0.0f}, 900.0f},
                 {{-1.0f, 0.0f, 0.0f}, -900.0f},
                 {{0.0f, 0.0f, -1.0f}, 1800.0f},
                 // Nearly straight ahead counts as straight ahead.
                 {{1e-8f, 0.0f, 1.0f}, 0.0f}};
    // One helicopter takes the facings in turn, so each yaw must come from the facing alone and
    // not add to the one before.
    cTestHelicopter& helicopter = NewHelicopter();
    for (const auto& c : cases)
    {
        helicopter.SetOrientation(&c.facing.x);
        EXPECT_NEAR(helicopter.Flight().yaw, c.yaw, 0.1f) << c.facing.x << " " << c.facing.z;
    }
}

namespace
{
// A model with a helipad point 6 m ahead of its origin.
class cPadModel : public cQ3DModelInstanceAnimated
{
public:
    cPadModel() { mInfo.mRegPoints.Add("fx_00_helipad", {{{0.0f, 0.0f, 6.0f}, {}, 0.0f}}); }
    const cQ3DAnimInfo* GetAnimInfo() override { return &mInfo; }
    cQ3DAnimInfo mInfo;
};
} // namespace

TEST_F(HelicopterTest, ANewHelicopterStandsBackFromItsPadAndALoadedOneOnItsSavedPad)
{
    const cQ3DVector3 spawn{kHome.x, kGround, kHome.z};
    const cQ3DVector3 saved{kHome.x + 10.0f, kGround, kHome.z + 10.0f};
    const struct
    {
        bool restored;
        // Facing +x, the pad point lies 6 m east of the origin. A new helicopter therefore stands
        // at x = 1000 - 6 = 994, which puts the point on the spawn at 1000; a restored one takes
        // the saved pad without that shift.
        cQ3DVector3 home;
    } cases[] = {{false, {spawn.x - 6.0f, spawn.y, spawn.z}}, {true, saved}};
    for (const auto& c : cases)
    {
        cJXAutoRefCount<cTestHelicopter> helicopter(new cTestHelicopter);
        helicopter->GiveModel(new cPadModel);
        helicopter->Place(spawn);
        const cQ3DVector3 east{1.0f, 0.0f, 0.0f};
        helicopter->SetOrientation(&east.x);
        // Init settles the home, so the model, facing, flag and saved pad have to be in place
        // first. The saved pad is set in both cases, and the new helicopter must ignore it.
        helicopter->mbRestored = c.restored;
        helicopter->mHome = saved;
        helicopter->Init();
        EXPECT_NEAR((helicopter->GetHome() - c.home).GetLength(), 0.0f, 1e-4f) << c.restored;
        EXPECT_NEAR((helicopter->Position() - c.home).GetLength(), 0.0f, 1e-4f) << c.restored;
        // This helicopter is not in mHelicopters, so the fixture's TearDown would not shut it
        // down.
        helicopter->Shutdown();
    }
}

// An arc cosine has no value beyond 1 or -1 and yields NaN there, so the cosine must be limited
// first. The expected 2 pi at -1 fits a cosine of half the angle: 2 * acos(-1).
TEST(ShortestArcTest, AnAngleIsANumberEvenWhenRoundingPushesTheCosinePastOne)
{
    EXPECT_EQ((tShortestArc{1.0000001f, {}}.Angle()), 0.0f);
    EXPECT_FLOAT_EQ((tShortestArc{-1.0000001f, {}}.Angle()), 2.0f * 3.14159265f);
}
