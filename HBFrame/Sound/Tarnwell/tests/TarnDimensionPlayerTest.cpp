/*
 * Drives a dimension player through score files written to a folder of the test's own, over fake
 * sound services and a clock moved by hand. A test loads grids by index, enables them, sets a
 * volume and calls Play; each step then moves the clock on and gives the player one update. Starts
 * are read from the number of sounds the fake manager has handed out, active cells from the
 * player's own count. A start needs an enabled score, a volume and a wait that has run out, so
 * that setup recurs.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Sound/Tarnwell/cITarnCell.h"
#include "HBFrame/Sound/Tarnwell/cITarnCellPlayer.h"
#include "HBFrame/Sound/Tarnwell/cTarnDimensionPlayer.h"
#include "HBFrame/Sound/Tarnwell/cTarnwellCOMDirector.h"
#include "HBFrame/Sound/Tarnwell/tests/TarnPlayerFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
class TarnDimensionPlayerTest : public TarnPlayerFixture
{
protected:
    TarnDimensionPlayerTest()
    {
        // Score players come from the class registry, through the module's
        // director.
        static const bool attached = []
        {
            // Inside the initialiser of a static, so the director is added once per process and
            // not once per test.
            JXGetCOMDllDirector()->AddDirector(GetTarnwellCOMDirector());
            return true;
        }();
        EXPECT_TRUE(attached);
        EXPECT_TRUE(mFramework->GetCOMObject()->RealInit());
        // The process id and the test name keep runs that share the temporary directory out of
        // each other's files.
        mFolder = std::filesystem::temp_directory_path() /
                  ("tarn-dimension-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mFolder);
        EXPECT_TRUE(mDimension->Init());
    }
    ~TarnDimensionPlayerTest() override
    {
        // Runs before the fixture's members go, so the player stops while the fake sound system
        // still exists.
        mDimension->Stop();
        std::filesystem::remove_all(mFolder);
    }

    // A score file of a 4 x 4 grid whose cells are all of class 10.
    bool LoadGrid(uint32 index, int rows = 4, int columns = 4)
    {
        const std::filesystem::path path = mFolder / ("score" + std::to_string(index) + ".txt");
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // LoadScore opens the file.
        std::ofstream(path) << Grid(rows, columns, 10).Text();
        const bool loaded = mDimension->LoadScore(cJXString(path.c_str()), index);
        // The index doubles as the seed, so the random choices repeat from run to run.
        mDimension->Reseed(index);
        return loaded;
    }

    void StepDimension(uint64 ms)
    {
        Advance(ms);
        mDimension->Update(0);
    }

    // Counts the sounds handed out since the fixture was built, stopped ones included; it never
    // falls, so tests compare it with an earlier reading.
    size_t Started() const { return mManager->mGiven.size(); }

    std::vector<cITarnCellPlayer*> BusyOf(uint32 index)
    {
        std::vector<cITarnCellPlayer*> busy;
        // Covers a 4 x 4 grid only, the default of LoadGrid; other shapes need their own loop.
        for (uint32 row = 0; row < 4; ++row)
            for (uint32 column = 0; column < 4; ++column)
                if (cITarnCellPlayer* cell = mDimension->ScorePlayer(index)->GetCellPlayer(row, column, 0);
                    cell && cell->IsBusy())
                    busy.push_back(cell);
        return busy;
    }

    std::filesystem::path mFolder;
    cJXAutoRefCount<cTarnDimensionPlayer> mDimension{new cTarnDimensionPlayer};
};
} // namespace

// Two more enabled scores take 2000 ms off the wait: 6000 for one, 4000 for three, 2000 for five.
// Six still give 2000, which shows the lower limit.
TEST_F(TarnDimensionPlayerTest, StartsComeSoonerTheMoreScoresAreEnabled)
{
    struct
    {
        uint32 scores;
        uint64 interval;
    } cases[] = {{1, 6000}, {3, 4000}, {5, 2000}, {6, 2000}};
    for (const auto& c : cases)
    {
        cJXAutoRefCount<cTarnDimensionPlayer> dimension(new cTarnDimensionPlayer);
        // LoadGrid and StepDimension work on the member, so each case puts a fresh player there,
        // with no scores or wait left from the case before.
        mDimension = dimension;
        mDimension->Init();
        for (uint32 index = 1; index <= c.scores; ++index)
        {
            ASSERT_TRUE(LoadGrid(index));
            mDimension->SetScoreEnabled(index, true);
        }
        EXPECT_EQ(mDimension->EnabledScoreCount(), int32(c.scores));
        mDimension->SetVolume(1024);
        mDimension->Play();
        const size_t before = Started();
        // The wait must be exceeded, not just reached: at exactly 6000 ms one score starts
        // nothing, and the next millisecond brings the start.
        StepDimension(c.interval);
        EXPECT_EQ(Started(), before) << c.scores;
        StepDimension(1);
        EXPECT_EQ(Started(), before + 1) << c.scores;
        StepDimension(c.interval);
        EXPECT_EQ(Started(), before + 1) << "the wait starts again after each start";
        mDimension->Stop();
    }
}

TEST_F(TarnDimensionPlayerTest, IndexZeroNeverContributes)
{
    ASSERT_TRUE(LoadGrid(0));
    mDimension->SetScoreEnabled(0, true);
    mDimension->SetVolume(1024);
    mDimension->Play();
    // Ten steps make 30000 ms, five times the wait of a single enabled score.
    for (int step = 0; step < 10; ++step)
        StepDimension(3000);
    EXPECT_EQ(mDimension->PoolSize(), 0u);
    EXPECT_EQ(Started(), 0u);
}

TEST_F(TarnDimensionPlayerTest, SilentPlayerStartsNothingUntilItHasAVolume)
{
    ASSERT_TRUE(LoadGrid(1));
    mDimension->SetScoreEnabled(1, true);
    mDimension->Play();
    for (int step = 0; step < 5; ++step)
        StepDimension(7000);
    EXPECT_EQ(Started(), 0u);
    mDimension->SetVolume(512);
    StepDimension(7000);
    // One start only: the 35000 ms spent silent are not made up for in a burst.
    EXPECT_EQ(Started(), 1u);
}

TEST_F(TarnDimensionPlayerTest, FourActiveCellsWaitForARemoval)
{
    ASSERT_TRUE(LoadGrid(1));
    mDimension->SetScoreEnabled(1, true);
    mDimension->SetVolume(1024);
    mDimension->Play();
    // A step of 6001 ms is just past the wait for one score, so each brings one start, and the
    // looped cells are still active at the fourth.
    for (int step = 0; step < 4; ++step)
        StepDimension(6001);
    ASSERT_EQ(mDimension->ActiveCellCount(), 4u);
    const size_t started = Started();
    StepDimension(6001);
    EXPECT_EQ(Started(), started);
    EXPECT_EQ(mDimension->ActiveCellCount(), 4u);
    // Killing the cells does not lower the active count by itself; the updates below take them out
    // one at a time.
    for (cITarnCellPlayer* cell : BusyOf(1))
        cell->Kill();
    std::vector<size_t> active;
    for (int step = 0; step < 4; ++step)
    {
        StepDimension(1);
        active.push_back(mDimension->ActiveCellCount());
    }
    EXPECT_EQ(active, (std::vector<size_t>{3, 2, 1, 0})) << "one removal an update";
    StepDimension(6001);
    EXPECT_EQ(mDimension->ActiveCellCount(), 1u);
    // One more than before the kill, so no start slipped in while the count was going down.
    EXPECT_EQ(Started(), started + 1);
}

TEST_F(TarnDimensionPlayerTest, DisablingAScoreStopsItsCellsInsideItsAreaOnly)
{
    // One row of 16 columns is wide enough for two areas that do not overlap: columns 0 to 4 at
    // position 0, and 11 to 15 at position 1000.
    ASSERT_TRUE(LoadGrid(1, 1, 16));
    mDimension->SetScoreEnabled(1, true);
    mDimension->SetVolume(1024);
    mDimension->Play();
    mDimension->SetXPos(0);
    StepDimension(6001);
    mDimension->SetXPos(1000);
    StepDimension(6001);
    std::vector<uint32> columns;
    for (uint32 column = 0; column < 16; ++column)
        if (mDimension->ScorePlayer(1)->GetCellPlayer(0, column, 0)->IsBusy())
            columns.push_back(column);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_LE(columns[0], 4u);
    EXPECT_GE(columns[1], 11u);
    // The area now lies at the right end. The cell there stops, while the one started at position
    // 0 is outside it and plays on.
    mDimension->SetScoreEnabled(1, false);
    EXPECT_TRUE(mDimension->ScorePlayer(1)->GetCellPlayer(0, columns[0], 0)->IsBusy());
    EXPECT_FALSE(mDimension->ScorePlayer(1)->GetCellPlayer(0, columns[1], 0)->IsBusy());
    EXPECT_EQ(mDimension->EnabledScoreCount(), 0);
}

TEST_F(TarnDimensionPlayerTest, NothingHappensInTheSoundSystemsTestMode)
{
    ASSERT_TRUE(LoadGrid(1));
    mSounds->SetTestMode(true);
    mDimension->SetScoreEnabled(1, true);
    // Enabling the score in test mode does not fill the pool, even before Play is called.
    EXPECT_EQ(mDimension->PoolSize(), 0u);
    mDimension->SetVolume(1024);
    mDimension->Play();
    StepDimension(7000);
    EXPECT_EQ(Started(), 0u);
}

TEST_F(TarnDimensionPlayerTest, PlayAndStopBeforeInitDoNothing)
{
    cJXAutoRefCount<cTarnDimensionPlayer> early(new cTarnDimensionPlayer);
    EXPECT_TRUE(early->Play());
    EXPECT_FALSE(early->IsPlaying());
    EXPECT_TRUE(early->Stop());
    // The fixture's own player has had Init but no Play, so it adds no target here either.
    EXPECT_TRUE(mSounds->mTargets.empty());
}

TEST_F(TarnDimensionPlayerTest, AnswersItsFaces)
{
    void* face = nullptr;
    EXPECT_TRUE(mDimension->QueryInterface(cITarnPlayer::kIID, &face));
    EXPECT_EQ(face, static_cast<cITarnPlayer*>(mDimension.operator->()));
    // A successful query adds a reference, which is given back each time; the refused query at the
    // end leaves none to release.
    mDimension->Release();
    EXPECT_TRUE(mDimension->QueryInterface(cITarnDimensionPlayer::kIID, &face));
    mDimension->Release();
    EXPECT_TRUE(mDimension->QueryInterface(cIHBUnknown::kIID, &face));
    mDimension->Release();
    EXPECT_FALSE(mDimension->QueryInterface(cIHBSndUpdateTarget::kIID, &face));
}
