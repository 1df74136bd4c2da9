/*
 * Checks a single score player: its beat clock, how it chooses cells, its fades, its mapping of
 * positions and its start and stop. Most tests load a built grid, call Play and let one update at
 * time zero process the first beat; at the default tempo of 120 each later beat takes 500 ms.
 * Everything follows the hand-moved clock except the volume fade, which runs in real time beside
 * the test and shares the volume under a lock.
 */
#include "HBFrame/Sound/Tarnwell/TarnSection.h"
#include "HBFrame/Sound/Tarnwell/cTarnCell.h"
#include "HBFrame/Sound/Tarnwell/tests/TarnPlayerFixture.h"

#include <chrono>
#include <thread>

using TarnPlayerTest = TarnPlayerFixture;

// With 8 beats to the bar the counter starts at 7, so the first update already falls on a starting
// beat. Counter 9 is beat 1 of the next bar and 10 is beat 2, where the second cell comes in.
TEST_F(TarnPlayerTest, BeatsComeEveryHalfSecondAndCellsStartOnBeatsSevenAndTwo)
{
    cTarnPlayer& player = Load(Grid(4, 4, 20));
    ASSERT_TRUE(player.Play());
    EXPECT_TRUE(mSounds->IsTarget(&player));
    player.Update(0);
    std::vector<size_t> busy{BusyCells().size()};
    for (int beat = 1; beat < 12; ++beat)
    {
        // Two half steps show that an update between beats changes nothing.
        Step(250);
        Step(250);
        busy.push_back(BusyCells().size());
    }
    // Beats 7 8 1 2 3 4 5 6 7 8 1 2.
    EXPECT_EQ(busy, (std::vector<size_t>{1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4}));
    // Twelve beats have been processed, and the counter stands at the one to come.
    EXPECT_EQ(player.BeatCounter(), 7 + 12);
}

TEST_F(TarnPlayerTest, TempoZeroProcessesNoBeat)
{
    tTarnScoreBuilder builder = Grid(2, 2, 20);
    builder.tempo = 0;
    cTarnPlayer& player = Load(builder);
    player.Play();
    for (int step = 0; step < 20; ++step)
        Step(500);
    EXPECT_TRUE(BusyCells().empty());
    // Not even the beat due at time zero is processed.
    EXPECT_EQ(player.BeatCounter(), 7);
}

TEST_F(TarnPlayerTest, SurestCellIsChosenFirstAndNeverRemovedInsideTheArea)
{
    for (uint32 seed = 1; seed <= 8; ++seed)
    {
        // All cells have 19 but one with 20, whose place moves with the seed: seed 5 gives cell 5,
        // at row 1, column 2. With room for one cell, it has to win each time.
        tTarnScoreBuilder builder = Grid(3, 3, 19);
        builder.cells[seed % 9] = builder.Cell("sure.wav", 20);
        builder.maxCells = 1;
        builder.blockMode = 1;
        cTarnPlayer& player = Load(builder, seed);
        player.Play();
        player.Update(0);
        const int32 row = int32(seed % 9) / 3;
        const int32 column = int32(seed % 9) % 3;
        ASSERT_EQ(BusyCells(), (std::vector<std::pair<int32, int32>>{{row, column}})) << seed;
        // Forty beats are five bars, with a chance to replace the cell in each of them.
        for (int beat = 0; beat < 40; ++beat)
            Step(500);
        EXPECT_EQ(BusyCells(), (std::vector<std::pair<int32, int32>>{{row, column}})) << seed;
        EXPECT_FALSE(player.CellPlayer(row, column)->IsDying());
        player.Shutdown();
    }
}

TEST_F(TarnPlayerTest, CellsOfOneGroupNeverPlayTogether)
{
    cTarnPlayer& player = Load(Grid(3, 3, 20, {1, 1, 2}));
    player.Play();
    player.Update(0);
    for (int beat = 0; beat < 30; ++beat)
    {
        Step(500);
        int perGroup[3] = {};
        for (auto [row, column] : BusyCells())
        {
            cTarnCellPlayer* cellPlayer = player.CellPlayer(row, column);
            // A dying cell may still be busy while another of its group plays, so it does not
            // count against the limit of one.
            if (!cellPlayer->IsDying())
                ++perGroup[player.Cell(row, column)->GetGroupId()];
        }
        EXPECT_LE(perGroup[1], 1);
        EXPECT_LE(perGroup[2], 1);
    }
    // Two groups allow two cells, so both places are filled by the end although the grid has nine.
    EXPECT_EQ(BusyCells().size(), 2u);
}

TEST_F(TarnPlayerTest, ExcludedCellsWaitWhileTheirBlockerPlays)
{
    for (uint32 seed = 1; seed <= 4; ++seed)
    {
        tTarnScoreBuilder builder = Grid(1, 3, 20);
        // Points are column first: (1,0) is the second cell of the single row. (9,9) and (-1,0)
        // lie off the grid and must have no effect.
        builder.cells[0] = builder.Cell("first.wav", 20, 0, true, 1024, 8, "\t(1,0) (9,9) (-1,0)");
        builder.cells[1] = builder.Cell("second.wav", 20, 0, true, 1024, 8, "\t(0,0)");
        cTarnPlayer& player = Load(builder, seed);
        player.Play();
        player.Update(0);
        for (int beat = 0; beat < 20; ++beat)
            Step(500);
        const auto busy = BusyCells();
        ASSERT_EQ(busy.size(), 2u) << seed;
        // The list is sorted, so the free third cell comes last, whichever of the first two won.
        EXPECT_EQ(busy[1], (std::pair<int32, int32>{0, 2})) << "one of the pair, and the free cell";
        player.Shutdown();
    }
}

TEST_F(TarnPlayerTest, FadeToSilenceStepsDownAndStopsAtTheNextUpdate)
{
    cTarnPlayer& player = Load(Grid(2, 2, 20));
    player.Play();
    player.SetVolume(1000);
    player.Update(0);
    ASSERT_TRUE(player.FadeVolume(3000, 0, true));
    EXPECT_TRUE(player.IsFading());
    // A fade from 1000 to 0 goes in 20 steps of 50, so 3000 ms make a period of 150 ms and 200 ms
    // one of 10.
    EXPECT_EQ(player.FadePeriodMs(), 150u);
    player.StopFade();

    player.FadeVolume(200, 0, true);
    EXPECT_EQ(player.FadePeriodMs(), 10u);
    std::vector<int32> seen;
    // Polls in real time for at least 2 seconds at most before giving up, since moving the
    // fixture's clock would not drive the fade.
    for (int wait = 0; wait < 400; ++wait)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The fade changes the volume from outside this thread, so the reading is taken under the
        // section's lock.
        g_TarnSection.Lock();
        const int32 volume = player.GetVolume();
        g_TarnSection.Unlock();
        if (seen.empty() || seen.back() != volume)
            seen.push_back(volume);
        if (volume == 0)
            break;
    }
    ASSERT_EQ(seen.back(), 0);
    for (int32 volume : seen)
        EXPECT_EQ(volume % 50, 0) << volume;
    EXPECT_TRUE(player.IsPlaying()) << "the stop waits for the update thread";
    player.Update(0);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(mSounds->IsTarget(&player));
}

// A change of 10 is too small to fade in steps, so the volume is there when the call returns.
TEST_F(TarnPlayerTest, SmallFadeSetsTheVolumeAtOnce)
{
    cTarnPlayer& player = Load(Grid(2, 2, 20));
    player.Play();
    player.SetVolume(1010);
    player.FadeVolume(3000, 1000, false);
    EXPECT_EQ(player.GetVolume(), 1000);
    EXPECT_FALSE(player.IsFading());
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(TarnPlayerTest, PositionsMapOntoTheGridAndItsBlocks)
{
    struct
    {
        int blockMode;
        int32 x;
        // Sixteen columns with a distance of 2 keep the centre within 2 to 13, so that the area
        // stays on the grid. Position 500 is column 8. Position 400 would be 6.4 columns, but
        // block mode gives 7, the centre of columns 5 to 9.
        int32 column;
    } cases[] = {{0, 0, 2}, {0, 1000, 13}, {0, 500, 8}, {1, 400, 7}, {1, 0, 2}, {1, 1000, 13}};
    for (const auto& c : cases)
    {
        tTarnScoreBuilder builder = Grid(1, 16, 10);
        builder.blockMode = c.blockMode;
        cTarnPlayer& player = Load(builder);
        player.SetXPos(c.x);
        EXPECT_EQ(player.GetXPos(), c.column) << c.blockMode << " " << c.x;
        EXPECT_EQ(player.GetFirstSelectableColumn(), c.column - 2);
        EXPECT_EQ(player.GetLastSelectableColumn(), c.column + 2);
        player.Shutdown();
    }
}

TEST_F(TarnPlayerTest, DivisionSettersRefuseIndicesAboveTwo)
{
    cTarnPlayer& player = Load(Grid(2, 2, 20));
    EXPECT_FALSE(player.SetNumDivisionsX(3));
    EXPECT_FALSE(player.SetNumDivisionsZ(3));
    // The bad index comes first here and second in the next call, so both arguments are covered.
    EXPECT_FALSE(player.SetDivisionEnabled(3, 0, true));
    EXPECT_FALSE(player.SetDivision3DPosition(0, 3, 1, 2, 3));
    EXPECT_TRUE(player.SetNumDivisionsX(2));
}

TEST_F(TarnPlayerTest, CellsSoundFromTheEnabledDivisions)
{
    cTarnPlayer& player = Load(Grid(4, 4, 20));
    player.Play();
    player.Update(0);
    for (int beat = 0; beat < 40; ++beat)
        Step(500);
    ASSERT_FALSE(mManager->mGiven.empty());
    for (const auto& sound : mManager->mGiven)
    {
        const float x = sound->mPosition[0];
        const float z = sound->mPosition[2];
        // Allows four points, each 100 from the origin along one axis; the origin itself and the
        // diagonals fail.
        const bool beside = (x == 0 && (z == 100 || z == -100)) || (z == 0 && (x == 100 || x == -100));
        EXPECT_TRUE(beside) << x << "," << z;
        EXPECT_EQ(sound->mMaxDistance, 1000.f);
    }
}

TEST_F(TarnPlayerTest, ClockRunsPastAThirtyTwoBitProductAndRestartsAfterADay)
{
    cTarnPlayer& player = Load(Grid(1, 1, 0));
    player.Play();
    // Five hours are 18,000,000 ms, which times a tempo of 120 is 2,160,000,000, more than a
    // signed 32-bit number holds.
    Advance(5 * 3600 * 1000);
    // A late clock catches up a few beats an update.
    int updates = 0;
    // Updates until the counter stands still; starting from -1 guarantees a first pass.
    for (int64 before = -1; before != player.BeatCounter(); ++updates)
    {
        before = player.BeatCounter();
        player.Update(0);
    }
    // 36000 beats in five hours, and one more for the beat due at time zero.
    EXPECT_EQ(player.BeatCounter(), 7 + 5 * 3600 * 2 + 1);
    EXPECT_GT(updates, 5 * 3600 * 2 / cTarnPlayer::kMaxBeatsPerUpdate);
    // The clock now stands 25 hours after Play, past the day at which it starts over.
    Step(20 * 3600 * 1000);
    EXPECT_EQ(player.BeatCounter(), 8) << "no catch-up burst after the restart";
    // One more beat comes without time passing; after it the usual 500 ms apply again.
    Step(0);
    EXPECT_EQ(player.BeatCounter(), 9);
    Step(499);
    EXPECT_EQ(player.BeatCounter(), 9);
    Step(1);
    EXPECT_EQ(player.BeatCounter(), 10);
}

TEST_F(TarnPlayerTest, ExtremeScoreNumbersKeepTheClockShort)
{
    tTarnScoreBuilder builder = Grid(2, 2, 20);
    builder.tempo = 2147483647;
    builder.beatsPerBar = 2147483647;
    builder.distance = -2147483647;
    cTarnPlayer& player = Load(builder);
    player.Play();
    player.SetXPos(2147483647);
    Step(1);
    // The counter starts one below the beats per bar, as 7 does for 8. The cast keeps the sum from
    // overflowing 32 bits, and the cap on beats per update limits what the huge tempo can ask for.
    EXPECT_EQ(player.BeatCounter(), int64(2147483646) + cTarnPlayer::kMaxBeatsPerUpdate);
}

TEST_F(TarnPlayerTest, StopEndsTheCellsAndLeavesTheClock)
{
    cTarnPlayer& player = Load(Grid(2, 2, 20));
    player.Play();
    player.Update(0);
    ASSERT_EQ(BusyCells().size(), 1u);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(mSounds->IsTarget(&player));
    // No update runs after Stop, so the cells must have ended within the call.
    EXPECT_TRUE(BusyCells().empty());
}

TEST_F(TarnPlayerTest, UninitialisedPlayerDoesNothing)
{
    cJXAutoRefCount<cTarnPlayer> player(new cTarnPlayer);
    // Play and SetXPos report success although nothing plays, so the result does not tell whether
    // the player is running; IsPlaying does.
    EXPECT_TRUE(player->Play());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(player->SetXPos(500));
    EXPECT_EQ(player->GetXPos(), 1);
    EXPECT_TRUE(mSounds->mTargets.empty());
}
