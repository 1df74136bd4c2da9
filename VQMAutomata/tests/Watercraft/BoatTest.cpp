/*
 * Follows boats through what happens to them beyond plain motion: tuning from drive tables, ageing
 * and removal, towing by rope, and crashes. Run ticks a boat until its time has passed or a tick
 * drops it, and IsGoing gathers the signs of removal, so a test need not care which one came. For
 * towing, LandRope plays the landing of a thrown rope. A tow is a pair of links, mTowedBoat on the
 * tug and mTug on the boat, and the tests check both ends when it starts and when it ends.
 */
#include "VQMAutomata/tests/Watercraft/WaterWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>

namespace
{
using tParams = tAutomataDriveParams;

class BoatTest : public ::testing::Test
{
protected:
    // Ticks the boat's frame in steps of dt until the time has passed;
    // false once a tick drops the boat.
    static bool Run(cTestBoat& boat, float milliseconds, float dt = 100.0f)
    {
        // Stops at the first tick that returns false, so a boat that has been dropped is not
        // ticked again.
        for (float passed = 0.0f; passed < milliseconds; passed += dt)
            if (!boat.DoAnimationTick(1, dt))
                return false;
        return true;
    }
    // A boat may fade out over some time or go at once, so the mark and both removal states count
    // as leaving.
    static bool IsGoing(cTestBoat& boat)
    {
        return boat.GetMarkedForRemove() || boat.FindState(cVQMWatercraft::kStateRemoveFading) ||
               boat.FindState(cVQMWatercraft::kStateRemoveNow);
    }
    // A rope thrown by the tug lands at the point.
    static void LandRope(cTestBoat& tug, const cQ3DVector3& at)
    {
        // Set by hand in place of the throw, so that a test can choose the landing point without
        // waiting for the effect.
        tug.mbRopeThrown = true;
        cQ3DTransform landing;
        landing.translation = at;
        // Only the translation is given, and the mask says so.
        landing.partMask = cQ3DTransform::kTranslation;
        tug.mRopeThrowEffect->SetSourceTransform(landing);
        // The message names the tug's own rope effect, whose source transform holds the landing
        // point set above.
        tug.DoMessage(cBoatWorld::Message(cVQMWatercraft::kMsgRopeLanded, tug.mRopeThrowEffect.operator->()));
    }

    cBoatWorld mWorld;
};

TEST_F(BoatTest, DriveParametersComeFromTheFirstTableUpTheGroupsWithDefaultsForZeros)
{
    struct Case
    {
        const char* name;
        std::map<uint32, float> table;
        bool onParent;
        float minTurn;
        float maxTurn;
        float forwardPitchModifier;
        float sidePitchModifier;
        float forwardInertialTime;
        float maxSpeed;
    };
    // Without a stored modifier the pitch is the largest angle divided by the limit it is reached
    // at: 0.314159 / 0.3 is about 1.047 for speed, and 0.261799 / 2 about 0.131 for turn.
    const float forwardAngle = 0.314159f;
    const float sideAngle = 0.261799f;
    // A stored 0 counts as not stored, so MaxTurn falls back to 2. Without a stored MinTurn the
    // lower limit mirrors the upper one: the parent's 4 gives -4. The mirror does not work the
    // other way, as a stored MinTurn of -1 leaves the upper limit at 2.
    const Case cases[] = {
        {"no table", {}, false, -2.0f, 2.0f, forwardAngle / 0.3f, sideAngle / 2.0f, 0.0f, 0.3f},
        {"a table holding 0 for MaxTurn",
         {{tParams::kWatercraftMaxTurn, 0.0f}, {tParams::kWatercraftDecelPerSecond, 0.5f}},
         false,
         -2.0f,
         2.0f,
         forwardAngle / 0.3f,
         sideAngle / 2.0f,
         0.0f,
         0.3f},
        {"the parent's table, with the formulas over its values",
         {{tParams::kWatercraftMaxTurn, 4.0f}, {tParams::kWatercraftMaxSpeed, 0.6f}},
         true,
         -4.0f,
         4.0f,
         forwardAngle / 0.6f,
         sideAngle / 4.0f,
         0.0f,
         0.6f},
        {"stored values over the formulas",
         {{tParams::kWatercraftMinTurn, -1.0f},
          {tParams::kWatercraftForwardMotionPitchModifier, 0.7f},
          {tParams::kWatercraftSideMotionPitchModifier, 0.5f},
          {tParams::kWatercraftForwardInertialTime, 40.0f}},
         false,
         -1.0f,
         2.0f,
         0.7f,
         0.5f,
         40.0f,
         0.3f},
    };
    for (const Case& c : cases)
    {
        cVQMOccupantGroupTemplate parent(0x4500);
        cVQMOccupantGroupTemplate group(0x4501, &parent);
        // An empty table means that neither group gets drive parameters at all, which is a
        // different case from a table holding zeros.
        if (!c.table.empty())
        {
            // The group takes ownership, and the returned pointer is used to fill the slots
            // afterwards.
            tParams* table = (c.onParent ? parent : group).AdoptDriveParams(std::make_unique<tParams>());
            for (const auto& [slot, value] : c.table)
                table->mSlots[slot] = value;
        }
        // A boat finds its group through the script system by its ID.
        mWorld.mScripts.mGroups[0x4500] = &parent;
        mWorld.mScripts.mGroups[0x4501] = &group;
        cJXAutoRefCount<cTestBoat> boat(new cTestBoat);
        boat->SetAutomataGroup(&group);
        boat->LoadDriveParameters();
        // Both templates live only for this pass, while the script map outlives it, so their
        // entries are erased before the pointers go stale.
        mWorld.mScripts.mGroups.erase(0x4500);
        mWorld.mScripts.mGroups.erase(0x4501);
        EXPECT_FLOAT_EQ(boat->mMinTurn, c.minTurn) << c.name;
        EXPECT_FLOAT_EQ(boat->mMaxTurn, c.maxTurn) << c.name;
        EXPECT_FLOAT_EQ(boat->mForwardMotionPitchModifier, c.forwardPitchModifier) << c.name;
        EXPECT_FLOAT_EQ(boat->mSideMotionPitchModifier, c.sidePitchModifier) << c.name;
        EXPECT_FLOAT_EQ(boat->mForwardInertialTime, c.forwardInertialTime) << c.name;
        EXPECT_FLOAT_EQ(boat->mMaxSpeed, c.maxSpeed) << c.name;
        // None of the cases stores a lowest speed, so the default holds throughout.
        EXPECT_FLOAT_EQ(boat->mMinSpeed, -0.1f) << c.name;
    }
}

// The longest step is the upper end of each step's clamp from 0: a table
// value that is no number takes the default, one below 0 allows no step.
TEST_F(BoatTest, TheLongestStepFromATableIsNeverBelowZeroNorNoNumber)
{
    const struct
    {
        float stored;
        float longest;
    } cases[] = {
        {50.0f, 50.0f},
        {-5.0f, 0.0f},
        {-std::numeric_limits<float>::infinity(), 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 100.0f},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()},
    };
    cVQMOccupantGroupTemplate group(0x4502);
    tParams* table = group.AdoptDriveParams(std::make_unique<tParams>());
    mWorld.mScripts.mGroups[0x4502] = &group;
    for (const auto& c : cases)
    {
        // One table serves all the cases, so a fresh boat has to load it after each change.
        table->mSlots[tParams::kWatercraftMaxMillisecondDelta] = c.stored;
        cJXAutoRefCount<cTestBoat> boat(new cTestBoat);
        boat->SetAutomataGroup(&group);
        boat->LoadDriveParameters();
        // Compared exactly: the infinite case passes as equal, while a NaN left in the field would
        // fail, since it equals nothing, not even itself.
        EXPECT_EQ(boat->mMaxMillisecondDelta, c.longest) << c.stored;
    }
    mWorld.mScripts.mGroups.erase(0x4502);
}

TEST_F(BoatTest, AnUnusedTowableBoatAndAnIdleBoatGoAfterAMinute)
{
    struct Case
    {
        const char* name;
        bool towable;
        uint32 state;
    };
    const Case cases[] = {
        {"towable, waiting moored", true, cVQMWatercraft::kStateMoored},
        {"idle", false, tAutomataState::kTypeIdle},
    };
    for (const Case& c : cases)
    {
        cTestBoat& boat = mWorld.MakeBoat(cVQMWatercraft::kGroupTowable, cBoatWorld::CellCentre(10, 10));
        boat.mbTowable = c.towable;
        boat.PushState(c.state, nullptr, -1.0f, false, 0, 0, nullptr);
        // 600 ticks of 100 ms reach the limit exactly, and the boat is still there; only the next
        // tick goes past it.
        ASSERT_TRUE(Run(boat, 60000.0f)) << c.name;
        EXPECT_FALSE(IsGoing(boat)) << c.name;
        // The result is ignored, since this tick may itself drop the boat; IsGoing decides.
        Run(boat, 100.0f);
        EXPECT_TRUE(IsGoing(boat)) << c.name;
    }
}

TEST_F(BoatTest, AMooredBoatNeverAgesThoughItHasALifetime)
{
    cTestBoat& boat = mWorld.MakeBoat(cBoatWorld::kPlainGroup, cBoatWorld::CellCentre(10, 10));
    boat.mLifetimeLimit = 60000.0f;
    boat.PushState(cVQMWatercraft::kStateMoored, nullptr, -1.0f, false, 0, 0, nullptr);
    // Half a minute longer than the lifetime, so a boat that aged while moored would be gone by
    // now.
    ASSERT_TRUE(Run(boat, 90000.0f));
    EXPECT_FALSE(IsGoing(boat));
    // Neither clock has moved, so time spent moored is not held against the boat once it leaves.
    EXPECT_EQ(boat.mTravelTime, 0.0f);
    EXPECT_EQ(boat.mExpiryTime, 0.0f);
}

TEST_F(BoatTest, AnAIBoatOffScreenFadesOutWhenItsLifetimeRunsOut)
{
    cTestBoat& boat = mWorld.MakeBoat(cBoatWorld::kPlainGroup, cBoatWorld::CellCentre(10, 10));
    // The whole test lasts 1200 ms, well short of the five seconds after which a boat standing
    // still without a state is dropped, so only the lifetime can end this one.
    boat.mLifetimeLimit = 1000.0f;
    ASSERT_TRUE(Run(boat, 1000.0f));
    EXPECT_FALSE(IsGoing(boat));
    Run(boat, 200.0f);
    EXPECT_NE(boat.FindState(cVQMWatercraft::kStateRemoveFading), nullptr);
}

TEST_F(BoatTest, ABoatStandingStillIsDroppedAfterFiveSecondsUnlessItsStateLetsItWait)
{
    struct Case
    {
        const char* name;
        // The value ~0u means that no state is pushed.
        uint32 state;
        bool dropped;
    };
    const Case cases[] = {
        {"no state", ~0u, true},
        {"idle", tAutomataState::kTypeIdle, false},
        {"moored", cVQMWatercraft::kStateMoored, false},
        {"following a tug", cVQMWatercraft::kStateFollowing, false},
        {"driven", tAutomataState::kTypePlayerDrive, false},
    };
    for (const Case& c : cases)
    {
        cTestBoat& boat = mWorld.MakeBoat(cVQMWatercraft::kGroupTug, cBoatWorld::CellCentre(10, 10));
        if (c.state != ~0u)
            boat.PushState(c.state, nullptr, -1.0f, false, 0, 0, nullptr);
        // Five seconds exactly are still allowed for all the boats; the 200 ms after them tell the
        // cases apart.
        EXPECT_TRUE(Run(boat, 5000.0f)) << c.name;
        // Boats that may wait count their standing time as well; their state spares them the drop,
        // not the counting.
        EXPECT_GT(boat.mStationaryTime, 250.0f) << c.name;
        EXPECT_EQ(!Run(boat, 200.0f), c.dropped) << c.name;
    }
}

TEST_F(BoatTest, ARopeTowsOnlyATowableBoatThatIsNotCrashingOrTheTugItself)
{
    struct Case
    {
        const char* name;
        uint32 group;
        uint32 state;
        bool landsOnTug;
        bool towed;
    };
    const Case cases[] = {
        {"a towable boat", cVQMWatercraft::kGroupTowable, ~0u, false, true},
        {"a moored towable boat", cVQMWatercraft::kGroupTowable, cVQMWatercraft::kStateMoored, false, true},
        {"the tug itself", cVQMWatercraft::kGroupTowable, ~0u, true, false},
        {"a boat of another group", cBoatWorld::kPlainGroup, ~0u, false, false},
        {"a sinking boat", cVQMWatercraft::kGroupTowable, cVQMWatercraft::kStateSink, false, false},
        {"a boat fading out", cVQMWatercraft::kGroupTowable, cVQMWatercraft::kStateRemoveFading, false,
         false},
    };
    mWorld.Manager();
    for (const Case& c : cases)
    {
        cTestBoat& tug = mWorld.MakeBoat(cVQMWatercraft::kGroupTug, cBoatWorld::CellCentre(20, 20));
        // Two cells from the tug, so a rope that lands on one of them does not land on the other.
        cTestBoat& boat = mWorld.MakeBoat(c.group, cBoatWorld::CellCentre(22, 20));
        if (c.state != ~0u)
            boat.PushState(c.state, nullptr, -1.0f, false, 0, 0, nullptr);
        LandRope(tug, c.landsOnTug ? tug.mPosition : boat.mPosition);
        // The throw is over once the rope lands, whether or not it caught a boat, so the tug can
        // throw again.
        EXPECT_FALSE(tug.mbRopeThrown) << c.name;
        EXPECT_EQ(tug.mTowedBoat == &boat, c.towed) << c.name;
        EXPECT_EQ(boat.mTug == &tug, c.towed) << c.name;
        // For the moored boat this also shows that following goes on top of the state it already
        // had.
        EXPECT_EQ(boat.TopType() == cVQMWatercraft::kStateFollowing, c.towed) << c.name;
        // A rope that lands on the tug must not make it its own tow.
        EXPECT_EQ(tug.mTug, nullptr) << c.name;
        // Each case on water of its own.
        tug.Remove(true);
        boat.Remove(true);
        tug.Place(cBoatWorld::CellCentre(2, 2));
        boat.Place(cBoatWorld::CellCentre(2, 2));
    }
}

TEST_F(BoatTest, ATowedBoatFollowsBehindTheTugUntilTheTugDrivesPastIt)
{
    mWorld.Manager();
    cTestBoat& tug = mWorld.MakeBoat(cVQMWatercraft::kGroupTug, cBoatWorld::CellCentre(20, 20));
    cTestBoat& boat = mWorld.MakeBoat(cVQMWatercraft::kGroupTowable, cBoatWorld::CellCentre(16, 20));
    // The drive state goes on before the rope lands, because entering it ends any tow the tug
    // already has.
    tug.PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr);
    LandRope(tug, boat.mPosition);
    ASSERT_EQ(tug.mTowedBoat, &boat);
    EXPECT_TRUE(boat.mbWasTowed);

    // The tug heads +x away from the boat: the boat's bow closes to ten
    // metres past its radius behind the tug's stern.
    boat.DoStateTick(16.0f);
    // Stern and bow are taken as one radius from the middle, against and along the heading.
    const cQ3DVector3 stern = tug.mPosition - tug.mHeading * tug.GetRadius();
    const cQ3DVector3 bow = boat.mPosition + boat.mHeading * boat.GetRadius();
    EXPECT_NEAR((stern - bow).GetLength(), boat.GetRadius() + 10.0f, 0.01f);
    // The tug's own tick decides whether the tow lasts; with the boat behind, it does.
    tug.DoPlayerDriveTick(16.0f);
    EXPECT_EQ(tug.mTowedBoat, &boat);

    // Turned round, the tug faces its tow: the tow ends.
    const cQ3DVector3 west{-1.0f, 0.0f, 0.0f};
    // Only the heading turns. The boat has not moved but now lies ahead of the tug, so the next
    // drive tick lets go of it at both ends.
    tug.MoveTo(nullptr, &west.x);
    tug.DoPlayerDriveTick(16.0f);
    EXPECT_EQ(tug.mTowedBoat, nullptr);
    EXPECT_EQ(boat.mTug, nullptr);
    EXPECT_NE(boat.TopType(), cVQMWatercraft::kStateFollowing);
}

TEST_F(BoatTest, DrivingEndsTowingAndLeavingItBringsTheEngineSoundBack)
{
    mWorld.Manager();
    cTestBoat& tug = mWorld.MakeBoat(cVQMWatercraft::kGroupTug, cBoatWorld::CellCentre(20, 20));
    cTestBoat& boat = mWorld.MakeBoat(cVQMWatercraft::kGroupTowable, cBoatWorld::CellCentre(18, 20));
    LandRope(tug, boat.mPosition);
    ASSERT_EQ(tug.mTowedBoat, &boat);

    // The player takes over a tug that is already towing, so both links must be cleared and the
    // engine sound switched off.
    tug.PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr);
    EXPECT_EQ(tug.mTowedBoat, nullptr);
    EXPECT_EQ(boat.mTug, nullptr);
    EXPECT_FALSE(tug.mbActiveSoundEnabled);
    tAutomataStatePlayerDrive* drive = tug.Drive();
    ASSERT_NE(drive, nullptr);
    // Entering the state also fills the drive data: the repeat settings of command 7, and the top
    // speed from the world's player drive.
    EXPECT_EQ(drive->repeatLimit[7], 15);
    EXPECT_EQ(drive->repeatDelay[7], 2000.0f);
    EXPECT_FLOAT_EQ(drive->topSpeed, mWorld.mPlayerDrive.mMaxSpeed);

    tug.PopState();
    EXPECT_TRUE(tug.mbActiveSoundEnabled);
}

TEST_F(BoatTest, ACrashSetsItsStateForThePlayersBoatAndRetiresAnyOther)
{
    struct Case
    {
        const char* name;
        bool driven;
        bool forced;
        cVQMWatercraft::eW_ChangeState change;
        uint32 state;
        bool cloud;
    };
    // A driven boat takes the crash state that was asked for. Any other boat fades out instead,
    // unless the crash is forced, which gives it the real state without a player.
    const Case cases[] = {
        {"driven, run aground", true, false, cVQMWatercraft::kChangeRunAground,
         cVQMWatercraft::kStateRunAground, false},
        {"driven, sink with the cloud", true, false, cVQMWatercraft::kChangeSinkWithCloud,
         cVQMWatercraft::kStateSink, true},
        {"not driven", false, false, cVQMWatercraft::kChangeSink, cVQMWatercraft::kStateRemoveFading, false},
        {"not driven, forced", false, true, cVQMWatercraft::kChangeSink, cVQMWatercraft::kStateSink, false},
    };
    for (const Case& c : cases)
    {
        cTestBoat& boat = mWorld.MakeBoat(cVQMWatercraft::kGroupTug, cBoatWorld::CellCentre(10, 10));
        cEventRecorder events;
        boat.AddCallback(&events);
        if (c.driven)
            boat.PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr);
        // Called directly, so what follows is the result of the change alone, before any tick.
        boat.Crash_SetStateInternal(c.change, c.forced);
        EXPECT_EQ(boat.TopType(), c.state) << c.name;
        const bool crashed = c.state != cVQMWatercraft::kStateRemoveFading;
        EXPECT_EQ(boat.GetState()->final, crashed) << c.name;
        // Once asked, once on entering the state.
        EXPECT_EQ(events.Count(cVQMWatercraft::kEventCrashed), crashed ? 2 : 0) << c.name;
        // Boats that only fade out are disabled too, not just those in a crash state.
        EXPECT_EQ(boat.CheckAutomataFlag(cVQMAutomaton::kFlagDisabled), true) << c.name;
        // The recorder dies at the end of this pass while the world still holds the boat, so it
        // has to be taken off first.
        boat.RemoveCallback(&events);
    }
}

TEST_F(BoatTest, ABoatLeavingTheCityIsRemovedAtOnce)
{
    // Three metres from the edge at x = 0: the middle of the boat is still over the city, yet it
    // already counts as out of bounds.
    cTestBoat& boat = mWorld.MakeBoat(cBoatWorld::kPlainGroup, {3.0f, 0.0f, 100.0f});
    EXPECT_TRUE(boat.OutOfBounds());
    EXPECT_FALSE(boat.Engine_MovementPossible());
    // No tick has run; the calls above are enough to put the removal state on top and mark the
    // boat, with no fade.
    EXPECT_EQ(boat.TopType(), cVQMWatercraft::kStateRemoveNow);
    EXPECT_TRUE(boat.GetMarkedForRemove());
}
} // namespace
