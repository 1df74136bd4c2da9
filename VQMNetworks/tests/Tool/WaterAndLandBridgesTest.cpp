/*
 * Drives a road-building tool through straight drags over a hand-made terrain and checks which
 * bridges it plans, where they begin and end, how high they lie and which pieces and cables they
 * get. A test first installs bridge designs, then lays out a drag, shapes water or rim heights,
 * and finally calls one planning method and reads the results back from the tool. The designs go
 * into the tool's static type table and the terrain into a global pointer, so both are shared
 * state that a test has to set up before it plans anything. The later fixtures build on the first:
 * one switches to land crossings, the other skips the search and lays out a bridge between given
 * steps.
 */
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMNetworks/tests/Tool/NetworkToolFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace
{
using eBridgeTestType = cIVQMNetworkManager::eNetworkType;
constexpr eBridgeTestType kBridgeTestRoad = cIVQMNetworkManager::kRoad;
// A row of 32 cells has 33 vertices, so vertex indices here advance by kBridgeTestCells + 1 per
// row, not by 32.
constexpr int32 kBridgeTestCells = 32;

// The using-declarations make the planning state reachable from the tests, which set inputs such
// as mPreferredBridge directly and read outputs such as mPossibleBridges.
class cBridgeTestTool : public cTestNetworkTool
{
public:
    using cTestNetworkTool::cTestNetworkTool;
    using cVQMNetworkTool::mbHasBridgeTypes;
    using cVQMNetworkTool::mBridgeAltitudeOverride;
    using cVQMNetworkTool::mLandBridgeTypes;
    using cVQMNetworkTool::mPossibleBridges;
    using cVQMNetworkTool::mPreferredBridge;
    using cVQMNetworkTool::mpTypeInfo;
    using cVQMNetworkTool::mVertexCountX;
    using cVQMNetworkTool::mWaterBridgeTypes;
};

// Hands out one occupant for every occupied cell in the box, whatever the filter.
class cBridgeTestOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    using cNullVQMOccupantManager::GetOccupantsByStandardCityCells;
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    // The box is inclusive at both ends, and index 0 of min and max is x while index 1 is z. The
    // result is true even when nothing was found, so a caller learns about occupants from the list
    // alone.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, const int* min, const int* max,
                                         cIVQMOccupantFilter*, uint32) override
    {
        for (const auto& [x, z] : mOccupied)
            if (x >= min[0] && x <= max[0] && z >= min[1] && z <= max[1])
                list.push_back(&mOccupant);
        return true;
    }
    std::set<std::pair<int, int>> mOccupied;
    cFilterTestOccupant mOccupant;
};

// Builds a design that is restricted by its span alone. A design serves either water or land,
// never both, so passing false moves it to the other candidate list in UseDesigns.
cVQMNetworkBridgeTypeInfo BridgeDesign(uint32 minSpan, uint32 maxSpan, bool water = true)
{
    cVQMNetworkBridgeTypeInfo design;
    design.mMinSpan = minSpan;
    design.mMaxSpan = maxSpan;
    design.mbWaterBridge = water;
    design.mbLandBridge = !water;
    design.mPiecesPerStep = 1;
    // These two limits are set far beyond the sizes used in the tests, so that a design is refused
    // for its span or for a limit the test sets itself, not for these.
    design.mMaxDeckClearance = 10000;
    design.mMaxMiddleSpans = 100;
    return design;
}

class NetworkBridgesTest : public NetworkToolFixture
{
protected:
    static constexpr uint32 kDragRow = 2;

    void SetUp() override
    {
        NetworkToolFixture::SetUp();
        // The tool also gets the same terrain through its own pointer below. Both must lead to
        // mWater, since the tests put their water and heights there.
        WL::spTerrain = &mWater;
        mBridgeTool = cJXAutoRefCount<cBridgeTestTool>(new cBridgeTestTool(kBridgeTestRoad));
        mBridgeTool->mCellCountX = mBridgeTool->mCellCountZ = kBridgeTestCells;
        mBridgeTool->mVertexCountX = kBridgeTestCells + 1;
        mBridgeTool->mpTerrain = &mWater;
        mBridgeTool->mpTypeInfo = &cVQMNetworkTool::sNetworkTypeInfo[kBridgeTestRoad];
        // Along +x: the rim of a step is its cell's +x edge.
        mBridgeTool->mEdgeVertexOffsetA[0] = 1;
        // Offsets are counted from the cell's own corner vertex: 1 reaches (x + 1, z), and 34, one
        // row of 33 plus 1, reaches (x + 1, z + 1). Changing the grid width without this value
        // would read the wrong end of the rim.
        mBridgeTool->mEdgeVertexOffsetB[0] = kBridgeTestCells + 2;
    }
    void TearDown() override
    {
        // Drops this reference to the tool before the base fixture takes down its own environment.
        mBridgeTool = nullptr;
        NetworkToolFixture::TearDown();
    }

    // Replaces the designs in the type table and rebuilds the tool's water and land lists to
    // match. The lists hold indices into mBridgeTypes, so the three must change together. Since
    // the table is static and outlives the tool, a test that plans bridges installs its own
    // designs first.
    void UseDesigns(const std::vector<cVQMNetworkBridgeTypeInfo>& designs)
    {
        mBridgeTool->mpTypeInfo->mBridgeTypes = designs;
        mBridgeTool->mWaterBridgeTypes.clear();
        mBridgeTool->mLandBridgeTypes.clear();
        // The conditional picks the vector itself, not a copy, so push_back reaches the tool. With
        // designs {water, land, water} the water list becomes {0, 2} and the land list {1}.
        for (size_t index = 0; index < designs.size(); ++index)
            (designs[index].mbWaterBridge ? mBridgeTool->mWaterBridgeTypes : mBridgeTool->mLandBridgeTypes)
                .push_back(int32(index));
        mBridgeTool->mbHasBridgeTypes = !designs.empty();
    }
    // The length and the straight part are separate so that a test can describe a drag that is not
    // straight throughout: Drag(8, 7) has eight valid steps but only seven in line.
    void Drag(int32 steps, int32 straight)
    {
        mBridgeTool->DragAlongX(steps, kDragRow);
        mBridgeTool->mStraightStepCount = straight;
        mBridgeTool->mValidStepCount = steps;
    }
    void Flood(int firstX, int lastX)
    {
        for (int x = firstX; x <= lastX; ++x)
            mWater.mWet.insert({x, int(kDragRow)});
    }
    // The rim of step x lies on vertex column x + 1.
    void SetRims(const std::map<int, float>& rims)
    {
        // Steps missing from the map get a rim of 20, so the map only has to list the dip. Rims
        // are written for the whole row, which also replaces those of an earlier call.
        for (int step = 0; step < kBridgeTestCells; ++step)
        {
            const auto found = rims.find(step);
            const float height = found == rims.end() ? 20.0f : found->second;
            // The dragged cell lies between vertex rows 2 and 3, and its rim is level only if both
            // get the same height. For step 3 these are vertices 2 * 33 + 4 = 70 and 3 * 33 + 4 =
            // 103.
            for (uint32 row : {kDragRow, kDragRow + 1})
                mWater.mHeights[int(row) * (kBridgeTestCells + 1) + step + 1] = height;
        }
    }
    // A kind of 1 marks a step that belongs to a bridge and 0 one that does not.
    std::vector<int32> BridgeStepKinds() const
    {
        std::vector<int32> kinds;
        for (const auto& step : mBridgeTool->mDraggedSteps)
            kinds.push_back(step.mKind);
        return kinds;
    }

    cWetTerrain mWater;
    cBridgeTestOccupants mOccupants;
    cJXAutoRefCount<cBridgeTestTool> mBridgeTool;
};

TEST_F(NetworkBridgesTest, WaterCrossingIsSpannedByAFittingDesign)
{
    UseDesigns({BridgeDesign(4, 20)});
    Drag(16, 16);
    Flood(6, 9);
    int steps = 16;
    EXPECT_TRUE(mBridgeTool->IdentifyBridgeCells(steps, kBridgeTestRoad));
    EXPECT_EQ(steps, 16);
    ASSERT_EQ(mBridgeTool->mBridges.size(), 1u);
    const auto& bridge = mBridgeTool->mBridges[0];
    // The water covers steps 6 to 9, and the bridge takes one dry step on either side to stand on.
    // That makes 10 - 5 + 1 = 6 steps, within the design's 4 to 20, and one piece per step.
    EXPECT_EQ(bridge.mFirstStep, 5);
    EXPECT_EQ(bridge.mLastStep, 10);
    EXPECT_FALSE(bridge.mbIsLandBridge);
    EXPECT_EQ(bridge.mPieces.size(), 6u);
    const std::vector<int32> kinds = BridgeStepKinds();
    for (int32 step = 0; step < 16; ++step)
        EXPECT_EQ(kinds[step], step >= 5 && step <= 10 ? 1 : 0) << step;
    EXPECT_EQ(mBridgeTool->mPossibleBridges, std::vector<int32>{0});
}

TEST_F(NetworkBridgesTest, OnlyStraightDragsOfFourStepsOrMoreAreExamined)
{
    // The only design is too short, so an examined crossing is refused.
    UseDesigns({BridgeDesign(1, 1)});
    Flood(2, 3);
    struct tCase
    {
        int32 mSteps;
        int32 mStraight;
        int mExpectedSteps;
    };
    // The first drag has fewer than four steps and the second is not straight over its full
    // length, so both keep their step count although no design fits. The third is examined and cut
    // to 2, the steps 0 and 1 ahead of the first wet one.
    for (const tCase& test : {tCase{3, 3, 3}, tCase{8, 7, 8}, tCase{8, 8, 2}})
    {
        Drag(test.mSteps, test.mStraight);
        int steps = test.mSteps;
        mBridgeTool->IdentifyBridgeCells(steps, kBridgeTestRoad);
        EXPECT_EQ(steps, test.mExpectedSteps) << test.mSteps << " " << test.mStraight;
        EXPECT_TRUE(mBridgeTool->mBridges.empty());
    }
}

TEST_F(NetworkBridgesTest, PreferredDesignThatDoesNotFitFailsTheCrossing)
{
    UseDesigns({BridgeDesign(2, 3), BridgeDesign(4, 20)});
    Drag(16, 16);
    Flood(6, 9);
    // A preferred design is binding. The crossing needs six steps and design 0 allows at most 3,
    // so it fails although design 1 would fit, and the drag is cut to the six steps before the
    // water.
    mBridgeTool->mPreferredBridge = 0;
    int steps = 16;
    EXPECT_FALSE(mBridgeTool->IdentifyBridgeCells(steps, kBridgeTestRoad));
    EXPECT_EQ(steps, 6);
    EXPECT_TRUE(mBridgeTool->mBridges.empty());

    mBridgeTool->mPreferredBridge = -1;
    // The count is passed by reference and the failed attempt shortened it to 6, so it has to be
    // restored or the second attempt would end before the water. A preference of -1 leaves the
    // choice to the tool.
    steps = 16;
    EXPECT_TRUE(mBridgeTool->IdentifyBridgeCells(steps, kBridgeTestRoad));
    ASSERT_EQ(mBridgeTool->mBridges.size(), 1u);
    EXPECT_EQ(mBridgeTool->mBridges[0].mBridgeType, 1);
}

// Among designs whose minimum is already met, the one with the largest minimum wins: of 4, 6 and
// 3, a span of six takes the 6. Only when none is met is the span widened to reach a minimum.
TEST_F(NetworkBridgesTest, BestDesignPrefersSpansThatFitAsTheyAre)
{
    struct tCase
    {
        std::vector<uint32> mMinSpans;
        int mBest;
        int mStart;
        int mEnd;
    };
    // Span 5 to 10 is six steps long.
    const tCase cases[] = {
        {{8, 5}, 1, 5, 10}, {{8}, 0, 4, 11}, {{4, 6, 3}, 1, 5, 10}, {{9}, 0, 3, 11}, {{20}, -1, 5, 10},
    };
    Drag(16, 16);
    for (const tCase& test : cases)
    {
        std::vector<cVQMNetworkBridgeTypeInfo> designs;
        for (uint32 minSpan : test.mMinSpans)
            designs.push_back(BridgeDesign(minSpan, 8));
        UseDesigns(designs);
        // The 7 is a marker that no design here can produce. It shows that a failed search leaves
        // the candidate list alone, while a successful one replaces it, including designs that
        // would need a wider span.
        mBridgeTool->mPossibleBridges = {7};
        int start = 5, end = 10;
        EXPECT_EQ(mBridgeTool->FindBestBridgeType(start, end, true, 0, kBridgeTestRoad), test.mBest);
        EXPECT_EQ(start, test.mStart);
        EXPECT_EQ(end, test.mEnd);
        if (test.mBest < 0)
            EXPECT_EQ(mBridgeTool->mPossibleBridges, std::vector<int32>{7});
        else
            EXPECT_EQ(mBridgeTool->mPossibleBridges.size(), test.mMinSpans.size());
    }
}

TEST_F(NetworkBridgesTest, DesignWithFewerPiecesThanLanesOrOutsideItsClearanceIsNoCandidate)
{
    cVQMNetworkBridgeTypeInfo high = BridgeDesign(2, 20);
    high.mMinDeckClearance = 5;
    UseDesigns({BridgeDesign(2, 20), high});
    // Two lanes per step.
    mBridgeTool->mDraggedCells.clear();
    mBridgeTool->mDraggedSteps.clear();
    // Each step refers to its two cells by their index in mDraggedCells: step 3 holds cells 6 and
    // 7. The pairs must therefore be pushed in the same order as the steps.
    for (int32 step = 0; step < 10; ++step)
    {
        mBridgeTool->mDraggedCells.push_back({uint32(step), kDragRow});
        mBridgeTool->mDraggedCells.push_back({uint32(step), kDragRow + 1});
        mBridgeTool->mDraggedSteps.push_back({2 * step, 2 * step + 1, 0});
    }
    mBridgeTool->mStraightStepCount = mBridgeTool->mValidStepCount = 10;
    int start = 3, end = 7;
    // A clearance of 6 satisfies both designs, yet each offers one piece for two lanes, so neither
    // qualifies. Raising design 1 to two pieces makes it the sole candidate, and a clearance of 4
    // rules it out again because it asks for at least 5.
    EXPECT_EQ(mBridgeTool->FindBestBridgeType(start, end, true, 6, kBridgeTestRoad), -1);
    mBridgeTool->mpTypeInfo->mBridgeTypes[1].mPiecesPerStep = 2;
    EXPECT_EQ(mBridgeTool->FindBestBridgeType(start, end, true, 6, kBridgeTestRoad), 1);
    EXPECT_EQ(mBridgeTool->FindBestBridgeType(start, end, true, 4, kBridgeTestRoad), -1);
}

TEST_F(NetworkBridgesTest, DeckClearsTheHighestSurfaceAndTheOverride)
{
    cVQMNetworkBridgeTypeInfo design = BridgeDesign(2, 20);
    design.mDeckHeight = 6;
    design.mTotalEndSum = 2;
    UseDesigns({design});
    Drag(10, 10);
    Flood(4, 5);
    cVQMNetworkTool::tBridge bridge;
    bridge.mFirstStep = 3;
    bridge.mLastStep = 6;
    // A negative override means none, so the deck height is worked out from the surface below. The
    // override of 30 is taken as the final altitude: the design's deck height of 6 is not added to
    // it.
    mBridgeTool->mBridgeAltitudeOverride = -1;
    mBridgeTool->SelectBridgeElevation(bridge);
    EXPECT_FLOAT_EQ(bridge.mAltitude, 6.0f);
    mBridgeTool->mBridgeAltitudeOverride = 30;
    mBridgeTool->SelectBridgeElevation(bridge);
    EXPECT_FLOAT_EQ(bridge.mAltitude, 30.0f);
}

class NetworkLandBridgesTest : public NetworkBridgesTest
{
protected:
    // Land bridges are tried only with a land design in place, so this replaces the list with one
    // before dragging. Tests of this fixture then need to supply only the rims.
    void SetUp() override
    {
        NetworkBridgesTest::SetUp();
        UseDesigns({BridgeDesign(2, 20, false)});
        mBridgeTool->mPlacementParams.mLandBridgeMinClearance = 5;
        mBridgeTool->mPlacementParams.mLandBridgeMaxStep = 2;
        Drag(14, 14);
    }
};

TEST_F(NetworkLandBridgesTest, DeepDipGetsALandBridgeAtTheRimHeight)
{
    SetRims({{3, 10}, {4, 5}, {5, 0}});
    mBridgeTool->IdentifyLandBridgeCells(14, kBridgeTestRoad);
    ASSERT_EQ(mBridgeTool->mBridges.size(), 1u);
    const auto& bridge = mBridgeTool->mBridges[0];
    EXPECT_TRUE(bridge.mbIsLandBridge);
    // The rims run 20, 10, 5, 0, 20 from step 2 to step 6. The bridge starts at the last step
    // whose rim is still high and ends at the first one back at that height, and both ends belong
    // to it.
    EXPECT_EQ(bridge.mFirstStep, 2);
    EXPECT_EQ(bridge.mLastStep, 6);
    EXPECT_FLOAT_EQ(bridge.mAltitude, 20.0f);
    EXPECT_FLOAT_EQ(bridge.mReferenceAltitude, 20.0f);
    EXPECT_EQ(BridgeStepKinds()[6], 1);
}

TEST_F(NetworkLandBridgesTest, ShortOrShallowDipsGetNoBridge)
{
    // In the third dip the lowest rim is 16, only 4 below the 20 around it and short of the
    // minimum clearance of 5. In the last, the far rim of 15 lies 5 below the near one.
    const std::map<int, float> dips[] = {
        {{3, 0}},                           // two steps between the rims
        {{3, 10}, {4, 5}, {5, 10}},         // back up only to the first depth
        {{3, 18}, {4, 17}, {5, 16}},        // not deep enough below the rim
        {{3, 10}, {4, 5}, {5, 0}, {6, 15}}, // the far rim is a step too low
    };
    for (const auto& rims : dips)
    {
        mWater.mHeights.clear();
        SetRims(rims);
        mBridgeTool->mBridges.clear();
        mBridgeTool->IdentifyLandBridgeCells(14, kBridgeTestRoad);
        EXPECT_TRUE(mBridgeTool->mBridges.empty()) << rims.begin()->second;
    }
}

// The search box is the bridge's cells, x 2 to 6 in row 2, widened by one cell all round, so x 1
// to 7 and z 1 to 3. Cells (7, 3) and (1, 1) are corners of that box and stop the bridge; (8, 2)
// is just past it and does not.
TEST_F(NetworkLandBridgesTest, AnyOccupantBesideTheDipStopsTheBridge)
{
    SetRims({{3, 10}, {4, 5}, {5, 0}});
    mBridgeTool->mpOccupantManager = &mOccupants;
    struct tCase
    {
        std::pair<int, int> mOccupied;
        bool mBuilt;
    };
    for (const tCase& test : {tCase{{7, 3}, false}, tCase{{1, 1}, false}, tCase{{8, 2}, true}})
    {
        // Planning marks steps as bridged, so each case starts from a fresh drag. The candidate
        // list starts non-empty to show that a blocked crossing empties it.
        Drag(14, 14);
        mBridgeTool->mBridges.clear();
        mBridgeTool->mPossibleBridges = {3};
        mOccupants.mOccupied = {test.mOccupied};
        mBridgeTool->IdentifyLandBridgeCells(14, kBridgeTestRoad);
        EXPECT_EQ(mBridgeTool->mBridges.size(), test.mBuilt ? 1u : 0u) << test.mOccupied.first;
        EXPECT_EQ(mBridgeTool->mPossibleBridges.empty(), !test.mBuilt) << test.mOccupied.first;
    }
    mBridgeTool->mpOccupantManager = nullptr;
}

class NetworkBridgeLayoutTest : public NetworkBridgesTest
{
protected:
    // Lays out a bridge between two given steps at an altitude of 10, without looking for a
    // crossing or choosing a height. Pieces can thus be checked against fixed numbers.
    cVQMNetworkTool::tBridge LaidOutBridge(const cVQMNetworkBridgeTypeInfo& design, int32 first, int32 last)
    {
        UseDesigns({design});
        Drag(16, 16);
        cVQMNetworkTool::tBridge bridge;
        bridge.mFirstStep = first;
        bridge.mLastStep = last;
        bridge.mAltitude = 10;
        mBridgeTool->ConstructParametricBridge(bridge);
        return bridge;
    }
};

TEST_F(NetworkBridgeLayoutTest, DesignWithoutPylonsHasMirroredEndsAndPlainDeck)
{
    cVQMNetworkBridgeTypeInfo design = BridgeDesign(2, 20);
    design.mEndStepCount = 2;
    // Each end piece is an id with its own rotation. The first entry is the outermost piece, so
    // the far end uses the list backwards.
    design.mEndPieces = {{0xE0, 0}, {0xE1, 1}};
    design.mEndValues = {3, 4};
    design.mEndSums = {4, 2, 0};
    design.mEndTops = {1, 2};
    design.mDeckPieceID = 0xD0;
    design.mDeckPieceRotation = 1;
    design.mHangerTopTexture = design.mHangerTexture = 0x77;
    const cVQMNetworkTool::tBridge bridge = LaidOutBridge(design, 0, 5);
    ASSERT_EQ(bridge.mPieces.size(), 6u);

    struct tExpected
    {
        int32 mKind;
        uint32 mId;
        int mRotation;
        float mSupport;
    };
    // Along +x the reference orientation is 3.
    const tExpected expected[] = {{0, 0xE0, 3, 3},  {0, 0xE1, 0, 4}, {2, 0xD0, 0, -1},
                                  {2, 0xD0, 0, -1}, {0, 0xE1, 2, 4}, {0, 0xE0, 1, 3}};
    for (size_t index = 0; index < 6; ++index)
    {
        const auto& piece = bridge.mPieces[index];
        EXPECT_EQ(piece.mKind, expected[index].mKind) << index;
        EXPECT_EQ(piece.mPieceId, expected[index].mId) << index;
        EXPECT_EQ(piece.mRotation, expected[index].mRotation) << index;
        EXPECT_FLOAT_EQ(piece.mSupportOffset, expected[index].mSupport) << index;
        EXPECT_EQ(piece.mSuspensionFlags, 0) << index;
        EXPECT_TRUE(piece.mCables.empty()) << index;
        EXPECT_EQ(piece.mX, uint32(index));
    }
    // The finishing end is the starting one seen from the other side.
    for (int step : {0, 1})
        for (int corner = 0; corner < 4; ++corner)
            EXPECT_FLOAT_EQ(bridge.mPieces[5 - step].mCornerHeights[corner],
                            bridge.mPieces[step].mCornerHeights[(corner + 2) % 4]);
    EXPECT_FLOAT_EQ(bridge.mPieces[0].mModelAltitude, 9.0f);
    EXPECT_FLOAT_EQ(bridge.mPieces[2].mCornerHeights[0], 10.0f);
}

TEST_F(NetworkBridgeLayoutTest, LastCableFanAlwaysHasTenCables)
{
    cVQMNetworkBridgeTypeInfo design = BridgeDesign(2, 20);
    design.mEndStepCount = 1;
    design.mEndPieces = {{0xE0, 0}};
    design.mMiddlePieceCount = 1;
    design.mMiddlePieces = {{0xB0, 0}};
    design.mEndToPylonSteps = 2;
    // No middle-span length: one pylon and no middle spans.
    design.mMiddleSpanSteps = 0;
    design.mbHasCables = true;
    design.mCableCount = 3;
    design.mCableValue = 0.5f;
    // The fans toward A hang straight down and are not drawn; those toward B
    // stay in the pylon's cell.
    design.mCablePointsC = design.mMirroredCablePointsC = {0, 30, 0, 0, 30, 0};
    design.mCablePointsA = design.mCablePointsC;
    design.mCablePointsB = {3, 0, 0, 6, 0, 0};
    const cVQMNetworkTool::tBridge bridge = LaidOutBridge(design, 0, 8);
    ASSERT_EQ(bridge.mPieces.size(), 9u);
    // Two steps from the outer end bring the pylon to piece 2, and a kind of 1 marks it, as
    // opposed to 0 for ends and 2 for plain deck.
    EXPECT_EQ(bridge.mPieces[2].mKind, 1);
    EXPECT_EQ(bridge.mPieces[2].mPieceId, 0xB0u);
    size_t cables = 0;
    for (const auto& piece : bridge.mPieces)
        cables += piece.mCables.size();
    // The design asks for 3 cables per fan, but with a single pylon its fan toward B is also the
    // last one, which gets ten.
    EXPECT_EQ(cables, 10u);
    EXPECT_EQ(bridge.mPieces[2].mCables.size(), 10u);
}

// The width is the cable's length divided by its horizontal run, capped at 4. For 3 across and 4
// up the length is 5, which gives 5/3; for 1 across and 100 up the ratio is about 100 and the cap
// applies.
TEST_F(NetworkBridgeLayoutTest, CablesWidenWithSteepnessUpToFourTimes)
{
    UseDesigns({BridgeDesign(2, 20)});
    std::vector<cVQMNetworkTool::tBridgePiece> pieces(3);
    for (uint32 index = 0; index < 3; ++index)
    {
        pieces[index].mX = index;
        pieces[index].mZ = kDragRow;
    }
    struct tCase
    {
        cQ3DVector3 mTo;
        size_t mRuns;
        float mWidth;
    };
    // The end points are compared with a start at x = 8. Cells are 16 wide, so the flat cable from
    // 8 to 40 passes through cells 0, 1 and 2 and is split into one run in each.
    const tCase cases[] = {
        {{11, 4, 8}, 1, 5.0f / 3.0f}, // 3 across, 4 up
        {{9, 100, 8}, 1, 4.0f},       // steeper than four to one
        {{8, 50, 8}, 0, 0},           // straight up: not drawn
        {{40, 0, 8}, 3, 1.0f},        // flat over three cells
    };
    for (const tCase& test : cases)
    {
        for (auto& piece : pieces)
            piece.mCables.clear();
        cVQMNetworkTool::PlotBridgeCable(pieces.data(), 3, 1, {8, 0, 8}, test.mTo, 0x55, 1.0f);
        size_t runs = 0;
        for (const auto& piece : pieces)
            for (const auto& cable : piece.mCables)
            {
                ++runs;
                EXPECT_NEAR(cable.mWidth, test.mWidth, 1e-4f);
                EXPECT_EQ(cable.mTextureId, 0x55u);
            }
        // A cable that is not drawn never reaches the width check above, so this count is what
        // verifies that case.
        EXPECT_EQ(runs, test.mRuns) << test.mTo.x << " " << test.mTo.y;
    }
    // One cable runs between the first two points.
    for (auto& piece : pieces)
        piece.mCables.clear();
    // With a count of one, the points at x = 30 and x = 40 have no influence: the cable goes from
    // 8 to 12.
    cVQMNetworkTool::PlotBridgeCables(pieces.data(), 3, 1, {8, 10, 8}, {30, 10, 8}, {12, 0, 8}, 1.0f,
                                      {40, 0, 8}, 1, 0x55);
    ASSERT_EQ(pieces[0].mCables.size(), 1u);
    EXPECT_FLOAT_EQ(pieces[0].mCables[0].mStart[0], 8.0f);
    EXPECT_FLOAT_EQ(pieces[0].mCables[0].mEnd[0], 12.0f);
    // Points are given relative to the row of the pieces, and the stored run is in world
    // coordinates: 16 * 2 + 8 = 40.
    EXPECT_FLOAT_EQ(pieces[0].mCables[0].mStart[2], 16.0f * kDragRow + 8.0f);
}
} // namespace
