/*
 * Draws a small terrain through a recording driver and compares the log and the view's shared
 * vertex points with values worked out by hand. A test lays cover textures on vertices with
 * SetCover, which marks the touched cell rows dirty, then either computes the spans of a row or
 * draws the window and reads back binds, index counts and alphas. The fixture swaps in a fake
 * binding factory and edits the global terrain configuration, so set-up and tear-down have to
 * mirror each other. Spans, points and rotation are reached through static members of the view, so
 * a test must establish the state it compares.
 */
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/Renderer/cVQMLightingManager.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQM000App/TerrainView/cTRNVertBufExtn.h"
#include "VQM000App/tests/TerrainView/TerrainViewFixture.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace
{
using tView = cTRNTerrainView3D;
using tSpans = std::vector<tView::tSpan>;
constexpr int kSurfaceCells = 64;
constexpr int kSurfaceVerts = kSurfaceCells + 1;
constexpr uint32 kSurfaceGroup = tView::kTerrainImageGroup;
constexpr int kSurfaceZoom = 1;
// Image 1 of texture 5's binding.
constexpr uint32 kSurfaceSecondImageOf5 = 0x1005;

// A terrain view whose terrain type uses textures 5 and 9 (and 300, which no
// table can hold), with bindings for 5 at zoom 1 (two images) and for 9 only
// at every zoom, drawn over the window of rows 10 to 20 and cells 6 to 18.
class TerrainSurface : public TerrainViewFixture
{
protected:
    // The configuration and the binding factory are global and go in before the base SetUp, so
    // whatever it builds already sees them. The zoom and the windows are set after it.
    void SetUp() override
    {
        mSavedIni = cTRNTerrainConfig::Get().Ini();
        for (uint32 number : {5u, 9u, 300u})
            cTRNTerrainConfig::Get().Ini().AddToTerrainTypeTextureList(number);
        // A zoom's own image has the key zoom * 256 + number, so texture 5 at zoom 1 is 261.
        // Texture 9 is known only under its plain number, which forces the fallback.
        mBindings->KnowImagesByKey(kSurfaceGroup, kSurfaceZoom * 256 + 5, 2);
        mBindings->KnowByKey(kSurfaceGroup, 9);
        mBindings->KnowByID(tView::kGridTextureID);
        mPreviousBindings = WL::spTextureBindingFactory;
        WL::spTextureBindingFactory = mBindings;
        TerrainViewFixture::SetUp();
        mContext.mZoom = kSurfaceZoom;
        SetWindows(Frustum(160, 320, 100, 300));
    }

    // Undoes SetUp in reverse: the base goes first, while the fake factory is still installed, and
    // only then do the global pointer and the configuration get their saved values back.
    void TearDown() override
    {
        TerrainViewFixture::TearDown();
        WL::spTextureBindingFactory = mPreviousBindings;
        cTRNTerrainConfig::Get().Ini() = mSavedIni;
    }

    // Replaces the whole cover of one vertex. The slots are filled in the order given and the rest
    // become zero, which ends the vertex's list. At most three pairs fit; a fourth would index
    // past the pointer arrays.
    void SetCover(int x, int z, std::initializer_list<std::pair<uint16, uint16>> slots)
    {
        cTRNTerrain::tTerrainVertex& vertex = mTerrain->GetVertexRecord(uint32(x), uint32(z));
        uint16* types[3] = {&vertex.coverType1, &vertex.coverType2, &vertex.coverType3};
        uint16* weights[3] = {&vertex.coverWeight1, &vertex.coverWeight2, &vertex.coverWeight3};
        for (int k = 0; k < 3; ++k)
            *types[k] = *weights[k] = 0;
        int k = 0;
        for (const auto& [type, weight] : slots)
        {
            *types[k] = type;
            *weights[k++] = weight;
        }
        // A vertex row borders the cell row above it and the one below, so both are marked: z = 12
        // dirties rows 11 and 12. At the edges this passes -1 or 64, which are not cell rows.
        mView->MarkTextureSpanInfoDirty(z - 1, z);
    }

    void ClearCover()
    {
        for (int z = 0; z < kSurfaceVerts; ++z)
            for (int x = 0; x < kSurfaceVerts; ++x)
                SetCover(x, z, {});
    }

    // The spans of the value in the row, computed afresh.
    tSpans SpansOf(int row, uint32 value)
    {
        // The row lists are static and keep their last result, so they are computed before being
        // read. A texture absent from the row gives an empty list.
        mView->ComputeTextureSpansForRow(row);
        for (const tView::tTextureSpanInfo& entry : tView::TextureSpansForRow(row))
            if (entry.value == value)
                return entry.spans;
        return {};
    }

    // Indices drawn after each texture bound on stage 0; key 0 for the ones
    // drawn before any.
    std::map<int, size_t> IndicesPerTexture() const
    {
        std::map<int, size_t> drawn;
        int texture = 0;
        for (const std::string& line : mDriver.mLog)
        {
            // A bind on stage 0 stays in force until the next one, so several draws add up under
            // one texture. Binds on other stages match neither branch and leave the current
            // texture alone.
            int stage = 0, id = 0, kind = 0, count = 0;
            if (std::sscanf(line.c_str(), "SetTexture %d %d", &stage, &id) == 2 && stage == 0)
                texture = id;
            else if (std::sscanf(line.c_str(), "DrawElements %d %d", &kind, &count) == 2)
                drawn[texture] += size_t(count);
        }
        return drawn;
    }

    // Reads the shared points, stored row by row with 65 vertices to a row. Passes overwrite the
    // same alpha, so this is the value left by the last pass that touched the vertex.
    uint8 Alpha(int x, int z) const { return tView::TerrainPoints()[size_t(x + z * kSurfaceVerts)].a; }

    cTRNTerrainIniSettings mSavedIni;
    cJXAutoRefCount<cFakeTextureBindingFactory> mBindings{new cFakeTextureBindingFactory};
    cIQ3DTextureBindingFactory* mPreviousBindings = nullptr;
};
} // namespace

TEST_F(TerrainSurface, SpansOfARowFollowTheCoverOfItsTwoVertexRows)
{
    // A span is a half-open range of cells, and vertex x touches cells x - 1 and x. Vertices 8 to
    // 10 thus give cells 7 to 10, written {7, 11}. Vertices 0 to 2 and 4 to 6 give {0, 3} and {3,
    // 7}, which meet and merge; starting the second run at 5 leaves cell 3 free and keeps two
    // spans. There is no cell -1 or 64, so the edges cut the range short.
    const struct
    {
        const char* name;
        std::vector<std::pair<int, int>> vertices; // (x, z) carrying texture 5
        int row;
        tSpans expected;
    } cases[] = {
        {"no cover", {}, 12, {}},
        {"upper and lower rows", {{8, 12}, {9, 12}, {10, 12}, {8, 13}, {9, 13}, {10, 13}}, 12, {{7, 11}}},
        {"lower vertex row only", {{5, 13}, {6, 13}, {7, 13}}, 12, {{4, 8}}},
        {"runs one cell apart merge", {{0, 12}, {1, 12}, {2, 12}, {4, 12}, {5, 12}, {6, 12}}, 12, {{0, 7}}},
        {"runs further apart stay two", {{0, 12}, {1, 12}, {2, 12}, {5, 12}, {6, 12}}, 12, {{0, 3}, {4, 7}}},
        {"the far edge ends the last span", {{63, 12}, {64, 12}}, 12, {{62, 64}}},
    };
    for (const auto& test : cases)
    {
        // Cover from the previous case would otherwise add to the spans of this one.
        ClearCover();
        for (const auto& [x, z] : test.vertices)
            SetCover(x, z, {{5, 100}});
        EXPECT_EQ(SpansOf(test.row, 5), test.expected) << test.name;
        if (test.vertices.empty())
        {
            EXPECT_TRUE(tView::TextureSpansForRow(test.row).empty());
        }
    }

    // Every slot counts, and the row's list is sorted by value.
    ClearCover();
    // The slots are deliberately out of order, 9 before 0x1005 before 5, so the sorted result
    // cannot come from slot order.
    SetCover(3, 12, {{9, 50}, {kSurfaceSecondImageOf5, 20}, {5, 10}});
    mView->ComputeTextureSpansForRow(12);
    std::vector<uint32> values;
    for (const tView::tTextureSpanInfo& entry : tView::TextureSpansForRow(12))
        values.push_back(entry.value);
    EXPECT_EQ(values, (std::vector<uint32>{5, 9, kSurfaceSecondImageOf5}));
    // SetCover had marked the row dirty; computing its spans clears the mark.
    EXPECT_FALSE(tView::IsTextureSpanDirty(12));
}

TEST_F(TerrainSurface, EachTextureIsBoundOnceAndDrawsOnlyTheCellsItTouches)
{
    // Texture 5 on vertices 8 to 10 of rows 12 and 13; texture 9 beside it
    // in the second slot of (8, 12); image 1 of texture 5 at (15, 16); and a
    // texture number the tables cannot hold at (17, 17).
    for (int z : {12, 13})
        for (int x = 8; x <= 10; ++x)
            SetCover(x, z, {{5, 100}});
    SetCover(8, 12, {{5, 100}, {9, 50}});
    SetCover(15, 16, {{kSurfaceSecondImageOf5, 70}});
    // Number 12 is not among those SetUp adds to the terrain type's list, so this vertex must
    // cause neither a bind nor a draw.
    SetCover(17, 17, {{12, 70}});

    mView->DrawTerrainLayersInWindows(&mContext, nullptr);

    // A cell is two triangles, six indices. A lone vertex touches two cells in each of two rows,
    // giving 2 * 2 * 6 = 24, while texture 5's block of three by two vertices touches four cells
    // in three rows, giving 72.
    const std::map<int, size_t> expected{
        // The base pass: rows 10 to 19, cells 6 to 18.
        {0, 10 * 13 * 6},
        // Rows 11 to 13, cells 7 to 10.
        {kSurfaceZoom * 256 + 5, 3 * 4 * 6},
        // The zoom has no image of its own for 9: the shared one.
        {9, 2 * 2 * 6},
        {kSurfaceZoom * 256 + 5 + 1000, 2 * 2 * 6},
    };
    EXPECT_EQ(IndicesPerTexture(), expected);
    EXPECT_EQ(mDriver.Count("SetTexture 0"), 3u) << "one bind per texture, none for number 12";
    EXPECT_EQ(Alpha(8, 12), 50) << "the last pass over the vertex was texture 9's";
    // Texture 9 draws cells 7 and 8, so its pass rewrites vertices 7 to 9 and leaves 0 where the
    // vertex lacks it. Vertex 10 lies outside that pass and keeps texture 5's 100.
    EXPECT_EQ(Alpha(9, 12), 0) << "the empty second slot ends the vertex's list";
    EXPECT_EQ(Alpha(10, 12), 100);
    EXPECT_EQ(Alpha(15, 16), 70);

    // Numbers of 256 and more never reach the binding factory.
    for (const std::string& request : mBindings->mRequests)
        EXPECT_EQ(request.find(" 300"), std::string::npos) << request;
    // Key 265, zoom 1's own image of texture 9, is unknown to the factory but must still have been
    // asked for before the shared image is used.
    EXPECT_NE(std::find(mBindings->mRequests.begin(), mBindings->mRequests.end(),
                        "key " + std::to_string(kSurfaceGroup) + " " + std::to_string(256 + 9)),
              mBindings->mRequests.end());
}

TEST_F(TerrainSurface, ThroughTheExtensionEachSpanIsABatchWithItsOwnAlphas)
{
    SetCover(8, 12, {{5, 100}});
    cTRNVertBufExtn* extension = cTRNVertBufExtn::GetVertexBufferExtension(&mDriver);
    ASSERT_NE(extension, nullptr);
    mView->DrawTerrainLayersInWindows(&mContext, extension);
    // The batches are recorded in the driver, so they can still be read after the extension is
    // released.
    cTRNVertBufExtn::ReleaseVertexBufferExtension();

    const auto& batches = mDriver.mExtension.mBatches;
    // Ten base rows, then texture 5's rows 11 and 12, cells 7 and 8.
    ASSERT_EQ(batches.size(), 12u);
    const auto& last = batches.back();
    EXPECT_EQ(last.indices.size(), 12u);
    // Vertex 8 of the upper row, the second of the batch's three.
    const tView::cPoint* points = reinterpret_cast<const tView::cPoint*>(last.vertices.data());
    EXPECT_EQ(points[1].a, 100);
    EXPECT_EQ(points[0].a, 0);
    EXPECT_EQ(mDriver.Count("DrawElements"), 0u) << "nothing drawn past the extension";
}

TEST_F(TerrainSurface, TurningTheViewRemapsTextureCoordinatesAndRelightsTheCity)
{
    const float s = 2.0f * tView::Tuning().mTextureTiling;
    // These references are held across the draws below, which update the points in place.
    const tView::cPoint& point = tView::TerrainPoints()[size_t(3 + 5 * kSurfaceVerts)];
    const tView::cPoint& water = tView::WaterPoints()[size_t(3 + 5 * kSurfaceVerts)];
    constexpr float w = 16.0f * kSurfaceCells;
    // The vertex (3, 5) lies at 48, 80 on a ground 1024 wide. Each turn replaces (u, v) by (v, w -
    // u): one turn gives (80, 976) and two give (976, 944), all times s.
    const struct
    {
        int rotation;
        float u, v;
    } cases[] = {
        {0, 48 * s, 80 * s},
        {1, 80 * s, (w - 48) * s},
        {2, (w - 48) * s, (w - 80) * s},
        {3, (w - 80) * s, 48 * s},
    };
    for (const auto& test : cases)
    {
        mContext.mRotation = test.rotation;
        mView->DrawTerrainLayersInWindows(&mContext, nullptr);
        EXPECT_TRUE(mView->IsLightingClean()) << test.rotation;
        EXPECT_FLOAT_EQ(point.u, test.u) << test.rotation;
        EXPECT_FLOAT_EQ(point.v, test.v) << test.rotation;
        EXPECT_FLOAT_EQ(water.u, test.u) << test.rotation;
    }
    EXPECT_EQ(tView::CurrentRotation(), 3);

    // One step further: the whole city waits for light and water colours.
    mContext.mRotation = 0;
    mView->DrawTerrainLayersInWindows(&mContext, nullptr);
    // Far corners, outside the window, carry a colour no lighting gives.
    cVQMLightingManager lighting;
    ASSERT_TRUE(lighting.Init());
    // Published only after Init has succeeded, because a failed ASSERT returns at once and would
    // leave the global pointing at a dead local. It is cleared before Shutdown for the same
    // reason.
    WL::spLightingManager = &lighting;
    for (uint32 corner : {0u, uint32(kSurfaceCells)})
    {
        // The marks are written after the draw at rotation 0, so only the turn to rotation 1 can
        // replace them.
        uint8* lit = mTerrain->GetVertexRecord(corner, corner).litColorUntextured;
        lit[0] = 1, lit[1] = 2, lit[2] = 3;
    }
    mContext.mRotation = 1;
    const VQMRect<int> whole{0, 0, kSurfaceCells, kSurfaceCells};
    mView->DrawTerrainLayersInWindows(&mContext, nullptr);
    WL::spLightingManager = nullptr;
    lighting.Shutdown();
    EXPECT_TRUE(mView->IsLightingClean()) << "lit in the same frame";
    for (uint32 corner : {0u, uint32(kSurfaceCells)})
    {
        const uint8* lit = mTerrain->GetVertexRecord(corner, corner).litColorUntextured;
        EXPECT_NE(std::vector<int>(lit, lit + 3), (std::vector<int>{1, 2, 3})) << "the whole city was relit";
    }
    // Lighting is finished within the frame, but the water colours are only queued, for the whole
    // city and not just the window.
    EXPECT_FALSE(mView->IsWaterColorClean());
    EXPECT_EQ(mView->PendingWaterColorRect(), whole);
}

TEST_F(TerrainSurface, TheGridFadesInAboveTheWaterAndStaysOutOfSnapshots)
{
    const float sea = mTerrain->GetSeaLevel();
    // The grid's alpha climbs linearly from 0 at 2 above the sea to 255 at 4. At 3 it is half way,
    // 127.5, which rounds to 128.
    const struct
    {
        float above;
        uint8 alpha;
    } cases[] = {{-1.0f, 0}, {2.0f, 0}, {3.0f, 128}, {4.0f, 255}, {30.0f, 255}};
    for (int k = 0; k < int(std::size(cases)); ++k)
        mTerrain->SetAltitudeAtVertex(8 + k, 12, sea + cases[k].above);
    // The altitudes were changed directly in the terrain, so the view has to fetch heights and
    // water again before it draws.
    mView->ObtainHeightFieldInfo({0, 0, kSurfaceCells, kSurfaceCells});
    mView->ObtainWaterSurfaceInfo({0, 0, kSurfaceCells, kSurfaceCells});
    mView->SetDisplayGridFlag(true);

    mView->DrawTerrainLayersInWindows(&mContext, nullptr);
    for (int k = 0; k < int(std::size(cases)); ++k)
        EXPECT_EQ(Alpha(8 + k, 12), cases[k].alpha) << cases[k].above;
    EXPECT_EQ(mDriver.Count("SetTexture 0 " + std::to_string(tView::kGridTextureID)), 1u);
    EXPECT_EQ(mDriver.Count("TexStageMatrix "), 1u) << "the grid's coordinates come from the position";

    // The grid flag stays on; clearing the log keeps the first draw's bind out of the second
    // count.
    mDriver.mLog.clear();
    mProperties.SetBoolValue(cIVQMRenderProperties::kRenderSnapshot, true);
    mView->DrawTerrainLayersInWindows(&mContext, nullptr);
    EXPECT_EQ(mDriver.Count("SetTexture 0 " + std::to_string(tView::kGridTextureID)), 0u);
}

TEST_F(TerrainSurface, WithTheTerrainSwitchedOffNothingIsDrawn)
{
    SetCover(8, 12, {{5, 100}});
    mProperties.SetBoolValue(cIVQMRenderProperties::kRenderTerrain, false);
    // Update reports success even though it draws nothing. The cover set above makes sure there
    // would have been a texture to draw.
    EXPECT_TRUE(mView->Update(&mContext));
    EXPECT_TRUE(mDriver.mLog.empty());
}
