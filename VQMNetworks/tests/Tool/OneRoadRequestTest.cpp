#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "VQMLib/Saving/cVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cVQMDBSegmentOStream.h"
#include "VQMLib/tests/Utility/FakeService.h"
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkManager.h"
#include "VQMNetworks/Tool/cVQMNetworkConstructionCrew.h"
#include "VQMNetworks/tests/Rules/TileRuleText.h"
#include "VQMNetworks/tests/Tool/PieceInsertionFixture.h"
#include "VQMRes/tests/PropertyAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

// One road request from the drag to the open road: paid once, the ground
// shaped and the pieces opened by the crew.

namespace
{
constexpr uint32 kOneRoadRow = 3;
constexpr uint32 kOneRoadFirstCell = 2;
constexpr uint32 kOneRoadCells = 10;
constexpr int kOneRoadCityCells = 16;
constexpr uint64 kOneRoadMsPerCell = 1500;
constexpr uint32 kOneRoadCostPerCell = 10;
constexpr float kOneRoadBump = 2.0f;
constexpr float kOneRoadSmoothnessRise = 1.0f;
constexpr uint32 kOneRoadSavedOpenPieces = 4;
constexpr uint32 kOneRoadPieceRecordType = 0x7E5A0201;

uint64 sOneRoadClockMs = 1;
uint64 OneRoadClock()
{
    return sOneRoadClockMs;
}

// Straights, dead ends and lone pieces in every turn.
const std::string kOneRoadRules = "#Transmogrify\n"
                                  "1,2,0,2,0\n3,0,0x100,0,0\n"
                                  "1,0,0,2,0\n3,0,0x200,0,0\n"
                                  "1,0,0,0,0\n3,0,0x600,0,0\n"
                                  "1,2,2,2,0\n3,0,0x300,0,0\n"
                                  "1,2,2,2,2\n3,0,0x400,0,0\n";

// Funds that never run out; every withdrawal is noted.
class cOneRoadBudget : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    int64 GetTotalFunds() override { return 1000000; }
    bool WithdrawFunds(int64 amount) override
    {
        mWithdrawals.push_back(amount);
        return true;
    }
    std::vector<int64> mWithdrawals;
};

// The tick manager, keeping the last target that asked for ticks.
class cOneRoadTicks : public cFakeAnimationTicks
{
public:
    bool AddTickableObject(cIHBMessageTarget2* target, uint32 priority) override
    {
        mpTarget = target;
        return cFakeAnimationTicks::AddTickableObject(target, priority);
    }
    bool RemoveTickableObject(cIHBMessageTarget2* target, uint32 priority) override
    {
        if (mpTarget == target)
            mpTarget = nullptr;
        return cFakeAnimationTicks::RemoveTickableObject(target, priority);
    }
    cIHBMessageTarget2* mpTarget = nullptr;
};

// A road tool of a 16 x 16 city over uneven ground, with real tile rules,
// the real network manager and a crew that builds at 1.5 s a cell.
class OneRoadRequest : public PieceInsertionFixture
{
protected:
    void SetUp() override
    {
        PieceInsertionFixture::SetUp();
        mWideCity = std::make_unique<cSizedCity>(kOneRoadCityCells, kOneRoadCityCells);
        mWideCity->mpNetworkManager = mManager;
        WL::spCity = mWideCity.get();
        WL::spTerrain = &mShapedTerrain;
        WL::spOccupantManager = &mOccupants;
        WL::spBudgetSim = &mBudget;
        WL::spView3D = &mView;
        mFramework.Start(mTicks);
        cJXTimer::SetTickSource(OneRoadClock);
        auto evaluator = std::make_unique<cVQMTileEvaluator>();
        ASSERT_TRUE(AddRuleText(*evaluator, kOneRoadRules));
        cVQMNetworkTypeInfo& road = cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kRoad];
        road.mEvaluators.push_back(std::move(evaluator));
        road.mPlacementParams.mCrewSecondsPerCell = float(kOneRoadMsPerCell) / 1000.0f;
        road.mPlacementParams.mCostPerCell = kOneRoadCostPerCell;
        // The road bends more gently than the ground, which may move a bump.
        mSavedSmoothnessRise = road.mSmoothnessRise;
        road.mSmoothnessRise = kOneRoadSmoothnessRise;
        road.mPlacementParams.mMaxGroundRaise = road.mPlacementParams.mMaxGroundLower = kOneRoadBump;
        mInserter->SizeToCity(kOneRoadCityCells, kOneRoadCityCells);
        mInserter->mPlacementParams.mTerrainHeightTolerance = kOneRoadBump;
        LayUnevenGround();
    }
    void TearDown() override
    {
        cJXAutoRefCount<cJXMessage2Standard> closing(new cJXMessage2Standard);
        closing->SetType(cVQMNetworkManager::kMsgCityClosing);
        mManager->DoMessage(closing);
        cVQMNetworkTypeInfo& road = cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kRoad];
        road.mSmoothnessRise = mSavedSmoothnessRise;
        cJXTimer::SetTickSource(nullptr);
        WL::spView3D = nullptr;
        WL::spBudgetSim = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spCity = &mCity;
        mWideCity = nullptr;
        PieceInsertionFixture::TearDown();
    }

    static int Vertex(uint32 x, uint32 z) { return int(z) * (kOneRoadCityCells + 1) + int(x); }
    // Every other vertex a bump up along the middle of the road; its ends
    // and the ground beyond them are flat.
    void LayUnevenGround()
    {
        for (uint32 z = kOneRoadRow; z <= kOneRoadRow + 1; ++z)
            for (uint32 x = kOneRoadFirstCell + 3; x <= kOneRoadFirstCell + kOneRoadCells - 3; x += 2)
                mShapedTerrain.mHeights[Vertex(x, z)] = kOneRoadBump;
    }
    // How far each corner of each road piece stands above the ground.
    std::vector<float> RoadHeightsAboveTheGround()
    {
        std::vector<float> above;
        uint32 x = kOneRoadFirstCell;
        for (const auto& piece : RoadPieces())
        {
            float heights[4];
            piece->GetVertexHeights(heights);
            const int corners[4] = {Vertex(x, kOneRoadRow), Vertex(x, kOneRoadRow + 1),
                                    Vertex(x + 1, kOneRoadRow + 1), Vertex(x + 1, kOneRoadRow)};
            for (int corner = 0; corner < 4; ++corner)
                above.push_back(heights[corner] - mShapedTerrain.GetAltitude(corners[corner]));
            ++x;
        }
        return above;
    }
    float HighestGroundUnderTheRoad()
    {
        float highest = mShapedTerrain.GetAltitude(Vertex(kOneRoadFirstCell, kOneRoadRow));
        for (uint32 x = kOneRoadFirstCell; x <= kOneRoadFirstCell + kOneRoadCells; ++x)
            for (uint32 z = kOneRoadRow; z <= kOneRoadRow + 1; ++z)
                highest = std::max(highest, mShapedTerrain.GetAltitude(Vertex(x, z)));
        return highest;
    }

    // The request as the player makes it: the drag previewed, its cost
    // paid, then built and offered its junctions.
    void RequestTheRoad()
    {
        const uint32 last = kOneRoadFirstCell + kOneRoadCells - 1;
        RequestDrag({kOneRoadFirstCell, kOneRoadRow}, {last, kOneRoadRow});
        ASSERT_GE(mPaid, int32(kOneRoadCells * kOneRoadCostPerCell));
    }
    void RequestDrag(VQMPoint<uint32> from, VQMPoint<uint32> to)
    {
        mInserter->SetAnchorPoints({from, to});
        ASSERT_TRUE(mInserter->PlaceAllSegments(false, false, false, cIVQMNetworkManager::kRoad))
            << std::hex << "preview failed: " << mInserter->GetFailureReason();
        ASSERT_EQ(mInserter->GetFailureReason(), 0u)
            << std::hex << "preview failed: " << mInserter->GetFailureReason();
        const int32 cost = mInserter->GetCostOfSolution();
        ASSERT_TRUE(mBudget.WithdrawFunds(cost));
        mInserter->ClearCellPreviews();
        mInserter->SetAnchorPoints({from, to});
        ASSERT_TRUE(mInserter->PlaceAllSegments(true, false, false, cIVQMNetworkManager::kRoad))
            << std::hex << "placing failed: " << mInserter->GetFailureReason();
        ASSERT_EQ(mInserter->GetFailureReason(), 0u)
            << std::hex << "placing failed: " << mInserter->GetFailureReason();
        mInserter->QueryUserForPotentialIntersections();
        mInserter->Reset();
        mPaid = cost;
    }

    // A bump across a drag along z at each of the vertex rows, or across a
    // drag along x at each of the vertex columns.
    void LayBumpsAlongZ(uint32 x, const std::vector<uint32>& rows)
    {
        for (uint32 z : rows)
            mShapedTerrain.mHeights[Vertex(x, z)] = mShapedTerrain.mHeights[Vertex(x + 1, z)] = kOneRoadBump;
    }
    void LayBumpsAlongX(uint32 z, const std::vector<uint32>& columns)
    {
        for (uint32 x : columns)
            mShapedTerrain.mHeights[Vertex(x, z)] = mShapedTerrain.mHeights[Vertex(x, z + 1)] = kOneRoadBump;
    }
    std::vector<float> RoadCornerHeights()
    {
        std::vector<float> heights;
        for (const auto& piece : RoadPieces())
        {
            float corners[4];
            piece->GetVertexHeights(corners);
            heights.insert(heights.end(), corners, corners + 4);
        }
        return heights;
    }

    std::vector<cJXAutoRefCount<cVQMNetworkOccupant>> RoadPieces()
    {
        std::vector<cJXAutoRefCount<cVQMNetworkOccupant>> pieces;
        for (uint32 x = kOneRoadFirstCell; x < kOneRoadFirstCell + kOneRoadCells; ++x)
            for (cIVQMOccupant* occupant : mOccupants.InCell(int(x), int(kOneRoadRow)))
                if (auto* piece =
                        dynamic_cast<cVQMNetworkOccupant*>(VQMAsNetworkPiece(occupant).operator->()))
                    pieces.emplace_back(piece);
        return pieces;
    }
    static std::vector<bool> Usable(const std::vector<cJXAutoRefCount<cVQMNetworkOccupant>>& pieces)
    {
        std::vector<bool> usable;
        for (const auto& piece : pieces)
            usable.push_back(piece->HasNetworkFlag(kNetworkFlagUsable) &&
                             !piece->HasNetworkFlag(kNetworkFlagTranslucent));
        return usable;
    }
    // Each piece saved to a city file in a record of its own, then read
    // back from the file into a new piece.
    std::vector<cJXAutoRefCount<cVQMNetworkOccupant>>
    SavedAndLoaded(const std::vector<cJXAutoRefCount<cVQMNetworkOccupant>>& pieces)
    {
        cJXAutoRefCount<cVQMDBSegment> save = OpenCityFile(false, true);
        for (uint32 i = 0; i < pieces.size(); ++i)
        {
            cJXAutoRefCount<cIVQMDBSegmentOStream> out;
            EXPECT_TRUE(save->OpenOStream(PieceRecordKey(i), Slot(out), true));
            EXPECT_TRUE(out && pieces[i]->Write(*out));
            EXPECT_TRUE(save->CloseOStream(out));
        }
        EXPECT_TRUE(save->Close());

        cJXAutoRefCount<cVQMDBSegment> load = OpenCityFile(true, false);
        std::vector<cJXAutoRefCount<cVQMNetworkOccupant>> loaded;
        for (uint32 i = 0; i < pieces.size(); ++i)
        {
            cJXAutoRefCount<cVQMNetworkOccupant> piece(new cVQMNetworkOccupant);
            cJXAutoRefCount<cIVQMDBSegmentIStream> in;
            EXPECT_TRUE(load->OpenIStream(PieceRecordKey(i), Slot(in)));
            EXPECT_TRUE(in && piece->Read(*in)) << "piece " << i;
            load->CloseIStream(in);
            loaded.push_back(piece);
        }
        load->Close();
        return loaded;
    }
    cJXAutoRefCount<cVQMDBSegment> OpenCityFile(bool read, bool write)
    {
        cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment);
        segment->Init();
        segment->SetPath(JXPath("city.vqm"));
        EXPECT_TRUE(segment->Open(read, write));
        return segment;
    }
    static cHBPersistResourceKey PieceRecordKey(uint32 index) { return {kOneRoadPieceRecordType, 0, index}; }
    // Cell, road edges and whether it is open, piece by piece.
    static std::vector<std::tuple<uint32, uint32, uint32, bool>>
    CellsEdgesAndUsable(const std::vector<cJXAutoRefCount<cVQMNetworkOccupant>>& pieces)
    {
        std::vector<std::tuple<uint32, uint32, uint32, bool>> described;
        for (const auto& piece : pieces)
        {
            uint32 x = 0, z = 0;
            piece->GetOccupiedCell(x, z);
            described.emplace_back(x, z, piece->GetEdgeTypesFlag(cIVQMNetworkManager::kRoad),
                                   piece->HasNetworkFlag(kNetworkFlagUsable));
        }
        return described;
    }

    void TickTheCrew(uint64 ms)
    {
        ASSERT_NE(mTicks->mpTarget, nullptr);
        sOneRoadClockMs += ms;
        cJXAutoRefCount<cJXMessage2Standard> tick(new cJXMessage2Standard);
        tick->SetType(kVQMMessageAnimationTick);
        tick->SetData2(ms * 1000);
        mTicks->mpTarget->DoMessage(tick);
    }

    // What the application sends its subscribers before it writes a save.
    void TellTheCrewOfTheSave()
    {
        ASSERT_NE(mTicks->mpTarget, nullptr);
        cJXAutoRefCount<cJXMessage2Standard> saving(new cJXMessage2Standard);
        saving->SetType(cVQMNetworkConstructionCrew::kMsgAboutToSave);
        mTicks->mpTarget->DoMessage(saving);
    }

    cJXAutoRefCount<cVQMNetworkManager> mManager{new cVQMNetworkManager};
    std::unique_ptr<cSizedCity> mWideCity;
    cOneRoadBudget mBudget;
    cJXAutoRefCount<cOneRoadTicks> mTicks{new cOneRoadTicks};
    cUncounted<cNullView3DWin> mView;
    int32 mPaid = 0;
    float mSavedSmoothnessRise = 0;
};
} // namespace

TEST_F(OneRoadRequest, ATenCellRoadOverUnevenGroundIsPaidOnceAndBuiltByItsCrew)
{
    RequestTheRoad();
    ASSERT_GT(mPaid, 0);
    EXPECT_EQ(mBudget.mWithdrawals, (std::vector<int64>{mPaid}))
        << "placing and junction offers pay nothing more";

    // One piece a cell, none open until the crew reaches it.
    std::vector<cJXAutoRefCount<cVQMNetworkOccupant>> pieces = RoadPieces();
    ASSERT_EQ(pieces.size(), size_t(kOneRoadCells));
    EXPECT_EQ(Usable(pieces), std::vector<bool>(kOneRoadCells, false));
    for (uint32 opened = 1; opened <= kOneRoadCells; ++opened)
    {
        TickTheCrew(kOneRoadMsPerCell);
        std::vector<bool> expected(kOneRoadCells, false);
        std::fill(expected.begin(), expected.begin() + opened, true);
        EXPECT_EQ(Usable(pieces), expected) << opened;
    }
    EXPECT_EQ(mTicks->mpTarget, nullptr) << "the crew is done";
}

// The road bends less than the bumps, so it is smoothed below them and the
// ground is cut down to meet it, all in one long operation.
TEST_F(OneRoadRequest, TheGroundUnderAnUnevenRoadIsShapedInOneLongOperation)
{
    RequestTheRoad();
    const std::vector<float> above = RoadHeightsAboveTheGround();
    ASSERT_EQ(above.size(), size_t(4 * kOneRoadCells));
    for (size_t corner = 0; corner < above.size(); ++corner)
        EXPECT_NEAR(above[corner], 0.0f, 0.01f) << "corner " << corner % 4 << " of piece " << corner / 4;
    EXPECT_LT(HighestGroundUnderTheRoad(), kOneRoadBump);
    ASSERT_EQ(mShapedTerrain.mRedisplays.size(), 1u);
    EXPECT_EQ(mShapedTerrain.mRedisplays[0].mLongOperationDepth, 1);
    EXPECT_EQ(mShapedTerrain.mLongOperations, 0);
}

TEST_F(OneRoadRequest, SaveAndLoadKeepEveryPiece)
{
    RequestTheRoad();
    // Saved halfway through the work: the crew is not saved, so the save
    // opens the pieces it has not reached yet.
    for (uint32 opened = 0; opened < kOneRoadSavedOpenPieces; ++opened)
        TickTheCrew(kOneRoadMsPerCell);
    const std::vector<cJXAutoRefCount<cVQMNetworkOccupant>> pieces = RoadPieces();
    ASSERT_EQ(pieces.size(), size_t(kOneRoadCells));
    const std::vector<bool> openBeforeTheSave = Usable(pieces);
    EXPECT_EQ(std::count(openBeforeTheSave.begin(), openBeforeTheSave.end(), true), kOneRoadSavedOpenPieces);
    TellTheCrewOfTheSave();
    EXPECT_EQ(Usable(pieces), std::vector<bool>(kOneRoadCells, true));
    EXPECT_EQ(mTicks->mpTarget, nullptr) << "the crew is done";
    const auto built = CellsEdgesAndUsable(pieces);
    EXPECT_EQ(CellsEdgesAndUsable(SavedAndLoaded(pieces)), built);
}

namespace
{
// A second drag over uneven ground that takes in pieces of the road.
struct tOneRoadSecondDrag
{
    const char* mName;
    VQMPoint<uint32> mFrom, mTo;
    bool mAlongX;
    // The vertex columns (along x) or rows (along z) raised by a bump.
    std::vector<uint32> mBumps;
};

void PrintTo(const tOneRoadSecondDrag& drag, std::ostream* out)
{
    *out << drag.mName;
}

class OneRoadSecondDrag : public OneRoadRequest, public testing::WithParamInterface<tOneRoadSecondDrag>
{
};

constexpr uint32 kOneRoadLastCell = kOneRoadFirstCell + kOneRoadCells - 1;
// Where the road runs level, and where it rises and falls from cell to cell.
constexpr uint32 kOneRoadLevelColumn = kOneRoadFirstCell + 1;
constexpr uint32 kOneRoadBumpyColumn = kOneRoadFirstCell + 4;

const tOneRoadSecondDrag kOneRoadSecondDrags[] = {
    {"ExtendedFromItsEnd",
     {kOneRoadLastCell, kOneRoadRow},
     {kOneRoadCityCells - 1, kOneRoadRow},
     true,
     {13, 15}},
    {"JoinedFromTheSide",
     {kOneRoadLevelColumn, kOneRoadRow + 6},
     {kOneRoadLevelColumn, kOneRoadRow},
     false,
     {6, 8}},
    {"Crossed", {kOneRoadBumpyColumn, 0}, {kOneRoadBumpyColumn, kOneRoadRow + 5}, false, {1, 6, 8}},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(OverBumps, OneRoadSecondDrag, testing::ValuesIn(kOneRoadSecondDrags),
                         [](const testing::TestParamInfo<tOneRoadSecondDrag>& info)
                         { return std::string(info.param.mName); });

// The drag succeeds, and the old pieces it takes in or passes move only
// within the existing-piece tolerance.
TEST_P(OneRoadSecondDrag, SucceedsAndKeepsTheRoadWithinTheExistingPieceTolerance)
{
    constexpr float kExistingTolerance = 0.5f;
    mInserter->mPlacementParams.mExistingHeightTolerance = kExistingTolerance;
    RequestTheRoad();
    const std::vector<float> before = RoadCornerHeights();
    ASSERT_EQ(before.size(), size_t(4 * kOneRoadCells));
    const tOneRoadSecondDrag& drag = GetParam();
    if (drag.mAlongX)
        LayBumpsAlongX(kOneRoadRow, drag.mBumps);
    else
        LayBumpsAlongZ(drag.mFrom.x, drag.mBumps);
    RequestDrag(drag.mFrom, drag.mTo);
    const std::vector<float> after = RoadCornerHeights();
    ASSERT_EQ(after.size(), before.size());
    for (size_t corner = 0; corner < after.size(); ++corner)
        EXPECT_NEAR(after[corner], before[corner], kExistingTolerance + 0.01f)
            << "corner " << corner % 4 << " of piece " << corner / 4;
}
