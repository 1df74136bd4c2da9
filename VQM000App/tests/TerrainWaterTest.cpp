/*
 * Checks how the terrain view loads its water images and colours its water vertices. TerrainWater
 * supplies the images through an image service; Flood sets a depth and hands the vertex to the
 * view, and SetColorOfWaterSurface then writes the colours that the tests read back. Images and
 * vertices are statics of the view class, so a replaced image shows only after a reload:
 * ReloadGlareMask for the mask, a static shutdown and a new Init for the rest.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/tests/TerrainImageServices.h"
#include "VQM000App/tests/TerrainViewFixture.h"

#include <bit>

namespace
{
using tView = cTRNTerrainView3D;
using namespace TerrainWaterImages;
constexpr int kWaterCells = 64;

// The view over the fixture's city with the water images of a package built
// in code.
class TerrainWater : public TerrainViewFixture
{
protected:
    // The image service must be up before the base fixture sets up the view, which takes its
    // images then; a failed assertion leaves SetUp before that.
    void SetUp() override
    {
        ASSERT_TRUE(mImages.IsStarted());
        TerrainViewFixture::SetUp();
    }

    // Water of the depth under vertex (x, z), taken into the view.
    void Flood(int x, int z, float depth)
    {
        mWater.SetDepth(mTerrain->GetVertIndex(x, z), depth);
        // The depth alone does not reach the view; this rectangle of one vertex makes it take the
        // depth and marks the vertex for recolouring.
        mView->ObtainWaterSurfaceInfo({x, z, x, z});
    }
    void SetDarkness(float darkness)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(tView::kMsgLightingChanged);
        // The message carries whole numbers, so the float travels as its bit pattern: 0.5f goes as
        // 0x3F000000.
        message->SetData2(std::bit_cast<uint32>(darkness));
        mView->DoMessage(message);
    }
    // Takes the package's glare mask anew, as a new terrain size does.
    void ReloadGlareMask() { tView::SetTerrainSize(kWaterCells, kWaterCells); }
    static const tView::cPoint& WaterPoint(int x, int z)
    {
        // Vertices lie row by row, one more to a row than there are cells: (7, 9) is 7 + 9 * 65 =
        // 592.
        return tView::WaterPoints()[size_t(x + z * (kWaterCells + 1))];
    }
    static uint32 RGB(const tView::cPoint& point)
    {
        return uint32(point.r) << 16 | uint32(point.g) << 8 | point.b;
    }

    cTerrainImageServices mImages;
};

TEST_F(TerrainWater, WaterImagesComeThroughTheImageFactory)
{
    const TRNWaterStatics& water = tView::Water();
    ASSERT_NE(water.mpWaterColorDepthGradient, nullptr);
    EXPECT_EQ(water.mWaterColorDepthGradientLastRow, kGradientHeight - 1);
    EXPECT_EQ(water.mpWaterColorDepthGradient->GetPixel(0, kGradientHeight - 1) & 0xFFFFFF, kWaterRGB);
    EXPECT_EQ(water.mWaterBoxGradientLastRow, kGradientHeight - 1);
    ASSERT_NE(water.mpWaterGlareMask, nullptr);
    EXPECT_EQ(water.mpWaterGlareMask->Width(), kMaskSide);
    // New water-box vertices take the box gradient's first pixel.
    const TRNWaterStatics::cBoxPoint& box = water.mWaterBoxPoints[0][0];
    EXPECT_EQ(uint32(box.r) << 16 | uint32(box.g) << 8 | box.b, kWaterRGB);

    cIHBBuffer* missing = tView::GetBuffer(0x12345678, tView::kWaterImageColorType);
    EXPECT_EQ(missing, nullptr);
    cIHBBuffer* mask = tView::GetBuffer(kGlareMaskInstance, tView::kWaterImageColorType);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetPixel(3, 3) & 0xFF, 0u) << "a mask that adds no glare";
    mask->Release();
}

class TerrainWaterWithoutImages : public TerrainViewFixture
{
};

TEST_F(TerrainWaterWithoutImages, WithoutTheImageFactoryNoImageLoadsAndNoWaterIsRecoloured)
{
    EXPECT_EQ(tView::GetBuffer(TerrainWaterImages::kGlareMaskInstance, tView::kWaterImageColorType), nullptr);
    EXPECT_EQ(tView::Water().mpWaterGlareMask, nullptr);
    // The water must start out pending, or the check after the colour pass would prove nothing.
    ASSERT_FALSE(mView->IsWaterColorClean());
    mView->SetColorOfWaterSurface();
    EXPECT_FALSE(mView->IsWaterColorClean()) << "the colours wait for the glare mask";
}

TEST_F(TerrainWater, WaterColourFollowsDepthNightGlareAndSnapshots)
{
    // Alpha runs from 32 when dry to 255 at 10 m and stays there; half way is 32 + 223 * 5 / 10 =
    // 143.5, expected as 144. A white mask turns the water white only by day, outside snapshots
    // and with glare switched on.
    const struct
    {
        const char* name;
        float depth;
        bool whiteMask;
        float darkness;
        bool snapshot;
        bool glare;
        uint32 rgb;
        uint8 alpha;
    } cases[] = {
        {"deeper than opaque", 12.0f, false, 0, false, true, kWaterRGB, 255},
        {"just opaque", 10.0f, false, 0, false, true, kWaterRGB, 255},
        {"dry", 0.0f, false, 0, false, true, kWaterRGB, 32},
        // 5 m of the 223 alphas over 10 m, from 32.
        {"half way", 5.0f, false, 0, false, true, kWaterRGB, 144},
        {"full glare by day", 12.0f, true, 0, false, true, 0xFFFFFF, 255},
        {"no glare at night", 12.0f, true, 0.5f, false, true, kWaterRGB, 255},
        {"no glare and opaque in snapshots", 0.0f, true, 0, true, true, kWaterRGB, 255},
        {"glare switched off", 12.0f, true, 0, false, false, kWaterRGB, 255},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The view keeps the mask it has read, so a new file needs the reload. Settings and depth
        // follow, and the colour pass runs last so that it sees them.
        mImages.Put(kGlareMaskInstance,
                    OneColourFile(kMaskSide, kMaskSide, test.whiteMask ? 0xFFFFFFFF : 0xFF000000));
        ReloadGlareMask();
        mProperties.SetBoolValue(cIVQMRenderProperties::kRenderSnapshot, test.snapshot);
        mView->SetWaterGlareStatus(test.glare);
        SetDarkness(test.darkness);
        Flood(7, 9, test.depth);
        mView->SetColorOfWaterSurface();
        EXPECT_TRUE(mView->IsWaterColorClean());
        EXPECT_EQ(RGB(WaterPoint(7, 9)), test.rgb) << std::hex << RGB(WaterPoint(7, 9));
        EXPECT_EQ(WaterPoint(7, 9).a, test.alpha);
    }
    mProperties.SetBoolValue(cIVQMRenderProperties::kRenderSnapshot, false);
}

TEST_F(TerrainWater, OnlyThePendingRectangleIsRecoloured)
{
    // Uses up what is pending since the set-up, so that only the changes below count.
    mView->SetColorOfWaterSurface();
    Flood(3, 3, 12.0f);
    // Written to the water only: without the second call in Flood the view does not learn of it,
    // and (5, 5) keeps the dry alpha of 32.
    mWater.SetDepth(mTerrain->GetVertIndex(5, 5), 12.0f);
    mView->SetColorOfWaterSurface();
    EXPECT_EQ(WaterPoint(3, 3).a, 255);
    EXPECT_EQ(WaterPoint(5, 5).a, 32) << "outside the change it keeps its colour";
    const VQMRect<int> rect{5, 5, 5, 5};
    mView->SetWaterColorUpdateRect(&rect);
    mView->SetColorOfWaterSurface();
    EXPECT_EQ(WaterPoint(5, 5).a, 255);
}

// Images smaller than the view expects are read only where they have pixels.
TEST_F(TerrainWater, UndersizedImagesAreReadWithinTheirBounds)
{
    // A one-row gradient serves every depth; a one-pixel mask the whole city.
    mImages.Put(kDepthGradientInstance, OneColourFile(1, 1, 0xFF102030));
    mImages.Put(kGlareMaskInstance, OneColourFile(1, 1, 0xFF000000));
    // Displacement images narrower than the longest edge: 140 is 6.5 m
    // thicker than the mean, 127 the mean itself.
    mImages.Put(tView::kCityEdgeDisplacementInstances[0], BytesFile({140, 127, 100}));
    mImages.Put(tView::kCityEdgeDisplacementInstances[1], BytesFile({127}));
    // SetUp has already loaded the full-size images; dropping the statics and the view first makes
    // Init read the small ones.
    tView::StaticShutdown(nullptr);
    mView->Shutdown();
    ASSERT_TRUE(mView->Init(mTerrain));
    EXPECT_EQ(tView::Water().mWaterColorDepthGradientLastRow, 0);

    // Row 64 is the last of the 65 vertex rows, and x = 64 the last vertex in it, the furthest an
    // image has to reach.
    for (int x : {0, 32, 64})
        Flood(x, 64, 60.0f);
    mView->SetColorOfWaterSurface();
    EXPECT_EQ(RGB(WaterPoint(64, 64)), 0x102030u);

    const float mean0 = 1.0f / tView::Tuning().mEdgeTilings[0];
    const float mean1 = 1.0f / tView::Tuning().mEdgeTilings[1];
    const float(&heights)[2][TRNWaterStatics::kLayerHeightCount] = tView::Water().mCityEdgeLayerHeights;
    // A displacement byte adds half its distance from 127: (140 - 127) / 2 = 6.5 and (100 - 127) /
    // 2 = -13.5. Positions past the image's width, from 3 in the first layer and from 1 in the
    // second, are expected to be 0.
    const struct
    {
        int layer, position;
        float expected;
    } thicknesses[] = {
        {0, 0, mean0 + 6.5f}, {0, 1, mean0}, {0, 2, mean0 - 13.5f}, {0, 3, 0}, {0, 256, 0},
        {1, 0, mean1},        {1, 1, 0},
    };
    for (const auto& test : thicknesses)
        EXPECT_FLOAT_EQ(heights[test.layer][test.position], test.expected)
            << test.layer << " " << test.position;
}
} // namespace
