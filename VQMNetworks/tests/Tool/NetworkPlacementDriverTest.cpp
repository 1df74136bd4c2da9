/*
 * Runs the driver that turns a drawn segment into pieces: validation, solving, the tries at
 * smoothing heights, the support check, and then a preview or a real placement. cDriverTool
 * replaces the stages around the driver with scripted answers and logs their calls into one
 * string, so a test can compare the order of stages as text. The fixture supplies water, heights
 * and an occupant manager that files by cell, and these must be in place before the tool is made.
 * Later tests call single stages on hand-made records: tunnels, one-way conflicts, junctions,
 * grouped lanes and additional draws. Reference counts are checked throughout, since previews,
 * crews and lists each hold their own.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Occupants/FilterTestPiece.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMNetworks/Pieces/cVQMNetworkManager.h"
#include "VQMNetworks/Rules/cVQMTileEvaluator.h"
#include "VQMNetworks/Tool/cVQMNetworkConstructionCrew.h"
#include "VQMNetworks/tests/Pieces/DemolitionRegionWorld.h"
#include "VQMNetworks/tests/Tool/NetworkToolFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using eDriverType = cIVQMNetworkManager::eNetworkType;
using tCell = VQMPoint<uint32>;
constexpr eDriverType kDriverRoad = cIVQMNetworkManager::kRoad;
constexpr eDriverType kDriverRail = cIVQMNetworkManager::kRail;
constexpr eDriverType kDriverOneWay = cIVQMNetworkManager::kOneWayRoad;
constexpr eDriverType kDriverAvenue = cIVQMNetworkManager::kAvenue;
// Flags hold one bit per network type, at the position of the type's number.
constexpr uint32 kDriverRoadFlag = 1u << kDriverRoad;
constexpr uint32 kRailFlag = 1u << kDriverRail;
// Straight through along x: edges 0 and 2.
constexpr uint32 kEdgesAlongX = 0x00020002;

// A network piece that can be immovable and answers as an occupant.
class cDriverTestPiece : public cFilterTestPiece
{
public:
    using cFilterTestPiece::cFilterTestPiece;
    bool IsImmovable() override { return mbImmovable; }
    // The cast picks the occupant base of the piece, the same pointer under which a test files it
    // in the occupant manager.
    cIVQMOccupant* AsOccupant() override { return static_cast<cFilterTestOccupant*>(this); }
    void SetVisibility(bool visible, bool) override { mbShown = visible; }
    void GetOccupiedCell(uint32& x, uint32& z) override { x = mCell.x, z = mCell.z; }

    bool mbImmovable = false;
    bool mbShown = false;
    tCell mCell{0, 0};
};

// Hands out every occupant filed in the box, one reference each.
class cBoxOccupantManager : public cCellOccupantManager
{
public:
    using cCellOccupantManager::GetOccupantsByStandardCityCells;
    // Both corners of the box are inclusive, and a null filter lets everything through. Looking up
    // a cell without occupants adds an empty entry to the map, which does no more than lengthen
    // it.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, const int* min, const int* max,
                                         cIVQMOccupantFilter* filter, uint32) override
    {
        for (int x = min[0]; x <= max[0]; ++x)
            for (int z = min[1]; z <= max[1]; ++z)
                for (cIVQMOccupant* occupant : mCells[{x, z}])
                    if (!filter || filter->IsOccupantIncluded(occupant))
                    {
                        // The reference belongs to whoever reads the list, so the driver has to
                        // release each entry. The validation test checks this by the count of its
                        // piece.
                        occupant->AddRef();
                        list.push_back(occupant);
                    }
        return true;
    }
};

// Uncounted, as tests put the view on the stack and the global pointer must not delete it.
class cLevelView : public cUncounted<cNullView3DWin>
{
public:
    uint32 GetCurrentViewLevel() override { return mLevel; }
    uint32 mLevel = cVQMViewLevelInformation::kNormalViewLevel;
};

// The stages other parts of the tool build answer as a test says, and
// every call the driver makes of them is written down in order.
class cDriverTool : public cTestNetworkTool
{
public:
    using cTestNetworkTool::cTestNetworkTool;
    using cVQMNetworkTool::mAnchorPoints;
    using cVQMNetworkTool::mbFinishAfterFailure;
    using cVQMNetworkTool::mCellPreviewOccupants;
    using cVQMNetworkTool::mCellsToSolve;
    using cVQMNetworkTool::mPotentialIntersections;
    using cVQMNetworkTool::mSlopeRisePerCell;

    // Answering with the number it was given means that no step is cut off here, so validation and
    // the later stages decide alone.
    int UpdateOccupantHighlights(int steps) override
    {
        Log("highlight");
        return steps;
    }
    void DestroyHilightedOccupants() override { Log("destroy"); }
    // A bridge with nothing but its type is enough to make the driver skip the first height try.
    // It is added before the base class runs.
    bool IdentifyBridgeCells(int& steps, eNetworkType type) override
    {
        if (mbFindBridge)
        {
            tBridge bridge;
            bridge.mType = type;
            mBridges.push_back(bridge);
        }
        return cTestNetworkTool::IdentifyBridgeCells(steps, type);
    }
    // The answer is the number of steps solved. Anything below the valid count is a failure: with
    // 5 steps and one unsolved it is 4.
    int SolveNetwork(int, bool) override
    {
        Log("solve");
        return mValidStepCount - mUnsolvedSteps;
    }
    // The number of the try is part of the log entry, so a test sees which tries ran and in what
    // order.
    bool SmoothenNetwork(int attempt) override
    {
        Log("smooth" + std::to_string(attempt));
        return mSmoothedAttempts.count(attempt) != 0;
    }
    bool CanTilesBeSupportedOnTerrain(eNetworkType) override
    {
        Log("support");
        return mbSupported;
    }
    void UpdateTerrainHeights(std::vector<uint32>&) override { Log("terrain"); }
    // A price the test can follow: so much a valid step on top of the
    // tool's own.
    int32 GetCostOfSolution() override
    {
        return mPricePerStep * mValidStepCount + cTestNetworkTool::GetCostOfSolution();
    }
    // The list gets a reference to each piece, as it would from the real insertion. It is used
    // without a null check, so a test that sets pieces to insert needs a driver call that passes a
    // list.
    bool InsertOccupantsForSolvedCells(std::vector<tSolvedCell>&, std::list<cIVQMNetworkOccupant*>* inserted,
                                       bool) override
    {
        Log("insert");
        for (cDriverTestPiece* piece : mPiecesToInsert)
        {
            piece->AddRef();
            inserted->push_back(piece);
        }
        return true;
    }

    // Entries are parted by one space, with none in front, so the log compares directly with a
    // literal.
    void Log(const std::string& call) { mCalls += mCalls.empty() ? call : " " + call; }

    std::string mCalls;
    bool mbFindBridge = false;
    int mUnsolvedSteps = 0;
    // By default the first try smooths. A test narrows the set to force later tries, and an empty
    // set makes all four fail.
    std::set<int> mSmoothedAttempts{0, 1, 2, 3};
    bool mbSupported = true;
    int32 mPricePerStep = 0;
    std::vector<cDriverTestPiece*> mPiecesToInsert;
};

// An initialised road tool of the 8 x 8 city, over a terrain with water
// and heights and an occupant manager that files pieces by cell.
class NetworkPlacementDriverTest : public NetworkToolFixture
{
protected:
    void SetUp() override
    {
        // The base fixture builds the city first, and its terrain is then replaced by one with
        // water and heights.
        NetworkToolFixture::SetUp();
        WL::spTerrain = &mWetTerrain;
        WL::spOccupantManager = &mOccupants;
        mDriver = MakeDriver(kDriverRoad);
    }
    void TearDown() override
    {
        // The tool goes first, while the terrain and occupants it works with are still in place.
        mDriver = nullptr;
        WL::spOccupantManager = nullptr;
        // Some tests point this at a view on their own stack, which is gone by now.
        WL::spView3D = nullptr;
        NetworkToolFixture::TearDown();
    }

    // Made without anchors or steps: Init has to come before the first segment is drawn.
    cJXAutoRefCount<cDriverTool> MakeDriver(eDriverType type)
    {
        cJXAutoRefCount<cDriverTool> tool(new cDriverTool(type));
        tool->Init();
        return tool;
    }

    // Draws the segment and places it as a preview.
    bool PreviewSegment(tCell from, tCell to)
    {
        mDriver->DrawNetworkLine(from, to, false, mDriver->GetNetworkType());
        // The first argument asks for a preview. The answer is that of PlaceNetwork, which can be
        // true for a refused segment when the driver finishes after failures.
        return mDriver->PlaceNetwork(false, nullptr, false, false, mDriver->GetNetworkType());
    }

public:
    // Public, since the arranging functions reach the fixture through a reference to this base
    // class, which protected access would not allow.
    void File(int x, int z, cIVQMOccupant* occupant) { mOccupants.mCells[{x, z}].push_back(occupant); }

    // One letter per step: R regular, B bridge, P tunnel portal, I inside a tunnel.
    std::string StepKinds() const
    {
        // The low two bits of the kind pick the letter, so the string must keep the order of the
        // kinds.
        std::string kinds;
        for (const cVQMNetworkTool::tDraggedStep& step : mDriver->mDraggedSteps)
            kinds += "RBPI"[step.mKind & 3];
        return kinds;
    }

    cWetTerrain mWetTerrain;
    cBoxOccupantManager mOccupants;
    cJXAutoRefCount<cDriverTool> mDriver;
};
} // namespace

TEST_F(NetworkPlacementDriverTest, ASegmentWithoutStepsIsPlacedAtOnceAndChangesNothing)
{
    // With no steps the driver answers before its first stage: even a real placement leaves the
    // log empty.
    mDriver->mTotalStepCount = 0;
    EXPECT_TRUE(mDriver->PlaceNetwork(true, nullptr, false, false, kDriverRoad));
    EXPECT_EQ(mDriver->mCalls, "");
    EXPECT_EQ(mDriver->GetFailureReason(), 0u);
}

TEST_F(NetworkPlacementDriverTest, ValidationPhasesRefuseTheWholeSegmentWithTheirCode)
{
    struct tCase
    {
        const char* mName;
        // A plain function pointer, so the lambdas can capture nothing and are handed the fixture
        // and the piece instead.
        void (*mArrange)(NetworkPlacementDriverTest&, cDriverTestPiece&);
        uint32 mCode;
    };
    // A connection node of the tool's own type may be crossed although it is immovable, while one
    // of another type blocks the segment like any other immovable piece. Water counts both under
    // the first cell and under a later one.
    const tCase cases[] = {
        {"dry ground", [](NetworkPlacementDriverTest&, cDriverTestPiece&) {}, 0},
        {"first cell in water, rest dry",
         [](NetworkPlacementDriverTest& test, cDriverTestPiece&) {
             test.mWetTerrain.mWet.insert({1, 2});
         },
         cVQMNetworkTool::kFailedStartingConditions},
        {"water under a later step",
         [](NetworkPlacementDriverTest& test, cDriverTestPiece&) {
             test.mWetTerrain.mWet.insert({4, 2});
         },
         cVQMNetworkTool::kFailedStartingConditions},
        {"landfill",
         [](NetworkPlacementDriverTest& test, cDriverTestPiece& piece)
         {
             piece.mType = cIVQMOccupant::kTypeLandfill;
             test.File(3, 2, &piece);
         },
         cVQMNetworkTool::kFailedReservedTiles},
        {"immovable road piece",
         [](NetworkPlacementDriverTest& test, cDriverTestPiece& piece)
         {
             piece.mbImmovable = true;
             test.File(3, 2, &piece);
         },
         cVQMNetworkTool::kFailedReservedTiles},
        {"immovable road connection node",
         [](NetworkPlacementDriverTest& test, cDriverTestPiece& piece)
         {
             piece.mbImmovable = true;
             piece.SetNetworkFlag(kNetworkFlagConnectionNode);
             test.File(3, 2, &piece);
         },
         0},
        {"immovable rail connection node",
         [](NetworkPlacementDriverTest& test, cDriverTestPiece& piece)
         {
             piece.mbImmovable = true;
             piece.ClearNetworkFlag(kDriverRoadFlag);
             piece.SetNetworkFlag(kRailFlag | kNetworkFlagConnectionNode);
             test.File(3, 2, &piece);
         },
         cVQMNetworkTool::kFailedReservedTiles},
    };
    for (const tCase& test : cases)
    {
        SCOPED_TRACE(test.mName);
        mWetTerrain.mWet.clear();
        // The manager holds plain pointers, so it is emptied before the next piece is made; the
        // piece of the last round no longer exists.
        mOccupants.mCells.clear();
        cDriverTestPiece piece(kDriverRoadFlag);
        test.mArrange(*this, piece);
        mDriver->ClearFailureReason();
        mDriver->mCalls.clear();
        // The answer is true for refused segments too. What tells them apart is the failure code
        // and the valid step count, 6 for cells 1 to 6 and 0 after a refusal.
        EXPECT_TRUE(PreviewSegment({1, 2}, {6, 2}));
        EXPECT_EQ(mDriver->GetFailureReason(), test.mCode);
        EXPECT_EQ(mDriver->mValidStepCount, test.mCode ? 0 : 6);
        // A refused segment is neither solved nor previewed.
        EXPECT_EQ(mDriver->mCalls.find("solve") != std::string::npos, test.mCode == 0);
        // The manager added a reference when it listed the piece, and a count of 1 shows that the
        // driver gave it back on refusals as well.
        EXPECT_EQ(piece.mRefCount, 1u);
    }
}

TEST_F(NetworkPlacementDriverTest, HeightTriesRunUntilOneSmoothsAndIsSupported)
{
    struct tCase
    {
        const char* mName;
        bool mbBridge;
        std::set<int> mSmoothed;
        bool mbSupported;
        int mUnsolved;
        std::string mCalls;
        uint32 mCode;
    };
    // A try that does not smooth leads to the next, and so does one that smooths but lacks
    // support. The code names the stage that failed last: with 2 smoothing but unsupported and 3
    // not smoothing, the answer is kFailedSmoothing. An unsolved cell ends the segment before any
    // height is tried.
    const tCase cases[] = {
        {"first try", false, {0, 1, 2, 3}, true, 0, "solve smooth0 support insert", 0},
        {"third try", false, {2}, true, 0, "solve smooth0 smooth1 smooth2 support insert", 0},
        {"never smooth",
         false,
         {},
         true,
         0,
         "solve smooth0 smooth1 smooth2 smooth3",
         cVQMNetworkTool::kFailedSmoothing},
        {"bridges skip the flat try",
         true,
         {},
         true,
         0,
         "solve smooth1 smooth2 smooth3",
         cVQMNetworkTool::kFailedSmoothing},
        {"last try unsupported",
         false,
         {3},
         false,
         0,
         "solve smooth0 smooth1 smooth2 smooth3 support",
         cVQMNetworkTool::kFailedTerrainSupport},
        {"unsupported, then the last try does not smooth",
         false,
         {2},
         false,
         0,
         "solve smooth0 smooth1 smooth2 support smooth3",
         cVQMNetworkTool::kFailedSmoothing},
        {"a cell left unsolved", false, {0}, true, 1, "solve", cVQMNetworkTool::kFailedRuleSolving},
    };
    for (const tCase& test : cases)
    {
        SCOPED_TRACE(test.mName);
        mDriver->ClearFailureReason();
        mDriver->mCalls.clear();
        mDriver->mbFindBridge = test.mbBridge;
        mDriver->mSmoothedAttempts = test.mSmoothed;
        mDriver->mbSupported = test.mbSupported;
        mDriver->mUnsolvedSteps = test.mUnsolved;
        // With this off a failed segment answers false, so the return value can be checked against
        // the code.
        mDriver->mbFinishAfterFailure = false;
        EXPECT_EQ(PreviewSegment({1, 2}, {5, 2}), test.mCode == 0);
        // The highlight call in front is cut off. Each case reaches the solver; if one did not,
        // find would give npos and substr would throw.
        EXPECT_EQ(mDriver->mCalls.substr(mDriver->mCalls.find("solve")), test.mCalls);
        EXPECT_EQ(mDriver->GetFailureReason(), test.mCode);
    }
}

TEST_F(NetworkPlacementDriverTest, AFailedTryRestoresTheCellRecordsAndFinishesWhenAsked)
{
    const uint32 key = cVQMNetworkCellInfo::MakeKey(2, 2);
    // No try smooths now. The record of (2, 2), which the segment needs while it is worked on, has
    // to be gone again afterwards.
    mDriver->mSmoothedAttempts.clear();
    EXPECT_TRUE(PreviewSegment({1, 2}, {5, 2}));
    EXPECT_EQ(mDriver->mWorldCache.GetCell(key), nullptr);
    EXPECT_EQ(mDriver->mValidStepCount, 0);
    // Finishing shows the whole segment as unbuildable but inserts nothing.
    EXPECT_EQ(mDriver->mCalls.find("insert"), std::string::npos);

    // The same segment then succeeds, which shows that the failure left nothing behind to block
    // it.
    mDriver->mSmoothedAttempts = {0};
    EXPECT_TRUE(PreviewSegment({1, 2}, {5, 2}));
    ASSERT_NE(mDriver->mWorldCache.GetCell(key), nullptr);
    EXPECT_TRUE(mDriver->mWorldCache.GetCell(key)->mbInDrag);
}

TEST_F(NetworkPlacementDriverTest, PreviewsKeepTheNewPiecesAndRealPlacementsMakeThemUsable)
{
    cLevelView view;
    // The normal view level is needed here, since translucency stays on pieces made usable in
    // other views.
    WL::spView3D = &view;
    cDriverTestPiece first(kDriverRoadFlag | kNetworkFlagTranslucent),
        second(kDriverRoadFlag | kNetworkFlagTranslucent);
    mDriver->mPiecesToInsert = {&first, &second};

    EXPECT_TRUE(PreviewSegment({1, 2}, {5, 2}));
    EXPECT_EQ(mDriver->mCellPreviewOccupants.size(), 2u);
    // One reference is the test's own, the other belongs to the list of previews and goes with
    // ClearCellPreviews.
    EXPECT_EQ(first.mRefCount, 2u);
    EXPECT_FALSE(first.HasNetworkFlag(kNetworkFlagUsable));
    mDriver->ClearCellPreviews();
    EXPECT_EQ(first.mRefCount, 1u);

    mDriver->mCalls.clear();
    tCell from{1, 2}, to{5, 2};
    mDriver->DrawNetworkLine(from, to, false, kDriverRoad);
    EXPECT_TRUE(mDriver->PlaceNetwork(true, nullptr, false, false, kDriverRoad));
    // The order matters: highlights are taken down and the terrain is brought to its new heights
    // before the pieces go in. A preview does neither.
    EXPECT_EQ(mDriver->mCalls, "highlight solve smooth0 support destroy terrain insert");
    for (cDriverTestPiece* piece : {&first, &second})
    {
        EXPECT_TRUE(piece->HasNetworkFlag(kNetworkFlagUsable));
        EXPECT_FALSE(piece->HasNetworkFlag(kNetworkFlagTranslucent));
        EXPECT_TRUE(piece->mbShown);
        EXPECT_EQ(piece->mRefCount, 1u);
    }
    EXPECT_TRUE(mDriver->mCellPreviewOccupants.empty());
}

TEST_F(NetworkPlacementDriverTest, MarkingPiecesUsableKeepsTranslucencyOutsideTheNormalView)
{
    cLevelView view;
    view.mLevel = cVQMViewLevelInformation::kNormalViewLevel + 1;
    WL::spView3D = &view;
    cDriverTestPiece piece(kDriverRoadFlag | kNetworkFlagTranslucent);
    // Stands for the reference the list would hold, and the last call gives it back.
    piece.AddRef();
    std::list<cIVQMNetworkOccupant*> pieces{&piece};
    cVQMNetworkConstructionCrew::MarkOccupantsUsable(pieces, false);
    EXPECT_TRUE(piece.HasNetworkFlag(kNetworkFlagUsable | kNetworkFlagTranslucent));
    EXPECT_EQ(piece.mRefCount, 2u);
    EXPECT_EQ(pieces.size(), 1u);

    view.mLevel = cVQMViewLevelInformation::kNormalViewLevel;
    // The second argument decides about ownership: with true the references are released and the
    // list emptied, with false both stay as they were.
    cVQMNetworkConstructionCrew::MarkOccupantsUsable(pieces, true);
    EXPECT_FALSE(piece.HasNetworkFlag(kNetworkFlagTranslucent));
    EXPECT_EQ(piece.mRefCount, 1u);
    EXPECT_TRUE(pieces.empty());
}

TEST_F(NetworkPlacementDriverTest, ARealDragOfMoreThanFourStepsIsLeftToAConstructionCrew)
{
    cLevelView view;
    WL::spView3D = &view;
    cJXAutoRefCount<cVQMNetworkManager> manager(new cVQMNetworkManager);
    // The crew is kept by a real manager, so one takes the place of the city's own for this test.
    cIVQMNetworkManager* const previous = mCity.mpNetworkManager;
    mCity.mpNetworkManager = manager;
    // Held by pointer, as the tool keeps the addresses of the pieces while the vector still grows.
    std::vector<std::unique_ptr<cDriverTestPiece>> pieces;
    for (uint32 x = 1; x <= 6; ++x)
    {
        pieces.push_back(std::make_unique<cDriverTestPiece>(kDriverRoadFlag | kNetworkFlagTranslucent));
        pieces.back()->mCell = {x, 2};
        mDriver->mPiecesToInsert.push_back(pieces.back().get());
    }
    mDriver->mAnchorPoints = {{1, 2}, {6, 2}};
    // Six steps are more than four, so the pieces are inserted but not yet opened to traffic.
    mDriver->PlaceAllSegments(true, false, false, kDriverRoad);
    for (const auto& piece : pieces)
    {
        EXPECT_FALSE(piece->HasNetworkFlag(kNetworkFlagUsable));
        // The crew holds its pieces, and the one it works on once more.
        EXPECT_EQ(piece->mRefCount, piece == pieces.front() ? 3u : 2u);
    }

    // The crew goes with the city, and every piece opens.
    cJXAutoRefCount<cJXMessage2Standard> closing(new cJXMessage2Standard);
    closing->SetType(cVQMNetworkManager::kMsgCityClosing);
    // Closing the city finishes the crew's work at once: its pieces become usable and all its
    // references are given back, which leaves the count at the test's own 1.
    manager->DoMessage(closing);
    for (const auto& piece : pieces)
    {
        EXPECT_TRUE(piece->HasNetworkFlag(kNetworkFlagUsable));
        EXPECT_EQ(piece->mRefCount, 1u);
    }

    // Four steps open at once.
    mDriver->mPiecesToInsert.resize(4);
    // The flags from the closing are cleared, since otherwise the check below would pass without
    // the second drag having opened anything.
    for (const auto& piece : pieces)
        piece->ClearNetworkFlag(kNetworkFlagUsable);
    mDriver->mAnchorPoints = {{1, 2}, {4, 2}};
    mDriver->PlaceAllSegments(true, false, false, kDriverRoad);
    for (size_t index = 0; index < 4; ++index)
    {
        EXPECT_TRUE(pieces[index]->HasNetworkFlag(kNetworkFlagUsable)) << index;
        EXPECT_EQ(pieces[index]->mRefCount, 1u);
    }
    // The checks above are all EXPECTs, so a failed one does not skip putting the city's own
    // manager back.
    mCity.mpNetworkManager = previous;
}

TEST_F(NetworkPlacementDriverTest, EverySegmentIsTriedAndTheLastRefusalNamesTheReason)
{
    cDriverTestPiece landfill(0);
    landfill.mType = cIVQMOccupant::kTypeLandfill;
    File(6, 4, &landfill);
    mWetTerrain.mWet.insert({4, 1});
    // Four anchors make three segments. A later success does not wipe out the reason of an earlier
    // refusal, so the landfill of the second segment is still reported after the third is built.
    mDriver->mAnchorPoints = {{1, 1}, {6, 1}, {6, 6}, {1, 6}};
    EXPECT_TRUE(mDriver->PlaceAllSegments(false, false, false, kDriverRoad));
    // The first segment crosses water, the second landfill; the third is
    // built.
    EXPECT_EQ(mDriver->GetFailureReason(), cVQMNetworkTool::kFailedReservedTiles);
    EXPECT_EQ(mDriver->mValidStepCount, 6);
    EXPECT_TRUE(mDriver->mbFinishAfterFailure);
    EXPECT_EQ(mDriver->mCalls, "highlight highlight highlight solve smooth0 support insert");

    // Water at (1, 6) lies at the end of the third segment, so now the last refusal is that one,
    // and its reason replaces the landfill's.
    mWetTerrain.mWet.insert({1, 6});
    EXPECT_TRUE(mDriver->PlaceAllSegments(false, false, false, kDriverRoad));
    EXPECT_EQ(mDriver->GetFailureReason(), cVQMNetworkTool::kFailedStartingConditions);
}

TEST_F(NetworkPlacementDriverTest, ARealPassAnswersWhetherItPlacedAnySegment)
{
    cDriverTestPiece landfill(0);
    landfill.mType = cIVQMOccupant::kTypeLandfill;
    File(6, 4, &landfill);
    mWetTerrain.mWet.insert({4, 1});
    // Water under the first segment, landfill under the second.
    mDriver->mAnchorPoints = {{1, 1}, {6, 1}, {6, 6}};
    // A real pass answers false when each of its segments was refused, while the preview pass of
    // the test above answers true although two were.
    EXPECT_FALSE(mDriver->PlaceAllSegments(true, false, false, kDriverRoad));
    EXPECT_EQ(mDriver->GetFailureReason(), cVQMNetworkTool::kFailedReservedTiles);
    EXPECT_EQ(mDriver->mCalls.find("solve"), std::string::npos) << "nothing was built";

    mDriver->mAnchorPoints = {{1, 1}, {6, 1}, {6, 6}, {1, 6}};
    EXPECT_TRUE(mDriver->PlaceAllSegments(true, false, false, kDriverRoad)) << "the third segment is built";
}

// The price of a real pass is that of the segments it built, each as it
// was solved; the solution it leaves is only its last segment's.
TEST_F(NetworkPlacementDriverTest, ARealPassPricesOnlyTheSegmentsItBuilt)
{
    cDriverTestPiece landfill(0);
    landfill.mType = cIVQMOccupant::kTypeLandfill;
    File(6, 4, &landfill);
    mWetTerrain.mWet.insert({4, 1});
    // Gives segments of different length different prices: 10 a step, so 60 for the third segment
    // and 20 for the fourth, each on top of the tool's own cost.
    mDriver->mPricePerStep = 10;
    // Previewing a segment alone gives the price it should add to the real pass.
    const auto previewed = [this](tCell from, tCell to)
    {
        mDriver->mAnchorPoints = {from, to};
        EXPECT_TRUE(mDriver->PlaceAllSegments(false, false, false, kDriverRoad));
        return int64(mDriver->GetCostOfSolution());
    };
    const int64 third = previewed({6, 6}, {1, 6});
    const int64 fourth = previewed({1, 6}, {1, 7});
    ASSERT_GT(third, 0);
    ASSERT_GT(fourth, 0);

    // Water under the first segment, landfill under the second.
    mDriver->mAnchorPoints = {{1, 1}, {6, 1}, {6, 6}, {1, 6}, {1, 7}};
    EXPECT_TRUE(mDriver->PlaceAllSegments(true, false, false, kDriverRoad));
    // The cost of the solution would cover just the fourth segment here, so the pass has to add up
    // the prices as it goes.
    EXPECT_EQ(mDriver->GetCostOfPlacement(), third + fourth);

    mDriver->mAnchorPoints = {{1, 1}, {6, 1}, {6, 6}};
    // With the two refused segments alone the sum starts again from 0 and does not keep the amount
    // of the pass before.
    EXPECT_FALSE(mDriver->PlaceAllSegments(true, false, false, kDriverRoad));
    EXPECT_EQ(mDriver->GetCostOfPlacement(), 0) << "nothing built";
    EXPECT_TRUE(mDriver->PlaceAllSegments(false, false, false, kDriverRoad));
    EXPECT_EQ(mDriver->GetCostOfPlacement(), 0) << "a preview builds nothing";
}

TEST_F(NetworkPlacementDriverTest, ARouteWithASegmentThatCannotBeDrawnBuildsNothing)
{
    cVQMNetworkTypeInfo& avenue = cVQMNetworkTool::sNetworkTypeInfo[kDriverAvenue];
    // The type table is static and outlives the test, so the old pen is put back at the end.
    const uint32 savedWidth = avenue.mPenWidth, savedHeight = avenue.mPenHeight;
    avenue.mPenWidth = avenue.mPenHeight = 2;
    cJXAutoRefCount<cDriverTool> tool = MakeDriver(kDriverAvenue);
    cDriverTestPiece piece(1u << kDriverAvenue);
    tool->mPiecesToInsert = {&piece};
    // The second lane of the last segment would leave the city.
    tool->mAnchorPoints = {{1, 4}, {1, 0}, {6, 0}};
    tCell from{1, 0}, to{6, 0};
    // Makes sure of the premise: the last segment really cannot be drawn with this pen, while the
    // first one can.
    ASSERT_FALSE(tool->DrawNetworkLine(from, to, false, kDriverAvenue));

    // Both passes answer false and cost nothing. They differ in that the preview still inserts
    // pieces for the first segment, while the real pass must not even reach the stage that takes
    // highlights down.
    for (const bool forReal : {false, true})
    {
        SCOPED_TRACE(forReal);
        tool->mCalls.clear();
        EXPECT_FALSE(tool->PlaceAllSegments(forReal, false, false, kDriverAvenue));
        EXPECT_EQ(tool->GetCostOfSolution(), 0);
        EXPECT_EQ(tool->mValidStepCount, 0);
        EXPECT_FALSE(piece.HasNetworkFlag(kNetworkFlagUsable));
        // Previews still show the segments that can be drawn; nothing is built.
        EXPECT_EQ(tool->mCalls.find("insert") != std::string::npos, !forReal);
        EXPECT_EQ(tool->mCalls.find("destroy"), std::string::npos);
    }
    avenue.mPenWidth = savedWidth;
    avenue.mPenHeight = savedHeight;
}

TEST_F(NetworkPlacementDriverTest, ASteepRidgeInTheStraightPartBecomesATunnel)
{
    struct tCase
    {
        // The ridge is given in vertex columns, both ends included. A negative end stands for the
        // gentle rise instead, and a negative wet cell for no water.
        const char* mName;
        int mRidgeFrom;
        int mRidgeTo;
        int mWetCell;
        std::string mKinds;
    };
    // With vertices 3 to 6 raised, the ground climbs within cell 2 and falls within cell 6. Those
    // become the portals, with cells 3 to 5 inside. Ending the ridge at vertex 5 moves the fall to
    // cell 5, which is too near for a tunnel, and water in cell 6 forbids the far portal.
    const tCase cases[] = {
        {"four steps under the ridge", 3, 6, -1, "RRPIIIPR"},
        {"water where the ground comes down", 3, 6, 6, "RRRRRRRR"},
        {"a short ridge", 3, 5, -1, "RRRRRRRR"},
        {"a gentle rise", 0, -1, -1, "RRRRRRRR"},
    };
    // The gentle rise climbs 4 m a cell and stays below this limit, while the side of the ridge
    // climbs 30 m.
    mDriver->mSlopeRisePerCell = 5.0f;
    mDriver->mPlacementParams.mMaxTunnelSlopeAngle = 0.5f;
    mDriver->mPlacementParams.mTunnelPieceHeights = {10.0f};
    for (const tCase& test : cases)
    {
        SCOPED_TRACE(test.mName);
        mWetTerrain.mHeights.clear();
        mWetTerrain.mWet.clear();
        if (test.mWetCell >= 0)
            mWetTerrain.mWet.insert({test.mWetCell, 3});
        // Heights by vertex column, the same on every row.
        for (int z = 0; z <= 8; ++z)
            for (int x = 0; x <= 8; ++x)
            {
                const bool ridge = x >= test.mRidgeFrom && x <= test.mRidgeTo;
                // Eight cells have nine vertices to a row, so vertex (x, z) is number z * 9 + x.
                mWetTerrain.mHeights[z * 9 + x] = ridge ? 30.0f : (test.mRidgeTo < 0 ? 4.0f * x : 0.0f);
            }
        mDriver->mTunnels.clear();
        tCell from{0, 3}, to{7, 3};
        mDriver->DrawNetworkLine(from, to, false, kDriverRoad);
        ASSERT_EQ(mDriver->mStraightStepCount, 8);
        // Set by hand because the stage is called alone, without the validation that would count
        // the valid steps.
        mDriver->mValidStepCount = 8;
        int steps = 8;
        mDriver->IdentifyTunnelCells(steps);
        EXPECT_EQ(steps, 8);
        EXPECT_EQ(StepKinds(), test.mKinds);
        EXPECT_EQ(mDriver->mTunnels.size(), test.mKinds.find('P') != std::string::npos ? 1u : 0u);
    }
}

TEST_F(NetworkPlacementDriverTest, AOneWayDragCarriesItsDirectionOnTheEdgesItDraws)
{
    cJXAutoRefCount<cDriverTool> tool = MakeDriver(kDriverOneWay);
    for (const bool towardX : {true, false})
    {
        SCOPED_TRACE(towardX);
        // Both directions use the same three cells, so the edges of the first drag must not be
        // left for the second.
        tool->mWorldCache.Clear();
        tCell from{towardX ? 1u : 3u, 2}, to{towardX ? 3u : 1u, 2};
        tool->DrawNetworkLine(from, to, false, kDriverOneWay);
        tool->mValidStepCount = tool->mTotalStepCount;
        // The records have to exist before edges can be assigned to them.
        tool->CreateCellInfosForCurrentPlacementTiles(kDriverOneWay);
        tool->AssignEdgeMajorTypes(kDriverOneWay);
        // Code 1 runs toward increasing x, 2 toward decreasing; edge e at
        // bits 2e. Each cell joins the dragged cells beside it.
        const uint8 code = towardX ? 1 : 2;
        for (uint32 x = 1; x <= 3; ++x)
        {
            const cVQMNetworkCellInfo* cell = tool->mWorldCache.GetCell(cVQMNetworkCellInfo::MakeKey(x, 2));
            ASSERT_NE(cell, nullptr);
            // An end of the drag has one open side. Toward +x the cells get 0x10, 0x11 and 0x01;
            // toward -x they get 0x20, 0x22 and 0x02.
            const uint8 expected = uint8((x > 1 ? code : 0) | (x < 3 ? code << 4 : 0));
            EXPECT_EQ(cell->mOneWayDirections, expected) << x;
            EXPECT_EQ(cell->mEdges[kDriverOneWay].HasConnectionOnEdge(0), x > 1) << x;
            EXPECT_EQ(cell->mEdges[kDriverOneWay].HasConnectionOnEdge(2), x < 3) << x;
        }
    }
}

TEST_F(NetworkPlacementDriverTest, AOneWayRoadAgainstTheDragIsReversedUpToAJunction)
{
    const uint32 flag = 1u << kDriverOneWay;
    struct tCase
    {
        const char* mName;
        uint32 mStopEdges;
        bool mbStopIsIntersection;
        uint8 mExpected[6];
    };
    // New road (0..3, 3) flowing +x; (3, 3) joins the placed road that
    // flows -x through (4, 3) from (5, 3), where the chain stops.
    const tCase cases[] = {
        {"junction", 0x02020002, false, {0x10, 0x11, 0x11, 0x11, 0x11, 0x01}},
        {"junction piece", kEdgesAlongX, true, {0x10, 0x11, 0x11, 0x11, 0x21, 0x02}},
    };
    for (const tCase& test : cases)
    {
        SCOPED_TRACE(test.mName);
        cJXAutoRefCount<cDriverTool> tool = MakeDriver(kDriverOneWay);
        // Cell 3 is where the flows meet: 0x21 has code 1 on its -x edge from the new road and
        // code 2 on its +x edge from the placed one.
        const struct
        {
            uint32 mX;
            uint32 mEdges;
            uint8 mOneWay;
            bool mbInDrag;
        } cells[] = {
            {0, 0x00020000, 0x10, true},   {1, kEdgesAlongX, 0x11, true},  {2, kEdgesAlongX, 0x11, true},
            {3, kEdgesAlongX, 0x21, true}, {4, kEdgesAlongX, 0x22, false}, {5, test.mStopEdges, 0x02, false},
        };
        for (const auto& cell : cells)
        {
            cVQMNetworkCellInfo& record = tool->AddCell(cell.mX, 3, flag, cell.mbInDrag);
            record.mEdges[kDriverOneWay].SetWord(cell.mEdges);
            record.mOneWayDirections = cell.mOneWay;
            // The flag stops the chain before the last cell, although that cell has just two edges
            // and would otherwise be passed through.
            record.mbIntersectionPiece = cell.mX == 5 && test.mbStopIsIntersection;
        }
        tool->DragAlongX(4, 3);
        tool->mValidStepCount = 4;
        tool->ResolveOneWayConflicts(kDriverOneWay);

        // At an ordinary junction cell 4 is turned to 0x11 and cell 5 gets code 1 on the edge they
        // share. Before a junction piece that shared edge keeps its code, so cell 4 ends as 0x21
        // and cell 5 stays 0x02.
        for (uint32 x = 0; x < 6; ++x)
            EXPECT_EQ(tool->mWorldCache.GetCell(cVQMNetworkCellInfo::MakeKey(x, 3))->mOneWayDirections,
                      test.mExpected[x])
                << x;
        // Cells whose directions changed have to be solved again. A junction piece is left
        // unchanged, so it must not be in the set.
        for (uint32 x : {3u, 4u})
            EXPECT_EQ(tool->mCellsToSolve.count(cVQMNetworkCellInfo::MakeKey(x, 3)), 1u) << x;
        EXPECT_EQ(tool->mCellsToSolve.count(cVQMNetworkCellInfo::MakeKey(5, 3)),
                  test.mbStopIsIntersection ? 0u : 1u);
    }
}

TEST_F(NetworkPlacementDriverTest, OneWayEdgesThatDisagreeClearTheEdgeTheyLeadTo)
{
    cJXAutoRefCount<cDriverTool> tool = MakeDriver(kDriverOneWay);
    const uint32 flag = 1u << kDriverOneWay;
    // A bend from edge 0 to edge 1 and a straight from edge 3 both lead to
    // edge 1, and want opposite codes there.
    cVQMNetworkCellInfo& cell = tool->AddCell(2, 2, flag);
    cell.mEdges[kDriverOneWay].SetWord(0x02000001);
    // Code 1 on edge 0, bits 0 and 1, and code 1 on edge 3, bits 6 and 7. Edge 1 has no code of
    // its own.
    cell.mOneWayDirections = 0x41;
    cell.mbToBeSolved = true;
    cVQMNetworkCellInfo& above = tool->AddCell(2, 1, flag, false);
    above.mEdges[kDriverOneWay].SetWord(0x02000200);
    above.mOneWayDirections = 0x88;
    tool->mCellsToSolve = {cVQMNetworkCellInfo::MakeKey(2, 2)};
    // Without dragged steps the work has to come from the solve set, which holds just this cell.
    tool->mDraggedSteps.clear();
    tool->ResolveOneWayConflicts(kDriverOneWay);
    EXPECT_EQ(cell.mOneWayDirections, 0x41);
    // The cell above faces the bend with its edge 3. That code, 0x80, is cleared from 0x88, and
    // the code on its far edge stays.
    EXPECT_EQ(above.mOneWayDirections, 0x08);
    EXPECT_TRUE(above.mbToBeSolved);
    EXPECT_EQ(tool->mCellsToSolve.count(cVQMNetworkCellInfo::MakeKey(2, 1)), 1u);
}

TEST_F(NetworkPlacementDriverTest, JunctionsOfPlacedPiecesAlongTheDragAreRecognisedOnce)
{
    // The rule covers two cells in a row along x, so a match that starts at step 2 ends at step 3.
    nVQMNetworks::cIntRule& junction = cVQMNetworkTool::sIntersectionRules[0x100];
    junction.mID = 0x100;
    junction.mbAutoPlace = true;
    junction.mNetworkTypeMask = kDriverRoadFlag;
    junction.mOwnedCells = {{0, 0}, {1, 0}};
    junction.mMaxX = 1;
    junction.mLastStepOffset = 1;
    // Rules that are not found along drags, or not for roads, stay out.
    nVQMNetworks::cIntRule& manual = cVQMNetworkTool::sIntersectionRules[0x200] = junction;
    manual.mbAutoPlace = false;
    // Copied whole from the first rule and then changed in one field, so that field alone can keep
    // it from matching.
    nVQMNetworks::cIntRule& rail = cVQMNetworkTool::sIntersectionRules[0x300] = junction;
    rail.mNetworkTypeMask = kRailFlag;

    cDriverTestPiece piece(kDriverRoadFlag);
    // The records stand for placed pieces outside the drag, each with an occupant, as the search
    // looks for junctions that are already built.
    for (uint32 x : {2u, 3u})
        mDriver->AddCell(x, 2, kDriverRoadFlag, false).mpOccupant = &piece;
    mDriver->DragAlongX(6, 2);
    mDriver->mValidStepCount = 6;
    EXPECT_EQ(mDriver->IdentifyHighwayIntersections(6, kDriverRoad), 6);

    // A second match starting at step 3 would also cover (4, 2), where no piece was placed, so the
    // junction is listed once.
    ASSERT_EQ(mDriver->mIntersections.size(), 1u);
    const cVQMNetworkTool::tIntersection& found = mDriver->mIntersections[0];
    EXPECT_EQ(std::tuple(found.mRuleId, found.mX, found.mZ, found.mStep, found.mFirstStep, found.mLastStep),
              std::tuple(0x100u, 2, 2, 2, 2, 3));
    ASSERT_EQ(mDriver->mPotentialIntersections.size(), 1u);
    EXPECT_EQ(mDriver->mPotentialIntersections[0].mX, 2);
    for (uint32 x : {2u, 3u})
        EXPECT_TRUE(mDriver->mWorldCache.GetCell(cVQMNetworkCellInfo::MakeKey(x, 2))->mbIntersectionPiece);

    mDriver->MarkHighwayIntersectionPieces(false);
    EXPECT_FALSE(mDriver->mWorldCache.GetCell(cVQMNetworkCellInfo::MakeKey(3, 2))->mbIntersectionPiece);
    // The records point at the local piece and the driver outlives the test body, so they are
    // dropped before the piece goes.
    mDriver->mWorldCache.Clear();
}

TEST_F(NetworkPlacementDriverTest, CellsOfBridgesTunnelsAndJunctionsWithinTheValidStepsLeaveTheSolveSet)
{
    cVQMNetworkTool::sIntersectionRules[0x100].mOwnedCells = {{0, 0}, {0, 1}};
    mDriver->DragAlongX(8, 2);
    // Steps 0 to 5 are valid. Whatever starts or ends at step 6 must keep its cells in the solve
    // set.
    mDriver->mValidStepCount = 6;
    cVQMNetworkTool::tBridge bridge;
    bridge.mFirstStep = 0;
    bridge.mPieces.resize(1);
    bridge.mPieces[0].mX = 0;
    bridge.mPieces[0].mZ = 2;
    cVQMNetworkTool::tBridge lateBridge = bridge;
    lateBridge.mFirstStep = 6;
    lateBridge.mPieces[0].mX = 7;
    mDriver->mBridges = {bridge, lateBridge};
    // The first tunnel takes the cells of steps 1 to 3. The second ends at step 6, past the valid
    // steps, so it takes none, not even those of steps 4 and 5.
    mDriver->mTunnels = {{0, 0, 1, 3}, {0, 0, 4, 6}};
    mDriver->mIntersections = {{0x100, 5, 2, 5, 5, 5, {}}, {0x100, 6, 2, 6, 6, 6, {}}};

    cVQMNetworkTool::tCellKeySet cells;
    for (uint32 x = 0; x < 8; ++x)
        cells.insert(cVQMNetworkCellInfo::MakeKey(x, 2));
    mDriver->RemoveBridgePiecesFromSetOfCellsToBeSolved(cells);
    mDriver->RemoveTunnelPiecesFromSetOfCellsToBeSolved(cells);
    mDriver->RemoveHighwayIntersectionPiecesFromSetOfCellsToBeSolved(cells);

    std::set<uint32> left;
    for (const uint32 key : cells)
        left.insert(cVQMNetworkCellInfo::KeyX(key));
    // Cell 0 went with the bridge, 1 to 3 with the tunnel and 5 with the junction. Cells 4, 6 and
    // 7 belong to structures that reach beyond the valid steps.
    EXPECT_EQ(left, (std::set<uint32>{4, 6, 7}));
    // The junction keeps the keys it took; (5, 3) was never in the set.
    EXPECT_EQ(mDriver->mIntersections[0].mCellKeys, std::vector<uint32>{cVQMNetworkCellInfo::MakeKey(5, 2)});
    EXPECT_TRUE(mDriver->mIntersections[1].mCellKeys.empty());
}

TEST_F(NetworkPlacementDriverTest, TheLanesOfAWideStepAreJoinedByGroupedEdges)
{
    cVQMNetworkTypeInfo& avenue = cVQMNetworkTool::sNetworkTypeInfo[kDriverAvenue];
    const uint32 savedWidth = avenue.mPenWidth;
    avenue.mPenWidth = 2;
    cJXAutoRefCount<cDriverTool> tool = MakeDriver(kDriverAvenue);
    const uint32 flag = 1u << kDriverAvenue;
    // One step of two cells across x, with a minor type on the edges that
    // become grouped.
    cVQMNetworkCellInfo& low = tool->AddCell(3, 2, flag);
    cVQMNetworkCellInfo& high = tool->AddCell(3, 3, flag);
    // The lower cell has its partner across edge 3 and the upper one across edge 1, so these are
    // the two edges that get grouped.
    low.mEdges[kDriverAvenue].SetWord(0x0A000000);
    high.mEdges[kDriverAvenue].SetWord(0x00000A00);
    tool->mDraggedCells = {{3, 2}, {3, 3}};
    // The step spans the cells with index 0 to 1, which are the two lanes.
    tool->mDraggedSteps = {{0, 1, cVQMNetworkTool::tDraggedStep::kRegular}};
    tool->mTotalStepCount = tool->mStraightStepCount = tool->mValidStepCount = 1;
    tool->mbMajorAxisX = true;
    tool->AddGroupingInfo(kDriverAvenue);
    // In 0xA the minor bit 8 is joined with the major code 2. Grouping puts 4 in place of the 2
    // and keeps the 8, which gives 0xC.
    EXPECT_EQ(low.mEdges[kDriverAvenue].GetWord(), 0x0C000000u);
    EXPECT_EQ(high.mEdges[kDriverAvenue].GetWord(), 0x00000C00u);
    EXPECT_EQ(low.mAllEdges.GetWord(), 0x0C000000u);
    avenue.mPenWidth = savedWidth;
}

TEST_F(NetworkPlacementDriverTest, AdditionalDrawsAddTheirEdgesAndOneWayBitsToTheirCells)
{
    const uint32 oneWay = 1u << kDriverOneWay;
    cVQMNetworkCellInfo& placed = mDriver->AddCell(4, 4, oneWay, false);
    placed.mEdges[kDriverOneWay].SetWord(0x0000000A);
    placed.mOneWayDirections = 0x02;
    // Edge 0 straight, edge 1 grouped with a minor type that is dropped.
    const uint32 edges = 0x00000C02;
    // The first draw meets a record, the second has to create one, and the third lies outside the
    // city and is dropped.
    mDriver->mAdditionalDraws = {
        {4, 4, edges, kDriverOneWay, 0x10, 0x33},
        {5, 5, edges, kDriverRoad, 0, 0},
        {-1, 5, edges, kDriverRoad, 0, 0},
    };
    mDriver->DoAdditionalDraws();

    // Edge 0 loses the minor bit it had, 0xA becoming 2, and edge 1 takes 4 from the drawn 0xC.
    EXPECT_EQ(placed.mEdges[kDriverOneWay].GetWord(), 0x00000402u);
    // The mask 0x33 covers edges 0 and 2, so the old 0x02 is replaced by the drawn 0x10. Merely
    // adding the bits would leave 0x12.
    EXPECT_EQ(placed.mOneWayDirections, 0x10);
    const cVQMNetworkCellInfo* added = mDriver->mWorldCache.GetCell(cVQMNetworkCellInfo::MakeKey(5, 5));
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->mNetworkFlags & kDriverRoadFlag);
    EXPECT_EQ(added->mAllEdges.GetWord(), 0x00000402u);
    // The placed cell and the one at (5, 5): the draw at x = -1 must not leave a record under some
    // wrapped key.
    EXPECT_EQ(mDriver->mWorldCache.Size(), 2u);
}
