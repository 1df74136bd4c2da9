/*
 * Checks a terrain of 64 by 64 cells, held as 65 by 65 vertices, against hand-computed heights,
 * water depths, cell flags and messages. A test usually gives the ground a form with Shape,
 * changes it through the terrain's own methods, and reads the result back from the terrain, the
 * water or the message recorder of the fixture. Depth is the water surface minus the ground, so
 * dry ground normally reads negative. Rectangles include both of their corners. Some state, such
 * as the city and lighting pointers, is global, so tests that change it set it back.
 */
#include "VQM000App/tests/Terrain/TerrainFixture.h"
#include "VQMLib/tests/Utility/NullVQMLightingManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Hands each test an initialised terrain. The ASSERT in SetUp is fatal, so a test body does not
// run on a terrain without a grid.
class Terrain : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        ASSERT_TRUE(mTerrain->Init());
    }

    int Index(int x, int z) { return mTerrain->GetVertIndex(x, z); }
};

TEST_F(Terrain, InitSizesTheGridFromTheCityAndInitialisesTheWater)
{
    EXPECT_TRUE(mTerrain->IsInitialized());
    EXPECT_EQ(mTerrain->CellCountX(), 64u);
    EXPECT_EQ(mTerrain->CellCountZ(), 64u);
    // Vertices are numbered row by row, 65 to a row, so (3, 2) is 133, and GetVertex is the
    // inverse.
    EXPECT_EQ(mTerrain->GetVertIndex(3, 2), 3 + 2 * 65);
    int x = 0;
    int z = 0;
    mTerrain->GetVertex(3 + 2 * 65, x, z);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(z, 2);
    EXPECT_EQ(mTerrain->GetSeaLevel(), 5.0f);
    EXPECT_EQ(mWater.mInits, 1) << "new ground comes with fresh surface water";
    EXPECT_EQ(Depth(64, 64), 5.0f - 50.0f) << "dry, new ground";

    cJXAutoRefCount<cTRNTerrain> cityless(new cTRNTerrain);
    // Init needs a city to take its size from, and without one it fails and leaves the terrain
    // uninitialised. The global is restored right after the check.
    WL::spCity = nullptr;
    EXPECT_FALSE(cityless->Init());
    EXPECT_FALSE(cityless->IsInitialized());
    WL::spCity = &mCity;
}

TEST_F(Terrain, AltitudesInterpolateOverTheUnflippedTriangles)
{
    // A plane first: every cell, the last one included, gives its height.
    Shape(*mTerrain, [](int x, int z) { return float(2 * x + 3 * z); });
    EXPECT_FLOAT_EQ(mTerrain->GetAltitude(1024.0f, 100.0f), 128.0f + 18.75f)
        << "the far edge uses the last cell";
    EXPECT_FLOAT_EQ(mTerrain->GetAltitude(32.0f, 1024.0f), 4.0f + 192.0f);
    EXPECT_EQ(mTerrain->GetAltitude(1024.01f, 100.0f), 0.0f);
    EXPECT_EQ(mTerrain->GetAltitude(-0.01f, 100.0f), 0.0f);
    EXPECT_TRUE(mTerrain->LocationIsInBounds(1024.0f, 1024.0f));
    // NaN compares false with everything, so it must fail the bounds test and not slip through it.
    EXPECT_FALSE(mTerrain->LocationIsInBounds(std::nanf(""), 0.0f));

    // A folded cell: h00 = 0, h10 = 16, h01 = 32, h11 = 0.
    Shape(*mTerrain, [](int x, int z) { return x == 1 && z == 0 ? 16.0f : x == 0 && z == 1 ? 32.0f : 0.0f; });
    struct Point
    {
        float x;
        float z;
        float altitude;
    };
    // The cell is split from h00 to h11. At (4, 8), where z exceeds x, the height is 8/16 * 32 -
    // 4/16 * 32 = 8; at (8, 4) it is 8/16 * 16 - 4/16 * 16 = 4. Split along the other diagonal the
    // same points would give 20 and 16, so a lookup that followed the flip flag would be noticed.
    for (const Point p : {Point{4, 8, 8}, Point{8, 4, 4}, Point{12, 2, 10}, Point{2, 12, 20}})
    {
        EXPECT_FLOAT_EQ(mTerrain->GetAltitude(p.x, p.z), p.altitude) << p.x << "," << p.z;
        mTerrain->FlipInternalTriangulation(0, 0, true);
        EXPECT_FLOAT_EQ(mTerrain->GetAltitude(p.x, p.z), p.altitude) << "flips do not matter";
        mTerrain->FlipInternalTriangulation(0, 0, false);
    }
}

TEST_F(Terrain, QueriesAnswerNothingOffTheGrid)
{
    Shape(*mTerrain, [](int x, int z) { return float(10 + x + 100 * z); });
    EXPECT_EQ(mTerrain->GetAltitudeAtVertex(64, 64), 6474.0f);
    EXPECT_EQ(mTerrain->GetAltitudeAtVertex(65, 0), 0.0f);
    EXPECT_EQ(mTerrain->GetAltitudeAtVertex(-1, 0), 0.0f);
    // Index 65 * 65 is one past the last vertex, the first that must be refused.
    EXPECT_EQ(mTerrain->GetAltitude(65 * 65), 0.0f);
    EXPECT_EQ(mTerrain->GetAltitude(-1), 0.0f);
    EXPECT_EQ(mTerrain->GetWaterLevel(-1), 0.0f);
    EXPECT_EQ(mTerrain->GetTerrainGridIndex(-1.0f, 0.0f), -1);
    // The grid index rounds down, so 31.9 is still column 1, unlike the nearest-vertex lookup
    // below.
    EXPECT_EQ(mTerrain->GetTerrainGridIndex(31.9f, 16.0f), 1 + 65);

    float corners[4] = {-1, -1, -1, -1};
    mTerrain->GetCellCornerAltitudes(64, 0, corners);
    EXPECT_EQ(corners[0], -1.0f) << "there is no cell past the last vertex";
    mTerrain->GetCellCornerAltitudes(1, 2, corners);
    // The corners run round the cell: (x, z), (x, z + 1), (x + 1, z + 1), (x + 1, z).
    EXPECT_EQ(std::vector<float>(corners, corners + 4), (std::vector<float>{211, 311, 312, 212}));

    // Half rounds to even: x = 24 is vertex 2, x = 40 is vertex 2 too.
    EXPECT_EQ(mTerrain->GetAltitudeAtNearestGrid(24.0f, 0.0f), 12.0f);
    EXPECT_EQ(mTerrain->GetAltitudeAtNearestGrid(40.0f, 0.0f), 12.0f);
    EXPECT_EQ(mTerrain->GetAltitudeCheckSum({0, 0, 1, 1}), 10.0f + 11 + 110 + 111);
    // A rectangle that leaves the grid anywhere sums to 0; it is not clipped to the part that
    // fits.
    EXPECT_EQ(mTerrain->GetAltitudeCheckSum({0, 0, 65, 1}), 0.0f);
    EXPECT_EQ(mTerrain->GetAltitudeCheckSum({-1, 0, 1, 1}), 0.0f);

    // Only the part of a rectangle on the grid is copied, each value in its
    // place relative to the rectangle's corner.
    std::vector<float> out(9, -1.0f);
    // The rectangle spans x 63 to 65 and z -1 to 1. Row z = 0 lands at out[3] with 10 + 63 = 73
    // and then 74; column 65 and row -1 keep the -1 they were filled with.
    mTerrain->GetAltitudes({63, -1, 65, 1}, out.data(), 3, 1);
    EXPECT_EQ(out, (std::vector<float>{-1, -1, -1, 73, 74, -1, 173, 174, -1}));

    cQ3DVector3 n{9, 9, 9};
    // Normals are stricter than altitudes: at x = 1024 GetAltitude uses the last cell, while
    // GetFaceNormal writes nothing. A caller must therefore give the vector a value beforehand.
    mTerrain->GetFaceNormal(1024.0f, 10.0f, n);
    mTerrain->GetVertexNormal(65, 0, n);
    mTerrain->GetLerpedNormal(-1.0f, 0.0f, n);
    EXPECT_EQ(n, (cQ3DVector3{9, 9, 9})) << "far edge and outside leave the normal alone";
    // The odd triangle of cell (0, 0): (-16, 256, 16 * (11 - 111)) normalised.
    mTerrain->GetFaceNormal(8.0f, 4.0f, n);
    const float length = std::sqrt(16.0f * 16.0f + 256.0f * 256.0f + 1600.0f * 1600.0f);
    EXPECT_FLOAT_EQ(n.x, -16.0f / length);
    EXPECT_FLOAT_EQ(n.y, 256.0f / length);
    EXPECT_FLOAT_EQ(n.z, -1600.0f / length);
}

TEST_F(Terrain, WaterQueriesFollowTheSeaAndTheLakes)
{
    mTerrain->SetSeaLevel(20.0f);
    Shape(*mTerrain, [](int x, int) { return x < 2 ? 17.0f : 25.0f; });
    // The ground here is 25, so a depth of 4 puts the lake's surface at 29, well above the sea at
    // 20. That difference is why the vertex counts as water but not as sea.
    mWater.SetDepth(Index(10, 10), 4.0f);
    EXPECT_EQ(Depth(0, 0), 3.0f);
    EXPECT_EQ(Depth(5, 0), -5.0f);
    EXPECT_EQ(Depth(65, 0), 0.0f);
    EXPECT_TRUE(mTerrain->IsSeaVertex(1, 3));
    EXPECT_FALSE(mTerrain->IsSeaVertex(10, 10));
    EXPECT_TRUE(mTerrain->IsWaterVertex(10, 10));
    EXPECT_FALSE(mTerrain->IsLandVertex(10, 10));
    EXPECT_FALSE(mTerrain->IsLandVertex(65, 0)) << "off the grid nothing is land or water";
    EXPECT_FALSE(mTerrain->IsWaterVertex(65, 0));
    // Cell (1, 0) has wet corners at x = 1 and dry ones at x = 2, so it holds both water and land.
    EXPECT_TRUE(mTerrain->CellHasWater(1, 0));
    EXPECT_TRUE(mTerrain->CellHasLand(1, 0));
    EXPECT_FALSE(mTerrain->CellHasLand(0, 0));
    EXPECT_FALSE(mTerrain->CellHasWater(64, 0));
    EXPECT_TRUE(mTerrain->AreSeaVertices({0, 0, 1, 64}));
    EXPECT_FALSE(mTerrain->AreSeaVertices({0, 0, 2, 64}));
    EXPECT_TRUE(mTerrain->AreSeaVertices({1, 1, 0, 0})) << "an empty rectangle on the grid";
    EXPECT_FALSE(mTerrain->AreSeaVertices({0, 0, 1, 65}));
    // The position is rounded down to vertex (10, 10). Rounding to the nearest would pick (10,
    // 11), which is dry, and give 20.
    EXPECT_EQ(mTerrain->GetWaterLevel(160.0f, 175.0f), 29.0f);
    EXPECT_EQ(mTerrain->GetMaxSurfaceLevel(9, 9), 29.0f);
    EXPECT_EQ(mTerrain->GetMaxSurfaceLevel(1, 0), 25.0f) << "dry corners count their ground";
    EXPECT_EQ(mTerrain->GetMaxSurfaceLevel(64, 0), 0.0f);
    // Dry ground's level is the sea level, so (9, 10) counts 20 and (10, 10) 29.
    EXPECT_FLOAT_EQ(mTerrain->GetLerpedWaterLevel(152.0f, 160.0f), 24.5f);
    // Columns 0 and 1 are under the sea, 130 vertices, and the lake adds one. The next rectangle
    // is clipped and keeps only vertex (0, 0).
    EXPECT_EQ(mTerrain->NumberOfWaterVertices({0, 0, 64, 64}), 2 * 65 + 1);
    EXPECT_EQ(mTerrain->NumberOfWaterVertices({-5, -5, 0, 0}), 1);
}

TEST_F(Terrain, AltitudeChangesMoveTheWaterAndRespectLocks)
{
    mTerrain->SetSeaLevel(10.0f);
    Shape(*mTerrain, [](int x, int) { return x == 1 ? 7.0f : 20.0f; });
    ASSERT_EQ(Depth(1, 0), 3.0f);

    // The water surface at 10 stays put while the ground moves, so the depth becomes 10 - 8 = 2,
    // and ground raised to 12 comes out at -2.
    mTerrain->SetAltitudeAtVertex(1, 0, 8.0f);
    EXPECT_EQ(Depth(1, 0), 2.0f) << "raised by 1 under 3 m of water";
    mTerrain->SetAltitudeAtVertex(1, 1, 12.0f);
    EXPECT_EQ(Depth(1, 1), -2.0f) << "raised by 5 under 3 m of water";
    mTerrain->SetAltitudeAtVertex(5, 5, 6.0f);
    EXPECT_EQ(Depth(5, 5), 4.0f) << "a dry vertex lowered below the sea";

    // SetAltitudeAtVertex clamps to the range from 5 to 200, whereas SetAltitude by index, used
    // further down, stores 400 as given.
    mTerrain->SetAltitudeAtVertex(2, 2, 500.0f);
    mTerrain->SetAltitudeAtVertex(3, 3, -40.0f);
    EXPECT_EQ(mTerrain->GetAltitudeAtVertex(2, 2), 200.0f);
    EXPECT_EQ(mTerrain->GetAltitudeAtVertex(3, 3), 5.0f);

    // A lake above the sea keeps its surface when its bed moves.
    mWater.SetDepth(Index(8, 8), 5.0f);
    mTerrain->SetAltitude(Index(8, 8), 22.0f);
    EXPECT_EQ(Depth(8, 8), 3.0f);
    mTerrain->SetAltitude(Index(8, 9), 9.0f);
    EXPECT_EQ(Depth(8, 9), 1.0f) << "dry ground set below the sea fills up";
    mTerrain->SetAltitude(Index(8, 10), 400.0f);
    EXPECT_EQ(mTerrain->GetAltitudeAtVertex(8, 10), 400.0f) << "setting one vertex is not clamped";

    // The rectangle covers the single vertex (1, 0). A lock has to hold against single changes and
    // against a change of the whole ground, and the water over the vertex must not move either.
    VQMRect<int> locked{1, 0, 1, 0};
    mTerrain->LockAltitude(locked, true);
    mTerrain->SetAltitudeAtVertex(1, 0, 30.0f);
    mTerrain->SetAltitude(Index(1, 0), 30.0f);
    mTerrain->ChangeTerrainLevel(true, 5.0f);
    EXPECT_EQ(mTerrain->GetAltitudeAtVertex(1, 0), 8.0f);
    EXPECT_EQ(Depth(1, 0), 2.0f);
    EXPECT_EQ(mTerrain->GetAltitudeAtVertex(0, 0), 25.0f) << "the rest rose";
    EXPECT_EQ(mTerrain->GetAltitudeAtVertex(2, 2), 200.0f) << "and stayed below the maximum";
    mTerrain->LockAltitude(locked, false);
    mTerrain->SetAltitudeAtVertex(1, 0, 30.0f);
    EXPECT_EQ(mTerrain->GetAltitudeAtVertex(1, 0), 30.0f);

    // Off the grid nothing moves and nothing breaks.
    mTerrain->SetAltitude(-1, 50.0f);
    mTerrain->SetAltitude(65 * 65, 50.0f);
    mTerrain->SetAltitudeAtVertex(65, 0, 50.0f);
    mTerrain->SetAltitudeAtVertex(0, -1, 50.0f);
    mTerrain->RaiseVertex(65 * 65, 1.0f);
}

TEST_F(Terrain, RectanglesAreClippedToTheGrid)
{
    mTerrain->SetSeaLevel(10.0f);
    Shape(*mTerrain, [](int, int) { return 20.0f; });
    mWater.SetDepth(Index(63, 63), 4.0f);
    VQMRect<int> r{62, 62, 70, 70};
    // The rectangle reaches to 70 but only vertices 62 to 64 exist. The lake stood at 24, so with
    // the ground at 8 its depth becomes 16.
    mTerrain->SetAltitude(r, 8.0f, false, 0);
    EXPECT_EQ(mTerrain->GetAltitudeAtVertex(64, 64), 8.0f);
    EXPECT_EQ(Depth(64, 64), 2.0f);
    EXPECT_EQ(Depth(63, 63), 16.0f) << "the lake's surface stays without a redisplay";
    EXPECT_EQ(mTerrain->GetAltitudeAtVertex(61, 62), 20.0f);

    VQMRect<int> redisplayed{-3, -3, 1, 1};
    mWater.SetDepth(Index(1, 1), 4.0f);
    mTerrain->SetAltitude(redisplayed, 12.0f, true, 2);
    // With a redisplay the lake is forgotten. The ground at 12 is above the sea at 10, and the
    // vertex ends at exactly 0, not at -2. Lowered to 9, it gets the sea's depth of 1.
    EXPECT_EQ(Depth(1, 1), 0.0f) << "recomputed from the sea level";
    mTerrain->SetAltitude(redisplayed, 9.0f, true, 2);
    EXPECT_EQ(Depth(0, 0), 1.0f);

    VQMRect<int> off{70, 70, 80, 80};
    // No vertex lies in this rectangle, so changing, locking and counting must all come to nothing
    // without touching a record.
    mTerrain->SetAltitude(off, 1.0f, true, 2);
    mTerrain->LockAltitude(off, true);
    EXPECT_EQ(mTerrain->NumberOfWaterVertices(off), 0);
}

TEST_F(Terrain, SeaLevelStaysInItsRangeAndResetsTheWater)
{
    Shape(*mTerrain, [](int, int) { return 100.0f; });
    const int resets = mWater.mResets;
    // The limits of 200 and -10 have some tolerance: 200.1 and -10.1 are accepted, 200.2 and -10.2
    // are refused.
    EXPECT_TRUE(mTerrain->SetSeaLevel(200.1f));
    EXPECT_EQ(mTerrain->GetSeaLevel(), 200.1f);
    EXPECT_EQ(mWater.mResets, resets + 1);
    EXPECT_FLOAT_EQ(Depth(3, 3), 100.1f);
    EXPECT_EQ(mMessages.Posted(cTRNTerrain::kMsgSeaLevelChanged).size(), 1u);

    for (float refused : {200.2f, -10.2f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_FALSE(mTerrain->SetSeaLevel(refused)) << refused;
    // ChangeSeaLevel moves by 20. A step up from 200.1 would leave the range and is refused,
    // leaving the level as it was; a step down gives 180.1.
    EXPECT_FALSE(mTerrain->ChangeSeaLevel(true));
    EXPECT_EQ(mTerrain->GetSeaLevel(), 200.1f);
    EXPECT_EQ(mMessages.Posted(cTRNTerrain::kMsgSeaLevelChanged).size(), 1u) << "refusals post nothing";
    EXPECT_TRUE(mTerrain->ChangeSeaLevel(false));
    EXPECT_FLOAT_EQ(mTerrain->GetSeaLevel(), 180.1f);
    EXPECT_TRUE(mTerrain->SetSeaLevel(-10.1f));

    // The tuning is changed after Init and still takes effect, so the terrain must read it when
    // called. The level 60 would have passed under the old maximum.
    TRNCurrentHeightTuning().mMaxSeaLevel = 50.0f;
    TRNCurrentHeightTuning().mTerrainRaiseLowerAmount = 7.0f;
    EXPECT_FALSE(mTerrain->SetSeaLevel(60.0f)) << "the range is tunable";
    EXPECT_EQ(mTerrain->GetDefaultTerrainRaiseLowerAmount(), 7.0f);
}

TEST_F(Terrain, CellTrianglesHideFlipAndExchangeFlags)
{
    // Unflipped, the diagonal point belongs to the even triangle.
    mTerrain->HideEvenTriangle(2, 3, true);
    EXPECT_TRUE(mTerrain->IsPointHidden(32 + 5.0f, 48 + 5.0f));
    EXPECT_FALSE(mTerrain->IsPointHidden(32 + 6.0f, 48 + 5.0f));
    EXPECT_TRUE(mTerrain->IsEvenTriangleHidden(2, 3));
    EXPECT_FALSE(mTerrain->IsWholeCellHidden(2, 3));

    // Flipped, the points with dx + dz = 16 belong to it.
    EXPECT_FALSE(mTerrain->IsTriangulationFlipped(2, 3));
    mTerrain->FlipExternalTriangulation(2, 3, true);
    EXPECT_TRUE(mTerrain->IsTriangulationFlipped(2, 3));
    EXPECT_TRUE(mTerrain->IsPointHidden(32 + 10.0f, 48 + 6.0f));
    EXPECT_FALSE(mTerrain->IsPointHidden(32 + 10.0f, 48 + 6.5f));
    EXPECT_EQ(mTerrain->GetTerrainCellFlags(2, 3),
              cITRNTerrain::kCellEvenHidden | cITRNTerrain::kCellExternalFlip);

    // Points off the ground are judged by the nearest cell.
    mTerrain->HideTerrainCell(63, 63, true);
    // (5000, 5000) is judged by cell (63, 63), hidden just above, and (-5000, -5000) by cell (0,
    // 0), which is visible.
    EXPECT_TRUE(mTerrain->IsWholeCellHidden(63, 63));
    EXPECT_TRUE(mTerrain->IsPointHidden(5000.0f, 5000.0f));
    EXPECT_FALSE(mTerrain->IsPointHidden(-5000.0f, -5000.0f));

    // Exchanged flags replace the hidden, reversed and external flip bits
    // and leave the terrain's own.
    mTerrain->FlipInternalTriangulation(4, 4, true);
    // The return value tells whether anything changed. The flags read back leave out the internal
    // flip, which is why the triangulation still counts as flipped after they are set to 0.
    EXPECT_TRUE(mTerrain->SetTerrainCellFlags(4, 4, 2 | 4 | 8));
    EXPECT_FALSE(mTerrain->SetTerrainCellFlags(4, 4, 2 | 4 | 8)) << "the same flags change nothing";
    EXPECT_EQ(mTerrain->GetTerrainCellFlags(4, 4), 2u | 4u | 8u);
    EXPECT_TRUE(mTerrain->SetTerrainCellFlags(4, 4, 0));
    EXPECT_TRUE(mTerrain->IsTriangulationFlipped(4, 4)) << "the internal flip stays";

    // Column 64 has vertices but no cells, so the bound must be the cell count. Writes there are
    // dropped and reads give no flags.
    for (uint32 x : {64u, 1000u})
    {
        EXPECT_FALSE(mTerrain->SetTerrainCellFlags(x, 0, 15));
        mTerrain->HideTerrainCell(x, 0, true);
        mTerrain->FlipExternalTriangulation(x, 0, true);
        EXPECT_EQ(mTerrain->GetTerrainCellFlags(x, 0), 0u);
        EXPECT_FALSE(mTerrain->IsOddTriangleHidden(x, 0));
    }
}

TEST_F(Terrain, AnnouncementsAndDisplayStates)
{
    mTerrain->BeginLongTerrainOperation();
    mTerrain->EndLongTerrainOperation();
    EXPECT_EQ(mMessages.Posted(cTRNTerrain::kMsgLongOperationBegun).size(), 1u);
    EXPECT_EQ(mMessages.Posted(cTRNTerrain::kMsgLongOperationEnded).size(), 1u);

    EXPECT_TRUE(mTerrain->GetWaterSurfaceDisplayState());
    // The surface is shown from the start, so the first call changes nothing and posts nothing;
    // the second posts the new state, 0.
    mTerrain->SetWaterSurfaceDisplayState(true);
    mTerrain->SetWaterSurfaceDisplayState(false);
    const auto shown = mMessages.Posted(cTRNTerrain::kMsgWaterSurfaceDisplay);
    ASSERT_EQ(shown.size(), 1u) << "only a change is announced";
    EXPECT_EQ(shown[0]->GetData1(), 0u);

    mTerrain->SetPlumbingInfoDisplayState(true);
    cJXAutoRefCount<cTRNTerrain> other(new cTRNTerrain);
    EXPECT_TRUE(other->GetPlumbingInfoDisplayState()) << "shared by every terrain";
    EXPECT_TRUE(other->GetWaterSurfaceDisplayState()) << "kept by each terrain";
    // The plumbing flag outlives this terrain because all terrains share it, so it is reset for
    // the tests that follow.
    mTerrain->SetPlumbingInfoDisplayState(false);

    // Without a view a redisplay announces nothing.
    const size_t posted = mMessages.mPosted.size();
    mTerrain->RedisplayTerrain(true, true, VQMRect<int>{0, 0, 64, 64}, 1);
    mTerrain->RedisplayTerrain(true, true, VQMPoint<int>{3, 4}, VQMPoint<int>{1, 2}, 1);
    EXPECT_EQ(mMessages.mPosted.size(), posted);
}

TEST_F(Terrain, ATypeChangeIsAnnouncedOnce)
{
    // Success means the terrain has the type asked for, so the call returns true even when nothing
    // changes and nothing is posted.
    EXPECT_TRUE(mTerrain->SetTerrainType(0));
    EXPECT_TRUE(mMessages.Posted(cTRNTerrain::kMsgTerrainTypeChanged).empty()) << "the type it has";
    EXPECT_TRUE(mTerrain->SetTerrainType(2));
    EXPECT_TRUE(mTerrain->SetTerrainType(2));
    EXPECT_EQ(mTerrain->TerrainType(), 2);
    const auto changed = mMessages.Posted(cTRNTerrain::kMsgTerrainTypeChanged);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0]->GetData1(), 2u);
}

TEST_F(Terrain, RedisplaysKeepTheHeightRangeAndCollectCellsWhileAccumulating)
{
    Shape(*mTerrain, [](int x, int z) { return float(20 + x - z); });
    float min = 0, max = 0;
    // The lowest vertex is (2, 4), 20 + 2 - 4 = 18, and the highest (5, 3), 20 + 5 - 3 = 22.
    mTerrain->FindMinAndMaxHeights({2, 3, 5, 4}, min, max);
    EXPECT_EQ(min, 18.0f);
    EXPECT_EQ(max, 22.0f);
    mTerrain->FindMinAndMaxHeights({70, 0, 80, 5}, min, max);
    // With no vertex to look at, the results keep their starting values, a minimum above the
    // maximum. Callers must expect that inverted range.
    EXPECT_EQ(min, std::numeric_limits<float>::max()) << "no vertex";
    EXPECT_EQ(max, -std::numeric_limits<float>::max());
    EXPECT_EQ(mTerrain->MaxHeight(), 50.0f) << "kept by redisplays";

    EXPECT_FALSE(mTerrain->IsAccumulatingTextureUpdates());
    mTerrain->StartAccumulatingTextureUpdates();
    mTerrain->RedisplayTerrain(true, false, VQMRect<int>{4, 4, 6, 6}, 0);
    // A second start neither clears the rectangle collected so far nor nests: the single stop
    // below ends the accumulation.
    mTerrain->StartAccumulatingTextureUpdates();
    mTerrain->RedisplayTerrain(false, true, VQMRect<int>{0, 0, 1, 1}, 0);
    mTerrain->RedisplayTerrain(true, false, VQMRect<int>{10, 2, 12, 3}, 0);
    EXPECT_TRUE(mTerrain->IsAccumulatingTextureUpdates());
    EXPECT_EQ(mTerrain->AccumulatedTextureRect(), (VQMRect<int>{4, 2, 12, 6})) << "changed heights only";
    // The height range covers the whole grid, not just the redisplayed cells: 20 + 0 - 64 = -44
    // and 20 + 64 - 0 = 84.
    EXPECT_EQ(mTerrain->MinHeight(), -44.0f);
    EXPECT_EQ(mTerrain->MaxHeight(), 84.0f);
    mTerrain->StopAccumulatingTextureUpdates();
    EXPECT_FALSE(mTerrain->IsAccumulatingTextureUpdates());
    // An empty rectangle is stored inverted, with x1 greater than x2, so the first one added
    // afterwards can define it.
    EXPECT_GT(mTerrain->AccumulatedTextureRect().x1, mTerrain->AccumulatedTextureRect().x2);
}

TEST_F(Terrain, NeighboursStayOnTheGridAndWaterIsCounted)
{
    // Each bit stands for one of the eight neighbours, and an edge removes three. At x = 0 bits 0,
    // 1 and 7 go, at z = 0 bits 1, 2 and 3, so the corner (0, 0) keeps 4, 5 and 6, which is 0x70.
    // Coordinates off the grid are clamped first: (-3, 99) answers as (0, 64).
    const struct
    {
        int x, z;
        uint8 mask;
    } cases[] = {{5, 5, 0xFF},  {0, 5, 0x7C}, {64, 5, 0xC7},  {5, 0, 0xF1},
                 {5, 64, 0x1F}, {0, 0, 0x70}, {64, 64, 0x07}, {-3, 99, 0x1C}};
    for (const auto& c : cases)
        EXPECT_EQ(mTerrain->GetNeighbors(c.x, c.z), c.mask) << c.x << "," << c.z;

    Shape(*mTerrain, [](int x, int) { return x < 3 ? 4.0f : 50.0f; });
    EXPECT_EQ(mTerrain->NumberOfWaterVertices(), 3 * 65);
    EXPECT_EQ(mTerrain->NumberOfWaterVertices(), mTerrain->NumberOfWaterVertices({0, 0, 64, 64}));
}

TEST_F(Terrain, AnswersItsInterfacesAndCountsReferences)
{
    void* out = nullptr;
    for (uint32 iid : {cIHBUnknown::kIID, cITRNTerrainMap::kIID, cITRNTerrain::kIID})
    {
        ASSERT_TRUE(mTerrain->QueryInterface(iid, &out)) << iid;
        // The out pointer is untyped, so it has to be compared with exactly the base it was made
        // from; another base of the same object may have a different address. A successful query
        // adds a reference, hence the Release after each.
        EXPECT_EQ(out, static_cast<cITRNTerrain*>(mTerrain));
        mTerrain->Release();
    }
    ASSERT_TRUE(mTerrain->QueryInterface(cIHBSerializable::kIID, &out));
    EXPECT_EQ(static_cast<cIHBSerializable*>(out)->GetHBCLSID(), 0xE98F9525u);
    mTerrain->Release();
    ASSERT_TRUE(mTerrain->QueryInterface(0x452294AA, &out));
    EXPECT_EQ(out, static_cast<cIHBMessageTarget2*>(static_cast<cTRNTerrain*>(mTerrain)));
    mTerrain->Release();
    EXPECT_FALSE(mTerrain->QueryInterface(0x12345678, &out));
    // A count of 2 shows that the queries above were balanced and that the failed one took no
    // reference.
    EXPECT_EQ(mTerrain->AddRef(), 2u);
    EXPECT_EQ(mTerrain->Release(), 1u);
}

// Writes both lit colours of every vertex it is given, reading each
// normal, as the lighting manager does; keeps the rows asked for.
class cRecordingLighting : public cUncounted<cNullVQMLightingManager>
{
public:
    void GetTerrainVertexColors(int z, int x, int count, const float* normal, int normalStride, uint8* color,
                                int colorStride) override
    {
        for (int i = 0; i < count; ++i)
        {
            // The strides count bytes, not floats, so the address is computed through a byte
            // pointer.
            const auto* n =
                reinterpret_cast<const float*>(reinterpret_cast<const uint8*>(normal) + i * normalStride);
            // Six bytes cover both three-byte colours. The value comes from the normal so that the
            // normal is really read.
            std::fill(color + i * colorStride, color + i * colorStride + 6, uint8(n[1] + 1));
        }
        mRows.push_back({z, x, count});
    }
    std::vector<std::vector<int>> mRows;
};

TEST_F(Terrain, LightingRunsRowByRowOverTheGrid)
{
    cRecordingLighting lighting;
    WL::spLightingManager = &lighting;
    // The sanitizer sees any record read or written past the grid.
    mTerrain->DoLighting({62, 63, 70, 70});
    mTerrain->DoLighting({70, 0, 80, 1});
    // The manager is a local object, so the global must not keep pointing at it once the test
    // ends.
    WL::spLightingManager = nullptr;
    EXPECT_EQ(lighting.mRows, (std::vector<std::vector<int>>{{63, 62, 3}, {64, 62, 3}}));
}
} // namespace
