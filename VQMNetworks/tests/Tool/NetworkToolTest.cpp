/*
 * Checks what the network tool computes from a drag that is already there: costs, failure texts,
 * previews, height constraints, neighbourhood queries, demolition highlights, bridge answers, and
 * its start and shutdown. Most tests write records, steps, bridges or tunnels straight into the
 * tool, call one method, and read the result from its return value, from the cell records or from
 * the recording preview. The fake terrain and the demolition world supply the answers of the city.
 * Expected sums and masks are written as numbers, so a change of a formula shows up here.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMNetworks/Rules/cVQMNetworkTileNeighborhood.h"
#include "VQMNetworks/Rules/cVQMTileEvaluator.h"
#include "VQMNetworks/tests/Pieces/DemolitionRegionWorld.h"
#include "VQMNetworks/tests/Rules/TileRuleText.h"
#include "VQMNetworks/tests/Tool/NetworkToolFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <tuple>

namespace
{
using eType = cIVQMNetworkManager::eNetworkType;
using NetworkToolTest = NetworkToolFixture;

// Costs are returned as int32, and this is the value at which larger sums stop.
constexpr int32 kHighestCost = std::numeric_limits<int32>::max();

// The design is an index into the bridge types of the tool's network. The steps are the first and
// the last one, and the two altitudes matter only to tests that ask for them.
cVQMNetworkTool::tBridge Bridge(int32 first, int32 last, int32 design, float altitude = 0,
                                float reference = 0, bool land = false)
{
    cVQMNetworkTool::tBridge bridge;
    bridge.mFirstStep = first;
    bridge.mLastStep = last;
    bridge.mBridgeType = design;
    bridge.mAltitude = altitude;
    bridge.mReferenceAltitude = reference;
    bridge.mbIsLandBridge = land;
    return bridge;
}

cVQMNetworkTool::tIntersection Intersection(uint32 rule)
{
    cVQMNetworkTool::tIntersection intersection;
    intersection.mRuleId = rule;
    return intersection;
}

// The x of a cell stands for its step. That holds only for drags from DragAlongX, which start at x
// = 0 and have one cell per step.
std::vector<int> StepsOf(const std::vector<VQMPoint<int>>& cells)
{
    std::vector<int> xs;
    for (const VQMPoint<int>& cell : cells)
        xs.push_back(cell.x);
    return xs;
}

TEST_F(NetworkToolTest, CostAddsPiecesTerrainBridgesTunnelsIntersectionsAndDemolition)
{
    cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kRoad].mPlacementParams.mCostPerCell = 10;
    cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kHighway].mPlacementParams.mCostPerCell = 40;
    mTool->mPlacementParams.mTerrainCostPerMetre = 0.5f;
    mTool->mPlacementParams.mBridgeCostPerStep = 3;
    mTool->mPlacementParams.mTunnelCostPerStep = 20;

    // The dearer of two types; a cell outside the drag pays only for its
    // heights, an intersection cell likewise.
    mTool->AddCell(0, 0, 0x0005);
    cVQMNetworkCellInfo& outside = mTool->AddCell(1, 0, 0x0001, false);
    // The terrain below is 0, so this corner adds a difference of 2 m.
    outside.mHeights[0] = 2;
    cVQMNetworkCellInfo& junction = mTool->AddCell(2, 0, 0x0001);
    junction.mbIntersectionPiece = true;
    junction.mHeights[1] = 1;
    junction.mHeights[2] = 1;
    // Here the terrain is 3 and the piece's corner 0. The difference counts whichever of the two
    // is higher, so digging and filling both cost.
    mTerrain.mHeights[int(junction.mVertexIndices[3])] = 3;
    for (uint32 x = 0; x < 3; ++x)
        mTool->mSolvedCells.push_back({0x100, 0, cVQMNetworkCellInfo::MakeKey(x, 0)});
    // A solved cell without a record costs nothing.
    mTool->mSolvedCells.push_back({0x100, 0, cVQMNetworkCellInfo::MakeKey(5, 5)});

    cVQMNetworkBridgeTypeInfo design;
    // The first number is charged once per bridge and the second for each step, on top of
    // mBridgeCostPerStep.
    design.mCost = {100, 7};
    cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kRoad].mBridgeTypes.push_back(design);
    // Steps 2 to 6 are charged as 6 - 2 = 4, so the bridge costs 100 + 4 x 10 = 140.
    mTool->mBridges.push_back(Bridge(2, 6, 0));
    mTool->mBridges.push_back(Bridge(2, 6, 5)); // no such design
    // Runs from step 1 to step 4 and is charged as 4 - 1 = 3 steps of 20.
    mTool->mTunnels.push_back({0, 0, 1, 4});
    cVQMNetworkTool::sIntersectionRules[0x77].mCost = 250;
    mTool->mIntersections.push_back(Intersection(0x77));
    mTool->mIntersections.push_back(Intersection(0x78)); // no such rule
    mTool->mDemolitionCost = 9;

    // 40 pieces, (2 + 1 + 1 + 3) m x 0.5, 100 + 4 x (7 + 3), 3 x 20, 250, 9.
    EXPECT_EQ(mTool->GetCostOfSolution(), 40 + 4 + 140 + 60 + 250 + 9);
}

TEST_F(NetworkToolTest, CostOfAnEmptySolutionIsTheDemolitionCostClampedToTheInt32Range)
{
    // The demolition cost is 64 bits wide. (1 << 32) | 5 would become 5 if it were merely cut to
    // 32 bits, so that case tells clamping from truncation. A negative total becomes 0.
    const struct
    {
        int64 demolition;
        int32 cost;
    } cases[] = {
        {0, 0}, {1234, 1234}, {kHighestCost, kHighestCost}, {int64(1) << 32 | 5, kHighestCost}, {-20, 0}};
    for (const auto& c : cases)
    {
        mTool->mDemolitionCost = c.demolition;
        EXPECT_EQ(mTool->GetCostOfSolution(), c.cost) << c.demolition;
    }

    // Sums past the int32 range do not wrap.
    mTool->mDemolitionCost = kHighestCost;
    // Adds 2 steps x 1000 to a sum that is already at the limit, so the addition has to be done in
    // a wider type before it is clamped.
    mTool->mTunnels.push_back({0, 0, 0, 2});
    mTool->mPlacementParams.mTunnelCostPerStep = 1000;
    EXPECT_EQ(mTool->GetCostOfSolution(), kHighestCost);
    // The lowest int32 plus the 2000 for the tunnel is still far below zero, and the result is 0.
    cVQMNetworkTool::sIntersectionRules[1].mCost = std::numeric_limits<int32>::min();
    mTool->mIntersections.push_back(Intersection(1));
    mTool->mDemolitionCost = 0;
    EXPECT_EQ(mTool->GetCostOfSolution(), 0);
}

TEST_F(NetworkToolTest, FailureTextsComeFromTheStringTableWithAFixedMarkerWhenMissing)
{
    // The reason code itself is the instance of the text's resource key.
    mResources.mTexts[{kVQMTextResourceType, cVQMNetworkTool::kFailureStringGroup, 0xF0000002}] =
        "In the way";
    // Old text shows that the call overwrites the string even when it returns false: reason 0
    // leaves it empty.
    cJXString text("old");
    EXPECT_FALSE(mTool->GetFailureReasonString(0, text));
    EXPECT_STREQ(text.ToChar(), "");
    EXPECT_TRUE(mTool->GetFailureReasonString(int(0xF0000002), text));
    EXPECT_STREQ(text.ToChar(), "In the way");
    // False means that no text was found for the code. The string still gets the marker, so the
    // caller has something to show.
    EXPECT_FALSE(mTool->GetFailureReasonString(int(0xF0000007), text));
    EXPECT_STREQ(text.ToChar(), "## Missing failure reason string ##");

    EXPECT_FALSE(mTool->GetFailureState());
    // Any failure is a nonzero reason here; there is no separate flag to keep in step.
    mTool->mFailureReason = 0xF0000002;
    EXPECT_TRUE(mTool->GetFailureState());
    cJXString reason;
    // The form without a code reads the tool's own mFailureReason. The cast gives it the interface
    // type that its parameter has.
    mTool->GetFailureReasonString(static_cast<cIHBString&>(reason));
    EXPECT_STREQ(reason.ToChar(), "In the way");
    mTool->ClearFailureReason();
    EXPECT_FALSE(mTool->GetFailureState());
}

TEST(NetworkToolTypes, TypeFromFlagsIsTheLowestOfTypes0To11)
{
    // Bit n stands for type n, and the lowest set bit wins: 0x0006 has bits 1 and 2 and gives the
    // rail. Bits above 11 are passed over, so 0x80000200 gives the type of bit 9. With no bit
    // left, as for 0 or 0x1000, the answer is kGroundHighway.
    const struct
    {
        uint32 flags;
        eType type;
    } cases[] = {{0, cIVQMNetworkManager::kGroundHighway}, {0x1000, cIVQMNetworkManager::kGroundHighway},
                 {0x1001, cIVQMNetworkManager::kRoad},     {0x0006, cIVQMNetworkManager::kRail},
                 {0x0800, cIVQMNetworkManager::kDirtRoad}, {0x80000200, cIVQMNetworkManager::kMonorail}};
    for (const auto& c : cases)
    {
        // The two functions have to agree on every input, including the ones without a usable bit.
        EXPECT_EQ(cVQMNetworkTool::GetNetworkTypeFromFlag(c.flags), c.type) << c.flags;
        EXPECT_EQ(cVQMNetworkTool::GetFirstNetworkTypeFromFlags(c.flags), c.type) << c.flags;
    }
}

TEST_F(NetworkToolTest, ValidStepCountMarksTheStepsThatCannotBeBuilt)
{
    const struct
    {
        int32 valid;
        // Expected marks for a drag of 5 steps. A count of 0 marks them all and 5 marks none. A
        // count of 2 marks steps 3 and 4 and leaves step 2 unmarked, while a count of 4 marks step
        // 4, the last one.
        std::vector<int> marked;
    } cases[] = {{0, {0, 1, 2, 3, 4}}, {2, {3, 4}}, {1, {2, 3, 4}}, {4, {4}}, {5, {}}};
    mTool->DragAlongX(5);
    for (const auto& c : cases)
    {
        // Empties the record in place. The tool keeps pointing at the same object, so it needs no
        // new preview.
        mPreview = {};
        mTool->SetValidStepCount(c.valid);
        EXPECT_EQ(mTool->GetValidStepCount(), c.valid);
        // A cell's preview is erased before its mark is compared, so the erased cells and the
        // marks must match in number.
        EXPECT_EQ(StepsOf(mPreview.mErased), c.marked) << c.valid;
        ASSERT_EQ(mPreview.mQuads.size(), c.marked.size()) << c.valid;
        for (const cRecordingPreview::tQuad& quad : mPreview.mQuads)
        {
            EXPECT_EQ(quad.mKind, "untextured");
            EXPECT_EQ(quad.mColour, 0x80FF0000u);
            EXPECT_FALSE(quad.mbHeights);
            EXPECT_EQ(quad.mOffset, 0.0f);
        }
    }

    // The highway's marks float at its height; a two-cell step marks both.
    const auto highway = MakeTool(cIVQMNetworkManager::kHighway);
    highway->DragAlongX(2);
    // The third cell joins step 1, whose range becomes indices 1 to 2. Two steps then cover three
    // cells, and the added one is marked last.
    highway->mDraggedCells.push_back({1, 1});
    highway->mDraggedSteps[1].mLast = 2;
    mPreview = {};
    highway->SetValidStepCount(0);
    ASSERT_EQ(mPreview.mQuads.size(), 3u);
    EXPECT_EQ(mPreview.mQuads[2].mCell, (VQMPoint<int>{1, 1}));
    EXPECT_EQ(mPreview.mQuads[2].mOffset, 15.5f);
}

TEST_F(NetworkToolTest, CellPreviewShowsTheSolvedPieceOfADraggedCell)
{
    cVQMNetworkCellInfo& cell = mTool->AddCell(3, 4, 0x0001);
    mTool->mZoomLevel = 2;
    // The ID becomes 0x5000 + 2 = 0x5002, which the manager maps to 0x15002. The byte 0x81 is
    // rotation 1 with the flip bit and comes back as 0x82, which is rotation 2, still flipped.
    mTool->AddCellPreview(cell, {0x5000, 0x81, cVQMNetworkCellInfo::MakeKey(3, 4)});
    ASSERT_EQ(mPreview.mQuads.size(), 1u);
    const cRecordingPreview::tQuad& quad = mPreview.mQuads[0];
    EXPECT_EQ(mPreview.mErased, (std::vector<VQMPoint<int>>{{3, 4}}));
    EXPECT_EQ(quad.mKind, "textured");
    EXPECT_EQ(quad.mColour, 0xFF664D00u);
    EXPECT_EQ(quad.mTexture, 0x15002u) << "the zoom level is added before the manager remaps";
    EXPECT_EQ(quad.mRotation, 2) << "the remapping turns it";
    EXPECT_TRUE(quad.mbFlip);
    EXPECT_TRUE(quad.mbHeights);
    EXPECT_FALSE(quad.mbFlat);

    // Both flags are set, and the colour changes along with the flat drawing.
    cell.mbIntersectionPiece = true;
    cell.mbConnectionNode = true;
    mTool->AddCellPreview(cell, {0x5000, 0, 0});
    EXPECT_EQ(mPreview.mQuads.back().mColour, 0xFF0000FFu);
    EXPECT_TRUE(mPreview.mQuads.back().mbFlat) << "a connection node lies at its own heights";

    // The count of 2 below is the one from the two calls above, so this call must add nothing.
    cell.mbInDrag = false;
    mTool->AddCellPreview(cell, {0x5000, 0, 0});
    EXPECT_EQ(mPreview.mQuads.size(), 2u) << "cells outside the drag are not previewed";
}

TEST_F(NetworkToolTest, CellWithARoadUnderAHighwayIsPreviewedOncePerType)
{
    // Each type's own piece of a straight cell along x.
    const auto addRules = [](eType type, const std::string& text)
    {
        auto evaluator = std::make_unique<cVQMTileEvaluator>();
        ASSERT_TRUE(AddRuleText(*evaluator, text));
        cVQMNetworkTool::sNetworkTypeInfo[type].mEvaluators.push_back(std::move(evaluator));
    };
    // The road's rule fits a cell with value 2 on edges 0 and 2, the word 0x00020002 set below.
    // The highway's rule fits the same edges but answers with piece 0x400, rotation 1 and flip.
    addRules(cIVQMNetworkManager::kRoad, "#plain\n1,2,0,2,0\n3,0,0x100,0,0\n");
    addRules(cIVQMNetworkManager::kHighway, "#plain\n1,2,0,2,0\n3,0,0x400,1,1\n");
    cVQMNetworkCellInfo& cell = mTool->AddCell(2, 2, 0x0005);
    cell.mEdges[cIVQMNetworkManager::kRoad].SetWord(0x00020002);
    cell.mEdges[cIVQMNetworkManager::kHighway].SetWord(0x00020002);

    // For a cell of both types the piece passed in, 0x999, is not drawn. Each type's evaluator is
    // asked for its own piece instead. Both IDs are below 0x5000, so the manager returns them
    // unchanged.
    mTool->AddCellPreview(cell, {0x999, 0, cVQMNetworkCellInfo::MakeKey(2, 2)});
    ASSERT_EQ(mPreview.mQuads.size(), 2u);
    EXPECT_EQ(mPreview.mQuads[0].mTexture, 0x100u);
    EXPECT_EQ(mPreview.mQuads[0].mOffset, 0.0f);
    EXPECT_EQ(mPreview.mQuads[1].mTexture, 0x400u);
    EXPECT_EQ(mPreview.mQuads[1].mOffset, 15.5f);
    EXPECT_EQ(mPreview.mQuads[1].mRotation, 1);
    EXPECT_TRUE(mPreview.mQuads[1].mbFlip);

    // A type without a piece of its own shows nothing.
    cell.mEdges[cIVQMNetworkManager::kRoad].SetWord(0x02000200);
    mPreview = {};
    mTool->AddCellPreview(cell, {0x999, 0, cVQMNetworkCellInfo::MakeKey(2, 2)});
    ASSERT_EQ(mPreview.mQuads.size(), 1u);
    EXPECT_EQ(mPreview.mQuads[0].mTexture, 0x400u);
}

TEST_F(NetworkToolTest, PiecesOutsideTheDragFollowNewHeightsOnlyWhenTheyChange)
{
    cVQMNetworkCellInfo& moved = mTool->AddCell(1, 1, 0x0001, false);
    cVQMNetworkCellInfo& still = mTool->AddCell(6, 6, 0x0001, false);
    cVQMNetworkCellInfo& solved = mTool->AddCell(3, 1, 0x0001, false);
    // An index of 0 or more says that the cell belongs to the current solution, which has its own
    // preview.
    solved.mSolvedCellIndex = 0;
    mTerrain.mHeights[int(moved.mVertexIndices[2])] = 4;
    mTerrain.mHeights[int(solved.mVertexIndices[0])] = 6;
    // Only cells entered in this set are looked at, so the unchanged cell is entered too and has
    // to be recognised by its heights.
    for (const cVQMNetworkCellInfo* cell : {&moved, &still, &solved})
        mTool->mPositionChangedCells.insert(cVQMNetworkCellInfo::MakeKey(cell->mX, cell->mZ));

    mTool->UpdatePositionChangedPreviewsForPreviousSegments();
    ASSERT_EQ(mPreview.mAdjusted.size(), 1u) << "the unchanged and the solved cell keep their previews";
    EXPECT_EQ(mPreview.mAdjusted[0].first, (VQMPoint<int>{1, 1}));
    // All four corners are passed on, also the three that did not move.
    EXPECT_EQ(mPreview.mAdjusted[0].second, (std::vector<float>{0, 0, 4, 0}));
    EXPECT_EQ(moved.mHeights[2], 4.0f);
    EXPECT_EQ(solved.mHeights[0], 6.0f) << "heights are stored either way";
    EXPECT_EQ(still.mHeights[0], 0.0f);
}

TEST_F(NetworkToolTest, TunnelPortalsPinTheHeightsOfTheirStepsUpToTheValidSteps)
{
    mTool->DragAlongX(8);
    for (uint32 x = 0; x < 8; ++x)
        mTool->AddCell(x, 0, 0x0001);
    // Start height 5, end height 7, first step 1 and last step 3.
    mTool->mTunnels.push_back({5, 7, 1, 3});
    mTool->mTunnels.push_back({9, 9, 4, 7}); // ends at the first step that is not valid
    // Its steps 5 and 6 are both below the limit of 7, but the pass ends at the tunnel before it.
    // Tunnels are thus expected in order along the drag.
    mTool->mTunnels.push_back({2, 2, 5, 6}); // after it: never reached
    // Steps 0 to 6 are valid, so a tunnel that ends at step 7 is out.
    mTool->mValidStepCount = 7;

    std::vector<cVQMNetworkTool::tImmovablePortion> portions;
    mTool->CopyTunnelElevationConstraintsIntoCellInfo(portions);
    ASSERT_EQ(portions.size(), 1u);
    EXPECT_EQ(portions[0].mFirstStep, 1);
    EXPECT_EQ(portions[0].mEndHeight, 7.0f);
    const cVQMNetworkCellInfo* start = mTool->GetCellInfo(cVQMNetworkCellInfo::MakeKey(1, 0));
    const cVQMNetworkCellInfo* end = mTool->GetCellInfo(cVQMNetworkCellInfo::MakeKey(3, 0));
    for (int corner = 0; corner < 4; ++corner)
    {
        EXPECT_EQ(start->mHeights[corner], 5.0f);
        // With low equal to high the corner has no room to move, so later smoothing of heights has
        // to meet the portal where it is.
        EXPECT_EQ(start->mHeightRanges[corner].low, 5.0f);
        EXPECT_EQ(start->mHeightRanges[corner].high, 5.0f);
        EXPECT_EQ(end->mHeights[corner], 7.0f);
    }
    EXPECT_EQ(mTool->GetCellInfo(cVQMNetworkCellInfo::MakeKey(2, 0))->mHeights[0], 0.0f)
        << "the tunnel's inner steps stay free";
}

TEST_F(NetworkToolTest, CellQueriesReadTheRecordsOfTheDrag)
{
    cVQMNetworkCellInfo& cell = mTool->AddCell(1, 1, 0x0003);
    cell.mEdges[cIVQMNetworkManager::kRoad].SetWord(0x00020002);
    uint32 edges = 0;
    // The word was stored for the road, yet asking with the rail's flag 0x0002 returns it. The
    // flags decide whether the cell matches, not whose edges come back.
    EXPECT_TRUE(mTool->OccupantExists(1, 1, 0x0002, edges));
    EXPECT_EQ(edges, 0x00020002u);
    EXPECT_FALSE(mTool->OccupantExists(1, 1, 0x0004, edges));
    EXPECT_FALSE(mTool->OccupantExists(-1, 1, 0x0001, edges));
    // The flags still hold 0x0003, but a record without a piece does not count as an occupant.
    cell.mbHasPiece = false;
    EXPECT_FALSE(mTool->OccupantExists(1, 1, 0x0001, edges));

    // A neighbour with a type beyond the given ones.
    mTool->AddCell(0, 1, 0x0001);
    mTool->AddCell(1, 0, 0x0101);
    // The neighbour at (0,1) has only 0x0001, and (2,1) has no record. Nothing goes beyond the
    // given flags until these are 0.
    EXPECT_FALSE(mTool->AdjacentHorizontallyToMultitype(1, 1, 0x0001));
    EXPECT_TRUE(mTool->AdjacentHorizontallyToMultitype(1, 1, 0x0000));
    // The neighbour at (1,0) has 0x0101, so 0x0100 goes beyond 0x0001. With 0x0101 given, nothing
    // is left over.
    EXPECT_TRUE(mTool->AdjacentVerticallyToMultitype(1, 1, 0x0001));
    EXPECT_FALSE(mTool->AdjacentVerticallyToMultitype(1, 1, 0x0101));

    VQMRect<uint32> rect;
    // A padding of 2 around (1,6) gives x from -1 to 3 and z from 4 to 8. Clipped to the city's
    // cells 0 to 7, that is 0 to 3 and 4 to 7, with both ends included.
    mTool->GetPaddedRectAroundCell(1, 6, rect, 2);
    EXPECT_EQ(rect, (VQMRect<uint32>{0, 4, 3, 7}));

    mTool->AddEdgesToTile(4, 5, 0x0200, cIVQMNetworkManager::kRail, 1, 2);
    ASSERT_EQ(mTool->mAdditionalDraws.size(), 1u);
    EXPECT_EQ(mTool->mAdditionalDraws[0].mEdgeBits, 0x0200u);
    EXPECT_EQ(mTool->mAdditionalDraws[0].mEdgeB, 2);
}

TEST_F(NetworkToolTest, NeighborhoodReadsTheTypesEdgeWordsAndRefusesCellsOfOtherTypes)
{
    mTool->AddCell(3, 3, 0x0001).mEdges[cIVQMNetworkManager::kRoad].SetWord(0x00020002);
    // The highway bit makes this cell one of mixed types. Its road edges can still be read; the
    // bit matters only when the cell is considered for a solution.
    mTool->AddCell(2, 3, 0x0005).mEdges[cIVQMNetworkManager::kRoad].SetWord(0x00000002);
    // Position 1 is the cell at -x.
    cVQMNetworkTileNeighborhood own(3, 3, mTool, cIVQMNetworkManager::kRoad, false);
    EXPECT_EQ(own.GetCentre().GetWord(), 0x00020002u);
    cVQMTileNeighborhoodCompact west;
    own.ComputeCompactRepresentation(1, west);
    EXPECT_EQ(west.GetWord(), 0x00000002u);
    EXPECT_TRUE(own.IsValidSolutionPos(0));
    EXPECT_FALSE(own.IsValidSolutionPos(1)) << "the highway in that cell";
    EXPECT_TRUE(own.IsValidSolutionPos(3)) << "a cell without a record";

    // The last argument lifts the restriction to the tool's own type, so the same cell is now
    // accepted.
    cVQMNetworkTileNeighborhood any(3, 3, mTool, cIVQMNetworkManager::kRoad, true);
    EXPECT_TRUE(any.IsValidSolutionPos(1));
    cVQMNetworkTileNeighborhood corner(0, 0, mTool, cIVQMNetworkManager::kRoad, false);
    // Starts with 7, so that a result of 0 shows that the call wrote it and did not just return
    // early.
    cVQMTileNeighborhoodCompact outside(7);
    corner.ComputeCompactRepresentation(1, outside);
    EXPECT_EQ(outside.GetWord(), 0u) << "beyond the city's edge";
}

// Remembers the last highlight set on it. -1 means that none was ever set, while 0 is the value a
// cleared highlight leaves.
class cHighlighted : public cUncounted<cFakeOccupant>
{
public:
    void SetHighlight(int kind, bool) override { mKind = kind; }
    int mKind = -1;
};

TEST_F(NetworkToolTest, HighlightsShowWhatTheBuildableStepsWouldDemolish)
{
    tDemolitionRegionWorld world;
    cHighlighted inTheWay;
    world.mDemolition.mDemolished = {&inTheWay};
    world.mDemolition.mCost = 70;
    // Only the first step counts: a tunnel's inside and a connection node
    // clear nothing, and the last step is not buildable.
    mTool->DragAlongX(4, 1);
    mTool->mDraggedSteps[1].mKind = cVQMNetworkTool::tDraggedStep::kTunnelInterior;
    mTool->AddCell(2, 1, 0x0001).mbConnectionNode = true;
    mTool->mValidStepCount = 3;

    EXPECT_EQ(mTool->UpdateOccupantHighlights(3), 3);
    ASSERT_EQ(world.mDemolition.mCalls.size(), 1u);
    // The right and bottom bounds are exclusive here, so {0, 1, 1, 2} covers a single cell.
    EXPECT_EQ(world.mDemolition.mCalls[0].region.Bounds(), (VQMRect<int>{0, 1, 1, 2})) << "cell (0, 1) alone";
    // Updating highlights only asks what would be demolished and at what price. Nothing is removed
    // until DestroyHilightedOccupants passes commit as true.
    EXPECT_FALSE(world.mDemolition.mCalls[0].commit);
    EXPECT_EQ(inTheWay.mKind, 5);
    // The price of the query becomes the demolition cost. There are no solved cells, bridges or
    // tunnels, so it is the whole sum.
    EXPECT_EQ(mTool->GetCostOfSolution(), 70);

    // The query now reports that the occupant cannot be demolished, and the number of buildable
    // steps drops from 3 to 2.
    world.mDemolition.mAnswer = false;
    EXPECT_EQ(mTool->UpdateOccupantHighlights(3), 2) << "what is in the way cannot go";

    mTool->DestroyHilightedOccupants();
    ASSERT_EQ(world.mDemolition.mCalls.size(), 3u);
    // The third call: two updates have asked before it, the first answered with true and the
    // second with false.
    const cRecordingDemolition::tCall& demolished = world.mDemolition.mCalls[2];
    EXPECT_TRUE(demolished.commit);
    EXPECT_EQ(demolished.flags, 0x2001u);
    EXPECT_EQ(demolished.privilege, cIVQMDemolition::kPrivilegePlayer);
    EXPECT_TRUE(demolished.filterIncludesBuilding);
    EXPECT_FALSE(demolished.filterIncludesNetworkPiece);
    EXPECT_EQ(inTheWay.mKind, 0) << "the highlights go with the demolition";
    EXPECT_TRUE(mTool->mHighlightedOccupants.empty());
}

TEST_F(NetworkToolTest, ClearingHighlightsUnmarksEveryOccupantAndForgetsTheCost)
{
    cHighlighted first, second;
    mTool->mHighlightedOccupants = {&first, &second};
    mTool->mDemolitionCost = 500;

    // No step of this tool is valid, so the call returns 0 whatever count it is given. It still
    // clears the old highlights first, which is what the checks below look at.
    EXPECT_EQ(mTool->UpdateOccupantHighlights(3), 0) << "no valid step";
    EXPECT_EQ(first.mKind, 0);
    EXPECT_EQ(second.mKind, 0);
    EXPECT_TRUE(mTool->mHighlightedOccupants.empty());
    EXPECT_EQ(mTool->GetCostOfSolution(), 0);
}

TEST_F(NetworkToolTest, ResetForgetsTheDragAndKeepsTheTypeData)
{
    mTool->AddCell(1, 1, 0x0001);
    mTool->SetAnchorPoints({{1, 1}, {4, 1}});
    mTool->DragAlongX(3);
    mTool->SetPreferredBridge(2);
    mTool->SetBridgeAltitudeOverride(30);
    mTool->AddEdgesToTile(1, 1, 2, cIVQMNetworkManager::kRoad, 0, 0);
    mTool->mFailureReason = 0xF0000001;

    EXPECT_TRUE(mTool->Reset());
    EXPECT_EQ(mTool->mWorldCache.Size(), 0u);
    // Holds a cell beforehand, so an empty result shows that GetDraggedCells replaces the list and
    // does not append to it.
    std::vector<VQMPoint<uint32>> cells{{9, 9}};
    mTool->GetDraggedCells(cells);
    EXPECT_TRUE(cells.empty());
    // -1 stands for no choice, both for the preferred bridge and for the altitude override.
    EXPECT_EQ(mTool->GetPreferredBridge(), -1);
    EXPECT_EQ(mTool->GetBridgeAltitudeOverride(), -1.0f);
    EXPECT_TRUE(mTool->mAdditionalDraws.empty());
    EXPECT_FALSE(mTool->GetFailureState());
    // The preview is emptied by a single Clear, not cell by cell.
    EXPECT_EQ(mPreview.mClears, 1);
}

TEST_F(NetworkToolTest, BridgeAndNeighborQueriesAnswerFromTheLastEntries)
{
    // Without a bridge the index is -1 and the altitude queries return false, so a caller has to
    // check before it uses the value.
    EXPECT_EQ(mTool->GetMajorBridge(), -1);
    float altitude = -7;
    EXPECT_FALSE(mTool->GetMajorBridgeAltitude(altitude));
    EXPECT_FALSE(mTool->IsMajorBridgeLandBridge());
    mTool->mBridges.push_back(Bridge(1, 4, 0, 20, 18));
    // The last bridge in the list counts as the major one, so the answers below are its 30, 25 and
    // true, not those of the first bridge.
    mTool->mBridges.push_back(Bridge(6, 9, 1, 30, 25, true));
    EXPECT_EQ(mTool->GetMajorBridge(), 1);
    EXPECT_TRUE(mTool->GetMajorBridgeAltitude(altitude));
    EXPECT_EQ(altitude, 30.0f);
    EXPECT_TRUE(mTool->GetMajorBridgeReferenceAltitude(altitude));
    EXPECT_EQ(altitude, 25.0f);
    EXPECT_TRUE(mTool->IsMajorBridgeLandBridge());

    cVQMNetworkBridgeTypeInfo design;
    design.mName.FromChar("Arch");
    // The instance is 0, which counts as no picture. The second design is a copy of this one that
    // differs only in its key.
    design.mPictureKey = {0x10, 0};
    cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kRoad].mBridgeTypes.push_back(design);
    design.mPictureKey = {0x10, 0x20};
    cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kRoad].mBridgeTypes.push_back(design);
    cJXString name;
    EXPECT_TRUE(mTool->GetBridgeName(name, 0));
    EXPECT_STREQ(name.ToChar(), "Arch");
    // Two designs are registered, so index 2 is the first one out of range.
    EXPECT_FALSE(mTool->GetBridgeName(name, 2));
    uint32 group = 0, instance = 0;
    EXPECT_FALSE(mTool->GetBridgeBitmapKey(0, group, instance)) << "a picture needs both IDs";
    EXPECT_TRUE(mTool->GetBridgeBitmapKey(1, group, instance));
    EXPECT_EQ(instance, 0x20u);

    std::vector<int32> bridges{7};
    EXPECT_FALSE(mTool->GetPossibleBridges(bridges));
    // A query that returns false leaves the caller's list as it was.
    EXPECT_EQ(bridges, std::vector<int32>{7});

    cIVQMNetworkTool::NeighborConnectionInfo connection;
    EXPECT_FALSE(mTool->GetPossibleNeighborConnection(connection));
    // Unlike the bridge queries, this one answers with the first entry: the result has z = 1 and
    // the marker set. The edge cell at x = -1 lies just outside the city.
    mTool->mNeighborConnectionsToPlace.push_back({0x10000, 0x02, -1, 1, 2, true});
    mTool->mNeighborConnectionsToPlace.push_back({0x20000, 0x02, -1, 2, 2, false});
    EXPECT_TRUE(mTool->GetPossibleNeighborConnection(connection));
    EXPECT_EQ(
        std::tuple(connection.mEdgeX, connection.mEdgeZ, connection.mConnectionType, connection.mbMarker),
        std::tuple(-1, 1, 2u, true));
}

TEST_F(NetworkToolTest, InitTakesTheCitySizeTypeDataAndZoomOnceAndShutdownUndoesIt)
{
    // Cleared to show that Init fetches them itself: the terrain has to come back from the WL
    // globals.
    mTool->mpPreview = nullptr;
    mTool->mpTerrain = nullptr;
    cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kRoad].mPlacementParams.mCostPerCell = 3;
    EXPECT_TRUE(mTool->Init());
    EXPECT_TRUE(mTool->mbInitialized);
    EXPECT_TRUE(cVQMNetworkTool::sbInited);
    EXPECT_EQ(mTool->mNetworkFilterMask, 0x1F4Fu);
    EXPECT_EQ(mTool->mpTerrain, &mTerrain);
    // Eight cells have nine vertices along x. The tables below repeat the ones in SizeToCity, so
    // both places must change together.
    const int32 v = 9;
    const int32 expectedA[8] = {v + 1, v, v, 0, 0, 1, 1, v + 1};
    const int32 expectedB[8] = {1, 1, v + 1, v + 1, v, v, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(expectedA), std::end(expectedA), mTool->mEdgeVertexOffsetA));
    EXPECT_TRUE(std::equal(std::begin(expectedB), std::end(expectedB), mTool->mEdgeVertexOffsetB));
    EXPECT_EQ(mTool->ViewInputControlId(), 0xA766C101u);
    int width = 0, height = 0;
    mTool->PenWidth(width, height);
    EXPECT_EQ(width, 1);

    // A second Init keeps what the first took.
    mTool->mNetworkFilterMask = 0;
    EXPECT_TRUE(mTool->Init());
    EXPECT_EQ(mTool->mNetworkFilterMask, 0u);

    // The message carries a pointer to this pair, zoom first, so the array has to exist until
    // DoMessage returns.
    int32 zoomAndRotation[2] = {3, 1};
    cJXAutoRefCount<cJXMessage2Standard> zoomed(new cJXMessage2Standard);
    zoomed->SetType(cVQMNetworkTool::kViewZoomedMessage);
    zoomed->SetVoid2(zoomAndRotation);
    EXPECT_TRUE(mTool->DoMessage(zoomed));
    EXPECT_EQ(mTool->mZoomLevel, 3);

    void* target = nullptr;
    EXPECT_TRUE(mTool->QueryInterface(cIHBMessageTarget2::kIID, &target));
    // The result is a void pointer, so it must equal the address of that very base. The cast gives
    // it, also where it differs from the address of the whole object.
    EXPECT_EQ(target, static_cast<cIHBMessageTarget2*>(mTool));
    // Gives back the reference that the successful QueryInterface added. The failed one below adds
    // none.
    mTool->Release();
    EXPECT_FALSE(mTool->QueryInterface(0x12345, &target));

    EXPECT_TRUE(mTool->Shutdown());
    EXPECT_FALSE(mTool->mbInitialized);
    EXPECT_EQ(mTool->mpTerrain, nullptr);
    EXPECT_TRUE(mTool->Shutdown()) << "a second Shutdown does nothing";

    const auto pipe = MakeTool(cIVQMNetworkManager::kPipe);
    pipe->mpPreview = nullptr;
    EXPECT_TRUE(pipe->Init());
    // A pipe tool looks only for flag 0x10, which the road's mask 0x1F4F does not contain, so
    // neither tool finds the other's pieces.
    EXPECT_EQ(pipe->mNetworkFilterMask, 0x10u);
    EXPECT_EQ(pipe->GetToolViewId(), 0xF0u);
}
} // namespace
