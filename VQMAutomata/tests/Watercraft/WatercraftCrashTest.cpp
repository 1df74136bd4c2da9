/*
 * Checks how a boat's collision and crash routines decide its fate on the fixture's lake. Boats
 * are launched into the manager's hands, given a speed, a previous position or a crash time by
 * hand, and then one engine or crash routine is called directly, with no simulation loop in
 * between. The outcome is read from the state stack, the crash flags and the position. Boats
 * launched by earlier cases stay in the world until the test ends, so tests where boats may meet
 * give each case its own column of cells.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/tests/Fixtures/RecordingAudioEvents.h"
#include "VQMAutomata/tests/Watercraft/WaterNavigationWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Sizes 3 and 2 have groups of their own; any other value, 1 included, falls through to the edge
// boat.
uint32 GroupOfSize(int size)
{
    return size == 3   ? cVQMWatercraft::kGroupLargeBoat
           : size == 2 ? cVQMWatercraft::kGroupMediumBoat
                       : cVQMWatercraftManager::kGroupEdgeBoat;
}

// Asks FindState rather than TopType, so the answer does not rest on sinking being the topmost
// state.
bool Sinking(cNavBoat& boat)
{
    return boat.FindState(cVQMWatercraft::kStateSink) != nullptr;
}
} // namespace

class WatercraftCrashTest : public WaterNavigationTest
{
protected:
    // Launches a boat of the given size and pushes the player-drive state on it, which is what
    // makes it the player's. The push is checked with EXPECT because gtest's ASSERT macros cannot
    // be used in a function that returns a value.
    cNavBoat& PlayerBoat(const cQ3DVector3& at, int size = 1, const cQ3DVector3& heading = {1.0f, 0.0f, 0.0f})
    {
        cNavBoat& boat = Launch(at, heading, {GroupOfSize(size)});
        EXPECT_TRUE(boat.PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr));
        return boat;
    }
};

// The smaller boat sinks, and equal sizes sink together. Only the player's boat gets the mushroom
// cloud, and only when it sinks.
TEST_F(WatercraftCrashTest, ThePlayersBoatRammingABoatSinksTheSmallerOrBoth)
{
    struct Case
    {
        int playerSize;
        int otherSize;
        bool playerSinks;
        bool otherSinks;
    };
    TestFramework framework;
    auto* audio = new cRecordingAudioEvents;
    ASSERT_TRUE(framework.Start(audio));
    int column = 0;
    for (const Case& c : {Case{1, 3, true, false}, Case{1, 1, true, true}, Case{3, 1, false, true}})
    {
        // Ten cells of 16 m put the cases 160 m apart, while the two boats of a case lie 2 m
        // apart. With hulls 10 m square they overlap by 8 m from the start.
        const cQ3DVector3 at = Centre({10 + 10 * column++, 10});
        cNavBoat& player = PlayerBoat(at, c.playerSize);
        cNavBoat& other =
            Launch(at + cQ3DVector3{2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {GroupOfSize(c.otherSize)});
        player.mSpeed = 0.3f;
        // Drops what launching and earlier cases recorded, since the list below is compared whole
        // and in order.
        audio->mCalls.clear();
        EXPECT_TRUE(player.Engine_DetectCollision());
        EXPECT_EQ(Sinking(player), c.playerSinks) << c.playerSize << " on " << c.otherSize;
        EXPECT_EQ(player.mbMushroomCloud, c.playerSinks);
        EXPECT_EQ(Sinking(other), c.otherSinks) << c.playerSize << " on " << c.otherSize;
        EXPECT_FALSE(other.mbMushroomCloud);
        EXPECT_EQ(audio->mCalls, (std::vector<std::string>{"end 7", "start 7"}));
    }
}

// The cloud goes with the player's boat even when it is the one rammed; the computer's boat sinks
// without one.
TEST_F(WatercraftCrashTest, AnAIBoatRammingThePlayersBoatSinksItInACloud)
{
    cNavBoat& player = PlayerBoat(Centre({10, 10}));
    cNavBoat& boat = Launch(Centre({10, 10}) + cQ3DVector3{2.0f, 0.0f, 0.0f});
    boat.mSpeed = 0.3f;
    EXPECT_TRUE(boat.Engine_DetectCollision());
    EXPECT_TRUE(Sinking(player));
    EXPECT_TRUE(player.mbMushroomCloud);
    EXPECT_TRUE(Sinking(boat));
    EXPECT_FALSE(boat.mbMushroomCloud);
}

// A touch at 0.02 is gentle and one at 0.06 is hard, so the limit lies between them. Equal boats
// are both retired, and the collision is reported only if at least one of them is.
TEST_F(WatercraftCrashTest, AIBoatsTouchingGentlyShareSpeedHardRetiresTheSmaller)
{
    struct Case
    {
        float speed;
        int size;
        int otherSize;
        bool retired;
        bool otherRetired;
    };
    int column = 0;
    for (const Case& c : {Case{0.02f, 1, 1, false, false}, Case{0.06f, 1, 1, true, true},
                          Case{0.06f, 1, 3, true, false}, Case{0.06f, 3, 1, false, true}})
    {
        const cQ3DVector3 at = Centre({10 + 10 * column++, 20});
        cNavBoat& boat = Launch(at, {1.0f, 0.0f, 0.0f}, {GroupOfSize(c.size)});
        cNavBoat& other =
            Launch(at + cQ3DVector3{2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {GroupOfSize(c.otherSize)});
        // Placing a boat makes its previous position equal to its present one, so without this
        // step back of 1 m the return could not be seen.
        boat.mPreviousPosition = at - cQ3DVector3{1.0f, 0.0f, 0.0f};
        boat.mSpeed = c.speed;
        EXPECT_EQ(boat.Engine_DetectCollision(), c.retired || c.otherRetired) << c.speed;
        EXPECT_EQ(boat.TopType() == cVQMWatercraft::kStateRemoveFading, c.retired) << c.speed;
        EXPECT_EQ(other.TopType() == cVQMWatercraft::kStateRemoveFading, c.otherRetired) << c.speed;
        if (c.retired || c.otherRetired)
            continue;
        // Put back, and the other takes over the speed it had.
        EXPECT_EQ(boat.AutomatonPosition(), boat.mPreviousPosition);
        // From 0.02 the ramming boat keeps 0.015, while the other is given the full 0.02.
        EXPECT_FLOAT_EQ(boat.mSpeed, 0.75f * c.speed);
        EXPECT_FLOAT_EQ(other.mSpeed, c.speed);
    }
}

TEST_F(WatercraftCrashTest, AnAIBoatHittingLandFastIsRetiredSlowlyPutBack)
{
    struct Case
    {
        float speed;
        bool retired;
    };
    int column = 0;
    for (const Case& c : {Case{0.2f, true}, Case{0.1f, false}})
    {
        const tNavCell cell{10 + 10 * column++, 30};
        mLake.mDry.insert(cell);
        cNavBoat& boat = Launch(Centre(cell));
        // Twenty metres back clears the dry cell altogether: for the cell at x = 10, which starts
        // at 160 m, the hull then spans 143 to 153 m.
        boat.mPreviousPosition = Centre(cell) - cQ3DVector3{20.0f, 0.0f, 0.0f};
        boat.mSpeed = c.speed;
        EXPECT_EQ(boat.Engine_DetectCollision(), c.retired) << c.speed;
        EXPECT_EQ(boat.TopType() == cVQMWatercraft::kStateRemoveFading, c.retired) << c.speed;
        if (!c.retired)
        {
            EXPECT_EQ(boat.AutomatonPosition(), boat.mPreviousPosition);
        }
    }
}

// Pitch is true when the corner hit lies behind the heading. Roll is true when it lies on the side
// towards which east turns to south. Heading east, corner (1, 2) is astern and to the south, so
// both are true; heading west it is ahead and on the other side, so both are false.
TEST_F(WatercraftCrashTest, TheCornerHitAndTheHeadingGiveTheCrashSigns)
{
    struct Case
    {
        cQ3DVector3 heading;
        tNavCell corner;
        bool pitch;
        bool roll;
    };
    // The boat covers cells (1, 1) to (2, 2).
    const cQ3DVector3 east{1.0f, 0.0f, 0.0f}, west{-1.0f, 0.0f, 0.0f};
    const cQ3DVector3 south{0.0f, 0.0f, 1.0f}, north{0.0f, 0.0f, -1.0f};
    for (const Case& c :
         {Case{east, {1, 2}, true, true}, Case{east, {1, 1}, true, false}, Case{east, {2, 1}, false, false},
          Case{east, {2, 2}, false, true}, Case{south, {1, 2}, false, true}, Case{west, {1, 2}, false, false},
          Case{north, {1, 2}, true, false}})
    {
        // Assigning the set, rather than inserting, leaves just one corner occupied for each case.
        mWorld.mAutomata.mLots.mCells = {c.corner};
        cNavBoat& boat = Launch({32.0f, cLakeTerrain::kSeaLevel, 32.0f}, c.heading);
        // The signs mean something only after a hit, so a miss ends the test here.
        ASSERT_TRUE(boat.Crash_InanimateCollisionDetection());
        EXPECT_EQ(boat.mbPitchSign, c.pitch) << c.corner.first << "," << c.corner.second;
        EXPECT_EQ(boat.mbRollSign, c.roll) << c.corner.first << "," << c.corner.second;
    }
}

TEST_F(WatercraftCrashTest, AFerryAtItsBerthIgnoresShallowsButNotALot)
{
    struct Case
    {
        bool nearDock;
        bool onLot;
        bool hit;
    };
    int column = 0;
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}})
    {
        // The cell is blocked either by a lot or by being dry, never both, so each case shows one
        // kind of obstacle.
        const tNavCell cell{10 + 10 * column++, 40};
        (c.onLot ? mWorld.mAutomata.mLots.mCells : mLake.mDry).insert(cell);
        cNavBoat& ferry = Launch(Centre(cell));
        ferry.mbNearDock = c.nearDock;
        EXPECT_EQ(ferry.Crash_InanimateCollisionDetection(), c.hit) << c.nearDock << c.onLot;
    }
}

// A shallow cell is still water but lacks draft clearance, and there the ground normal decides
// between grounding and sinking. The computer's boat is faded out on the same gentle shore that
// grounds the player's.
TEST_F(WatercraftCrashTest, DeepWaterSinksAGentleShoreGroundsASteepBankSinks)
{
    struct Case
    {
        const char* name;
        bool shallow;
        cQ3DVector3 normal;
        bool player;
        uint32 state;
    };
    const cQ3DVector3 flat{0.0f, 1.0f, 0.0f};
    // Boats head east by default, so a normal pointing west is a wall square across the bow.
    const cQ3DVector3 bankFacingTheBoat{-1.0f, 0.0f, 0.0f};
    int column = 0;
    for (const Case& c : {Case{"deep", false, flat, true, cVQMWatercraft::kStateSink},
                          Case{"gentle shore", true, flat, true, cVQMWatercraft::kStateRunAground},
                          Case{"steep bank", true, bankFacingTheBoat, true, cVQMWatercraft::kStateSink},
                          Case{"computer's boat", true, flat, false, cVQMWatercraft::kStateRemoveFading}})
    {
        const tNavCell cell{10 + 10 * column++, 50};
        if (c.shallow)
            mLake.mShallow.insert(cell);
        // The terrain has one normal for the whole map, so it must be set before the crash case is
        // determined.
        mShore.mNormal = c.normal;
        cNavBoat& boat = c.player ? PlayerBoat(Centre(cell)) : Launch(Centre(cell));
        boat.Crash_DetermineCase();
        EXPECT_EQ(boat.TopType(), c.state) << c.name;
    }
}

// Land at 14 is a rise of 4 m and is climbed; land at 20 is a rise of exactly 10 m, which is
// already too much, and the boat stays where it is.
TEST_F(WatercraftCrashTest, AGroundedBoatClimbsAShoreUntilItIsTooHigh)
{
    struct Case
    {
        float landHeight;
        bool climbs;
    };
    int row = 0;
    // The sea lies at 10; the climb rises by less than 10 m at a step.
    for (const Case& c : {Case{14.0f, true}, Case{20.0f, false}})
    {
        const int z = 10 + 10 * row++;
        // Cell 21 begins at x = 336, only 2 m ahead of the boat. One step covers 100 * 0.285 * 0.2
        // = 5.7 m and ends at 339.7, well inside the raised cell.
        mShore.mShoreHeights[{21, z}] = c.landHeight;
        // Near the east side of cell (20, z), heading for the land.
        cNavBoat& boat = PlayerBoat({334.0f, cLakeTerrain::kSeaLevel, Centre({20, z}).z});
        boat.mSpeed = 0.3f;
        boat.mCrashTime = 800.0f;
        EXPECT_TRUE(boat.Crash_SequenceRunAground(100.0f));
        EXPECT_EQ(boat.mbClimbing, c.climbs) << c.landHeight;
        if (c.climbs)
        {
            // 100 ms at 0.95 of the speed, scaled by the speed modifier.
            EXPECT_NEAR(boat.mPosition.x, 334.0f + 100.0f * 0.285f * 0.2f, 1e-3f);
            EXPECT_FLOAT_EQ(boat.mPosition.y, c.landHeight);
        }
        else
            EXPECT_FLOAT_EQ(boat.mPosition.x, 334.0f);
        // The roll quickens once the climb is over.
        EXPECT_NEAR(boat.mCrashAngle, 0.1f * 2.181662f * (c.climbs ? 1.0f : 2.5f), 1e-4f);
    }
}

// The limit falls at 3200 of 8000: 0.39 gives 3120 and goes on, 0.41 gives 3280 and ends.
TEST_F(WatercraftCrashTest, AGroundedBoatHasRolledOverByFourTenthsOfTheSequence)
{
    struct Case
    {
        float shareOfSequence;
        bool goesOn;
    };
    for (const Case& c : {Case{0.1f, true}, Case{0.39f, true}, Case{0.41f, false}, Case{1.0f, false}})
    {
        cNavBoat& boat = PlayerBoat(Centre({30, 30}));
        // A boat no longer climbing rolls 2.5 times as fast, and 0.4 * 2.5 makes one whole roll.
        boat.mbClimbing = false;
        boat.mCrashTime = c.shareOfSequence * 8000.0f;
        EXPECT_EQ(boat.Crash_SequenceRunAground(16.0f), c.goesOn) << c.shareOfSequence;
    }
}

// At 0.8 of the sequence the boat is down 0.8 * 5 = 4 m, from 10 to 6, yet at 0.5 it still floats
// at sea level. At 1.0 the routine reports the end and leaves the height alone.
TEST_F(WatercraftCrashTest, ASinkingBoatSettlesIntoDeepWaterOnly)
{
    struct Case
    {
        float shareOfSequence;
        bool overLand;
        float height;
        bool goesOn;
    };
    // Water 10 m deep under the sea level of 10: the boat goes down half
    // of it over the sequence.
    int column = 0;
    for (const Case& c : {Case{0.5f, false, 10.0f, true}, Case{0.8f, false, 6.0f, true},
                          Case{0.8f, true, 10.0f, true}, Case{1.0f, false, 10.0f, false}})
    {
        const tNavCell cell{10 + 10 * column++, 60};
        // Land raises the ground to 20, above the sea, which leaves no depth to settle into.
        if (c.overLand)
            mShore.mLand.insert(cell);
        cNavBoat& boat = PlayerBoat(Centre(cell));
        boat.mCrashTime = c.shareOfSequence * 8000.0f;
        EXPECT_EQ(boat.Crash_SequenceSink(), c.goesOn) << c.shareOfSequence;
        EXPECT_NEAR(boat.mPosition.y, c.height, 1e-4f) << c.shareOfSequence << c.overLand;
    }
}
