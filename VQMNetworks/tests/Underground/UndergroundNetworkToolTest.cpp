/*
 * Exercises the tools that lay pipes and subways, from a drag to the upkeep of what stands. Drag
 * runs a tool along one row, as a preview or as a real build, and Row then fetches the pieces from
 * the test city so that identity, heights, flags and insert counts can be compared. The terrain
 * tests change the ground under a finished row and pass its pieces to
 * UpdateUndergroundOccupantTerrainHeights, with the manager recording what was demolished. One
 * test runs without the fixture and checks that the network manager itself hands out the right
 * tools and filters.
 */
#include "VQMNetworks/Pieces/cVQMNetworkManager.h"
#include "VQMNetworks/tests/Underground/UndergroundToolFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <vector>

// Pipes and subways: dragged at the depth line, reused where they stand, and
// refitted or demolished when the terrain changes over them.

namespace
{
constexpr uint32 kUndergroundRow = 3;

class UndergroundNetworkTool : public UndergroundToolFixture
{
protected:
    void SetUp() override
    {
        UndergroundToolFixture::SetUp();
        mPipes = MakeUndergroundTool<cOpenPipeTool>();
        mSubways = MakeUndergroundTool<cOpenSubwayTool>();
    }
    void TearDown() override
    {
        ReleaseTool(mPipes);
        ReleaseTool(mSubways);
        UndergroundToolFixture::TearDown();
    }

    // The pieces of the kind along the row, null where a cell has none.
    std::vector<cJXAutoRefCount<cVQMUndergroundOccupant>> Row(uint32 kind, int first, int last)
    {
        // Entry i belongs to cell first + i. Empty cells keep their place as null, so indexes and
        // cells stay in step.
        std::vector<cJXAutoRefCount<cVQMUndergroundOccupant>> pieces;
        for (int x = first; x <= last; ++x)
            pieces.push_back(PieceAt(x, int(kUndergroundRow), kind));
        return pieces;
    }
    static std::list<cIVQMNetworkOccupant*>
    Held(const std::vector<cJXAutoRefCount<cVQMUndergroundOccupant>>& row)
    {
        std::list<cIVQMNetworkOccupant*> list;
        for (const auto& piece : row)
        {
            // A plain list holds no references, so one is added for each piece and travels with
            // the list into the update call, which empties it.
            piece->AddRef();
            list.push_back(piece);
        }
        return list;
    }

    cJXAutoRefCount<cOpenPipeTool> mPipes;
    cJXAutoRefCount<cOpenSubwayTool> mSubways;
};
} // namespace

TEST(UndergroundNetworkManager, MakesPipeAndSubwayToolsAndFilters)
{
    cJXAutoRefCount<cVQMNetworkManager> manager(new cVQMNetworkManager);
    ASSERT_TRUE(manager->Init());
    auto* pipes = dynamic_cast<cVQMPipeTool*>(manager->GetNetworkTool(cIVQMNetworkManager::kPipe, false));
    auto* subways =
        dynamic_cast<cVQMSubwayTool*>(manager->GetNetworkTool(cIVQMNetworkManager::kSubway, false));
    ASSERT_NE(pipes, nullptr);
    ASSERT_NE(subways, nullptr);
    EXPECT_EQ(pipes->NetworkHBIID(), VQMUnderground::kIIDWaterPipePiece);
    EXPECT_EQ(subways->NetworkHBIID(), VQMUnderground::kIIDSubwayPiece);
    EXPECT_FALSE(pipes->AllowBridges() || pipes->AllowTunnels() || pipes->IsStoppedByWater());
    for (cIVQMOccupantFilter* filter :
         {manager->GetWaterOccupantFilter(), manager->GetSubwayOccupantFilter()})
    {
        ASSERT_NE(filter, nullptr);
        // A count of 0 shows that the getter handed over the sole reference: whoever asks for a
        // filter has to release it.
        EXPECT_EQ(filter->Release(), 0u);
    }
    EXPECT_TRUE(manager->Shutdown());
}

TEST_F(UndergroundNetworkTool, TuningComesFromThePlacementExemplarAndMissingPropertiesKeepTheirValues)
{
    cKZPropertyHolder& exemplar =
        AddExemplar({cIKZResExemplar::kType, cVQMNetworkTypeInfo::kPlacementExemplarGroup,
                     kNetworkPlacementExemplarIDs[cIVQMNetworkManager::kPipe]});
    SetFloat(exemplar, cVQMUndergroundNetworkTool::kNetworkDepthProperty, 7.5f);
    SetFloat(exemplar, cVQMUndergroundNetworkTool::kPieceIntersectionHeightProperty, 4.0f);
    // Set beforehand and left out of the exemplar, so a reload that wrote a default would be
    // noticed.
    mPipes->mPieceDepth = 2.0f;
    mPipes->ReloadNetworkSpecificInfo(kNetworkPlacementExemplarIDs[cIVQMNetworkManager::kPipe]);
    EXPECT_EQ(mPipes->GetNetworkDepth(), 7.5f);
    EXPECT_EQ(mPipes->mPieceIntersectionHeight, 4.0f);
    EXPECT_EQ(mPipes->mPieceDepth, 2.0f);
    // No exemplar was added for subways, so the reload finds nothing and the depth from the
    // fixture stays.
    mSubways->ReloadNetworkSpecificInfo(kNetworkPlacementExemplarIDs[cIVQMNetworkManager::kSubway]);
    EXPECT_EQ(mSubways->GetNetworkDepth(), kDepth);
}

TEST_F(UndergroundNetworkTool, APipeDragCrossesALakeAtTheDepthLineAndIsBuiltUsable)
{
    // Cells 3 and 4 of the row lie under water. The drag still has to cover all six cells without
    // a bridge, at the same depth as under dry ground.
    mGround.mWet = {{3, int(kUndergroundRow)}, {4, int(kUndergroundRow)}};

    ASSERT_TRUE(Drag(*mPipes, 1, 6, kUndergroundRow, false));
    EXPECT_EQ(mPipes->GetValidStepCount(), 6);
    EXPECT_EQ(mPipes->GetMajorBridge(), -1);
    const auto previews = Row(VQMUnderground::kIIDWaterPipePiece, 1, 6);
    for (const auto& piece : previews)
    {
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->HasNetworkFlag(kNetworkFlagPreview));
        float heights[4];
        piece->GetVertexHeights(heights);
        EXPECT_EQ(std::vector<float>(heights, heights + 4), std::vector<float>(4, kGround - kDepth));
    }
    EXPECT_EQ(mPipes->mCreatedPreviewPieces.size(), 6u);

    ASSERT_TRUE(Drag(*mPipes, 1, 6, kUndergroundRow, true));
    const auto built = Row(VQMUnderground::kIIDWaterPipePiece, 1, 6);
    for (size_t i = 0; i < built.size(); ++i)
    {
        ASSERT_NE(built[i], nullptr);
        // The build makes new pieces instead of converting the previews. The previews vector still
        // holds references, so their addresses cannot be reused and the comparison is reliable.
        EXPECT_NE(built[i], previews[i]);
        EXPECT_FALSE(built[i]->HasNetworkFlag(kNetworkFlagPreview | kNetworkFlagTranslucent));
        EXPECT_TRUE(built[i]->HasNetworkFlag(kNetworkFlagUsable));
        EXPECT_EQ(InsertsOf(built[i]->AsOccupant()), 1);
    }
    // The previews left the city when the build began.
    EXPECT_TRUE(mPipes->mCreatedPreviewPieces.empty());
    for (const auto& piece : previews)
        EXPECT_FALSE(piece->AsOccupant()->IsFlagSet(cIVQMOccupant::kFlagFiled));
}

TEST_F(UndergroundNetworkTool, ADragThroughStandingPipesReusesThem)
{
    ASSERT_TRUE(Drag(*mPipes, 1, 4, kUndergroundRow, true));
    const auto first = Row(VQMUnderground::kIIDWaterPipePiece, 1, 4);
    // Entry 3 is cell 4, the end of the first drag, and carries the number of an end piece.
    ASSERT_EQ(first[3]->PieceId(), 0x300u);

    ASSERT_TRUE(Drag(*mPipes, 3, 7, kUndergroundRow, false));
    // The drag covers cells 3 to 7. Cells 3 and 4 already have pipes, so previews are needed only
    // for 5, 6 and 7.
    EXPECT_EQ(mPipes->mCreatedPreviewPieces.size(), 3u);
    ASSERT_TRUE(Drag(*mPipes, 3, 7, kUndergroundRow, true));
    const auto second = Row(VQMUnderground::kIIDWaterPipePiece, 1, 7);
    for (size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ(second[i], first[i]) << i;
        // A single insert means that the piece was changed in place and did not leave the city and
        // come back.
        EXPECT_EQ(InsertsOf(first[i]->AsOccupant()), 1) << i;
    }
    // The old end became a straight and takes its new edges.
    EXPECT_EQ(second[3]->PieceId(), 0x4B00u);
    // Cell 1 is still an end, so its edges serve as the measure for what cell 4 had to leave
    // behind.
    EXPECT_NE(second[3]->GetEdgeTypesFlag(cIVQMNetworkManager::kPipe),
              first[0]->GetEdgeTypesFlag(cIVQMNetworkManager::kPipe));
}

TEST_F(UndergroundNetworkTool, SmoothingReachesFiveStraightPiecesOnEachSide)
{
    ASSERT_TRUE(Drag(*mPipes, 0, 15, kUndergroundRow, true));
    // The drag leaves cached and solved cells behind. With both emptied, the one cell pushed below
    // is the only place smoothing can start from.
    mPipes->mWorldCache.Clear();
    mPipes->mSolvedCells.clear();
    cVQMNetworkCellInfo* middle = mPipes->GetCellInfo(cVQMNetworkCellInfo::MakeKey(7, kUndergroundRow));
    ASSERT_NE(middle, nullptr);
    mPipes->mSolvedCells.push_back({0x4B00, 0, cVQMNetworkCellInfo::MakeKey(7, kUndergroundRow)});
    mPipes->PropagateSolvedCellsForSmoothing();
    std::vector<uint32> cells;
    for (const auto& solved : mPipes->mSolvedCells)
        cells.push_back(cVQMNetworkCellInfo::KeyX(solved.mCellKey));
    // The cells are sorted because their order does not matter here, only the reach: 7 - 5 = 2 to
    // 7 + 5 = 12.
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, (std::vector<uint32>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(UndergroundNetworkTool, RaisedTerrainRefitsThePipesWithoutDemolishing)
{
    ASSERT_TRUE(Drag(*mPipes, 0, 15, kUndergroundRow, true));
    auto row = Row(VQMUnderground::kIIDWaterPipePiece, 0, 15);
    // The vertices (8, 3) and (8, 4) form the edge between cells 7 and 8, so exactly these two
    // cells of the row see new terrain.
    for (int z : {int(kUndergroundRow), int(kUndergroundRow) + 1})
        mGround.SetVertex(8, z, kGround + 4.0f);
    std::list<cIVQMNetworkOccupant*> pieces = Held(row);
    mPipes->UpdateUndergroundOccupantTerrainHeights({}, pieces, cIVQMNetworkManager::kPipe);
    EXPECT_TRUE(pieces.empty());
    EXPECT_TRUE(mManager.mDestroyed.empty());
    for (int x : {7, 8})
    {
        float terrain[4];
        row[size_t(x)]->GetTerrainHeights(terrain);
        // Corner 2 of cell 7 is the vertex (8, 4) and corner 0 of cell 8 is (8, 3). The pieces
        // must have taken over the new heights, not merely survived.
        EXPECT_EQ(terrain[x == 7 ? 2 : 0], kGround + 4.0f) << x;
        EXPECT_TRUE(row[size_t(x)]->HasNetworkFlag(kNetworkFlagUsable));
    }
}

TEST_F(UndergroundNetworkTool, LoweredTerrainDemolishesExactlyTheSubwaysItComesTooCloseTo)
{
    ASSERT_TRUE(Drag(*mSubways, 0, 15, kUndergroundRow, true));
    auto row = Row(VQMUnderground::kIIDSubwayPiece, 0, 15);
    // Together these demand 2 + 3 = 5 m between a tube and the terrain above it, the 5.0f in the
    // check below.
    mSubways->mPieceDepth = 2.0f;
    mSubways->mPieceIntersectionHeight = 3.0f;
    // Far below the tubes at one corner of cells 2 and 3, where no height
    // fits, and a little lower at cells 9 and 10.
    mGround.SetVertex(3, kUndergroundRow, 2.0f);
    mGround.SetVertex(10, kUndergroundRow + 1, kGround - 4.0f);
    std::list<cIVQMNetworkOccupant*> pieces = Held(row);
    mSubways->UpdateUndergroundOccupantTerrainHeights({}, pieces, cIVQMNetworkManager::kSubway);

    std::vector<cIVQMOccupant*> expected;
    for (const auto& piece : row)
    {
        // The heights are read after the update, so refitted tubes count with their new position.
        // The row's references keep the demolished pieces readable.
        float heights[4], terrain[4];
        piece->GetVertexHeights(heights);
        uint32 x = 0, z = 0;
        piece->GetOccupiedCell(x, z);
        mGround.GetCellCornerAltitudes(x, z, terrain);
        bool tooClose = false;
        for (int corner = 0; corner < 4; ++corner)
            tooClose = tooClose || terrain[corner] < heights[corner] + 5.0f;
        if (tooClose)
            expected.push_back(piece->AsOccupant());
    }
    EXPECT_EQ(expected.size(), 2u);
    // Comparing the vectors also fixes the order: pieces are demolished in the order in which they
    // were passed in, here by rising x.
    EXPECT_EQ(mManager.mDestroyed, expected);
}
