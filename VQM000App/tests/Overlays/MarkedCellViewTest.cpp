/*
 * Marks cells on a VQMMarkedCellView, runs Update through the fixture's Draw and checks the
 * geometry the recording driver kept: batches, triangle split, corner heights, colours and render
 * state. Heights are checked against three sources: terrain vertices, the ground of a network
 * piece and the water surface. The network tests install an occupant manager that offers one piece
 * whatever cell is asked for. Marked cells, cell size and colours stay on the view between draws,
 * so a test that wants fresh cells clears the old ones first.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/tests/Overlays/MarkedCellFixture.h"
#include "VQMLib/tests/Occupants/FilterTestPiece.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"

#include <gtest/gtest.h>

namespace
{
using tMarkedVertex = cGeometryRecordingDriver::cVertex;
// Corners run (x, z), (x, z + 1), (x + 1, z + 1), (x + 1, z), so this order cuts the quad from
// corner 0 to corner 2.
constexpr uint16 kForwardQuad[6] = {0, 1, 2, 0, 2, 3};
// The other diagonal, corner 1 to corner 3, with the same winding.
constexpr uint16 kReverseQuad[6] = {0, 1, 3, 3, 1, 2};

class MarkedCellView : public MarkedCellFixture
{
};

TEST_F(MarkedCellView, NoCellsDrawNothingAndLeaveTheContextAlone)
{
    mContext.SetDepthOffset(2);
    // Cleared after the offset is set, so that later entries can only come from Draw.
    mDriver.mLog.clear();
    EXPECT_TRUE(Draw().empty());
    EXPECT_TRUE(mDriver.mLog.empty());
    EXPECT_EQ(mContext.GetDepthOffset(), 2);
}

// A cell takes four vertices and six indices, so 1024 vertices hold 256 cells with 1536 indices.
// The other 44 of the 300 cells give 176 vertices and 264 indices.
TEST_F(MarkedCellView, CellsGoToTheDriverInBatchesOfAtMost1024Vertices)
{
    for (int i = 0; i < 300; ++i)
        mView->AddMarkedCell(i % 64, i / 64);
    mContext.SetDepthOffset(2);
    const auto& draws = Draw();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].vertices.size(), 1024u);
    EXPECT_EQ(draws[0].indices.size(), 1536u);
    EXPECT_EQ(draws[1].vertices.size(), 176u);
    EXPECT_EQ(draws[1].indices.size(), 264u);
    EXPECT_EQ(draws[1].indices[0], 0) << "each batch counts its vertices from 0";
    EXPECT_EQ(draws[0].kind, kGDPrimTriangles);
    EXPECT_EQ(draws[0].format, kGDVertexFormatV3F_C4UB);
    EXPECT_EQ(mContext.GetDepthOffset(), 2) << "restored";

    // Cell 256 opens the second batch.
    const tMarkedVertex& first = draws[1].vertices[0];
    // Column 256 % 64 = 0 and row 256 / 64 = 4: the corner lies at x = 0, z = 64 m.
    EXPECT_EQ(first.x, float(256 % 64) * 16.0f);
    EXPECT_EQ(first.z, float(256 / 64) * 16.0f);
}

TEST_F(MarkedCellView, QuadsLieOnTheTerrainAndFollowItsSplit)
{
    // A spike flips the cells beside it.
    Shape(*mTerrain, [](int x, int z) { return x == 31 && z == 30 ? 200.0f : Height(x, z); });
    mTerrain->CalculateNormalsAndAssignCliffTextures({0, 0, 64, 64});
    // The loop below needs one cell of either split. Vertex (31, 30) is a corner of cell (30, 29),
    // while cell (5, 7) lies far from the spike.
    ASSERT_TRUE(mTerrain->IsTriangulationFlipped(30, 29));
    ASSERT_FALSE(mTerrain->IsTriangulationFlipped(5, 7));

    struct tCase
    {
        float size;
        int x, z;
        const uint16* indices;
    };
    // The 8 m cell (60, 58) starts at 480 m, 464 m, exactly where the flipped 16 m cell (30, 29)
    // starts, yet the forward order is expected for it.
    const tCase cases[] = {
        {16.0f, 30, 29, kReverseQuad},
        {16.0f, 5, 7, kForwardQuad},
        // The same ground, in half-size cells: never the terrain's split.
        {8.0f, 60, 58, kForwardQuad},
    };
    for (const tCase& test : cases)
    {
        mView->SetCellSize(test.size, test.size);
        mView->ClearMarkedCells();
        mView->AddMarkedCell(test.x, test.z);
        const auto& draws = Draw();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].indices, std::vector<uint16>(test.indices, test.indices + 6)) << test.size;
    }

    mView->SetCellSize(16.0f, 16.0f);
    mView->ClearMarkedCells();
    mView->AddMarkedCell(5, 7);
    const auto& draws = Draw();
    const int corners[4][2] = {{5, 7}, {5, 8}, {6, 8}, {6, 7}};
    for (int i = 0; i < 4; ++i)
    {
        const tMarkedVertex& vertex = draws[0].vertices[size_t(i)];
        EXPECT_EQ(vertex.x, 16.0f * float(corners[i][0])) << i;
        EXPECT_EQ(vertex.z, 16.0f * float(corners[i][1])) << i;
        // Heights are multiples of 1/8, which a float holds exactly, so plain equality works.
        // Corner (5, 8) is 56 and corner (6, 7) is 56.875, so swapped corners would not match.
        EXPECT_EQ(vertex.y, Height(corners[i][0], corners[i][1])) << i;
    }
}

TEST_F(MarkedCellView, CellsOffTheCityAreSkippedAndScaledCornersPastItsEdgeTakeTheNearestVertex)
{
    // Cells run from 0 to 63 on both axes: these lie one below the range and one past it.
    mView->AddMarkedCell(-1, 0);
    mView->AddMarkedCell(64, 3);
    EXPECT_TRUE(Draw().empty());

    // 40 m cells: the corners of cell (25, 25) reach 1040 m, past the
    // city's 1024.
    mView->SetCellSize(40.0f, 40.0f);
    mView->ClearMarkedCells();
    mView->AddMarkedCell(25, 25);
    const auto& scaled = Draw();
    ASSERT_EQ(scaled.size(), 1u);
    const tMarkedVertex& far = scaled[0].vertices[2];
    // The corner keeps its place at 1040 m and takes only its height from the edge: 50 + 64 + 8 =
    // 122.
    EXPECT_EQ(far.x, 1040.0f);
    EXPECT_EQ(far.y, Height(64, 64));
    // 1000 m is 62.5 terrain cells; the height is that of a single vertex, 119.75, and not a blend
    // of neighbours.
    EXPECT_EQ(scaled[0].vertices[0].y, Height(62, 62)) << "1000 m: vertex 62";
}

TEST_F(MarkedCellView, ColoursArePackedAsBytesAndShortColourListsFallBackToTheCellColour)
{
    EXPECT_EQ(mView->GetCellColor(), 0x80C000C0u);
    mView->SetCellColors({0x11111111, 0x22222222});
    const float red[4] = {1.0f, 0.0f, 0.0f, 0.5f};
    mView->SetCellColor(red);
    // Half alpha becomes 128, as 0.5 * 255 = 127.5 goes up. Red is the lowest byte, alpha the
    // highest.
    EXPECT_EQ(mView->GetCellColor(), 0x800000FFu) << "bytes 255, 0, 0, 128";
    EXPECT_TRUE(mView->GetCellColors().empty());

    for (int i = 0; i < 3; ++i)
        mView->AddMarkedCell(i, 0);
    // SetCellColor emptied the list, so it is set again. Two entries for three cells leave the
    // third with the cell colour.
    mView->SetCellColors({0x11111111, 0x22222222});
    const auto& draws = Draw();
    ASSERT_EQ(draws.size(), 1u);
    const uint32 expected[3] = {0x11111111, 0x22222222, 0x800000FF};
    for (size_t cell = 0; cell < 3; ++cell)
        for (size_t corner = 0; corner < 4; ++corner)
            EXPECT_EQ(draws[0].vertices[cell * 4 + corner].color, expected[cell]) << cell;
}

TEST_F(MarkedCellView, TheHiddenPartsAreAddedInTheirOwnColourUnlessOpaqueIsPreferred)
{
    const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    mView->SetCellColorDepthInvert(blue);
    mView->AddMarkedCell(3, 3);
    const auto& draws = Draw();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_FALSE(draws[0].depthTest) << "the depth buffer is ignored by default";
    EXPECT_TRUE(draws[1].depthTest);
    EXPECT_TRUE(draws[1].blend);
    EXPECT_EQ(draws[1].vertices[0].color, 0xFFFF0000u);
    EXPECT_EQ(mDriver.Lines("DepthFunc").back(), "DepthFunc 4");
    EXPECT_EQ(mDriver.Lines("BlendFunc").back(), "BlendFunc 1 1");

    // Set on a view that is already initialised: the next Update takes it up and leaves out the
    // second draw.
    mProperties.SetBoolValue(cIVQMRenderProperties::kPreferOpaque, true);
    EXPECT_EQ(Draw().size(), 1u);
}

TEST_F(MarkedCellView, DepthTestedCellsPackTheirStateAtInit)
{
    cJXAutoRefCount<VQMMarkedCellView> tested(new VQMMarkedCellView);
    // Has to come before Init, which packs the render state. mView was initialised with the
    // default and serves as the contrast below.
    tested->SetShouldIgnoreDepthBuffer(false);
    tested->Init();
    const cVQMPackedRenderState& state = tested->GetRenderState();
    EXPECT_TRUE(state.mState & cVQMPackedRenderState::kDepthTest);
    EXPECT_EQ(cVQMPackedRenderState::kDepthFunc.Get(state.mState), 3);
    EXPECT_FALSE(state.mState & cVQMPackedRenderState::kDepthWrites);
    EXPECT_FALSE(mView->GetRenderState().mState & cVQMPackedRenderState::kDepthTest);
    tested->Shutdown();
}
} // namespace

namespace
{
// One piece, standing in every cell.
class cOnePieceOccupantManager : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    using cNullVQMOccupantManager::GetFirstOccupantByStandardCityCell;
    bool GetFirstOccupantByStandardCityCell(cIVQMOccupant*& out, int, int,
                                            cIVQMOccupantFilter* filter) override
    {
        // Without a filter nothing is found. Otherwise the filter judges the piece as it stands,
        // so a test steers the lookup by changing mPiece.
        if (!filter || !filter->IsOccupantIncluded(&mPiece))
            return false;
        out = &mPiece;
        // Counted before it is handed out: the caller gets a reference of its own to release.
        mPiece.AddRef();
        return true;
    }

    cFilterTestPiece mPiece{1u << cIVQMNetworkManager::kRoad};
};

class MarkedCellViewOnNetworks : public MarkedCellFixture
{
protected:
    void SetUp() override
    {
        MarkedCellFixture::SetUp();
        mPreviousManager = WL::spOccupantManager;
        WL::spOccupantManager = &mManager;
        // Corner 2 of cell (2, 3) lies at x = 48, z = 64, which gives 100 + 3 + 64 = 167. The
        // terrain there is 53.5 high and swapped axes would give 152, so the height tells its
        // source.
        mManager.mPiece.mPieceGround = [](float x, float z) { return 100.0f + x / 16.0f + z; };
        mView->SetShouldUseNetworkAltitude(true);
        mView->AddMarkedCell(2, 3);
    }
    void TearDown() override
    {
        // Restored while mManager still exists, since the global points at this member.
        WL::spOccupantManager = mPreviousManager;
        MarkedCellFixture::TearDown();
    }

    cIVQMOccupantManager* mPreviousManager = nullptr;
    cOnePieceOccupantManager mManager;
};

TEST_F(MarkedCellViewOnNetworks, QuadsLieOnThePieceAndRiseOverElevatedOnes)
{
    struct tCase
    {
        uint32 extraFlags;
        float lift;
    };
    for (const tCase& test : {tCase{0, 0.0f}, tCase{0x4, 15.5f}, tCase{0x100, 15.5f}, tCase{0x200, 15.5f}})
    {
        // The road bit stays set while one extra bit varies; with any of the three the corner
        // rises from 167 to 182.5.
        mManager.mPiece.mNetworkFlag = (1u << cIVQMNetworkManager::kRoad) | test.extraFlags;
        const auto& draws = Draw();
        ASSERT_EQ(draws.size(), 1u);
        const tMarkedVertex& corner = draws[0].vertices[2];
        EXPECT_EQ(corner.y, 100.0f + 3.0f + 64.0f + test.lift) << test.extraFlags;
    }
}

TEST_F(MarkedCellViewOnNetworks, AnUnconnectedPieceHidesItsCellUnlessItHasEdgesInUse)
{
    mManager.mPiece.mNetworkFlag = (1u << cIVQMNetworkManager::kRoad) | 0x100000;
    EXPECT_TRUE(Draw().empty());
    // The flags are unchanged: one active edge is enough to bring the quad back.
    mManager.mPiece.mActiveEdges = 0x1;
    EXPECT_EQ(Draw().size(), 1u);

    // Pipes are no network to lie on: the terrain carries the quad.
    mManager.mPiece.mNetworkFlag = 1u << cIVQMNetworkManager::kPipe;
    const auto& draws = Draw();
    ASSERT_EQ(draws.size(), 1u);
    // The piece would give 100 + 2 + 48 = 150 here; the terrain gives 52.375.
    EXPECT_EQ(draws[0].vertices[0].y, Height(2, 3));
}
} // namespace

namespace
{
TEST_F(MarkedCellView, WithWaterAltitudeCornersRiseToTheWaterSurfaceWhereItIsHigher)
{
    const float sea = mTerrain->GetSeaLevel();
    // Rises along x alone, from 1.5 m below the sea at x = 0 to 0.5 m above it at x = 1, so one
    // cell has two corners to lift and two to leave.
    Shape(*mTerrain, [&](int x, int) { return sea - 1.5f + 2.0f * float(x); });
    mView->SetShouldUseWaterAltitude(true);
    mView->AddMarkedCell(0, 5);
    const auto& draws = Draw();
    ASSERT_EQ(draws.size(), 1u);
    // Corners at x = 0 lie under water, those at x = 1 stand above it.
    const float expected[4] = {sea, sea, sea + 0.5f, sea + 0.5f};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(draws[0].vertices[size_t(i)].y, expected[i]) << i;

    mView->SetCellSize(8.0f, 8.0f);
    mView->ClearMarkedCells();
    mView->AddMarkedCell(8, 0);
    // Draw returns the driver's own vector, so this call also replaces what the earlier reference
    // shows. Checks on the first quad must come before it.
    const auto& scaled = Draw();
    ASSERT_EQ(scaled.size(), 1u);
    EXPECT_EQ(scaled[0].vertices[0].y, sea + 6.5f) << "64 m: vertex 4, above the water";
}
} // namespace
