/*
 * Runs the terrain's edge reconciliation against neighbours made up for the test and checks both
 * the ground and the message it posts. The fixture puts one flat city in the middle of a small
 * region, and its helpers write neighbour borders to saved files that the terrain then reads back.
 * Reconcile turns the posted message into a tReconciled, so a test can compare the outcome in one
 * step and then look at single altitudes. The second fixture adds a player who answers the
 * prompts, for the cases where the change has to be accepted first. The terrain configuration is
 * shared by the whole process, so it is saved before and restored after each test.
 */
#include "VQM000App/Terrain/cTRNEdgeReconcileInformDamage.h"
#include "VQM000App/Terrain/cTRNEdgeReconcileInformNoMismatch.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQM000App/tests/App/AppSettingsFixture.h"
#include "VQM000App/tests/CityView/PromptLayouts.h"
#include "VQM000App/tests/Terrain/TerrainFixture.h"
#include "VQM000App/tests/Terrain/TerrainRecordBytes.h"
#include "VQMLib/tests/Utility/FakeRegion.h"
#include "VQMLib/tests/Utility/TestRegionalCity.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace TerrainRecordBytes;

// Counted in cells. Vertices run from 0 to 64, so a border has 65 of them and loops over it
// include kSide.
constexpr int kSide = 64;
// The region's flat ground: a grey level of 40, 60 m once scaled.
constexpr int kBaseGrey = 40;
constexpr float kGround = 60.0f;

// The first three data values of the posted message, in that order, compared as a whole.
struct tReconciled
{
    // Repeats the informNoMismatch argument: it is 1 even when a mismatch was found and no such
    // notice was shown.
    uint64 informed;
    // 1 when a border differs by more than the threshold, whether or not the ground is then
    // changed.
    uint64 mismatch;
    // 1 when the ground was altered, so it stays 0 after a declined prompt.
    uint64 changed;
    bool operator==(const tReconciled&) const = default;
};

// This city of 64 x 64 cells on tile (1, 1) of a region of 3 x 3 tiles,
// its ground flat at the region's height; neighbours are saved files in the
// test's folder.
class TerrainEdgeReconciliation : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        // Tests overwrite fields of the shared configuration, so both parts are copied whole
        // before anything can touch them.
        mSavedTuning = cTRNTerrainConfig::Get().Tuning();
        mSavedIni = cTRNTerrainConfig::Get().Ini();
        mApp = std::make_unique<cSettingsApp>();
        mApp->SetNation(&mNation);
        mApp->SetRegionalCity(&mMine);
        // Tiles 0 to 2 in both directions. The region and this city's place in it are set before
        // Init, which takes the ground's height from the region; the last assertion checks that.
        mNation.mRegion.mBoundingRect = {0, 0, 2, 2};
        mNation.mRegion.mBaseTerrainHeight = kBaseGrey;
        MineAt(1, 1);
        ASSERT_TRUE(mTerrain->Init());
        ASSERT_EQ(Altitude(0, 0), kGround);
    }
    void TearDown() override
    {
        // The nation and the city are members of the fixture, so the application lets go of them
        // before it is destroyed.
        mApp->SetNation(nullptr);
        mApp->SetRegionalCity(nullptr);
        mApp.reset();
        cTRNTerrainConfig::Get().Tuning() = mSavedTuning;
        cTRNTerrainConfig::Get().Ini() = mSavedIni;
        TerrainFixture::TearDown();
    }

    // Flat ground again and no neighbours, for the next case of a table.
    void Reset()
    {
        // Only the ground and the list of cities are reset. Tuning, this city's tile and the files
        // already written stay, so a case that changes those has to undo it itself.
        Shape(*mTerrain, [](int, int) { return kGround; });
        mNation.mRegion.mCities.clear();
    }

    void MineAt(int x, int z)
    {
        // The downcast holds because mMine is created as a cTestRegionalCity and not replaced.
        auto* mine = static_cast<cTestRegionalCity*>(static_cast<cIVQMRegionalCity*>(mMine));
        mine->mX = x;
        mine->mZ = z;
    }
    float Altitude(int x, int z) { return mTerrain->GetAltitudeAtVertex(x, z); }

    // A city on tile (x, z) whose saved file holds record under the edge key.
    void AddNeighbourFile(int x, int z, int edge, const std::string& record)
    {
        const std::string name = "city " + std::to_string(x) + "," + std::to_string(z) + ".sc";
        Segment segment = Open(name, false, true);
        // A failed ASSERT returns from this helper alone: the neighbour is not added, and the
        // calling test goes on.
        ASSERT_TRUE(mOpened);
        ASSERT_TRUE(Put(*segment, EdgeKey(uint32(edge)), record));
        // The segment is closed before the city is listed, so the file is complete by the time the
        // terrain opens it.
        ASSERT_TRUE(segment->Close());
        AddCity(x, z, Path(name));
    }
    // The path is not checked, which lets a test list a city whose file is missing, damaged or has
    // no name.
    void AddCity(int x, int z, const std::string& path)
    {
        auto* city = new cTestRegionalCity;
        city->mX = x;
        city->mZ = z;
        city->mSavePath = path;
        mNation.mRegion.mCities.emplace_back(city);
    }
    // A neighbour whose border facing this city has altitude(step) at each
    // of its 65 vertices; edge is that border's number in its own city.
    void AddNeighbour(int x, int z, int edge, const std::function<float(int)>& altitude)
    {
        std::vector<float> border;
        for (int step = 0; step <= kSide; ++step)
            border.push_back(altitude(step));
        // The record is the version, the number of vertices and then one float for each: 1, 65 and
        // 65 altitudes.
        AddNeighbourFile(x, z, edge, Version(1) + Words({uint32(border.size())}) + Floats(border));
    }
    // West of this city, facing it with its edge 2.
    void AddWestNeighbour(const std::function<float(int)>& altitude) { AddNeighbour(0, 1, 2, altitude); }

    tReconciled Reconcile(bool informNoMismatch, bool interactive, bool assumeDefaultHeight)
    {
        // Messages of earlier runs are dropped so that the count below covers this run alone.
        mMessages.mPosted.clear();
        mTerrain->ReconcileEdgesWithNeighboringCities(informNoMismatch, interactive, assumeDefaultHeight);
        const auto posted = mMessages.Posted(cTRNTerrain::kMsgEdgesReconciled);
        // No test expects 99, so a message that is absent or posted twice fails the caller's
        // comparison instead of being read out of bounds.
        if (posted.size() != 1)
            return {99, 99, 99};
        EXPECT_EQ(posted[0]->GetData4(), 0u);
        return {posted[0]->GetData1(), posted[0]->GetData2(), posted[0]->GetData3()};
    }

    // The altitudes along one line of constant x, from z = 0 to 64; with x = 0 that is the whole
    // west border.
    std::vector<float> Column(int x)
    {
        std::vector<float> column;
        for (int z = 0; z <= kSide; ++z)
            column.push_back(Altitude(x, z));
        return column;
    }

    cTRNTerrainTuning mSavedTuning;
    cTRNTerrainIniSettings mSavedIni;
    cFakeNation mNation;
    cJXAutoRefCount<cIVQMRegionalCity> mMine{new cTestRegionalCity};
    std::unique_ptr<cSettingsApp> mApp;
};

TEST_F(TerrainEdgeReconciliation, BordersWithinTheThresholdChangeNothingAndReportNoMismatch)
{
    // The differences are 0.5 m up and exactly 1 m down. Both count as agreement, so the threshold
    // applies in either direction and 1 m does not yet exceed it.
    AddWestNeighbour([](int z) { return z == 10 ? kGround + 0.5f : z == 20 ? kGround - 1.0f : kGround; });
    EXPECT_EQ(Reconcile(false, false, false), (tReconciled{0, 0, 0}));
    EXPECT_EQ(Altitude(0, 10), kGround);
    EXPECT_EQ(Altitude(0, 20), kGround);
}

TEST_F(TerrainEdgeReconciliation, BeyondTheThresholdEveryDifferingVertexMoves)
{
    // The 3 m at z = 10 exceeds the threshold. That one vertex is enough to make the 0.5 m at z =
    // 20 move too, though the same difference was left alone in the test above.
    AddWestNeighbour([](int z) { return z == 10 ? kGround + 3.0f : z == 20 ? kGround + 0.5f : kGround; });
    EXPECT_EQ(Reconcile(false, false, false), (tReconciled{0, 1, 1}));
    std::vector<float> expected(kSide + 1, kGround);
    expected[10] = kGround + 3.0f;
    expected[20] = kGround + 0.5f;
    EXPECT_EQ(Column(0), expected);
    EXPECT_EQ(Altitude(64, 10), kGround) << "the far border has no neighbour";
}

TEST_F(TerrainEdgeReconciliation, ACornerTakesTheHigherOfItsTwoNeighbours)
{
    // Vertex (0, 0) belongs to both borders. Against 64 m in the north, a west of 62 m loses and
    // one of 65 m wins, so the result does not depend on which neighbour is handled first.
    for (const float west : {kGround + 2.0f, kGround + 5.0f})
    {
        Reset();
        // The north neighbour faces this city with its edge 3, a row.
        AddWestNeighbour([west](int) { return west; });
        AddNeighbour(1, 0, 3, [](int) { return kGround + 4.0f; });
        EXPECT_EQ(Reconcile(false, false, false), (tReconciled{0, 1, 1}));
        EXPECT_EQ(Altitude(0, 0), std::max(west, kGround + 4.0f)) << west;
        EXPECT_EQ(Altitude(0, 1), west);
        EXPECT_EQ(Altitude(1, 0), kGround + 4.0f);
    }
}

TEST_F(TerrainEdgeReconciliation, EmptyTilesPullTheirBordersToTheRegionsGroundOnlyWhenAsked)
{
    // The city now lies 10 m below the region's ground, but with no cities around it there is
    // nothing to compare unless empty tiles count as ground at 60 m.
    Shape(*mTerrain, [](int, int) { return 50.0f; });
    EXPECT_EQ(Reconcile(false, false, false), (tReconciled{0, 0, 0}));
    EXPECT_EQ(Altitude(0, 30), 50.0f);

    EXPECT_EQ(Reconcile(false, false, true), (tReconciled{0, 1, 1}));
    // Walks the west, north, east and south borders together, corners included.
    for (int step = 0; step <= kSide; ++step)
        for (const auto& [x, z] : {std::pair{0, step}, {step, 0}, {kSide, step}, {step, kSide}})
            ASSERT_EQ(Altitude(x, z), kGround) << x << ", " << z;
    EXPECT_EQ(Altitude(32, 32), 50.0f);
}

TEST_F(TerrainEdgeReconciliation, ACityOnTheRegionsBorderHasNoNeighboursBeyondIt)
{
    Shape(*mTerrain, [](int, int) { return 50.0f; });
    // The tile to the west would be x = -1, outside the region, so it is not an empty tile and
    // lends no height. The tiles to the east and north exist and do.
    MineAt(0, 1);
    EXPECT_EQ(Reconcile(false, false, true), (tReconciled{0, 1, 1}));
    EXPECT_EQ(Altitude(0, 30), 50.0f) << "west of the region";
    EXPECT_EQ(Altitude(64, 30), kGround);
    EXPECT_EQ(Altitude(30, 0), kGround);
}

TEST_F(TerrainEdgeReconciliation, ALockedBorderVertexStaysWhileTheGroundBehindIsSmoothed)
{
    // A flat curve: the smoothing radius is 3 whatever the difference, so x = 1 lies within it and
    // x = 5 does not.
    cTRNTerrainConfig::Get().Tuning().kEdgeReconcilliationSmoothingRadiusVsHeightDiff.SetResponseCurveData(
        std::vector<VQMPoint<float>>{{0.0f, 3.0f}, {100.0f, 3.0f}});
    cTRNTerrainConfig::Get().Ini().kWindErosionFactor = 0.5f;
    VQMRect<int> locked{0, 10, 0, 10};
    // The rectangle takes in the border vertex at z = 10 but not the one at z = 30. Both get the
    // same target of 90 m, so the lock alone accounts for their different results.
    mTerrain->LockAltitude(locked, true);
    // Far enough above the ground behind for the smoothing to move it.
    AddWestNeighbour([](int z) { return z == 10 || z == 30 ? kGround + 30.0f : kGround; });
    EXPECT_EQ(Reconcile(false, false, false), (tReconciled{0, 1, 1}));
    EXPECT_EQ(Altitude(0, 10), kGround);
    EXPECT_EQ(Altitude(0, 30), kGround + 30.0f);
    EXPECT_GT(Altitude(1, 30), kGround) << "smoothed towards the raised border";
    EXPECT_EQ(Altitude(5, 30), kGround) << "beyond the smoothing radius";
    // The marks are working state in the vertex records, and none may be left once the call
    // returns, locked vertices included.
    for (int z = 0; z <= kSide; ++z)
        for (int x = 0; x <= kSide; ++x)
            ASSERT_EQ(mTerrain->GetVertexRecord(uint32(x), uint32(z)).flags & cTRNTerrain::kFlagMark1, 0)
                << x << ", " << z;
}

TEST_F(TerrainEdgeReconciliation, AffectedVerticesAndCellsReachTheSmoothingRadius)
{
    cTRNTerrainConfig::Get().Tuning().kEdgeReconcilliationSmoothingRadiusVsHeightDiff.SetResponseCurveData(
        std::vector<VQMPoint<float>>{{0.0f, 0.0f}, {10.0f, 5.0f}});
    // Differences of 4 and 10 m give radii of 2 and 5.
    const cTRNTerrain::tEdgeTargets targets{{mTerrain->GetVertIndex(0, 10), kGround + 4.0f},
                                            {mTerrain->GetVertIndex(64, 64), kGround - 10.0f}};
    cTRNTerrain::tIndexSet cells, vertices;
    mTerrain->ComputeCellsAndVertsAffectedByReconcilliation(targets, cells, vertices);
    cTRNTerrain::tIndexSet expectedVertices, expectedCells;
    // Radius 2 around (0, 10), cut off at the west border: x would start at -2 and starts at 0.
    for (int z = 8; z <= 12; ++z)
        for (int x = 0; x <= 2; ++x)
            expectedVertices.insert(mTerrain->GetVertIndex(x, z));
    for (int z = 59; z <= 64; ++z)
        for (int x = 59; x <= 64; ++x)
            expectedVertices.insert(mTerrain->GetVertIndex(x, z));
    // A vertex touches the cells on both sides of it, so vertices 8 to 12 reach cells 7 to 12.
    // Cells are numbered 64 to a row, unlike the vertices with 65.
    for (int z = 7; z <= 12; ++z)
        for (int x = 0; x <= 2; ++x)
            expectedCells.insert(x + z * kSide);
    // Vertices 59 to 64 would touch cells 58 to 64, but the last cell is 63.
    for (int z = 58; z <= 63; ++z)
        for (int x = 58; x <= 63; ++x)
            expectedCells.insert(x + z * kSide);
    EXPECT_EQ(vertices, expectedVertices);
    EXPECT_EQ(cells, expectedCells);
}

TEST_F(TerrainEdgeReconciliation, ANeighbourWhoseBorderCannotBeReadOrDoesNotFitIsLeftOut)
{
    const std::vector<float> raised(kSide + 1, kGround + 5.0f);
    // Each record would raise the west border by 5 m or otherwise alter it if it were accepted.
    // The four fail on the number of vertices, on the bytes behind that number, on the version and
    // on the edge key.
    const struct
    {
        const char* name;
        int edge;
        std::string record;
    } cases[] = {
        {"shorter than the border", 2,
         Version(1) + Words({33}) + Floats(std::vector<float>(33, kGround + 5.0f))},
        {"an odd length past its bytes", 2, Version(1) + Words({65}) + Floats(std::vector<float>(31, 1.0f))},
        {"another version", 2, Version(2) + Words({65}) + Floats(raised)},
        {"only another edge saved", 0, Version(1) + Words({65}) + Floats(raised)},
    };
    for (const auto& c : cases)
    {
        Reset();
        AddNeighbourFile(0, 1, c.edge, c.record);
        AddNeighbour(1, 0, 3, [](int) { return kGround + 4.0f; });
        // The mismatch reported here comes from the north neighbour, so the rejected file must not
        // stop the rest of the run.
        EXPECT_EQ(Reconcile(false, false, false), (tReconciled{0, 1, 1})) << c.name;
        EXPECT_EQ(Altitude(0, 30), kGround) << c.name;
        EXPECT_EQ(Altitude(30, 0), kGround + 4.0f) << c.name << ": the other neighbour still counts";
        // The name depends only on the tile, so the next case writes the same file. The last case
        // needs one without any record for edge 2.
        std::filesystem::remove(Path("city 0,1.sc"));
    }
}

TEST_F(TerrainEdgeReconciliation, AMissingOrCorruptNeighbourFileIsLeftOut)
{
    Shape(*mTerrain, [](int, int) { return 50.0f; });
    WriteBytes("corrupt.sc", "DBPF not really a saved city");
    // These three tiles are occupied, so although empty tiles count as ground at 60 m, their
    // borders must stay at 50 m. Only the tile to the north is really empty.
    AddCity(0, 1, Path("corrupt.sc"));
    AddCity(2, 1, Path("missing.sc"));
    AddCity(1, 2, "");
    EXPECT_EQ(Reconcile(false, false, true), (tReconciled{0, 1, 1}));
    EXPECT_EQ(Altitude(0, 30), 50.0f);
    EXPECT_EQ(Altitude(64, 30), 50.0f);
    EXPECT_EQ(Altitude(30, 64), 50.0f);
    EXPECT_EQ(Altitude(30, 0), kGround) << "the empty tile to the north";
}

TEST_F(TerrainEdgeReconciliation, ACityWhoseTilesDisagreeWithItsGroundIsLeftAlone)
{
    // The city now claims two tiles in width while its ground has the cells of one. The 5 m
    // mismatch is then not even reported, yet the message is still posted.
    static_cast<cTestRegionalCity*>(static_cast<cIVQMRegionalCity*>(mMine))->mWidth = 2;
    AddWestNeighbour([](int) { return kGround + 5.0f; });
    EXPECT_EQ(Reconcile(false, false, true), (tReconciled{0, 0, 0}));
    EXPECT_EQ(Altitude(0, 30), kGround);
}

TEST_F(TerrainEdgeReconciliation, WithPopupDialogsDisabledNothingHappensAtAll)
{
    AddWestNeighbour([](int) { return kGround + 5.0f; });
    mApp->SetPopupDialogsEnabled(false);
    mMessages.mPosted.clear();
    // Called directly because Reconcile expects one message, and here there must be none, even
    // though the call is not interactive.
    mTerrain->ReconcileEdgesWithNeighboringCities(false, false, true);
    EXPECT_TRUE(mMessages.mPosted.empty());
    EXPECT_EQ(Altitude(0, 30), kGround);
}

// The player answers the prompts.
class TerrainEdgeReconciliationPrompts : public TerrainEdgeReconciliation
{
protected:
    // Built together with the fixture, after the framework it refers to and before SetUp runs.
    cPromptPlayer mPlayer{mFramework};
};

TEST_F(TerrainEdgeReconciliationPrompts, ThePlayerDecidesWhetherTheGroundChanges)
{
    const auto Clicking = &cPromptPlayer::Clicking;
    constexpr uint32 kAccept = cTRNEdgeReconcilePrompt::kAcceptButtonID;
    constexpr uint32 kDecline = cTRNEdgeReconcilePrompt::kDeclineButtonID;
    const struct
    {
        const char* name;
        bool informNoMismatch;
        // Used up in order, one answer for each prompt shown.
        std::deque<cPromptPlayer::tAnswer> answers;
        // The layouts asked for, in order. 0x8A4D0A17 belongs to the mismatch prompt and
        // 0xCA4D0B22 to the damage prompt, which follows only if the first is accepted. In the
        // last case informNoMismatch is set, and the run goes straight to the damage prompt.
        std::vector<uint32> layouts;
        tReconciled reported;
    } cases[] = {
        {"both accepted", false, {Clicking(kAccept), Clicking(kAccept)}, {0x8A4D0A17, 0xCA4D0B22}, {0, 1, 1}},
        {"mismatch declined", false, {Clicking(kDecline)}, {0x8A4D0A17}, {0, 1, 0}},
        {"damage declined",
         false,
         {Clicking(kAccept), Clicking(kDecline)},
         {0x8A4D0A17, 0xCA4D0B22},
         {0, 1, 0}},
        {"told of no mismatch only when there is none", true, {Clicking(kAccept)}, {0xCA4D0B22}, {1, 1, 1}},
    };
    for (const auto& c : cases)
    {
        Reset();
        AddWestNeighbour([](int) { return kGround + 5.0f; });
        // The player outlives a single case, so the layouts asked for earlier are cleared first.
        mPlayer.mLayouts->mAsked.clear();
        mPlayer.mAnswers = c.answers;
        EXPECT_EQ(Reconcile(c.informNoMismatch, true, false), c.reported) << c.name;
        EXPECT_EQ(mPlayer.mLayouts->mAsked, c.layouts) << c.name;
        EXPECT_EQ(Altitude(0, 30), c.reported.changed ? kGround + 5.0f : kGround) << c.name;
    }
}

TEST_F(TerrainEdgeReconciliationPrompts, WithoutAMismatchThePlayerIsToldOnlyWhenAsking)
{
    mPlayer.mAnswers = {cPromptPlayer::Clicking(cTRNEdgeReconcilePrompt::kAcceptButtonID)};
    // Nothing is shown in this run, so the one answer is still there for the next.
    EXPECT_EQ(Reconcile(false, true, false), (tReconciled{0, 0, 0}));
    EXPECT_TRUE(mPlayer.mLayouts->mAsked.empty());
    EXPECT_EQ(Reconcile(true, true, false), (tReconciled{1, 0, 0}));
    EXPECT_EQ(mPlayer.mLayouts->mAsked, std::vector<uint32>{0x0A4D0C43});
}

TEST_F(TerrainEdgeReconciliationPrompts, WithoutPromptsTheGroundStaysAsItIs)
{
    AddWestNeighbour([](int) { return kGround + 5.0f; });
    // Without the main window no prompt can be shown, and that counts as not accepted: the
    // mismatch is reported and the ground stays. The second run finds the same mismatch, asks
    // nothing and changes it.
    WL::spWinVQMAppWin = nullptr;
    EXPECT_EQ(Reconcile(false, true, false), (tReconciled{0, 1, 0}));
    EXPECT_EQ(Altitude(0, 30), kGround);
    EXPECT_EQ(Reconcile(false, false, false), (tReconciled{0, 1, 1})) << "not asking, it changes";
    EXPECT_EQ(Altitude(0, 30), kGround + 5.0f);
}
// The close box goes on to the window, which ends the run on the spot; the
// prompt counts as not accepted.
TEST_F(TerrainEdgeReconciliationPrompts, TheCloseBoxClosesAPromptAtOnce)
{
    AddWestNeighbour([](int) { return kGround + 5.0f; });
    mPlayer.mAnswers = {cPromptPlayer::Clicking(cIHBWinGen::kCloseButtonID)};
    EXPECT_EQ(Reconcile(false, true, false), (tReconciled{0, 1, 0}));
    // Closing the mismatch prompt is a refusal, so the damage prompt does not follow.
    EXPECT_EQ(mPlayer.mShownWindows.size(), 1u);
    EXPECT_EQ(mPlayer.mManager->mRepaints, 0) << "the run ended on its first turn";
    EXPECT_EQ(Altitude(0, 30), kGround);
}

// Each prompt takes the commands of its two buttons and ends its run with
// those that close it; the commands of the window's other controls go on.
TEST_F(TerrainEdgeReconciliationPrompts, APromptTakesOnlyItsOwnButtonsCommands)
{
    constexpr uint32 kAccept = cTRNEdgeReconcilePrompt::kAcceptButtonID;
    constexpr uint32 kDecline = cTRNEdgeReconcilePrompt::kDeclineButtonID;
    cJXAutoRefCount<cHBWinGen> window(new cHBWinGen);
    window->SetID(cTRNEdgeReconcilePrompt::kWindowID);
    mPlayer.mMain->ChildAdd(window);
    window->Init();
    const struct
    {
        const char* name;
        cJXAutoRefCount<cTRNEdgeReconcilePrompt> prompt;
        // False for the notice of no mismatch: its decline command is still taken but does not end
        // the run.
        bool declinable;
    } prompts[] = {
        {"mismatch", cJXAutoRefCount<cTRNEdgeReconcilePrompt>(new cTRNEdgeReconcileInformMismatch), true},
        {"no mismatch", cJXAutoRefCount<cTRNEdgeReconcilePrompt>(new cTRNEdgeReconcileInformNoMismatch),
         false},
        {"damage", cJXAutoRefCount<cTRNEdgeReconcilePrompt>(new cTRNEdgeReconcileInformDamage), true},
    };
    const struct
    {
        const char* name;
        uint32 control;
        bool taken;
    } controls[] = {
        {"accept", kAccept, true},
        {"decline", kDecline, true},
        {"close box", cIHBWinGen::kCloseButtonID, false},
        {"check box", cTRNEdgeReconcileInformMismatch::kDontAskCheckBoxID, false},
    };
    for (const auto& p : prompts)
        for (const auto& c : controls)
        {
            // Emptied for each pair, so that an end posted by an earlier command is not counted
            // again.
            mPlayer.mManager->mQueue.clear();
            cHBMessage command{cHBMessage::Command, cHBMessage::kStandardNotification, c.control, 1};
            // The command goes straight to the prompt, without a run, so an end it posts stays in
            // the queue to be inspected.
            EXPECT_EQ(p.prompt->DoMessage(window, command), c.taken) << p.name << ", " << c.name;
            const bool closes = c.control == kAccept || (c.control == kDecline && p.declinable);
            std::vector<uint64> ends;
            for (const cHBMessage& posted : mPlayer.mManager->mQueue)
                if (posted.mType == cHBMessage::DlgEnd)
                    ends.push_back(posted.mData2);
            EXPECT_EQ(ends, closes ? std::vector<uint64>{c.control} : std::vector<uint64>{})
                << p.name << ", " << c.name;
        }
    mPlayer.mMain->ChildRemove(window);
}
} // namespace
