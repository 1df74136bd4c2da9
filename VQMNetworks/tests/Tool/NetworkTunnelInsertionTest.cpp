#include "VQMNetworks/tests/Tool/PieceInsertionFixture.h"

#include <gtest/gtest.h>

// Tunnel mouths and the model pieces of multi-cell junctions.

namespace
{
using NetworkTunnelInsertion = PieceInsertionFixture;
using eType = cIVQMNetworkManager::eNetworkType;

constexpr uint32 kTunnelPieceIds[2] = {0x6100, 0x6200};

class NetworkTunnels : public PieceInsertionFixture
{
protected:
    void SetUp() override
    {
        PieceInsertionFixture::SetUp();
        // These three lists run in parallel and are indexed by lane: lane 1 takes piece 0x6200,
        // adds rotation 1 and has height 12. A lane needs an entry in each of them to get a mouth.
        cVQMNetworkTool::tPlacementParams& params = mInserter->mPlacementParams;
        params.mTunnelPieceIDs = {kTunnelPieceIds[0], kTunnelPieceIds[1]};
        params.mTunnelPieceRotations = {0, 1};
        params.mTunnelPieceHeights = {10, 12};
        for (uint32 id : kTunnelPieceIds)
            AddExemplar({cIKZResExemplar::kType, kRoadPieceGroup, id});
    }

    // Steps of the given cells; a tunnel between the first and the last.
    void Drag(const std::vector<std::vector<VQMPoint<uint32>>>& steps)
    {
        // Only steps and cells are cleared. Tunnels pile up, so a second Drag in one test would
        // leave the earlier tunnel in the list.
        mInserter->mDraggedSteps.clear();
        mInserter->mDraggedCells.clear();
        for (const std::vector<VQMPoint<uint32>>& cells : steps)
        {
            const int32 first = int32(mInserter->mDraggedCells.size());
            for (const VQMPoint<uint32>& cell : cells)
            {
                mInserter->mDraggedCells.push_back(cell);
                // The flag starts out false so that a test can tell which cells the insertion
                // marked.
                mInserter->AddCell(cell.x, cell.z, kRoad).mbHasPiece = false;
            }
            // A step stores the inclusive range of its cells in mDraggedCells. Two steps of two
            // cells become 0 to 1 and 2 to 3.
            mInserter->mDraggedSteps.push_back({first, int32(mInserter->mDraggedCells.size()) - 1, 0});
        }
        // Every step starts out valid; a test that wants invalid ones lowers mValidStepCount after
        // the drag.
        mInserter->mTotalStepCount = mInserter->mValidStepCount = int32(steps.size());
        mInserter->mTunnels.push_back({0, 0, 0, int32(steps.size()) - 1});
    }

    // Null means either that the cell has no record or that its record holds no piece.
    cRecordingModelPiece* PieceIn(uint32 x, uint32 z)
    {
        const cVQMNetworkCellInfo* cell = mInserter->GetCellInfo(cVQMNetworkCellInfo::MakeKey(x, z));
        return cell ? AsRecording(cell->mpOccupant) : nullptr;
    }
};

TEST_F(NetworkTunnels, TheLanesOfATunnelTowardXPairTheFirstEntranceWithTheLastExit)
{
    Drag({{{1, 2}, {1, 3}}, {{2, 2}, {2, 3}}, {{5, 2}, {5, 3}}});
    mInserter->InsertTunnelPieces(eType::kRoad);

    cRecordingModelPiece* entrances[2] = {PieceIn(1, 2), PieceIn(1, 3)};
    cRecordingModelPiece* exits[2] = {PieceIn(5, 2), PieceIn(5, 3)};
    for (cRecordingModelPiece* piece : {entrances[0], entrances[1], exits[0], exits[1]})
    {
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->mClassId, cVQMNetworkTool::kTunnelPieceClassId);
        EXPECT_TRUE(piece->HasNetworkFlag(kNetworkFlagUsable));
        EXPECT_FALSE(piece->HasAnyNetworkFlag(kNetworkFlagTranslucent | kNetworkFlagDrawFirstTriangle |
                                              kNetworkFlagDrawSecondTriangle));
    }
    EXPECT_EQ(entrances[0]->mpOtherEnd, exits[1]);
    EXPECT_EQ(exits[1]->mpOtherEnd, entrances[0]);
    EXPECT_EQ(entrances[1]->mpOtherEnd, exits[0]);
    // Lane 0 of the entrances is the first dragged cell; the exits count
    // their lanes backwards. Rotations add the lane's own.
    EXPECT_EQ(entrances[0]->mModels[0].first.instance, kTunnelPieceIds[0]);
    // A mouth's rotation is its facing plus its lane's rotation, modulo 4. Entrances toward +x
    // face 1 and exits face 3, so lane 0 gives 1 + 0 = 1 and 3 + 0 = 3, while the exit in lane 1
    // gives 3 + 1 = 4, which wraps to 0.
    EXPECT_EQ(entrances[0]->mModels[0].second, 1);
    EXPECT_EQ(exits[1]->mModels[0].first.instance, kTunnelPieceIds[0]);
    EXPECT_EQ(exits[1]->mModels[0].second, 3);
    EXPECT_EQ(exits[0]->mModels[0].first.instance, kTunnelPieceIds[1]);
    EXPECT_EQ(exits[0]->mModels[0].second, 0);
    // Only the two ends are marked as having a piece; the step at x 2 lies inside the tunnel and
    // stays unmarked.
    for (uint32 x : {1u, 2u, 5u})
        EXPECT_EQ(mInserter->GetCellInfo(cVQMNetworkCellInfo::MakeKey(x, 2))->mbHasPiece, x != 2);
}

TEST_F(NetworkTunnels, ADiagonalTunnelGetsNoMouthsNorDoesAnyLaterOne)
{
    Drag({{{1, 1}}, {{3, 3}}});
    // This tunnel comes after the diagonal one in the list, so the empty insert list shows that
    // the diagonal ends the whole pass and not just its own turn.
    mInserter->mTunnels.push_back({0, 0, 0, 0});
    mInserter->InsertTunnelPieces(eType::kRoad);
    EXPECT_TRUE(mOccupants.mInserts.empty());
    EXPECT_EQ(PieceIn(1, 1), nullptr);
}

TEST_F(NetworkTunnels, TunnelsFromTheFirstInvalidStepOnAreLeftOut)
{
    Drag({{{1, 1}}, {{1, 2}}, {{1, 4}}});
    // Steps 0 and 1 are valid, but the tunnel ends at step 2, so neither of its mouths may be
    // placed.
    mInserter->mValidStepCount = 2;
    mInserter->InsertTunnelPieces(eType::kRoad);
    EXPECT_TRUE(mOccupants.mInserts.empty());
}

TEST_F(NetworkTunnels, APreviewedTunnelIsShownAsGreenCells)
{
    Drag({{{1, 1}}, {{2, 1}}, {{3, 1}}});
    mInserter->mbPlaceForReal = false;
    mInserter->InsertTunnelPieces(eType::kHighway);
    EXPECT_TRUE(mOccupants.mInserts.empty());
    // The preview covers each cell of the tunnel, including the middle one that would get no mouth
    // when placed for real.
    ASSERT_EQ(mPreview.mQuads.size(), 3u);
    for (const cRecordingPreview::tQuad& quad : mPreview.mQuads)
    {
        EXPECT_EQ(quad.mKind, "untextured");
        EXPECT_EQ(quad.mColour, 0x8000FF00u);
        EXPECT_EQ(quad.mOffset, 15.5f);
    }
    EXPECT_EQ(mPreview.mErased.size(), 3u);
}

TEST_F(NetworkTunnels, ALaneBeyondAnyOfTheTunnelListsGetsNoMouth)
{
    // The ID and rotation lists still have two entries, so the shortest list decides: lane 0 is
    // complete and lane 1 is not.
    mInserter->mPlacementParams.mTunnelPieceHeights = {10};
    Drag({{{1, 2}, {1, 3}}, {{4, 2}, {4, 3}}});
    mInserter->InsertTunnelPieces(eType::kRoad);
    EXPECT_NE(PieceIn(1, 2), nullptr);
    EXPECT_EQ(PieceIn(1, 3), nullptr);
    EXPECT_EQ(PieceIn(4, 2), nullptr) << "the exits count backwards: lane 1";
    ASSERT_NE(PieceIn(4, 3), nullptr);
    EXPECT_EQ(PieceIn(4, 3)->mpOtherEnd, PieceIn(1, 2));

    // Without IDs even lane 0 has no entry, and the direct call reports failure.
    mInserter->mPlacementParams.mTunnelPieceIDs.clear();
    cVQMNetworkCellInfo& cell = mInserter->AddCell(6, 6, kRoad);
    EXPECT_TRUE(!mInserter->InsertTunnelPiece(0, 0, cell));
}

TEST_F(NetworkTunnels, AMouthRaisesItsBackCornersAndTheGroundBeyondThem)
{
    // Facing along +x (rotation 1) the mouth's back is its +x side, corners 2 and 3.
    cVQMNetworkCellInfo& cell = mInserter->AddCell(3, 3, kRoad);
    std::fill(std::begin(cell.mHeights), std::end(cell.mHeights), 2.0f);
    // The 8-cell city has 9 vertices a row. Corner 2 is vertex (4, 4) and corner 3 is (4, 3), so
    // the vertices one further along +x are 4 * 9 + 5 = 41 and 3 * 9 + 5 = 32.
    const int vertexBeyond2 = 4 * 9 + 5, vertexBeyond3 = 3 * 9 + 5;
    // This is above the mouth's raised back of 2 + 10 = 12, so it shows that the ground beyond is
    // only ever raised to that height, not set to it.
    mShapedTerrain.mHeights[vertexBeyond3] = 30;
    ASSERT_TRUE(mInserter->InsertTunnelPiece(1, 0, cell));

    EXPECT_EQ(cell.mHeights[0], 2.0f);
    EXPECT_EQ(cell.mHeights[1], 2.0f);
    EXPECT_EQ(cell.mHeights[2], 12.0f);
    EXPECT_EQ(cell.mHeights[3], 12.0f);
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_EQ(mShapedTerrain.mHeights[int(cell.mVertexIndices[corner])], cell.mHeights[corner]);
    EXPECT_EQ(mShapedTerrain.mHeights[vertexBeyond2], 12.0f);
    EXPECT_EQ(mShapedTerrain.mHeights[vertexBeyond3], 30.0f) << "higher ground stays";
    ASSERT_EQ(mShapedTerrain.mRedisplays.size(), 1u);
    // The rectangle reaches x 5 instead of 4 because the raised vertices beyond the cell have to
    // be redrawn too.
    EXPECT_EQ(mShapedTerrain.mRedisplays[0].mRect, (VQMRect<int>{3, 3, 5, 4}));
    EXPECT_EQ(mShapedTerrain.mRedisplays[0].mTag, 6u);
    // The redisplay comes while the long operation is still open, and the operation is closed
    // again by the time the call returns.
    EXPECT_EQ(mShapedTerrain.mRedisplays[0].mLongOperationDepth, 1);
    EXPECT_EQ(mShapedTerrain.mLongOperations, 0);
    EXPECT_TRUE(cell.mbInserted);
}

TEST_F(NetworkTunnels, AMouthAtTheCitysEdgeRaisesNothingBeyondIt)
{
    // Facing along -x in the first column: the ground beyond lies off the map.
    cVQMNetworkCellInfo& cell = mInserter->AddCell(0, 7, kRoad);
    // Rotation 3 puts the back on the -x side, corners 0 and 1. An unchecked x of -1 in row 7
    // would give index 7 * 9 - 1 = 62, the last vertex of row 6, so the edge has to be tested by
    // coordinate and not by index.
    ASSERT_TRUE(mInserter->InsertTunnelPiece(3, 0, cell));
    EXPECT_EQ(cell.mHeights[0], 10.0f);
    EXPECT_EQ(cell.mHeights[1], 10.0f);
    EXPECT_EQ(mShapedTerrain.mHeights.size(), 4u) << "only the mouth's own corners";
    EXPECT_EQ(mShapedTerrain.mRedisplays[0].mRect, (VQMRect<int>{0, 7, 1, 8}));
}

// One row of two cells, drawn with tiles 1 and 2. A tile's first number is added to both bases:
// tile 2 has 256, or 0x100, which gives piece 0x3100 and path 0x9100.
nVQMNetworks::cIntRule TwoCellRule()
{
    nVQMNetworks::cIntRule rule;
    rule.mOwnedCells = {{0, 0}, {1, 0}};
    rule.mMaxX = 1;
    rule.mTileMapWidth = 2;
    rule.mTileMap = {1, 2};
    rule.mTileDefs[1] = {0, 0x81, 0};
    rule.mTileDefs[2] = {256, 0x02, 0};
    rule.mAutoTileBase = 0x3000;
    rule.mAutoPathBase = 0x9000;
    return rule;
}

TEST_F(NetworkTunnelInsertion, AJunctionGetsAModelPiecePerOwnedCellWithARecord)
{
    cVQMNetworkTool::sIntersectionRules[7] = TwoCellRule();
    for (uint32 instance : {0x3000u, 0x3100u})
        AddExemplar({cIKZResExemplar::kType, cVQMNetworkTool::kHighwayPieceExemplarGroup, instance});
    cVQMNetworkCellInfo& origin = mInserter->AddCell(2, 2, kRoad);
    cVQMNetworkCellInfo& next = mInserter->AddCell(3, 2, kRoad);
    // Corners 0 and 2 now sum to 2 against 0 for corners 1 and 3, which flips this cell's split;
    // the origin cell stays level and keeps its own.
    next.mHeights[0] = next.mHeights[2] = 1;
    mInserter->mIntersections.push_back({7, 2, 2, 0, 0, 0, {}});
    // The fourth field is the junction's step. Step 3 is not below the valid count of 2, so this
    // one is skipped.
    mInserter->mIntersections.push_back({7, 5, 5, 3, 0, 0, {}});
    mInserter->mValidStepCount = 2;
    mInserter->mbPlaceForReal = false;
    mInserter->InsertHighwayIntersectionPieces(nullptr);
    EXPECT_TRUE(mOccupants.mInserts.empty()) << "previews get no pieces";

    mInserter->mbPlaceForReal = true;
    std::list<cIVQMNetworkOccupant*> inserted;
    mInserter->InsertHighwayIntersectionPieces(&inserted);
    ASSERT_EQ(inserted.size(), 2u) << "the second junction lies past the valid steps";
    cRecordingModelPiece* first = AsRecording(origin.mpOccupant);
    cRecordingModelPiece* second = AsRecording(next.mpOccupant);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->mModels[0].first.group, 0xA8434037u);
    EXPECT_EQ(first->mModels[0].first.instance, 0x3000u);
    EXPECT_EQ(first->mModels[0].second, 0x81);
    EXPECT_EQ(second->PieceId(), 0x3100u);
    EXPECT_EQ(second->GetPathIDOverride(), 0x9100u);
    // Equal diagonal sums leave the split alone; a higher 0-2 diagonal flips it.
    EXPECT_FALSE(first->HasNetworkFlag(kNetworkFlagQuadFlipped));
    EXPECT_TRUE(second->HasNetworkFlag(kNetworkFlagQuadFlipped));
    int x = 0, z = 0;
    for (cRecordingModelPiece* piece : {first, second})
    {
        EXPECT_TRUE(
            piece->HasNetworkFlag(0x00500000 | kNetworkFlagCoversWholeCell | kNetworkFlagTranslucent));
        EXPECT_FALSE(piece->HasAnyNetworkFlag(kNetworkFlagUsable | kNetworkFlagDrawFirstTriangle |
                                              kNetworkFlagDrawSecondTriangle));
        // Both pieces report the junction's origin (2, 2), even the one standing on (3, 2).
        EXPECT_TRUE(piece->GetComplexPieceOrigin(x, z));
        EXPECT_EQ(x, 2);
        EXPECT_EQ(z, 2);
        EXPECT_EQ(piece->mShearRecomputes, 2);
    }
    // The list hands its caller a reference to each piece, which has to be given back.
    for (cIVQMNetworkOccupant* piece : inserted)
        piece->Release();
    EXPECT_TRUE(mInserter->mbPlaceForReal);
}

TEST_F(NetworkTunnelInsertion, AJunctionPlacedAsAPortalIsUsableAndAnUnknownRulePlacesNothing)
{
    cVQMNetworkTool::sIntersectionRules[7] = TwoCellRule();
    cVQMNetworkCellInfo& origin = mInserter->AddCell(6, 1, kRoad);
    mInserter->mbPlaceForReal = false;
    // The piece is placed although mbPlaceForReal is off, and it carries no preview flag; the
    // inserter's own setting must survive the call.
    mInserter->InsertHighwayIntersection(6, 1, 7, nullptr, true, true);
    ASSERT_NE(AsRecording(origin.mpOccupant), nullptr) << "the cell at x 7 has no record";
    EXPECT_TRUE(origin.mpOccupant->HasNetworkFlag(kNetworkFlagUsable));
    EXPECT_FALSE(origin.mpOccupant->HasAnyNetworkFlag(kNetworkFlagTranslucent | kNetworkFlagPreview));
    EXPECT_FALSE(mInserter->mbPlaceForReal) << "restored";
    EXPECT_EQ(mOccupants.mInserts.size(), 1u);

    // Only rule 7 is defined by these tests, so rule 8 finds nothing and the insert count stays at
    // one.
    mInserter->InsertHighwayIntersection(6, 1, 8, nullptr, true, false);
    EXPECT_EQ(mOccupants.mInserts.size(), 1u);
}
} // namespace
