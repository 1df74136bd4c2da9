/*
 * Exercises the terrain view against a flat 64 x 64 city and checks what it leaves in three
 * places: its static mesh arrays, its two culling windows and the log of a recording driver.
 * Heights, depths and cell flags are first set on the terrain or water, and reach the meshes
 * through a change message or a direct call on the view. The draw tests then fill the windows from
 * a hand-made frustum, since a subset is drawn only where its rectangle and the window overlap.
 * The driver's log accumulates, so tests that count draws twice clear it in between. The last
 * group covers the vertex-buffer route, the tuning values and the per-stage update.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "VQM000App/TerrainView/TRNViewTuning.h"
#include "VQM000App/TerrainView/cTRNVertBufExtn.h"
#include "VQM000App/tests/TerrainView/TerrainViewFixture.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace
{
using tView = cTRNTerrainView3D;
// Cell columns and rows run from 0 to 63, vertices from 0 to 64. Many checks below sit on that
// difference of one.
constexpr int kViewCells = 64;
constexpr int kViewVerts = kViewCells + 1;
// Draw rectangles count vertices and leave out their right and bottom edge, so the whole city ends
// at 65, not 64.
constexpr cJXRect kWholeCity{0, 0, kViewVerts, kViewVerts};

class TerrainView : public TerrainViewFixture
{
protected:
    // True means the text was understood, not that anything changed: a well-formed command for a
    // cell off the grid also gives true.
    bool Command(const char* text)
    {
        cJXCmdLine command(text);
        return mView->HandleCheatCommand(command);
    }

    // The hit point of a pick, or NaNs on a miss.
    cQ3DVector3 PickAt(const cQ3DVector3& origin, const cQ3DVector3& direction, bool water)
    {
        // Left unset on purpose of the out parameter: it is read only after Pick has returned
        // true.
        float hit[3];
        // A NaN fails every EXPECT_NEAR, so a miss shows up as a failed coordinate without a
        // separate check for the return value.
        if (!mView->Pick(origin, direction, nullptr, hit, water))
            return {NAN, NAN, NAN};
        return {hit[0], hit[1], hit[2]};
    }

    // Sums the second number of each DrawElements line over the whole log: "DrawElements 0 6 3"
    // adds 6. Levelled quads go out through DrawArrays and are not counted here.
    size_t DrawnIndices() const
    {
        size_t count = 0;
        for (const std::string& line : mDriver.Lines("DrawElements"))
        {
            // Zeroed first, so that a line which does not parse adds nothing to the sum.
            int kind = 0, indices = 0;
            std::sscanf(line.c_str(), "DrawElements %d %d", &kind, &indices);
            count += size_t(indices);
        }
        return count;
    }
};
} // namespace

TEST_F(TerrainView, AnswersItsInterfacesAndInitialisesOnce)
{
    const struct
    {
        uint32 iid;
        // Each pointer is cast to its interface before it becomes a void*. With several base
        // classes the subobjects can lie at different addresses, and comparing against the plain
        // object address would then be wrong.
        void* expected;
    } cases[] = {
        {0xC989F960, static_cast<cIVQMViewObject3D*>(static_cast<tView*>(mView))},
        // The class ID gives the object itself, which callers take as the class.
        {tView::kCLSID, static_cast<void*>(static_cast<tView*>(mView))},
        {0x6771477D, static_cast<cITRNTerrainView*>(static_cast<tView*>(mView))},
        {0x452294AA, static_cast<cIHBMessageTarget2*>(static_cast<tView*>(mView))},
        {0xE4FDA3D4, static_cast<cIHBSerializable*>(static_cast<tView*>(mView))},
    };
    for (const auto& c : cases)
    {
        void* out = nullptr;
        ASSERT_TRUE(mView->QueryInterface(c.iid, &out)) << std::hex << c.iid;
        EXPECT_EQ(out, c.expected) << std::hex << c.iid;
        // A successful query adds a reference, which is given back here so that the view can still
        // be destroyed at the end.
        mView->Release();
    }
    EXPECT_FALSE(mView->Init(mTerrain)) << "already initialised";
    EXPECT_EQ(tView::TerrainPoints().size(), size_t(kViewVerts * kViewVerts));
    // Points are stored row by row, so index 65 + 2 = 67 is the vertex in column 2 of row 1.
    EXPECT_EQ(tView::TerrainPoints()[kViewVerts + 2].y, kGround);
    EXPECT_FALSE(mView->IsLightingClean()) << "the whole city waits to be lit";
    EXPECT_EQ(mView->PendingLightingRect(), (VQMRect<int>{0, 0, kViewCells, kViewCells}));
    // Spans are numbered like cells: 63 is the last one, and asking for 64 answers false.
    EXPECT_TRUE(tView::IsTextureSpanDirty(kViewCells - 1));
    EXPECT_FALSE(tView::IsTextureSpanDirty(kViewCells));
}

TEST_F(TerrainView, SizingBuildsTheMeshForEveryCitySize)
{
    for (uint32 cells : {64u, 128u, 256u})
    {
        // The mesh arrays are static and sized without a view instance, so every view shares the
        // size set last.
        tView::SetTerrainSize(cells, cells);
        const uint32 verts = cells + 1;
        ASSERT_EQ(tView::TerrainPoints().size(), size_t(verts) * verts) << cells;
        // The last vertex lies at 16 m per cell: 64 cells give 1024, 256 cells give 4096.
        const tView::cPoint& corner = tView::TerrainPoints().back();
        EXPECT_EQ(corner.x, 16.0f * float(cells));
        EXPECT_EQ(corner.z, 16.0f * float(cells));
        EXPECT_EQ(corner.a, 255);
        // Index verts + 1 is vertex (1, 1), 16 m from the origin on both axes, hence u = 16 *
        // 0.0125 = 0.2.
        const tView::cPoint& water = tView::WaterPoints()[verts + 1];
        EXPECT_EQ(water.b, 255);
        EXPECT_EQ(water.a, 0);
        EXPECT_FLOAT_EQ(water.u, 16.0f * 0.0125f);
        // A row has one more prefix count than it has cells, because the last entry holds the
        // row's total.
        EXPECT_EQ(tView::LevelCellPrefixCounts(int(cells) - 1).size(), size_t(verts));
    }
}

TEST_F(TerrainView, CellTrianglesFollowTheCellFlags)
{
    // Indices count from the first vertex of the cell's own row, not of the mesh. For column 5 the
    // corners are 5 and 6, with 70 and 71 in the next row, whichever row is drawn. An index
    // therefore stays below two rows of vertices, 130 here.
    constexpr uint16 c = 5, n = c + kViewVerts;
    const struct
    {
        const char* name;
        uint32 cellFlags;
        bool flipped;
        // Two triangles of three indices. A flipped cell is split along the other diagonal, and a
        // reversed one lists the same triangles backwards, which turns their winding. A hidden
        // triangle collapses to three equal indices instead of being removed, so each cell keeps
        // its six slots and can be found at 6 times its column.
        uint16 expected[6];
    } cases[] = {
        {"plain", 0, false, {c, n, n + 1, c, n + 1, c + 1}},
        {"reversed", cITRNTerrain::kCellReversed, false, {n + 1, n, c, c + 1, n + 1, c}},
        {"flipped", 0, true, {c, n, c + 1, c + 1, n, n + 1}},
        {"flipped reversed", cITRNTerrain::kCellReversed, true, {c + 1, n, c, n + 1, n, c + 1}},
        {"even hidden", cITRNTerrain::kCellEvenHidden, false, {c, c, c, c, n + 1, c + 1}},
        {"odd hidden", cITRNTerrain::kCellOddHidden, true, {c, n, c + 1, c, c, c}},
    };
    for (const auto& test : cases)
    {
        // All cases reuse one cell, so both the flags and the split are set each time; otherwise a
        // case would inherit the one before it.
        mTerrain->SetTerrainCellFlags(c, 3, test.cellFlags);
        mTerrain->FlipInternalTriangulation(c, 3, test.flipped);
        // Takes the row first and then the column, the opposite of the two terrain calls above.
        mView->SetTriangleIndicesForCell(3, c);
        const uint16* cell = tView::RowTriangleIndices(3) + 6 * c;
        EXPECT_EQ(std::vector<uint16>(cell, cell + 6), std::vector<uint16>(test.expected, test.expected + 6))
            << test.name;
    }
}

TEST_F(TerrainView, ChangeMessagesTakeInTheirRectangleOnly)
{
    mTerrain->SetAltitudeAtVertex(2, 3, 80.0f);
    // Changed in the terrain as well but left out of the message, to show that the view copies
    // only what it is told about.
    mTerrain->SetAltitudeAtVertex(9, 9, 90.0f);
    // Each data word packs the first and last index of a span: Packed(1, 4) is 65536 + 4 = 65540.
    // Vertex (2, 3) lies in both spans and vertex (9, 9) in neither.
    Send(tView::kMsgTerrainChanged, Packed(1, 4), Packed(2, 5));
    EXPECT_EQ(tView::TerrainPoints()[2 + 3 * kViewVerts].y, 80.0f);
    EXPECT_EQ(tView::TerrainPoints()[9 + 9 * kViewVerts].y, kGround) << "outside the rectangle";

    // A lake over (6, 6) and dry ground at (7, 6).
    mWater.SetDepth(mTerrain->GetVertIndex(6, 6), 3.0f);
    // A span with equal ends, such as 6 to 6, still covers one vertex, so the last index is
    // included.
    Send(tView::kMsgWaterChanged, Packed(6, 7), Packed(6, 6));
    // A wet vertex stands at ground plus depth, 50 + 3 = 53, whereas a dry one is put at sea level
    // and not on the ground.
    EXPECT_EQ(tView::WaterPoints()[6 + 6 * kViewVerts].y, kGround + 3.0f);
    EXPECT_EQ(tView::WaterPoints()[7 + 6 * kViewVerts].y, mTerrain->GetSeaLevel());
    EXPECT_TRUE(mView->IsViewFrustumDirty());

    // Darkness travels as the bits of a float.
    Send(tView::kMsgLightingChanged, 0, std::bit_cast<uint32>(0.75f));
    // Exact equality holds because the bits were carried over unchanged; converting the number to
    // an integer would have cut 0.75 to 0.
    EXPECT_EQ(mView->Darkness(), 0.75f);
    EXPECT_FALSE(mView->IsWaterColorClean());
    EXPECT_EQ(mView->PendingWaterColorRect(), (VQMRect<int>{0, 0, kViewCells, kViewCells}));

    // An off-grid rectangle from a bad sender is clipped, not followed.
    Send(tView::kMsgTerrainChanged, Packed(60, 0xFFFF), Packed(60, 0xFFFF));
}

TEST_F(TerrainView, TheGridFlagComesFromTheSaveOrThePreferencesAndGoesBack)
{
    Send(tView::kMsgGridToggle);
    EXPECT_TRUE(mView->GetDisplayGridFlag());
    // Shutdown is what stores the flag in the preferences. TearDown shuts this same view down
    // again, so a second call has to be tolerated.
    mView->Shutdown();
    EXPECT_EQ(mPreferences.mbTerrainGridShown, 1);

    cJXMemOStream out;
    ASSERT_TRUE(mView->Write(out));
    EXPECT_EQ(out.GetBytes().size(), 3u);

    // A loaded view keeps its saved flag over the preferences.
    cJXAutoRefCount<tView> loaded(new tView);
    cJXMemIStream in(out.GetBytes().data(), uint32(out.GetBytes().size()));
    ASSERT_TRUE(loaded->Read(in));
    // Set against the saved value, so that a true flag after Init can have come only from the
    // stream.
    mPreferences.mbTerrainGridShown = 0;
    // Read comes before Init here: Init must notice that a flag was loaded and not replace it with
    // the preference.
    ASSERT_TRUE(loaded->Init(mTerrain));
    EXPECT_TRUE(loaded->GetDisplayGridFlag());
    loaded->Shutdown();

    // Another version is refused and leaves the flag.
    const uint8 version2[] = {2, 0, 0};
    cJXMemIStream bad(version2, sizeof(version2));
    EXPECT_FALSE(loaded->Read(bad));
    EXPECT_TRUE(loaded->GetDisplayGridFlag());
}

TEST_F(TerrainView, WindowsCoverTheFrustumsRowsAndColumns)
{
    // Rows 10 to 20 and x from 100 to 300 m.
    SetWindows(Frustum(160, 320, 100, 300));
    // Vertices are 16 m apart. Rows 160 / 16 = 10 to 320 / 16 = 20 give an end of 21, as ends are
    // exclusive. For columns, 100 / 16 = 6.25 rounds down to 6 and 300 / 16 = 18.75 rounds up to
    // 19, so the end is 20.
    const tView::cWindow& window = mView->DrawWindow();
    EXPECT_EQ(window.firstRow, 10);
    EXPECT_EQ(window.endRow, 21);
    EXPECT_EQ(window.firstTerrainRow, 10);
    EXPECT_EQ(window.endTerrainRow, 21);
    EXPECT_EQ(window.firstColumn[12], 6);
    EXPECT_EQ(window.endColumn[12], 20);
    EXPECT_EQ(window.firstWaterRow, window.endWaterRow) << "no water above the ground";

    // The column arrays handed out are indexed by the city's row, not by the distance from
    // firstRow, so entry 12 is row 12.
    int firstRow = 0, endRow = 0, *firstColumns = nullptr, *endColumns = nullptr;
    mView->GetCullingInfo(&firstRow, &endRow, &firstColumns, &endColumns);
    EXPECT_EQ(firstRow, 10);
    EXPECT_EQ(endRow, 21);
    EXPECT_EQ(firstColumns[12], 6);

    // Rows 10 to 19 hold cells 6 to 18: 13 cells of 6 indices each.
    mView->DrawTerrainMeshSubsetInDrawFrustum(kWholeCity, &mContext);
    // One call per row of cells. The eleven vertex rows 10 to 20 bound ten rows of cells, and the
    // fourteen vertices 6 to 19 bound thirteen cells, 780 indices in all.
    EXPECT_EQ(mDriver.Count("DrawElements"), 10u);
    EXPECT_EQ(DrawnIndices(), 10u * 13 * 6);
    mDriver.mLog.clear();
    // This goes through the other window, which SetWindows filled from the same frustum.
    mView->DrawTerrainMeshSubsetInViewFrustum({8, 12, 10, 14}, &mContext);
    EXPECT_EQ(DrawnIndices(), 6u) << "vertices 8 and 9 of rows 12 and 13: one cell";
}

TEST_F(TerrainView, RowsBelowTheBottomPlaneAndEmptyWindowsDrawNothing)
{
    // The frustum's bottom lies above the ground everywhere.
    SetWindows(Frustum(160, 320, 100, 300, kGround + 1));
    for (const tView::cWindow* window : {&mView->DrawWindow(), &mView->ViewWindow()})
    {
        EXPECT_EQ(window->firstRow, window->endRow);
        EXPECT_EQ(window->firstTerrainRow, window->endTerrainRow);
        EXPECT_EQ(window->firstWaterRow, window->endWaterRow);
        // An empty window has its first row moved up to its end; the end is not reset to zero.
        // Emptiness must be tested by comparing the two.
        EXPECT_EQ(window->endRow, 21);
    }
    // At 60 m the levelled quad would clear the bottom plane at 51 m, yet it must not be drawn
    // either, because its row is outside the window.
    mView->LevelCell(8, 12, 60.0f);
    // Every successful get needs the matching release further down, or the driver's extension
    // keeps an extra reference.
    auto* extension = cTRNVertBufExtn::GetVertexBufferExtension(&mDriver);
    ASSERT_NE(extension, nullptr);
    for (bool view : {false, true})
    {
        if (view)
        {
            mView->DrawTerrainMeshSubsetInViewFrustum(kWholeCity, &mContext);
            mView->DrawWaterSurfaceSubsetInViewFrustum(kWholeCity, &mContext);
            mView->DrawMixedMeshSubsetInViewFrustum(kWholeCity, &mContext);
            mView->DrawTerrainMeshSubsetWithVertBufExtensionInViewFrustum(&mContext, extension, kWholeCity);
        }
        else
        {
            mView->DrawTerrainMeshSubsetInDrawFrustum(kWholeCity, &mContext);
            mView->DrawWaterSurfaceSubsetInDrawFrustum(kWholeCity, &mContext);
            mView->DrawMixedMeshSubsetInDrawFrustum(kWholeCity, &mContext);
            mView->DrawTerrainMeshSubsetWithVertBufExtensionInDrawFrustum(&mContext, extension, kWholeCity);
        }
    }
    // Single cells obey the same empty window.
    mView->DrawTerrainQuad(&mContext, 8, 12);
    cTRNVertBufExtn::ReleaseVertexBufferExtension();
    EXPECT_TRUE(mDriver.mLog.empty());
    // No vertex memory may even be requested from the extension, which is stricter than drawing
    // nothing.
    EXPECT_TRUE(mDriver.mExtension.mGetCounts.empty());
}

TEST_F(TerrainView, WaterAndMixedSubsetsDrawOverTheirRows)
{
    // A lake under cells (8..9, 12): its vertices 8..10 of rows 12 and 13.
    for (int z = 12; z <= 13; ++z)
        for (int x = 8; x <= 10; ++x)
            mWater.SetDepth(mTerrain->GetVertIndex(x, z), 2.0f);
    // Setting depths changes only the water simulation's data. The view must take them into its
    // water mesh before the windows are computed, or the rows would still count as dry.
    mView->ObtainWaterSurfaceInfo({0, 0, kViewCells, kViewCells});
    SetWindows(Frustum(160, 320, 100, 300));
    const tView::cWindow& window = mView->DrawWindow();
    // The wet vertices are in rows 12 and 13, but the window spans 11 to 14: the surface slopes
    // from a wet vertex to its dry neighbour, so the rows on either side belong to it.
    EXPECT_EQ(window.firstWaterRow, 11);
    EXPECT_EQ(window.endWaterRow, 15);
    // Vertices 8 to 10 of rows 12 and 13: the cells (8, 12) and (9, 12).
    mView->DrawWaterSurfaceSubsetInDrawFrustum({8, 12, 11, 14}, &mContext);
    EXPECT_EQ(DrawnIndices(), 12u);

    mDriver.mLog.clear();
    mView->DrawMixedMeshSubsetInDrawFrustum({8, 12, 10, 14}, &mContext);
    // Two calls of 6 indices each make 12, whereas the plain terrain pass sends a whole row of
    // cells in one call.
    EXPECT_EQ(mDriver.Count("DrawElements"), 2u) << "one quad per cell";
    EXPECT_EQ(DrawnIndices(), 12u);
}

TEST_F(TerrainView, LevelAndUnlevelCommands)
{
    // The arguments are column, row and height, while the level-cell lists are looked up by row.
    EXPECT_TRUE(Command("level 3 4 12.5"));
    ASSERT_EQ(tView::LevelCellInfos(4).size(), 1u);
    EXPECT_EQ(tView::LevelCellInfos(4)[0].column, 3u);
    EXPECT_EQ(tView::LevelCellInfos(4)[0].height, 12.5f);
    // The cell's own triangles are hidden because the flat quad takes their place.
    EXPECT_TRUE(mTerrain->IsWholeCellHidden(3, 4));
    const tView::cCellQuad& quad = tView::LevelCellQuads(4)[0];
    // Column 3 spans x from 48 to 64 and row 4 spans z from 64 to 80; the corners lie at the given
    // height.
    EXPECT_EQ(quad.points[0].x, 48.0f);
    EXPECT_EQ(quad.points[1].z, 80.0f);
    EXPECT_EQ(quad.points[2].x, 64.0f);
    EXPECT_EQ(quad.points[3].y, 12.5f);
    const uint16* cell = tView::RowTriangleIndices(4) + 6 * 3;
    EXPECT_EQ(std::vector<uint16>(cell, cell + 6), std::vector<uint16>(6, 3)) << "both triangles hidden";

    // Again at another height, and a cell to its left: one entry each, in
    // column order.
    EXPECT_TRUE(Command("level 3 4 20"));
    EXPECT_TRUE(Command("level 1 4 7"));
    ASSERT_EQ(tView::LevelCellInfos(4).size(), 2u);
    EXPECT_EQ(tView::LevelCellInfos(4)[0].column, 1u);
    EXPECT_EQ(tView::LevelCellInfos(4)[1].height, 20.0f);
    const std::vector<uint16>& prefix = tView::LevelCellPrefixCounts(4);
    // Entry i counts the levelled cells in columns before i. With cells in columns 1 and 3 the
    // count rises at entries 2 and 4. The levelled cells of columns a to b - 1 thus start at
    // prefix[a] in the row's list and number prefix[b] - prefix[a]: for columns 2 and 3 that is 2
    // - 1 = 1.
    EXPECT_EQ(std::vector<uint16>(prefix.begin(), prefix.begin() + 5), (std::vector<uint16>{0, 0, 1, 1, 2}));
    EXPECT_EQ(prefix.back(), 2);

    // Refused are missing arguments, numbers that are not finite, 1e39 because it exceeds the
    // range of a float, a command in another case, unknown words and empty text.
    const char* refused[] = {"level 3 4",      "level 3 4 nan", "level 3 4 inf",
                             "level 3 4 1e39", "level inf 4 2", "unlevel 3",
                             "Level 3 4 2",    "other",         ""};
    for (const char* text : refused)
        EXPECT_FALSE(Command(text)) << text;
    EXPECT_EQ(tView::LevelCellInfos(4)[1].height, 20.0f) << "refused commands change nothing";
    EXPECT_TRUE(Command("level 64 4 9")) << "off the grid: accepted and ignored";
    EXPECT_EQ(tView::LevelCellInfos(4).size(), 2u);

    EXPECT_TRUE(Command("unlevel 3 4"));
    // Repeating the command on a cell that is no longer levelled succeeds too, and must not remove
    // the entry for column 1.
    EXPECT_TRUE(Command("unlevel 3 4"));
    EXPECT_EQ(tView::LevelCellInfos(4).size(), 1u);
    EXPECT_EQ(tView::LevelCellPrefixCounts(4).back(), 1);
    // Removing the level also brings the cell's triangles back.
    EXPECT_FALSE(mTerrain->IsEvenTriangleHidden(3, 4));
}

TEST_F(TerrainView, LevelledCellsDrawWithTheirRow)
{
    mView->LevelCell(8, 12, 60.0f);
    // Column 30 begins at x = 480, past the frustum's 300 m. The rectangle below spans all
    // columns, so only the window can leave this quad out.
    mView->LevelCell(30, 12, 60.0f);
    SetWindows(Frustum(160, 320, 100, 300));
    mView->DrawTerrainMeshSubsetInDrawFrustum({0, 12, kViewVerts, 14}, &mContext);
    EXPECT_EQ(mDriver.Lines("DrawArrays"), (std::vector<std::string>{"DrawArrays 6 0 4"}))
        << "only the quad inside the window's columns";
}

TEST_F(TerrainView, PicksTheGroundOrTheWaterAlongTheRay)
{
    // Water 10 m deep over cell (20, 20).
    for (int z = 20; z <= 21; ++z)
        for (int x = 20; x <= 21; ++x)
            mWater.SetDepth(mTerrain->GetVertIndex(x, z), 10.0f);
    // Hidden cells are still hit: the ray at 648 falls in the middle of cell 40, which spans 640
    // to 656.
    mTerrain->HideTerrainCell(40, 40, true);
    const cQ3DVector3 down{0, -1, 0};
    // Not of unit length, as a pick has to work without that. From 550 m down to 50 m takes 500
    // steps of this vector, which moves x by 500 to 1000 and z by 250 to 750.
    const cQ3DVector3 slant = cQ3DVector3{1, -1, 0.5f};
    const struct
    {
        const char* name;
        cQ3DVector3 origin;
        cQ3DVector3 direction;
        bool water;
        // The ray from outside starts at x = -50 and enters the city at a height of 100 m. It
        // reaches the ground 100 m below its start, at x = 50. The vertical rays and the one along
        // x have zero components, for which a grid walk has no crossing to compute.
        cQ3DVector3 expected;
    } cases[] = {
        {"ground under water", {328, 500, 328}, down, false, {328, kGround, 328}},
        {"water surface", {328, 500, 328}, down, true, {328, kGround + 10, 328}},
        {"hidden cell", {648, 500, 648}, down, false, {648, kGround, 648}},
        {"slanting", {500, 550, 500}, slant, false, {1000, kGround, 750}},
        {"along x only", {500, 550, 500}, {1, -1, 0}, false, {1000, kGround, 500}},
        {"from outside the city", {-50, 150, 200}, {1, -1, 0}, false, {50, kGround, 200}},
    };
    for (const auto& c : cases)
    {
        const cQ3DVector3 hit = PickAt(c.origin, c.direction, c.water);
        EXPECT_NEAR(hit.x, c.expected.x, 0.01f) << c.name;
        EXPECT_NEAR(hit.y, c.expected.y, 0.01f) << c.name;
        EXPECT_NEAR(hit.z, c.expected.z, 0.01f) << c.name;
    }

    float hit[3];
    EXPECT_FALSE(mView->Pick({-100, 500, -100}, {-1, 0, -1}, nullptr, hit, false)) << "misses the city's box";
    // The ray starts over the city but climbs, so the search has to end at the grid's edge without
    // a hit.
    EXPECT_FALSE(mView->Pick({500, 5000, 500}, {1, 0.001f, 0}, nullptr, hit, false)) << "leaves the grid";
    // Comparisons with NaN are false, so such a direction has to be turned away and not walked
    // along.
    EXPECT_FALSE(mView->Pick({500, 500, 500}, {NAN, -1, 0}, nullptr, hit, false)) << "no direction";
    // The view-object form looks at the ground.
    EXPECT_TRUE(static_cast<cIVQMViewObject3D*>(static_cast<tView*>(mView))
                    ->Pick({328, 500, 328}, down, nullptr, hit));
    EXPECT_NEAR(hit[1], kGround, 0.01f);
}

TEST_F(TerrainView, SingleCellsDrawOnlyInsideTheWindowUnlessAskedAnywhere)
{
    SetWindows(Frustum(160, 320, 100, 300));
    // Column 2 covers x from 32 to 48, and the window begins at column 6.
    mView->DrawTerrainQuad(&mContext, 2, 12);
    EXPECT_TRUE(mDriver.mLog.empty()) << "left of the window";
    mView->DrawTerrainQuad(&mContext, 8, 12);
    EXPECT_EQ(mDriver.Lines("DrawElements"), (std::vector<std::string>{"DrawElements 0 6 3"}));

    mDriver.mLog.clear();
    cQ3DVector2 uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // The last argument decides whether the window counts: false keeps to it, true draws the cell
    // anywhere on the grid.
    mView->DrawTexturedTerrainQuad(&mContext, 2, 12, uv, 0.5f, false);
    EXPECT_TRUE(mDriver.mLog.empty());
    mView->DrawTexturedTerrainQuad(&mContext, 2, 12, uv, NAN, true);
    mView->DrawTexturedTerrainQuad(&mContext, kViewCells, 12, uv, 0.5f, true);
    // The one draw is column 2, which goes out even with a NaN for the value before the last
    // argument. Column 64 is past the last cell and is dropped.
    EXPECT_EQ(mDriver.Count("DrawElements"), 1u) << "off the grid draws nothing, even anywhere";
}

TEST_F(TerrainView, VertexBufferExtensionIsTakenOnlyWhenItCanHoldTwoRows)
{
    const struct
    {
        const char* name;
        bool useVertexBuffers;
        bool hasExtension;
        eGDVertexFormat format;
        // A full row of cells uses two rows of vertices, 2 x 65 = 130. That capacity is just
        // enough and 129 is refused.
        uint32 capacity;
        bool taken;
    } cases[] = {
        {"usable", true, true, kGDVertexFormatV3F_C4UB_2T2F, 2 * kViewVerts, true},
        {"switched off", false, true, kGDVertexFormatV3F_C4UB_2T2F, 4096, false},
        {"no extension", true, false, kGDVertexFormatV3F_C4UB_2T2F, 4096, false},
        {"another format", true, true, kGDVertexFormatV3F_C4UB_T2F, 4096, false},
        {"less than two rows", true, true, kGDVertexFormatV3F_C4UB_2T2F, 2 * kViewVerts - 1, false},
    };
    SetWindows(Frustum(160, 320, 100, 300));
    for (const auto& c : cases)
    {
        mProperties.SetBoolValue(cIVQMRenderProperties::kUseVertexBuffers, c.useVertexBuffers);
        mDriver.mbHasExtension = c.hasExtension;
        mDriver.mExtension.mFormat = c.format;
        mDriver.mExtension.mCapacity = c.capacity;
        mDriver.mExtension.ClearRecords();
        mDriver.mLog.clear();
        // Asked for anew in each case, after the previous one was released, so that the changed
        // settings are looked at again.
        cTRNVertBufExtn* extension = cTRNVertBufExtn::GetVertexBufferExtension(&mDriver);
        EXPECT_EQ(extension != nullptr, c.taken) << c.name;
        // Without the extension the pass goes straight to the draw context.
        mView->DrawTerrainMeshSubsetWithVertBufExtensionInDrawFrustum(&mContext, extension, kWholeCity);
        cTRNVertBufExtn::ReleaseVertexBufferExtension();
        // The same ten rows are drawn on either route, as batches in the extension or as
        // DrawElements calls.
        EXPECT_EQ(mDriver.mExtension.mBatches.size(), c.taken ? 10u : 0u) << c.name;
        EXPECT_EQ(mDriver.Count("DrawElements"), c.taken ? 0u : 10u) << c.name;
    }
    // The one left is the count held before the loop. The cases where the extension was found but
    // turned down must have released it as well.
    EXPECT_EQ(mDriver.mExtension.RefCount(), 1u) << "every reference taken is given back";
}

TEST_F(TerrainView, OneCellRunCopiesFourVerticesAndDrawsSixIndices)
{
    // A flipped, reversed cell, so that its indices differ from row 0's.
    mTerrain->SetTerrainCellFlags(5, 3, cITRNTerrain::kCellReversed);
    mTerrain->FlipInternalTriangulation(5, 3, true);
    mView->SetTriangleIndicesForCell(3, 5);
    cTRNVertBufExtn* extension = cTRNVertBufExtn::GetVertexBufferExtension(&mDriver);
    ASSERT_NE(extension, nullptr);
    extension->SetVertexData(tView::TerrainPoints().data());
    extension->SetIndexBuffer(tView::RowTriangleIndices(0), true);
    // Row 3, column 5 and 6 indices, a run of one cell.
    extension->DrawPrimsIndexedUsingVertBuf(3, 5, 6);
    cTRNVertBufExtn::ReleaseVertexBufferExtension();

    const cRecordingVertexBufferExtension& driver = mDriver.mExtension;
    EXPECT_EQ(driver.mGetCounts, std::vector<uint32>{4});
    ASSERT_EQ(driver.mBatches.size(), 1u);
    const auto& batch = driver.mBatches[0];
    // The copied vertices are renumbered from 0: the cell's corners 5, 6, 70 and 71 become 0, 1, 2
    // and 3. The flipped, reversed order 6, 70, 5, 71, 70, 6 therefore turns into 1, 2, 0, 3, 2,
    // 1.
    EXPECT_EQ(batch.indices, (std::vector<uint16>{1, 2, 0, 3, 2, 1}));
    EXPECT_EQ(batch.byteSize, 4u * 32);
    ASSERT_EQ(batch.vertices.size(), 4u * 32);
    // Pairs of x and z, first the two corners in row 3 at z = 48, then the two in row 4 at z = 64.
    const float expected[4][2] = {{80, 48}, {96, 48}, {80, 64}, {96, 64}};
    for (int k = 0; k < 4; ++k)
    {
        tView::cPoint point;
        std::memcpy(&point, batch.vertices.data() + 32 * k, sizeof(point));
        EXPECT_EQ(point.x, expected[k][0]) << k;
        EXPECT_EQ(point.z, expected[k][1]) << k;
    }
}

TEST_F(TerrainView, VertexBufferPathDrawsEachRowAndBatchesLevelledQuads)
{
    SetWindows(Frustum(160, 320, 100, 300));
    mView->LevelCell(8, 12, 60.0f);
    mView->LevelCell(9, 12, 60.0f);
    mView->LevelCell(8, 13, 60.0f);
    for (bool canContinue : {true, false})
    {
        cRecordingVertexBufferExtension& driver = mDriver.mExtension;
        driver.ClearRecords();
        // When the driver cannot continue, the three quads are split into a batch of two and
        // another of one.
        driver.mbCanContinue = canContinue;
        cTRNVertBufExtn* extension = cTRNVertBufExtn::GetVertexBufferExtension(&mDriver);
        ASSERT_NE(extension, nullptr);
        mView->DrawTerrainMeshSubsetWithVertBufExtensionInDrawFrustum(&mContext, extension, kWholeCity);
        cTRNVertBufExtn::ReleaseVertexBufferExtension();

        // Ten rows of the cells 6 to 18, then the quads.
        const size_t rows = 10, quadBatches = canContinue ? 1 : 2;
        ASSERT_EQ(driver.mBatches.size(), rows + quadBatches) << canContinue;
        // Thirteen cells need fourteen vertices in each of two rows, so 28 are requested for a
        // row.
        EXPECT_EQ(driver.mGetCounts.front(), 2u * 14);
        EXPECT_EQ(driver.mBatches.front().indices.size(), 13u * 6);
        const auto& quads = driver.mBatches[rows];
        const size_t first = canContinue ? 3 : 2;
        // Each quad takes 6 indices and 4 vertices of 32 bytes: three quads give 18 indices and
        // 384 bytes, two give 12 and 256.
        EXPECT_EQ(quads.indices.size(), 6 * first);
        EXPECT_EQ(quads.byteSize, 4 * 32 * first);
        // A quad becomes the triangles 0, 1, 2 and 2, 3, 0, and the next quad's numbers are 4
        // higher. Only twelve indices are compared because the shorter batch has no more.
        EXPECT_EQ(std::vector<uint16>(quads.indices.begin(), quads.indices.begin() + 12),
                  (std::vector<uint16>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    }
    EXPECT_TRUE(mDriver.Lines("DrawElements").empty()) << "nothing drawn past the extension";
}

TEST(TerrainViewTuning, ReadsTheExemplarAndKeepsWhatIsShortOrUnusable)
{
    TRNViewTuning built;
    EXPECT_FLOAT_EQ(built.mTextureTiling, 0.0017578125f);
    EXPECT_EQ(built.mWaterAlphaAtZeroDepth, 32);

    // The tiling property is left out and one list is a value short, to show what a partial
    // exemplar does.
    cKZPropertyHolder holder;
    cKZPropertyHelp::SetPropertyValue(&holder, 0x29AB15C0, 12.0f);
    cKZPropertyHelp::SetPropertyValue(&holder, 0x29AB15C1, uint8(40));
    cKZPropertyHelp::SetPropertyValue(&holder, 0x29AB15C3, false);
    cKZPropertyHelp::SetPropertyValue(&holder, 0x29AB15C5, std::vector<float>{0.5f, 0.6f});
    cKZPropertyHelp::SetPropertyValue(&holder, 0x29AB15C6, std::vector<float>{4.0f, 8.0f});
    TRNViewTuning tuning;
    tuning.Read(&holder);
    EXPECT_FLOAT_EQ(tuning.mTextureTiling, 0.0017578125f / 100)
        << "divided even when only the default is there";
    EXPECT_EQ(tuning.mWaterOpaqueDepth, 12.0f);
    EXPECT_EQ(tuning.mWaterAlphaAtZeroDepth, 40);
    EXPECT_FALSE(tuning.mbDrawWater);
    // Never set in the holder, so the built-in value stays.
    EXPECT_TRUE(tuning.mbDrawGround);
    EXPECT_EQ(tuning.mNightMultipliers[0], 1.0f) << "two of three multipliers keep the previous ones";
    // Thicknesses are turned into tilings by their reciprocal: 4 gives 0.25 and 8 gives 0.125.
    // Unlike the multipliers, a short list is used entry by entry, and the third tiling keeps
    // 1/64.
    EXPECT_EQ(tuning.mEdgeTilings[0], 0.25f);
    EXPECT_EQ(tuning.mEdgeTilings[1], 0.125f);
    EXPECT_EQ(tuning.mEdgeTilings[2], 1.0f / 64);

    cKZPropertyHelp::SetPropertyValue(&holder, 0x29AB15C6, std::vector<float>{0.0f, 8.0f});
    tuning.Read(&holder);
    // A reciprocal of zero would be infinite, so the entry is skipped and the 0.25 from the
    // earlier read remains.
    EXPECT_EQ(tuning.mEdgeTilings[0], 0.25f) << "a layer without thickness keeps its tiling";
}

TEST_F(TerrainView, TheGroundStageRecomputesTheDrawWindow)
{
    SetWindows(Frustum(160, 320, 100, 300));
    // This stage has to be tried first: stage 0 empties the window that the next check relies on.
    mContext.mStage = 2;
    EXPECT_TRUE(mView->Update(&mContext));
    EXPECT_EQ(mView->DrawWindow().firstRow, 10) << "the water's stage keeps the frame's window";
    // Without view utilities nothing can be seen.
    mContext.mStage = 0;
    EXPECT_TRUE(mView->Update(&mContext));
    EXPECT_EQ(mView->DrawWindow().firstRow, mView->DrawWindow().endRow);
}
