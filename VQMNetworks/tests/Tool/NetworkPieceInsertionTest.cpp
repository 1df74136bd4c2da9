/*
 * Checks how a solved cell becomes a network piece: which class the piece gets, which flags,
 * heights and models it carries, and what happens to the pieces that stood in the cell. A test
 * fills a cell record by hand and passes it with a solved piece id to InsertNetworkOccupant, or
 * calls one of the narrower steps directly. An exemplar registered under the group of the type
 * turns a plain piece into a model piece, which a recording class then makes readable. The static
 * type table, the exemplars and the piece registry are shared state that has to be arranged before
 * the insertion.
 */
#include "VQMNetworks/Pieces/cVQMNetworkSupportStructInfo.h"
#include "VQMNetworks/tests/Tool/PieceInsertionFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

namespace
{
using NetworkPieceInsertion = PieceInsertionFixture;
using eType = cIVQMNetworkManager::eNetworkType;

constexpr uint32 kPieceId = 0x5100;
constexpr float kPi = std::numbers::pi_v<float>;

// The key is packed from the cell's coordinates and has to match the record passed along with it.
// The defaults give the common piece id without rotation or flip.
cVQMNetworkTool::tSolvedCell Solved(uint32 x, uint32 z, uint32 pieceId = kPieceId, uint8 rotationFlip = 0)
{
    return {pieceId, rotationFlip, cVQMNetworkCellInfo::MakeKey(x, z)};
}

TEST_F(NetworkPieceInsertion, PreviewPiecesCarryOnlyTheStepFlagsAndRealOnesTheRecordsWholeState)
{
    cVQMNetworkCellInfo& cell = mInserter->AddCell(2, 3, kRoad | kRail | kNetworkFlagBridge | 0x00200000);
    cell.mEdges[eType::kRoad].SetWord(0x00020002);
    cell.mEdges[eType::kRail].SetWord(0x02000200);
    cell.mOneWayDirections = 0x22;
    cell.mHeights[2] = 4;
    // As a signed 32-bit number this cost would be -16. The piece has to answer 4294967280, so the
    // value must be widened as unsigned.
    mInserter->mPlacementParams.mDemolitionCost = 0xFFFFFFF0;

    for (const bool forReal : {false, true})
    {
        SCOPED_TRACE(forReal);
        // A real piece is stored in the record and a preview is not, so the slot is emptied to let
        // both passes start alike.
        cell.mpOccupant = nullptr;
        mInserter->mbPlaceForReal = forReal;
        cIVQMNetworkOccupant* created = nullptr;
        float corners[4][3];
        ASSERT_TRUE(mInserter->CreateNetworkOccupant(&cell, &created, corners, 0));
        // The call hands over one reference and the smart pointer takes its own, so the one handed
        // over is released at once.
        cJXAutoRefCount<cIVQMNetworkOccupant> piece = created;
        created->Release();

        // Corner 2 is the far corner on both axes. With cells of 16 m, cell (2, 3) has it at x = 3
        // * 16 = 48 and z = 4 * 16 = 64, and its height of 4 comes from mHeights[2].
        EXPECT_EQ(corners[2][0], 48.0f);
        EXPECT_EQ(corners[2][1], 4.0f);
        EXPECT_EQ(corners[2][2], 64.0f);
        EXPECT_EQ(piece->GetVertexHeight(2), 4.0f);
        EXPECT_TRUE(piece->HasNetworkFlag(kNetworkFlagTranslucent));
        EXPECT_EQ(piece->GetCostOfDemolition(), 0xFFFFFFF0ll) << "read as unsigned";
        const uint32 flags = piece->GetNetworkFlag();
        // Flags that the creation sets by itself, such as translucency, are masked out, so just
        // those that came from the record are compared.
        const uint32 recordFlags = flags & (kNetworkMaskAllTypes | kNetworkFlagBridge | 0x00200000);
        if (forReal)
        {
            EXPECT_EQ(flags & kNetworkFlagPreview, 0u);
            EXPECT_EQ(recordFlags, kRoad | kRail | kNetworkFlagBridge | 0x00200000);
            EXPECT_EQ(piece->GetEdgeTypesFlag(eType::kRail), 0x02000200u);
            EXPECT_EQ(piece->GetOneWayDirections(), 0x22);
            EXPECT_TRUE(cell.mpOccupant == piece);
        }
        else
        {
            EXPECT_NE(flags & kNetworkFlagPreview, 0u);
            EXPECT_EQ(recordFlags, kNetworkFlagBridge);
            EXPECT_EQ(piece->GetEdgeTypesFlag(eType::kRoad), 0u);
            EXPECT_TRUE(!cell.mpOccupant);
        }
    }
}

TEST_F(NetworkPieceInsertion, ModelAndTunnelPiecesComeFromTheRegistryAndAnUnregisteredClassMakesNone)
{
    cVQMNetworkCellInfo& cell = mInserter->AddCell(1, 1, kRoad);
    float corners[4][3];
    cIVQMNetworkOccupant* piece = nullptr;
    ASSERT_TRUE(
        mInserter->CreateNetworkOccupant(&cell, &piece, corners, cVQMNetworkTool::kTunnelPieceClassId));
    // A class id other than 0 is looked up in the registry, which here gives the recording class.
    // Such a piece is usable and opaque from the start, while the plain one in the test above is
    // translucent.
    EXPECT_EQ(AsRecording(piece)->mClassId, cVQMNetworkTool::kTunnelPieceClassId);
    EXPECT_EQ(AsRecording(piece)->mShearRecomputes, 1);
    EXPECT_TRUE(piece->HasNetworkFlag(kNetworkFlagUsable));
    EXPECT_FALSE(piece->HasNetworkFlag(kNetworkFlagTranslucent));
    piece->Release();

    // Reset so that the null check below tells what the failed call left, and not what the
    // successful one returned.
    piece = nullptr;
    EXPECT_FALSE(
        mInserter->CreateNetworkOccupant(&cell, &piece, corners, cVQMNetworkTool::kBridgePieceClassId));
    EXPECT_EQ(piece, nullptr);
}

TEST_F(NetworkPieceInsertion, APlainPieceReplacesTheCellsPieceAndIsListed)
{
    cJXAutoRefCount<cVQMNetworkOccupant> old = FilePiece(2, 2, kRoad);
    cVQMNetworkCellInfo& cell = mInserter->AddCell(2, 2, kRoad);
    cell.mEdges[eType::kRoad].SetWord(0x00020002);
    cell.mpOccupant = old;
    // The number has no meaning to the test beyond being passed on: it has to come back as mExtra
    // of the recorded insertion.
    mInserter->mInsertFlags = 3;

    std::list<cIVQMNetworkOccupant*> inserted;
    // The list receives a reference to the new piece, which the test releases at its end. 0x81 has
    // to reach the piece unchanged, with rotation and flip still in one byte.
    ASSERT_TRUE(mInserter->InsertNetworkOccupant(cell, Solved(2, 2, kPieceId, 0x81), &inserted));

    ASSERT_EQ(inserted.size(), 1u);
    cIVQMNetworkOccupant* piece = inserted.front();
    EXPECT_EQ(AsRecording(piece), nullptr) << "no exemplar, so a plain piece";
    EXPECT_EQ(piece->PieceId(), kPieceId);
    EXPECT_EQ(piece->GetRotationAndFlip(), 0x81);
    EXPECT_TRUE(piece->HasNetworkFlag(kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle |
                                      kNetworkFlagTranslucent));
    EXPECT_FALSE(piece->HasAnyNetworkFlag(kNetworkFlagImmovable | kNetworkFlagPreview));
    EXPECT_TRUE(cell.mbInserted);
    ASSERT_EQ(mOccupants.mRemovals.size(), 1u);
    EXPECT_EQ(mOccupants.mRemovals[0].mpOccupant, old->AsOccupant());
    EXPECT_TRUE(mOccupants.mRemovals[0].mbShutdown);
    ASSERT_EQ(mOccupants.mInserts.size(), 1u);
    EXPECT_EQ(mOccupants.mInserts[0].mExtra, 3u);
    // The old piece has to be gone from the cell, so the new one is expected alone and not merely
    // among others.
    EXPECT_EQ(mOccupants.InCell(2, 2), std::vector<cIVQMOccupant*>{piece->AsOccupant()});
    piece->Release();
}

TEST_F(NetworkPieceInsertion, APieceWithAnExemplarBecomesAModelPieceWithItsSupportModel)
{
    AddExemplar({cIKZResExemplar::kType, kRoadPieceGroup, kPieceId});
    // One support model for each zoom level: with zoom 1 the second entry, 0x222, is chosen.
    cVQMNetworkTool::sNetworkTypeInfo[eType::kRoad].mPlacementParams.mMinStepsPerZoom = {0x111, 0x222};
    mInserter->mZoomLevel = 1;
    cVQMNetworkCellInfo& cell = mInserter->AddCell(3, 3, kRoad);
    // Code 1 on edge 0 and 3 on edge 1 make a diagonal between -x and -z. The column therefore
    // stands off the centre toward both, at (-4, -4).
    cell.mEdges[eType::kRoad].SetWord(0x00000301);

    std::list<cIVQMNetworkOccupant*> inserted;
    ASSERT_TRUE(mInserter->InsertNetworkOccupant(cell, Solved(3, 3, kPieceId, 2), &inserted));
    ASSERT_EQ(inserted.size(), 1u);
    cRecordingModelPiece* piece = AsRecording(inserted.front());
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->HasNetworkFlag(kNetworkFlagCoversWholeCell));
    EXPECT_FALSE(piece->HasAnyNetworkFlag(kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle |
                                          kNetworkFlagImmovable));
    ASSERT_EQ(piece->mModels.size(), 1u);
    EXPECT_EQ(piece->mModels[0].first.group, kRoadPieceGroup);
    EXPECT_EQ(piece->mModels[0].first.instance, kPieceId);
    EXPECT_EQ(piece->mModels[0].second, 2);
    EXPECT_TRUE(piece->mbModelOffsetZero);
    ASSERT_EQ(piece->mSupportModels.size(), 1u);
    EXPECT_EQ(piece->mSupportModels[0].mModel, 0x222u) << "the model of the zoom level";
    EXPECT_FLOAT_EQ(piece->mSupportModels[0].mAngle, -kPi / 4);
    EXPECT_FLOAT_EQ(piece->mSupportModels[0].mOffset.x, -4);
    EXPECT_FLOAT_EQ(piece->mSupportModels[0].mOffset.z, -4);
    inserted.front()->Release();
}

TEST_F(NetworkPieceInsertion, ACellOfTwoTypesGetsItsModelButNoSupportModel)
{
    AddExemplar({cIKZResExemplar::kType, kRailPieceGroup, kPieceId});
    // Both types are given a support model, so its absence below comes from the cell having two
    // types and not from an empty table.
    cVQMNetworkTool::sNetworkTypeInfo[eType::kRoad].mPlacementParams.mMinStepsPerZoom = {0x111};
    cVQMNetworkTool::sNetworkTypeInfo[eType::kRail].mPlacementParams.mMinStepsPerZoom = {0x111};
    cVQMNetworkCellInfo& cell = mInserter->AddCell(3, 3, kRoad | kRail);
    cell.mEdges[eType::kRoad].SetWord(0x00000301);
    cell.mEdges[eType::kRail].SetWord(0x00000301);

    // Without a list to fill, the piece can be reached through the record, which the insertion has
    // filled.
    ASSERT_TRUE(mInserter->InsertNetworkOccupant(cell, Solved(3, 3), nullptr));
    cRecordingModelPiece* piece = AsRecording(cell.mpOccupant);
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(piece->mModels.size(), 1u);
    EXPECT_EQ(piece->mModels[0].first.group, kRailPieceGroup) << "the group the exemplar was found in";
    EXPECT_TRUE(piece->mSupportModels.empty());
    EXPECT_FALSE(piece->HasNetworkFlag(kNetworkFlagQuadFlipped));
}

TEST_F(NetworkPieceInsertion, AModelPieceWhoseClassIsMissingLeavesTheCellWithoutAPiece)
{
    AddExemplar({cIKZResExemplar::kType, kRoadPieceGroup, kPieceId});
    cJXAutoRefCount<cVQMNetworkOccupant> old = FilePiece(1, 1, kRoad);
    cVQMNetworkCellInfo& cell = mInserter->AddCell(1, 1, kRoad);
    cell.mbInserted = true;
    // Out of the registry until the fixture's own join ends.
    JXGetCOMDllDirector()->RemoveDirector(cModelPieceDirector::Get());
    // This has to remain an EXPECT: a failed ASSERT would return before the director is registered
    // again, and later tests would lose their model pieces.
    EXPECT_FALSE(mInserter->InsertNetworkOccupant(cell, Solved(1, 1), nullptr));
    JXGetCOMDllDirector()->AddDirector(cModelPieceDirector::Get());
    EXPECT_FALSE(cell.mbInserted);
    EXPECT_TRUE(mOccupants.mInserts.empty());
}

// The diagonal a single-type model cell is split along follows its edges.
TEST_F(NetworkPieceInsertion, SingleTypeModelCellsSplitAlongTheDiagonalTheirEdgesAskFor)
{
    AddExemplar({cIKZResExemplar::kType, kRoadPieceGroup, kPieceId});
    // Diagonal codes between edges 0 and 1, or 2 and 3, set the split flag: 0x00000103 gives true.
    // Between 1 and 2, or 3 and 0, they don't: 0x00010300 gives false. Bends of straight codes go
    // the other way, so 0x00000202 is false and 0x00020200 true.
    const struct
    {
        uint32 mEdges;
        bool mbSplit;
    } cases[] = {
        {0x00000103, true},  {0x00010300, false}, {0x03000001, false}, {0x01030000, true},
        {0x00000202, false}, {0x00020200, true},  {0x02000002, true},  {0x00000003, true},
        {0x00000001, false}, {0x00000100, true},  {0x00000200, false}, {0x01030103, true},
        {0x03010301, false}, {0x00020002, false}, {0x02020202, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.mEdges);
        cVQMNetworkCellInfo& cell = mInserter->AddCell(4, 4, kRoad);
        cell.mEdges[eType::kRoad].SetWord(c.mEdges);
        ASSERT_TRUE(mInserter->InsertNetworkOccupant(cell, Solved(4, 4), nullptr));
        EXPECT_EQ(cell.mpOccupant->HasNetworkFlag(kNetworkFlagQuadFlipped), c.mbSplit);
        EXPECT_EQ(AsRecording(cell.mpOccupant)->mShearRecomputes, 2) << "once made, once split";
    }
}

// Where the support model stands, and how it is turned.
TEST_F(NetworkPieceInsertion, SupportModelsStandWhereTheEdgesOfTheCellAskFor)
{
    // Placed in mDx, this marks a row that expects no support model. No real offset in the table
    // is larger than 8, so the two cannot be confused.
    constexpr float kNone = 99;
    // Offsets are in metres from the middle of the cell. For 0x00000001 they are -4 - 2.6 = -6.6
    // and -4 + 2.6 = -1.4. One step of rotation adds a quarter turn, from 12 to 20 sixteenths of
    // pi. A value of 8 puts the column on the cell's edge, between the two halves of a wide road,
    // on the side that has code 4.
    const struct
    {
        eType mType;
        uint32 mX;
        uint32 mEdges;
        uint8 mRotationFlip;
        float mDx, mDz, mAngle;
    } cases[] = {
        // A bend: its two edges in the piece's frame give the angle.
        {eType::kRoad, 2, 0x00000202, 0, -4, -4, 12 * kPi / 16},
        {eType::kRoad, 2, 0x00000202, 1, -4, -4, 20 * kPi / 16},
        {eType::kRoad, 2, 0x02000002, 0, -4, 4, 20 * kPi / 16},
        // A diagonal end, off the centre toward the open corner.
        {eType::kRoad, 2, 0x00000001, 0, -4 - 0.65f * 4, -4 + 0.65f * 4, kPi / 4},
        {eType::kRoad, 2, 0x00000100, 0, 4 - 0.65f * 4, -4 - 0.65f * 4, kPi / 4},
        {eType::kRoad, 2, 0x00030100, 0, 4, -4, -kPi / 4},
        // Straight runs carry a column on every other cell.
        {eType::kRoad, 2, 0x00020002, 0, kNone, kNone, 0},
        {eType::kRoad, 3, 0x00020002, 0, 0, 0, 0},
        {eType::kRoad, 2, 0x00000002, 0, 0, 0, 0},
        {eType::kRoad, 2, 0x02020202, 0, 0, 0, 0},
        {eType::kRoad, 2, 0x00000000, 0, kNone, kNone, 0},
        // Wide roads: a column in the middle of a diagonal, between the
        // halves of a straight pair.
        {eType::kAvenue, 2, 0x00000103, 0, 0, 0, kPi / 4},
        {eType::kAvenue, 2, 0x00040200, 0, 8, 0, 0},
        {eType::kAvenue, 2, 0x04020002, 0, kNone, kNone, 0},
        {eType::kAvenue, 3, 0x04020002, 0, 0, 8, 0},
        {eType::kHighway, 2, 0x00020002, 0, kNone, kNone, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.mEdges << " rotation " << int(c.mRotationFlip));
        // A new tool and an empty occupant manager keep the cells and pieces of one row out of the
        // next.
        mInserter = MakeInserter(eType::kRoad);
        mOccupants.Clear();
        // Each type gets a group of its own, so the exemplar is found through the type under test
        // and not through one set up for an earlier row.
        const uint32 group = 0x7000 + uint32(c.mType);
        cVQMNetworkTool::sNetworkTypeInfo[c.mType].mPieceExemplarGroup = group;
        cVQMNetworkTool::sNetworkTypeInfo[c.mType].mPlacementParams.mMinStepsPerZoom = {0x111};
        AddExemplar({cIKZResExemplar::kType, group, kPieceId});
        cVQMNetworkCellInfo& cell = mInserter->AddCell(c.mX, 4, kFlagForNetworkType[c.mType]);
        cell.mEdges[c.mType].SetWord(c.mEdges);
        ASSERT_TRUE(
            mInserter->InsertNetworkOccupant(cell, Solved(c.mX, 4, kPieceId, c.mRotationFlip), nullptr));
        const auto& supports = AsRecording(cell.mpOccupant)->mSupportModels;
        // An exact comparison of floats is right here, as both sides come from the same constant.
        if (c.mDx == kNone)
        {
            EXPECT_TRUE(supports.empty());
            continue;
        }
        ASSERT_EQ(supports.size(), 1u);
        EXPECT_NEAR(supports[0].mOffset.x, c.mDx, 1e-5);
        EXPECT_NEAR(supports[0].mOffset.z, c.mDz, 1e-5);
        EXPECT_NEAR(supports[0].mAngle, c.mAngle, 1e-5);
        EXPECT_NEAR(supports[0].mOffset.y, 0, 1e-5) << "a level piece";
    }
}

TEST_F(NetworkPieceInsertion, ASupportColumnSinksByTheSlopeOfTheCell)
{
    AddExemplar({cIKZResExemplar::kType, kRoadPieceGroup, kPieceId});
    cVQMNetworkTool::sNetworkTypeInfo[eType::kRoad].mPlacementParams.mMinStepsPerZoom = {0x111};
    // Rising 1 m per metre along x: the top lies 16 m up on the far side.
    cVQMNetworkCellInfo& cell = mInserter->AddCell(2, 2, kRoad);
    cell.mEdges[eType::kRoad].SetWord(0x00000301);
    // Corners 2 and 3 lie on the +x side, so raising both by 16 m over a cell 16 m wide gives
    // slope 1.
    cell.mHeights[2] = cell.mHeights[3] = 16;
    ASSERT_TRUE(mInserter->InsertNetworkOccupant(cell, Solved(2, 2), nullptr));
    const auto& supports = AsRecording(cell.mpOccupant)->mSupportModels;
    ASSERT_EQ(supports.size(), 1u);
    // 4 m up the slope at dx -4, less the 16 m of the position, less 0.65 of slope 1.
    EXPECT_NEAR(supports[0].mOffset.y, 4 - 16 - 0.65f, 1e-4);

    // Wide roads hang theirs from the middle of corners 1 and 3.
    mInserter = MakeInserter(eType::kAvenue);
    cVQMNetworkTool::sNetworkTypeInfo[eType::kAvenue].mPieceExemplarGroup = kRoadPieceGroup;
    cVQMNetworkTool::sNetworkTypeInfo[eType::kAvenue].mPlacementParams.mMinStepsPerZoom = {0x111};
    cVQMNetworkCellInfo& avenue = mInserter->AddCell(2, 2, kFlagForNetworkType[eType::kAvenue]);
    avenue.mEdges[eType::kAvenue].SetWord(0x00000103);
    avenue.mHeights[2] = avenue.mHeights[3] = 16;
    ASSERT_TRUE(mInserter->InsertNetworkOccupant(avenue, Solved(2, 2), nullptr));
    // Corners 1 and 3 stand at 0 and 16, so their middle is 8 m up. Less the 16 m of the position
    // that makes -8, without the extra 0.65 of the narrow road.
    const auto& hung = AsRecording(avenue.mpOccupant)->mSupportModels;
    ASSERT_EQ(hung.size(), 1u);
    EXPECT_FLOAT_EQ(hung[0].mOffset.y, 8 - 16);
}

TEST_F(NetworkPieceInsertion, SupportTypeDependsOnTheHighestCornerAboveTheGround)
{
    // The limit belongs to the tall kind: 4.9 m above the ground still gives type 1, and exactly 5
    // m gives type 2.
    mInserter->mPlacementParams.mTallSupportHeight = 5;
    const struct
    {
        float mAbove[4];
        int mType;
    } cases[] = {
        {{0.01f, 0.005f, -3, 0}, 0}, {{0.5f, 0, 0, 0}, 1}, {{4.9f, 1, 0, 0}, 1},
        {{0, 1, 5, 0}, 2},           {{0, 0, 0, 12}, 2},
    };
    cVQMNetworkCellInfo& cell = mInserter->AddCell(3, 3, kRoad);
    for (const auto& c : cases)
    {
        // The ground is 0 under corner 0 and 16 under the others, so each corner must be measured
        // against its own vertex. In the second row corner 0 is highest above its ground, by 0.5
        // m, although its absolute height is the lowest.
        for (int corner = 0; corner < 4; ++corner)
        {
            const float ground = corner == 0 ? 0.0f : 16.0f;
            mShapedTerrain.mHeights[int(cell.mVertexIndices[corner])] = ground;
            cell.mHeights[corner] = ground + c.mAbove[corner];
        }
        EXPECT_EQ(mInserter->DetermineSupportType(cell), c.mType);
    }
}

TEST_F(NetworkPieceInsertion, SupportStructuresAreAddedOnlyToRaisedPiecesWithADescription)
{
    // An entry with default values is enough: whether the piece id has a description decides,
    // together with the height.
    cVQMNetworkTool::sNetworkTypeInfo[eType::kRoad].mSupports[kPieceId] = cVQMNetworkSupportStructInfo{};
    mInserter->mPlacementParams.mTallSupportHeight = 5;
    // The first height counts as lying on the ground and the second as raised, so one description
    // is tried both ways.
    for (const float height : {0.005f, 2.0f})
    {
        cVQMNetworkCellInfo& cell = mInserter->AddCell(3, 3, kRoad);
        cell.mEdges[eType::kRoad].SetWord(0x00000009);
        std::fill(std::begin(cell.mHeights), std::end(cell.mHeights), height);
        ASSERT_TRUE(mInserter->InsertNetworkOccupant(cell, Solved(3, 3), nullptr));
        const bool raised = height > 1;
        EXPECT_EQ(cell.mpOccupant->HasNetworkFlag(kNetworkFlagSupportStructure), raised);
        EXPECT_EQ(cell.mpOccupant->HasNetworkFlag(kNetworkFlagCoversWholeCell), raised);
        // A raised plain piece with supports hides the triangle its edges leave open.
        EXPECT_EQ(cell.mpOccupant->HasNetworkFlag(kNetworkFlagDrawSecondTriangle), !raised);
    }
    // Without a description nothing is added, however high.
    cVQMNetworkCellInfo& other = mInserter->AddCell(4, 3, kRoad);
    std::fill(std::begin(other.mHeights), std::end(other.mHeights), 9.0f);
    // At 9 m this cell is above even the tall limit of 5, but the table has no entry for the next
    // piece id.
    ASSERT_TRUE(mInserter->InsertNetworkOccupant(other, Solved(4, 3, kPieceId + 1), nullptr));
    EXPECT_FALSE(other.mpOccupant->HasNetworkFlag(kNetworkFlagSupportStructure));
}

TEST_F(NetworkPieceInsertion, PiecesWithSupportsDrawOnlyTheTrianglesTheirEdgesCover)
{
    const uint32 first = kNetworkFlagDrawFirstTriangle, second = kNetworkFlagDrawSecondTriangle,
                 split = kNetworkFlagQuadFlipped;
    // Codes on edges 0 and 1 keep the first triangle of a split quad, as in 0x9 and 0xB01, and
    // codes on edges 2 and 3 the second. Around the other two corners the quad is not split. A
    // straight run, 0x00020002, needs both triangles.
    const struct
    {
        uint32 mEdges;
        uint32 mFlags;
    } cases[] = {
        {0x9, split | first}, {0xB01, split | first},    {0x0100000B, first},
        {0x09000003, first},  {0x90000, split | second}, {0x0B010000, split | second},
        {0x900, second},      {0xB0100, second},         {0x00020002, first | second},
    };
    // The same words are tried without supports first, where both triangles are drawn unsplit
    // whatever the edges say.
    for (const bool supported : {false, true})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << std::hex << c.mEdges << " supported " << supported);
            cJXAutoRefCount<cVQMNetworkOccupant> piece(new cVQMNetworkOccupant);
            // A new piece may already have flags, so they are cleared to let the result show just
            // what the call sets.
            piece->ClearNetworkFlag(0xFFFFFFFF);
            if (supported)
                piece->SetNetworkFlag(kNetworkFlagSupportStructure);
            mInserter->SetQuadTrianglesToDraw(piece, cVQMTileNeighborhoodCompact(c.mEdges));
            EXPECT_EQ(piece->GetNetworkFlag() & (first | second | split),
                      supported ? c.mFlags : first | second);
        }
}

TEST_F(NetworkPieceInsertion, ClearingACellRemovesTheToolsPiecesAndDemolishesItsPowerPole)
{
    cJXAutoRefCount<cVQMNetworkOccupant> road = FilePiece(2, 2, kRoad);
    cJXAutoRefCount<cVQMNetworkOccupant> pipe = FilePiece(2, 2, kFlagForNetworkType[eType::kPipe]);
    // The poles differ in their first argument alone. The second is filed as well, to show that
    // clearing cell (2, 2) leaves a neighbour's pole standing.
    cTestPowerPole pole(2, 2, 2, 2), neighboursPole(3, 2, 2, 2);
    // The manager lets go of the poles before they go.
    const auto unfile = [this](void*) { mOccupants.Clear(); };
    // A scope guard and not an owner: the pointer is non-null so that the deleter runs. Being
    // declared after the poles, it is destroyed before them, even when an ASSERT returns early.
    const std::unique_ptr<void, decltype(unfile)> unfiled(this, unfile);
    mOccupants.File(&pole);
    mOccupants.File(&neighboursPole);

    // Without a filter nothing is selected: the call answers false and leaves the cell alone.
    EXPECT_FALSE(mInserter->ClearNetworkOccsFromCell(2, 2, nullptr));
    EXPECT_TRUE(mOccupants.mRemovals.empty());

    EXPECT_TRUE(mInserter->ClearNetworkOccsFromCell(2, 2, mFilter));
    // The pipe lies in the same cell but is not of the tool's kind, so the road is the one
    // removal. The pole takes another way out, through demolition.
    ASSERT_EQ(mOccupants.mRemovals.size(), 1u);
    EXPECT_EQ(mOccupants.mRemovals[0].mpOccupant, road->AsOccupant());
    ASSERT_EQ(mDemolition.mDemolishedOccupants.size(), 1u);
    const auto& call = mDemolition.mDemolishedOccupants[0];
    EXPECT_EQ(call.occupant, static_cast<cIVQMOccupant*>(&pole));
    EXPECT_TRUE(call.commit);
    EXPECT_EQ(call.privilege, cIVQMDemolition::kPrivilegePlayer);
    EXPECT_EQ(call.flags, 0x2001u);

    // Utility tools leave poles standing.
    mDemolition.mDemolishedOccupants.clear();
    // The record of demolitions was emptied just before, so an entry below could come from the
    // pipe tool alone.
    mInserter = MakeInserter(eType::kPipe);
    mInserter->ClearNetworkOccsFromCell(2, 2, mFilter);
    EXPECT_TRUE(mDemolition.mDemolishedOccupants.empty());
}
} // namespace
