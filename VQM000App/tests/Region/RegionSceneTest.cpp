#include "HBFrame/Graphic/HBDraw/cHBDrawContext.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContextAsBuffer.h"
#include "HBFrame/Graphic/HBDraw/tests/DrawTestBuffer.h"
#include "VQM000App/Region/VQMRegionBorderMask.h"
#include "VQM000App/Region/cVQMRegionalTerrainMap.h"
#include "VQM000App/Region/cVQMRegionalTerrainView.h"
#include "VQM000App/Region/cVQMWinRegion3DView.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/tests/Renderer/GeometryRecordingDriver.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace
{
// The region's ground drawn through a draw context on a recording driver,
// over a regional map of the given cells.
class RegionalTerrainView : public testing::Test
{
protected:
    RegionalTerrainView()
    {
        mProperties.AddRef();
        mContext.SetDriver(&mDriver);
        mContext.SetRenderProperties(&mProperties);
        mContext.Init();
    }
    ~RegionalTerrainView() override { WL::spTerrainMap = nullptr; }

    void UseMap(uint32 cellsX, uint32 cellsZ)
    {
        mMap = cJXAutoRefCount<cVQMRegionalTerrainMap>(new cVQMRegionalTerrainMap(cellsX, cellsZ));
        mMap->Init();
        WL::spTerrainMap = mMap;
    }

    cGeometryRecordingDriver mDriver;
    cVQMRenderProperties mProperties;
    VQMDrawContext mContext;
    cJXAutoRefCount<cVQMRegionalTerrainMap> mMap;
    cJXAutoRefCount<cVQMRegionalTerrainView> mView{new cVQMRegionalTerrainView};
};

TEST_F(RegionalTerrainView, DrawsOneOpaqueRedBrownQuadOverTheWholeMapAtItsHeight)
{
    UseMap(16, 48);
    ASSERT_TRUE(mView->Update(&mContext));
    ASSERT_EQ(mDriver.mDraws.size(), 1u);
    const auto& draw = mDriver.mDraws[0];
    EXPECT_EQ(draw.kind, kGDPrimTriangleFan);
    EXPECT_EQ(draw.format, kGDVertexFormatV3F_C4UB);
    const float width = 16 * 64.0f, depth = 48 * 64.0f;
    const float corners[4][2] = {{0, 0}, {0, depth}, {width, depth}, {width, 0}};
    ASSERT_EQ(draw.vertices.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(draw.vertices[i].x, corners[i][0]);
        EXPECT_EQ(draw.vertices[i].y, 270.0f);
        EXPECT_EQ(draw.vertices[i].z, corners[i][1]);
        // 0xFF400000 reaches the driver as the bytes red, green, blue, alpha.
        EXPECT_EQ(draw.vertices[i].color, 0xFF000040u);
    }
    // Depth tested with the test always passing, blended, untextured.
    EXPECT_TRUE(draw.depthTest);
    EXPECT_TRUE(draw.blend);
    const auto depthFunctions = mDriver.Lines("DepthFunc");
    ASSERT_FALSE(depthFunctions.empty());
    EXPECT_EQ(depthFunctions.back(), "DepthFunc " + std::to_string(int(kGDTestAlways)));
    EXPECT_EQ(mDriver.Count("SetTexture 0 "), mDriver.Count("SetTexture 0 0"));
}

TEST_F(RegionalTerrainView, DrawsNothingWithoutAMapOrAContext)
{
    EXPECT_FALSE(mView->Update(&mContext));
    UseMap(16, 16);
    EXPECT_FALSE(mView->Update(nullptr));
    EXPECT_TRUE(mDriver.mDraws.empty());
}

// A 7 x 7 city's border mask, one entry a cell, each cell's colour as the
// snapshot reads back what the driver drew (bytes red first, read back as
// 0xAARRGGBB). The region reads the mask's blue as the city's shape (the
// picture's alpha), its green as the selection highlight and its red as the
// grid.
TEST_F(RegionalTerrainView, EveryCityCellOfTheBorderMaskIsInsideTheShapeWithTheGridOnTheOuterRingOnly)
{
    constexpr int32 kCells = 7;
    UseMap(4, 4);
    VQMDrawRegionBorderMaskCells(&mContext, mMap, nullptr, kCells, kCells);
    ASSERT_EQ(mDriver.mDraws.size(), size_t(kCells * kCells));
    std::array<std::array<uint32, kCells>, kCells> mask{};
    for (const auto& draw : mDriver.mDraws)
    {
        ASSERT_EQ(draw.vertices.size(), 6u);
        float x = draw.vertices[0].x, z = draw.vertices[0].z;
        for (const auto& vertex : draw.vertices)
        {
            x = std::min(x, vertex.x);
            z = std::min(z, vertex.z);
            EXPECT_EQ(vertex.color, draw.vertices[0].color);
        }
        ASSERT_TRUE(x >= 0 && x < 16 * kCells && z >= 0 && z < 16 * kCells) << "a cell outside the city";
        const uint32 bytes = draw.vertices[0].color;
        mask[size_t(z / 16)][size_t(x / 16)] =
            (bytes & 0xFF00FF00) | (bytes >> 16 & 0xFF) | (bytes & 0xFF) << 16;
    }
    const struct
    {
        const char* channel;
        int shift;
        std::array<const char*, kCells> rows;
    } kChannels[] = {
        {"shape", 0, {"#######", "#######", "#######", "#######", "#######", "#######", "#######"}},
        {"highlight", 8, {"#######", "#######", "##...##", "##...##", "##...##", "#######", "#######"}},
        {"grid", 16, {"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#######"}},
    };
    for (const auto& channel : kChannels)
        for (int32 z = 0; z < kCells; ++z)
        {
            std::string drawn;
            for (int32 x = 0; x < kCells; ++x)
                drawn += (mask[size_t(z)][size_t(x)] >> channel.shift & 0xFF) == 0xFF ? '#' : '.';
            EXPECT_EQ(drawn, channel.rows[size_t(z)]) << channel.channel << " of row " << z;
        }
}

// Counts its references and, at each frame, whether the window's 2D
// context had given up its target.
class cFrameRenderer : public cNullVQM3DRender
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mReferences; }
    uint32 Release() override { return --mReferences; }
    bool Draw() override
    {
        mSuspendedAtFrames.push_back(mpWatched && mpWatched->IsSuspended());
        return true;
    }

    uint32 mReferences = 0;
    cIHBDrawContext* mpWatched = nullptr;
    std::vector<bool> mSuspendedAtFrames;
};

// The 3D view with the 2D context of its window handed in by the test.
class cRegion3DViewInContext : public cVQMWinRegion3DView
{
public:
    cIHBDrawContext* GetDrawContext() override { return mpContext; }
    cIHBDrawContext* mpContext = nullptr;

protected:
    ~cRegion3DViewInContext() override = default;
};

TEST(WinRegion3DView, HoldsTheRendererWhileInitialisedAndDrawsItsFrameWithThe2DContextSuspended)
{
    cFrameRenderer renderer;
    WL::spRenderer = &renderer;
    // A context drawing into a buffer, as a window's is while it paints.
    cJXAutoRefCount<cHBBuffer> buffer = MakeDrawBuffer(8, 8);
    cJXAutoRefCount<cHBDrawContext> context(new cHBDrawContext);
    cJXAutoRefCount<cHBDrawContextAsBuffer> target(new cHBDrawContextAsBuffer);
    target->Init(context, buffer);
    target->Lock(cIHBBuffer::kLockWrite);
    renderer.mpWatched = context;

    cJXAutoRefCount<cRegion3DViewInContext> view(new cRegion3DViewInContext);
    view->mpContext = context;
    EXPECT_TRUE(view->HBPaint()); // before Init there is no renderer to draw
    EXPECT_TRUE(renderer.mSuspendedAtFrames.empty());
    ASSERT_TRUE(view->Init());
    WL::spRenderer = nullptr; // the window keeps its own reference
    EXPECT_EQ(renderer.mReferences, 1u);

    EXPECT_TRUE(view->HBPaint());
    EXPECT_EQ(renderer.mSuspendedAtFrames, std::vector<bool>{true});
    EXPECT_FALSE(context->IsSuspended()) << "the 2D context resumes after the frame";
    view->mpContext = nullptr;
    EXPECT_TRUE(view->HBPaint()); // a window with no context still draws the frame
    EXPECT_EQ(renderer.mSuspendedAtFrames.size(), 2u);

    EXPECT_TRUE(view->Shutdown());
    EXPECT_EQ(renderer.mReferences, 0u);
    target->Unlock(cIHBBuffer::kLockWrite);
}
} // namespace
