/*
 * Drives the inserter through the shared fixture and checks two directions of work. Four tests
 * hand a list of solved cells to InsertOccupantsForSolvedCells and look at the cell records, the
 * recorded occupant inserts and removals, or the preview quads. The last two go the other way:
 * pieces already standing are put back into mSolvedCells because a corner height changed. Cell
 * records tie both halves together, since they hold the occupant, the corner heights and the index
 * of the cell's queue entry. Cells must be added or pieces filed before the call under test.
 */
#include "VQMNetworks/tests/Tool/PieceInsertionFixture.h"

#include <gtest/gtest.h>

// A whole solution entering the city or the preview, and standing pieces
// whose corners moved queued to be built again.

namespace
{
using NetworkSolvedCells = PieceInsertionFixture;
using eType = cIVQMNetworkManager::eNetworkType;

constexpr uint32 kSolvedPiece = 0x5200;
constexpr uint32 kOneWay = 0x0400;

// Builds an entry in field order: piece id, rotation and flip, cell key. All entries made here
// name the same piece, so tests tell cells apart by key.
cVQMNetworkTool::tSolvedCell SolvedAt(uint32 x, uint32 z, uint8 rotationFlip = 0)
{
    return {kSolvedPiece, rotationFlip, cVQMNetworkCellInfo::MakeKey(x, z)};
}

TEST_F(NetworkSolvedCells, NewCellsGetPiecesWhileImmovablePiecesStayAndOthersAreReplaced)
{
    cVQMNetworkCellInfo& empty = mInserter->AddCell(1, 1, kRoad);
    // Cleared first so that the check at the end shows the insertion itself set it.
    empty.mbHasPiece = false;
    cJXAutoRefCount<cVQMNetworkOccupant> immovable = FilePiece(2, 1, kOneWay | kNetworkFlagImmovable);
    cVQMNetworkCellInfo& oneWay = mInserter->AddCell(2, 1, kOneWay);
    oneWay.mpOccupant = immovable;
    // Set on the cell only; the immovable piece must end up with these directions although it
    // isn't replaced.
    oneWay.mOneWayDirections = 0x02;
    cJXAutoRefCount<cVQMNetworkOccupant> replaced = FilePiece(3, 1, kRoad);
    cVQMNetworkCellInfo& other = mInserter->AddCell(3, 1, kRoad);
    other.mpOccupant = replaced;

    // Four entries, two insertions: (1,1) gets a first piece, (2,1) keeps its immovable one, (3,1)
    // has its piece swapped and (6,6) was never added as a cell.
    std::vector<cVQMNetworkTool::tSolvedCell> solved = {SolvedAt(1, 1), SolvedAt(2, 1), SolvedAt(3, 1),
                                                        SolvedAt(6, 6)};
    std::list<cIVQMNetworkOccupant*> inserted;
    ASSERT_TRUE(mInserter->InsertOccupantsForSolvedCells(solved, &inserted, false));

    ASSERT_EQ(inserted.size(), 2u) << "the cell without a record is skipped";
    // The output list follows the order of the solved list, so (1,1) comes first and (3,1) last.
    EXPECT_TRUE(inserted.front() == empty.mpOccupant);
    EXPECT_TRUE(inserted.back() == other.mpOccupant);
    EXPECT_TRUE(other.mpOccupant != replaced);
    EXPECT_TRUE(oneWay.mpOccupant == immovable);
    EXPECT_EQ(immovable->GetOneWayDirections(), 0x02);
    EXPECT_TRUE(immovable->IsUsable());
    EXPECT_TRUE(empty.mbHasPiece);
    // The list holds raw pointers that carry a reference for the caller, which has to be given
    // back here.
    for (cIVQMNetworkOccupant* piece : inserted)
        piece->Release();
}

TEST_F(NetworkSolvedCells, AConnectionNodeIsKeptAndUsableOnlyWithTheEdgesItsLotAsksFor)
{
    AddExemplar({cIKZResExemplar::kType, kRoadPieceGroup, kSolvedPiece});
    const struct
    {
        // The cell's road edges are 0x00020002 in each case. A node asking for exactly that is
        // usable; one asking for 0x00000002, or asking for nothing, is kept but unusable. The path
        // override changes the drawing, not this outcome.
        bool mbAsks;
        uint32 mWanted;
        uint32 mPathOverride;
        bool mbUsable;
    } cases[] = {
        {true, 0x00020002, 0, true},
        {true, 0x00000002, 0, false},
        {false, 0, 0, false},
        {true, 0x00020002, 0x7777, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.mWanted << " override " << c.mPathOverride);
        // The size checks below expect one removal and one insert per case, so records from the
        // previous case must be gone.
        mOccupants.mInserts.clear();
        mOccupants.mRemovals.clear();
        cJXAutoRefCount<cVQMNetworkOccupant> node = FilePiece(4, 4, kRoad | kNetworkFlagConnectionNode);
        // Gives the node a piece and rotation unlike the solved ones (0x5200 and 0x01), so it
        // shows which values the insertion overwrites.
        node->SetQuadDraw(0x10, 0x83);
        if (c.mbAsks)
            node->SetConnectionNodeEdgeTypes(c.mWanted, 0);
        node->SetConnectionPathIDOverride(c.mPathOverride);
        cVQMNetworkCellInfo& cell = mInserter->AddCell(4, 4, kRoad);
        cell.mpOccupant = node;
        cell.mEdges[eType::kRoad].SetWord(0x00020002);

        std::vector<cVQMNetworkTool::tSolvedCell> solved = {SolvedAt(4, 4, 0x01)};
        mInserter->InsertOccupantsForSolvedCells(solved, nullptr, false);

        EXPECT_TRUE(cell.mpOccupant == node);
        EXPECT_EQ(node->IsUsable(), c.mbUsable);
        EXPECT_EQ(node->GetEdgeTypesFlag(eType::kRoad), 0x00020002u);
        EXPECT_EQ(node->PieceId(), kSolvedPiece);
        // With an override the node keeps its earlier rotation 0x83 and path id 0x7777, while its
        // piece id still becomes the solved one. Without an override, rotation and path id both
        // come from the solved entry.
        EXPECT_EQ(node->GetRotationAndFlip(), c.mPathOverride ? 0x83 : 0x01);
        EXPECT_EQ(node->GetPathIDOverride(), c.mPathOverride ? c.mPathOverride : kSolvedPiece);
        EXPECT_TRUE(node->HasNetworkFlag(kNetworkFlagCoversWholeCell));
        EXPECT_FALSE(node->HasAnyNetworkFlag(kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle));
        ASSERT_EQ(mOccupants.mRemovals.size(), 1u);
        // The same node is taken out and put in again, so the removal must not shut it down.
        EXPECT_FALSE(mOccupants.mRemovals[0].mbShutdown);
        ASSERT_EQ(mOccupants.mInserts.size(), 1u);
        EXPECT_EQ(mOccupants.mInserts[0].mpOccupant, node->AsOccupant());
        EXPECT_EQ(mOccupants.mInserts[0].mExtra, 0u);
        mOccupants.Clear();
    }
}

TEST_F(NetworkSolvedCells, APreviewTakesTheNetworkHeightsAndShowsEachCell)
{
    cVQMNetworkCellInfo& cell = mInserter->AddCell(2, 2, kRoad);
    cVQMNetworkCellInfo& node = mInserter->AddCell(3, 2, kRoad);
    node.mbConnectionNode = true;
    for (int corner = 0; corner < 4; ++corner)
    {
        mInserter->mNetworkHeights[int(cell.mVertexIndices[corner])] = 3.0f + float(corner);
        // Connection node heights are stored under the vertex index plus 100000. Both cells share
        // vertex 2 * 9 + 3 = 21, so with a plain index the node would read its neighbour's height
        // instead of 9.
        mInserter->mNetworkHeights[int(node.mVertexIndices[corner]) + 100000] = 9.0f;
    }
    std::vector<cVQMNetworkTool::tSolvedCell> solved = {SolvedAt(2, 2), SolvedAt(3, 2)};

    for (const bool forReal : {false, true})
    {
        SCOPED_TRACE(forReal);
        // Reset on each pass, because the first one sets both flags and the second must leave them
        // false.
        cell.mbHasPiece = node.mbHasPiece = false;
        mPreview.mQuads.clear();
        mInserter->mbPlaceForReal = forReal;
        // Placing for real previews only when asked for nothing else.
        mInserter->InsertOccupantsForSolvedCells(solved, nullptr, forReal);
        EXPECT_EQ(cell.mHeights[3], 6.0f);
        EXPECT_EQ(node.mHeights[0], 9.0f) << "a connection node's corners lie apart";
        EXPECT_EQ(cell.mbHasPiece, !forReal);
        EXPECT_EQ(mPreview.mQuads.size(), 2u);
    }
    EXPECT_TRUE(mOccupants.mInserts.empty());
}

TEST_F(NetworkSolvedCells, AJunctionPreviewMarksItsTiledCellsEvenWithoutASolvedPiece)
{
    nVQMNetworks::cIntRule rule;
    // A map one tile wide covers only (5,5) of the two cells listed in the intersection, leaving
    // (6,5) without a tile. The 9 that opens the intersection entry is this rule's key.
    rule.mTileMapWidth = 1;
    rule.mTileMap = {1};
    rule.mTileDefs[1] = {0, 0x01, 0};
    cVQMNetworkTool::sIntersectionRules[9] = rule;
    cVQMNetworkCellInfo& tiled = mInserter->AddCell(5, 5, kRoad | kFlagForNetworkType[eType::kHighway]);
    tiled.mEdges[eType::kRoad].SetWord(0x00020002);
    tiled.mEdges[eType::kHighway].SetWord(0x02000200);
    tiled.RecomputeEdgesFromAllTypes();
    cVQMNetworkCellInfo& untiled = mInserter->AddCell(6, 5, kRoad);
    untiled.mEdges[eType::kRoad].SetWord(0x00020002);
    untiled.RecomputeEdgesFromAllTypes();
    untiled.mbHasPiece = false;
    // The cell without a tile must pick up its corner heights too, even though the solved list is
    // empty.
    mInserter->mNetworkHeights[int(untiled.mVertexIndices[0])] = 4;
    mInserter->mIntersections.push_back(
        {9, 5, 5, 0, 0, 0, {cVQMNetworkCellInfo::MakeKey(5, 5), cVQMNetworkCellInfo::MakeKey(6, 5)}});
    mInserter->mbPlaceForReal = false;

    std::vector<cVQMNetworkTool::tSolvedCell> none;
    mInserter->InsertOccupantsForSolvedCells(none, nullptr, false);

    // No rule set can solve the types apart here: each shows unsolved.
    ASSERT_EQ(mPreview.mQuads.size(), 2u);
    EXPECT_EQ(mPreview.mQuads[0].mColour, 0xFF8080FFu);
    EXPECT_EQ(mPreview.mQuads[0].mOffset, 0.0f);
    EXPECT_EQ(mPreview.mQuads[1].mOffset, 15.5f);
    EXPECT_EQ(untiled.mHeights[0], 4.0f);
    EXPECT_TRUE(untiled.mbHasPiece);
}

TEST_F(NetworkSolvedCells, PiecesWhoseCornersMovedAreQueuedOnceForRebuilding)
{
    cJXAutoRefCount<cVQMNetworkOccupant> moved = FilePiece(1, 1, kRoad);
    moved->SetQuadDraw(0x4400, 0x82);
    cJXAutoRefCount<cVQMNetworkOccupant> still = FilePiece(2, 1, kRoad);
    cJXAutoRefCount<cVQMNetworkOccupant> queued = FilePiece(3, 1, kRoad);
    const uint32 movedKey = cVQMNetworkCellInfo::MakeKey(1, 1);
    // One cell for each outcome: (1,1) moved, (2,1) unchanged, (3,1) moved but already queued, and
    // (7,7) with no piece filed.
    mInserter->mPositionChangedCells = {movedKey, cVQMNetworkCellInfo::MakeKey(2, 1),
                                        cVQMNetworkCellInfo::MakeKey(3, 1),
                                        cVQMNetworkCellInfo::MakeKey(7, 7)};
    // The pieces stand at 0; a corner of the first and one of the last rise.
    mInserter->mNetworkHeights[1 * 9 + 1] = 0.5f;
    mInserter->mNetworkHeights[2 * 9 + 4] = 0.5f;
    // The index has to match the entry pushed next, as it is how a cell is known to be queued.
    mInserter->GetCellInfo(cVQMNetworkCellInfo::MakeKey(3, 1))->mSolvedCellIndex = 0;
    mInserter->mSolvedCells.push_back({1, 0, cVQMNetworkCellInfo::MakeKey(3, 1)});

    mInserter->MarkPositionChangedExistingOccupantsAsNewlySolved();

    ASSERT_EQ(mInserter->mSolvedCells.size(), 2u);
    const cVQMNetworkCellInfo* movedCell = mInserter->GetCellInfo(movedKey);
    const auto& entry = mInserter->mSolvedCells[size_t(movedCell->mSolvedCellIndex)];
    // A requeued piece keeps its own id and rotation, so it is rebuilt as it stood with only the
    // heights changed.
    EXPECT_EQ(entry.mPieceId, 0x4400u);
    EXPECT_EQ(entry.mRotationFlip, 0x82);
    EXPECT_EQ(entry.mCellKey, movedKey);
    EXPECT_EQ(movedCell->mHeights[0], 0.5f);
    EXPECT_EQ(mInserter->GetCellInfo(cVQMNetworkCellInfo::MakeKey(3, 1))->mHeights[2], 0.5f)
        << "heights are kept even when the piece is queued already";

    // A second pass over the same cells must add nothing.
    mInserter->MarkPositionChangedExistingOccupantsAsNewlySolved();
    EXPECT_EQ(mInserter->mSolvedCells.size(), 2u);
}

TEST_F(NetworkSolvedCells, PiecesAroundAChangedTerrainVertexAreQueuedWithTheSolvedHeights)
{
    for (uint32 x = 0; x < 4; ++x)
        for (uint32 z = 0; z < 4; ++z)
            FilePiece(x, z, kRoad);
    mInserter->mHeightSatisfier.Init(-100, 100);
    // Each vertex is solved to its own number, so a height read back names the vertex it came
    // from. The values 0 to 80 fit the range given to Init.
    for (int vertex = 0; vertex < 81; ++vertex)
        mInserter->mHeightSatisfier.AddVertexToSolve(vertex, float(vertex));
    ASSERT_TRUE(mInserter->mHeightSatisfier.Solve());

    // Vertex 20 lies at (2,2) and touches four cells; vertex 0 is the map corner and touches only
    // (0,0).
    mInserter->MarkTerrainChangedExistingOccupantsAsNewlySolved({2 * 9 + 2, 0});

    std::vector<uint32> keys;
    for (const cVQMNetworkTool::tSolvedCell& solved : mInserter->mSolvedCells)
        keys.push_back(solved.mCellKey);
    const auto key = [](uint32 x, uint32 z) { return cVQMNetworkCellInfo::MakeKey(x, z); };
    // Order matters here: cells follow the order of the vertices given, and around one vertex x
    // runs before z.
    EXPECT_EQ(keys, (std::vector<uint32>{key(1, 1), key(2, 1), key(1, 2), key(2, 2), key(0, 0)}));
    const cVQMNetworkCellInfo* cell = mInserter->GetCellInfo(key(2, 2));
    EXPECT_EQ(cell->mHeights[0], 20.0f);
    // Corner 2 is diagonally opposite corner 0, so for cell (2,2) it is vertex 3 * 9 + 3 = 30.
    EXPECT_EQ(cell->mHeights[2], 30.0f);
    mInserter->mHeightSatisfier.Shutdown();
}
} // namespace
