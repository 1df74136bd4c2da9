/*
 * Checks what cTRNTerrainView3D prepares and draws for water: the surface colours, the water box
 * and cliff layers along the city's edges, and the tints of the underground view. The view copies
 * ground and water heights only when told, so the helpers change the terrain or water and then
 * have the view take the change in, before anything is coloured or drawn. Images and textures are
 * shared static state, loaded when the view is set up, which is why fixtures put their images in
 * place first. Drawing is judged from the log of a recording driver or from captured vertices.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/KorGLHelp/VertexFormat.h"
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_C4UB.h"
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_C4UB_2T2F.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cQ3DColorARGB8.h"
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQM000App/tests/Terrain/TerrainImageServices.h"
#include "VQM000App/tests/TerrainView/TerrainViewFixture.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMLightingManager.h"
#include "VQMLib/tests/Utility/NullVQMNetworkManager.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMNetworks/Underground/cVQMPipeConnectionOccupant.h"
#include "VQMNetworks/Underground/cVQMPipeOccupant.h"
#include "VQMSim/Water/cVQMPlumbingSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPlumbingSimulator.h"

#include <bit>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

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
    void SetUp() override
    {
        // The image services must be up before the base fixture creates the view, because the view
        // loads its water images while it is being set up.
        ASSERT_TRUE(mImages.IsStarted());
        TerrainViewFixture::SetUp();
    }

    // Water of the depth under vertex (x, z), taken into the view.
    void Flood(int x, int z, float depth)
    {
        mWater.SetDepth(mTerrain->GetVertIndex(x, z), depth);
        mView->ObtainWaterSurfaceInfo({x, z, x, z});
    }
    void SetDarkness(float darkness)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(tView::kMsgLightingChanged);
        // The message carries integers, so the float is sent as its bit pattern; a plain
        // conversion would turn 0.5 into 0.
        message->SetData2(std::bit_cast<uint32>(darkness));
        mView->DoMessage(message);
    }
    // Takes the package's glare mask anew, as a new terrain size does.
    void ReloadGlareMask() { tView::SetTerrainSize(kWaterCells, kWaterCells); }
    static const tView::cPoint& WaterPoint(int x, int z)
    {
        // Points lie row by row with 65 vertices to a row, one more than the cells.
        return tView::WaterPoints()[size_t(x + z * (kWaterCells + 1))];
    }
    // Alpha is left out, as the tests compare it separately.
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
    // The last row serves the deepest water. The mask removes the alpha byte before the
    // comparison.
    EXPECT_EQ(water.mpWaterColorDepthGradient->GetPixel(0, kGradientHeight - 1) & 0xFFFFFF, kWaterRGB);
    EXPECT_EQ(water.mWaterBoxGradientLastRow, kGradientHeight - 1);
    ASSERT_NE(water.mpWaterGlareMask, nullptr);
    EXPECT_EQ(water.mpWaterGlareMask->Width(), kMaskSide);
    // New water-box vertices take the box gradient's first pixel.
    const TRNWaterStatics::cBoxPoint& box = water.mWaterBoxPoints[0][0];
    EXPECT_EQ(uint32(box.r) << 16 | uint32(box.g) << 8 | box.b, kWaterRGB);
    // ... and the driver, reading the vertex in its format, draws that colour.
    sVF_V3F_C4UB_2T2F drawn{};
    // Converts a single vertex. The stride is the size of the box point itself, so the driver's
    // reading starts from the layout the view really stores.
    ASSERT_TRUE(nJXKorGL::ConvertVertices(kGDVertexFormatV3F_C4UB, sizeof(box), 1, &box, &drawn));
    EXPECT_EQ(drawn.color & 0xFFFFFF, kWaterRGB);

    cIHBBuffer* missing = tView::GetBuffer(0x12345678, tView::kWaterImageColorType);
    // An instance that no package holds must give null and no substitute image.
    EXPECT_EQ(missing, nullptr);
    cIHBBuffer* mask = tView::GetBuffer(kGlareMaskInstance, tView::kWaterImageColorType);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetPixel(3, 3) & 0xFF, 0u) << "a mask that adds no glare";
    // Gives back the reference that GetBuffer handed out.
    mask->Release();
}

class TerrainWaterWithoutImages : public TerrainViewFixture
{
};

TEST_F(TerrainWaterWithoutImages, WithoutTheImageFactoryNoImageLoadsAndNoWaterIsRecoloured)
{
    EXPECT_EQ(tView::GetBuffer(TerrainWaterImages::kGlareMaskInstance, tView::kWaterImageColorType), nullptr);
    EXPECT_EQ(tView::Water().mpWaterGlareMask, nullptr);
    // Asserted first, because otherwise the check after the call would prove nothing about the
    // call itself.
    ASSERT_FALSE(mView->IsWaterColorClean());
    mView->SetColorOfWaterSurface();
    EXPECT_FALSE(mView->IsWaterColorClean()) << "the colours wait for the glare mask";
}

TEST_F(TerrainWater, WaterColourFollowsDepthNightGlareAndSnapshots)
{
    // Alpha rises from 32 at no depth to 255 at 10 m and stays there. At 5 m it is 32 + 223 * 5 /
    // 10 = 143.5, which is expected as 144. A snapshot makes even dry vertices opaque.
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
        // The mask is replaced in the package and then loaded again, because the view goes on
        // using the one it already holds.
        mImages.Put(kGlareMaskInstance,
                    OneColourFile(kMaskSide, kMaskSide, test.whiteMask ? 0xFFFFFFFF : 0xFF000000));
        ReloadGlareMask();
        mProperties.SetBoolValue(cIVQMRenderProperties::kRenderSnapshot, test.snapshot);
        mView->SetWaterGlareStatus(test.glare);
        SetDarkness(test.darkness);
        // Done after the other settings, so that the vertex is pending when the recolouring starts
        // and each case gets fresh colours there.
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
    // Colours the whole surface once and leaves nothing pending; dry vertices now have alpha 32.
    mView->SetColorOfWaterSurface();
    Flood(3, 3, 12.0f);
    // Changes the water without telling the view, unlike Flood. The vertex is thus deep in the
    // simulation but not in the pending area.
    mWater.SetDepth(mTerrain->GetVertIndex(5, 5), 12.0f);
    mView->SetColorOfWaterSurface();
    EXPECT_EQ(WaterPoint(3, 3).a, 255);
    EXPECT_EQ(WaterPoint(5, 5).a, 32) << "outside the change it keeps its colour";
    const VQMRect<int> rect{5, 5, 5, 5};
    // Recolouring reads the current depth, so naming the vertex as pending is enough to bring its
    // alpha to 255.
    mView->SetWaterColorUpdateRect(&rect);
    mView->SetColorOfWaterSurface();
    EXPECT_EQ(WaterPoint(5, 5).a, 255);
}

// Images smaller than the view expects are read only where they have pixels.
TEST_F(TerrainWater, UndersizedImagesAreReadWithinTheirBounds)
{
    // A one-row gradient serves every depth; a one-pixel mask the whole city.
    mImages.Put(kDepthGradientInstance, OneColourFile(1, 1, 0xFF102030));
    // With a black mask the glare adds nothing, and the surface shows the gradient colour
    // unchanged.
    mImages.Put(kGlareMaskInstance, OneColourFile(1, 1, 0xFF000000));
    // Displacement images narrower than the longest edge: 140 is 6.5 m
    // thicker than the mean, 127 the mean itself.
    mImages.Put(tView::kCityEdgeDisplacementInstances[0], BytesFile({140, 127, 100}));
    mImages.Put(tView::kCityEdgeDisplacementInstances[1], BytesFile({127}));
    // The images are static and outlive a view, so they have to be dropped as well before a new
    // Init will load the small ones.
    tView::StaticShutdown(nullptr);
    mView->Shutdown();
    ASSERT_TRUE(mView->Init(mTerrain));
    // A gradient of one row has 0 as its last row, so every depth must be clamped to it.
    EXPECT_EQ(tView::Water().mWaterColorDepthGradientLastRow, 0);

    // Water of 60 m along the far side, at its two ends and the middle. The corner (64, 64) is the
    // vertex farthest from the mask's single pixel.
    for (int x : {0, 32, 64})
        Flood(x, 64, 60.0f);
    mView->SetColorOfWaterSurface();
    EXPECT_EQ(RGB(WaterPoint(64, 64)), 0x102030u);

    // A layer's mean thickness is the height of one repeat of its texture, the inverse of its
    // tiling.
    const float mean0 = 1.0f / tView::Tuning().mEdgeTilings[0];
    const float mean1 = 1.0f / tView::Tuning().mEdgeTilings[1];
    const float(&heights)[2][TRNWaterStatics::kLayerHeightCount] = tView::Water().mCityEdgeLayerHeights;
    // A byte moves the thickness by half a metre per step from 127: 140 gives 13 / 2 = 6.5 and 100
    // gives -27 / 2 = -13.5. Positions beyond the image's width get 0, such as position 3 of the
    // three-byte image.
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

namespace
{
// The sizes of the index draws the driver saw, in order.
std::vector<int> IndexDraws(const cDrawRecordingDriver& driver)
{
    std::vector<int> sizes;
    for (const std::string& line : driver.Lines("DrawElements"))
    {
        int kind = 0, indices = 0;
        // A log line holds the primitive kind and then the number of indices; the kind is read
        // just to get past it.
        std::sscanf(line.c_str(), "DrawElements %d %d", &kind, &indices);
        sizes.push_back(indices);
    }
    return sizes;
}

// Lights every side of the city white.
class cWhiteLighting : public cUncounted<cNullVQMLightingManager>
{
public:
    // Overriding one overload hides the base's others, so the using-declaration below brings them
    // back into view.
    cQ3DVector3 GetColor(const cQ3DVector3&) override { return {1, 1, 1}; }
    using cNullVQMLightingManager::GetColor;
};

class TerrainWaterSides : public TerrainWater
{
protected:
    // The displacement images go in before the base SetUp, which creates the view that reads them.
    // Each has 257 bytes, for positions 0 to 256, and 127 is the value that leaves a layer at its
    // mean.
    void SetUp() override
    {
        // Both layers as thick as their mean all along the edges.
        mImages.Put(tView::kCityEdgeDisplacementInstances[0], BytesFile(std::vector<uint8>(257, 127)));
        mImages.Put(tView::kCityEdgeDisplacementInstances[1], BytesFile(std::vector<uint8>(257, 127)));
        TerrainWater::SetUp();
    }
    // The sea at the level, with the terrain and the view told.
    void SetSea(float level)
    {
        // The order matters: the terrain gets its level, then finds its extremes anew, and only
        // then does the view copy ground and water from it.
        ASSERT_TRUE(mTerrain->SetSeaLevel(level));
        mTerrain->FindMinAndMaxHeights();
        mView->ObtainHeightFieldInfo({0, 0, kWaterCells, kWaterCells});
        mView->ObtainWaterSurfaceInfo({0, 0, kWaterCells, kWaterCells});
    }
    void TakeInWater() { mView->ObtainWaterSurfaceInfo({0, 0, kWaterCells, kWaterCells}); }
    // Updates the view's copy of the ground alone. A test that draws water must call TakeInWater
    // afterwards, or the depths still belong to the old ground.
    void Raise(int x, int z, float altitude)
    {
        mTerrain->SetAltitude(mTerrain->GetVertIndex(x, z), altitude);
        mView->ObtainHeightFieldInfo({x, z, x, z});
    }
    static const TRNWaterStatics::cBorderPoint& Border(int edge, int layer, size_t at)
    {
        return tView::Water().mBorderPoints[edge][layer][at];
    }
    // Vertices along one edge. In the border and box arrays the tops fill the first kD places and
    // the bottoms the next, so kD + k lies below k.
    static constexpr size_t kD = kWaterCells + 1;
};

TEST_F(TerrainWaterSides, NoWaterBoxWhileTheLowestGroundIsAboveTheSea)
{
    // Well below the flat ground, so no edge has any water to show.
    SetSea(5.0f);
    SetWindows(Frustum(160, 320, 100, 300));
    mView->DrawWaterBox(&mContext);
    EXPECT_TRUE(IndexDraws(mDriver).empty());
}

TEST_F(TerrainWaterSides, WaterBoxDrawsTheRunsOfEachEdgeInTheFrustum)
{
    SetSea(60.0f);
    // Three vertices of edge 3 (x = 0) stand out of the sea: no box there.
    for (int z = 10; z <= 12; ++z)
        Raise(0, z, 70.0f);
    TakeInWater();
    SetWindows(Frustum(160, 320, 100, 300));
    mView->DrawWaterBox(&mContext);
    // Edges 0 and 2 from x = 100 to 300 m: vertices 6 to 19, cells 5 to 19;
    // the frustum's sides run along edges 1 and 3, which show whole.
    EXPECT_EQ(IndexDraws(mDriver), (std::vector<int>{6 * 15, 6 * 64, 6 * 15, 6 * 10, 6 * 52}));
    // Vertices are bound once per edge, although edge 3 takes two draws.
    EXPECT_EQ(mDriver.Count("InterleavedArrays 1"), 4u);
    const TRNWaterStatics::cBoxPoint& box = tView::Water().mWaterBoxPoints[3][20];
    EXPECT_EQ(box.y, 60.0f);
    // Where the sea covers the ground, the box reaches down to the ground. At the raised vertex 11
    // top and bottom are both at 60 m, so the box has no height there.
    EXPECT_EQ(tView::Water().mWaterBoxPoints[3][kD + 20].y, kGround);
    EXPECT_EQ(tView::Water().mWaterBoxPoints[3][kD + 11].y, 60.0f) << "the bottom stops at the sea";
}

TEST_F(TerrainWaterSides, EdgeLayersFollowTheGroundAndCollapseWhereItIsLow)
{
    const float mean = 1.0f / tView::Tuning().mEdgeTilings[0];
    // The corner (0, 0) is the last vertex of edge 2 and the first of edge 3.
    Raise(0, 0, 200.0f);
    // The shared corner is stored once for each edge, and raising the ground must update both
    // copies, or a gap would open at the corner.
    for (int edge : {2, 3})
    {
        SCOPED_TRACE(edge);
        const size_t k = edge == 2 ? kWaterCells : 0;
        // The layers hang from the ground without gaps: the first from 200 m down by its mean, the
        // second by the same mean again, and the third from there to 0.
        EXPECT_EQ(Border(edge, 0, k).y, 200.0f);
        EXPECT_EQ(Border(edge, 0, kD + k).y, 200.0f - mean);
        EXPECT_EQ(Border(edge, 1, k).y, 200.0f - mean);
        EXPECT_EQ(Border(edge, 1, kD + k).y, 200.0f - 2 * mean);
        EXPECT_EQ(Border(edge, 2, k).y, 200.0f - 2 * mean);
        EXPECT_EQ(Border(edge, 2, kD + k).y, 0.0f);
        // The texture coordinate of the lowest layer comes from its altitude, one repeat for 64 m.
        EXPECT_FLOAT_EQ(Border(edge, 2, k).v, (200.0f - 2 * mean) / 64);
    }
    // The flat ground at 50 m is thinner than the top layer.
    EXPECT_EQ(Border(3, 0, kD + 5).y, 0.0f);
    // The top layer already reaches 0, so nothing is left for the second one and its top meets its
    // bottom.
    EXPECT_EQ(Border(3, 1, 5).y, Border(3, 1, kD + 5).y) << "collapsed";
    // On this edge the texture runs against the vertex order: vertex 5 is 59 cells from the end
    // where u is 0, that is 59 * 16 = 944 m times the tiling.
    EXPECT_EQ(Border(1, 0, 5).u, tView::Tuning().mEdgeTilings[0] * 16 * (kWaterCells - 5));
}

TEST_F(TerrainWaterSides, EdgeVerticesBrightenWithHeightUpTo70Metres)
{
    cWhiteLighting lighting;
    WL::spLightingManager = &lighting;
    // The grey climbs from 178 at 0 m to 254 at 70 m. Half way, at 35 m, it is 178 + 38 = 216, and
    // at 90 m it stays 254. The bottom under 90 m lies at 26 m and gets 178 + 76 * 26 / 70, about
    // 206.
    Raise(0, 1, 35.0f);
    Raise(0, 2, 70.0f);
    Raise(0, 3, 90.0f);
    mView->LightBorderCliffs();
    // The lighting object lives on this test's stack, so the accessor is cleared as soon as the
    // colours are computed.
    WL::spLightingManager = nullptr;
    // White light gives low = 255 * 0.7 and high = 254 at most; a bottom
    // takes the grey of the next layer's top (at 90 - 64 m under vertex 3).
    const struct
    {
        size_t at;
        int layer;
        uint8 grey;
    } cases[] = {
        {1, 0, 216}, {2, 0, 254}, {3, 0, 254}, {kD + 1, 0, 178}, {kD + 3, 0, 206}, {kD + 3, 2, 178},
    };
    for (const auto& test : cases)
    {
        const TRNWaterStatics::cBorderPoint& point = Border(3, test.layer, test.at);
        EXPECT_EQ(point.r, test.grey) << test.at << " " << test.layer << " y " << point.y;
        EXPECT_EQ(point.g, point.b);
    }
}

TEST_F(TerrainWaterSides, EdgeLayersWithoutTheirTextureAreNotDrawn)
{
    // Gives edge 3 a layer of real height, so that an empty log is not due to flat geometry.
    Raise(0, 5, 200.0f);
    SetWindows(Frustum(160, 320, 100, 300));
    mView->DrawSideCliffs(&mContext);
    EXPECT_TRUE(IndexDraws(mDriver).empty());
}
} // namespace

namespace
{
TEST_F(TerrainWaterSides, TheWaterPassDrawsBoxAndSurfaceUnlessTheWaterIsHidden)
{
    SetSea(60.0f);
    SetWindows(Frustum(160, 320, 100, 300));
    // The underground view hides the water even though its surface is switched on; either
    // condition alone is enough.
    const struct
    {
        const char* name;
        bool plumbing, waterShown, drawn;
    } cases[] = {
        {"shown", false, true, true},
        {"underground view", true, true, false},
        {"water surface hidden", false, false, false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        mTerrain->SetPlumbingInfoDisplayState(test.plumbing);
        mTerrain->SetWaterSurfaceDisplayState(test.waterShown);
        // Counts must belong to the current case, so what earlier passes logged is dropped.
        mDriver.mLog.clear();
        mView->DrawWaterLayers(&mContext, nullptr);
        // Surface and box are told apart by the vertex format they bind: 11 for the surface, 1 for
        // the box.
        EXPECT_EQ(mDriver.Count("InterleavedArrays 11") > 0, test.drawn) << "surface";
        EXPECT_EQ(mDriver.Count("InterleavedArrays 1") > 0, test.drawn) << "box";
    }
    mTerrain->SetPlumbingInfoDisplayState(false);
    mTerrain->SetWaterSurfaceDisplayState(true);
    EXPECT_TRUE(mView->IsWaterColorClean()) << "the pass recoloured the water";
}

// Keeps the format-1 vertices of every array draw, read as the driver reads
// that format: colour bytes red, green, blue, alpha.
class cVertexCapturingDriver : public cVertexBufferDriver
{
public:
    // Remembers the pointer without copying. The vertices are read at the draw call, when the
    // array is certain to be filled and still alive, and the base driver is called as usual.
    int32 InterleavedArrays(eGDVertexFormat format, int32 stride, const void* data) override
    {
        mFormat = format;
        mpData = static_cast<const sVF_V3F_C4UB*>(data);
        return cVertexBufferDriver::InterleavedArrays(format, stride, data);
    }
    void DrawArrays(eGDPrimType kind, int32 first, int32 count) override
    {
        // Arrays bound in another format are passed over, since they cannot be read as this vertex
        // type. Vertices pile up over all draws until a test clears them.
        if (mFormat == kGDVertexFormatV3F_C4UB && mpData)
            mVertices.insert(mVertices.end(), mpData + first, mpData + first + count);
        cVertexBufferDriver::DrawArrays(kind, first, count);
    }

    eGDVertexFormat mFormat = kGDVertexFormatV3F;
    const sVF_V3F_C4UB* mpData = nullptr;
    std::vector<sVF_V3F_C4UB> mVertices;
};

class cGridPlumbing : public cUncounted<cNullVQMPlumbingSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // The answer is the same for each cell; a test sets the flag for the one cell it looks at.
    bool AreWateredBuildingsInCell(int, int) override { return mbBuildingsWatered; }
    bool IsCellWatered(int, int) override { return mbCellWatered; }

    bool mbBuildingsWatered = false;
    bool mbCellWatered = false;
};

// A pipe that splits its cell and hides the triangles a test gives it.
class cHidingPipe : public cVQMPipeOccupant
{
public:
    // Replaces the real pipe's answer, which would depend on its shape, so that a test can ask for
    // any combination of split and hidden halves.
    void GetHiddenTriangles(bool& flipped, bool& hideFirst, bool& hideSecond) override
    {
        flipped = mbFlipped;
        hideFirst = mbHideFirst;
        hideSecond = mbHideSecond;
    }
    bool mbFlipped = false;
    bool mbHideFirst = false;
    bool mbHideSecond = false;
};

// The one pipe and the one pipe connection of the city, in whatever cell is asked.
class cPipeNetworks : public cUncounted<cNullVQMNetworkManager>
{
public:
    bool FindPipeOccupant(int, int, cVQMPipeOccupant*& out) override { return HandOut(mpPipe, out); }
    bool FindPipeConnectionOccupant(int, int, cVQMPipeConnectionOccupant*& out) override
    {
        return HandOut(mpConnection, out);
    }
    cJXAutoRefCount<cVQMPipeOccupant> mpPipe;
    cJXAutoRefCount<cVQMPipeConnectionOccupant> mpConnection;

private:
    // Passes the pointer out with a reference added for the caller. With nothing held, out becomes
    // null and the result is false.
    template <class T> static bool HandOut(const cJXAutoRefCount<T>& held, T*& out)
    {
        out = held;
        if (out)
            out->AddRef();
        return out != nullptr;
    }
};

// The occupants of every cell: at most one, a building.
class cBuildingOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    cBuildingOccupants() { mBuilding.mType = cIVQMOccupant::kTypeBuilding; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    // The cell bounds and type arguments are ignored. The call succeeds even when the list stays
    // empty, so the caller must look at the list and not at the result.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const*, int const*, uint32,
                                         uint32) override
    {
        if (mbBuilding)
            list.push_back(&mBuilding);
        return true;
    }
    bool mbBuilding = false;

private:
    cUncounted<cFakeOccupant> mBuilding;
};

class TerrainUndergroundView : public TerrainWater
{
protected:
    void SetUp() override
    {
        TerrainWater::SetUp();
        mGrid->Init();
        // One tract per cell, so that tract coordinates in the tests are cell coordinates.
        mGrid->SetTractSize(1);
        mPlumbing.mpWateredGrid = mGrid;
        WL::spPlumbingSim = &mPlumbing;
        mCapture.AddRef();
        // The capturing driver takes over the context before it is initialised, so all vertices
        // drawn through it end up in mVertices.
        mContext.SetDriver(&mCapture);
        mContext.Init();
        SetWindows(Frustum(160, 320, 100, 300));
    }
    void TearDown() override
    {
        // Both accessors may point at objects of the test, the resource manager among them, and
        // are cleared before the base fixture takes the view down.
        WL::spPlumbingSim = nullptr;
        WL::spRM = nullptr;
        TerrainWater::TearDown();
    }
    // The tint of the triangles drawn over cell (x, z), or none: each cell's
    // six vertices start at its corner (x, z).
    std::optional<cQ3DColorARGB8> TintOf(int x, int z) const
    {
        for (size_t at = 0; at + 6 <= mCapture.mVertices.size(); at += 6)
            if (const sVF_V3F_C4UB& point = mCapture.mVertices[at];
                point.x == 16.0f * x && point.z == 16.0f * z)
                return cQ3DColorARGB8{point.color[0], point.color[1], point.color[2], point.color[3]};
        return std::nullopt;
    }

    cJXAutoRefCount<cVQMSimGrid<uint8>> mGrid{new cVQMSimGrid<uint8>};
    cGridPlumbing mPlumbing;
    cVertexCapturingDriver mCapture;
};

// The grid holds what the plumbing simulator's cycle publishes.
TEST_F(TerrainUndergroundView, CellsAreTintedByTheirWaterAndBuildings)
{
    using Sim = cVQMPlumbingSimulator;
    mGrid->SetTractValue(7, 12, Sim::kSupplyWatered);
    mGrid->SetTractValue(9, 12, Sim::kSupplyBuilding);
    mGrid->SetTractValue(11, 12, Sim::kSupplyWatered | Sim::kSupplyBuilding);
    // A producer's lot, watered or dry.
    mGrid->SetTractValue(15, 12, Sim::kSupplyWatered | Sim::kSupplyBuilding | Sim::kSupplyProducer);
    mGrid->SetTractValue(17, 12, Sim::kSupplyBuilding | Sim::kSupplyProducer);
    // Cell (13, 12) is left at 0 and gets the tint for dry ground. The producer flag changes
    // nothing: 15 looks like 11, and 17 like 9.
    mView->DrawPlumbingInfo(&mContext);
    ASSERT_FALSE(mCapture.mVertices.empty());
    EXPECT_EQ(mCapture.mVertices.front().y, kGround + 0.2f) << "raised over the ground";
    const struct
    {
        int x, z;
        cQ3DColorARGB8 tint;
    } cells[] = {
        {7, 12, {125, 131, 255, 102}},  {9, 12, {182, 47, 0, 102}},     {11, 12, {167, 255, 255, 102}},
        {13, 12, {182, 119, 116, 102}}, {15, 12, {167, 255, 255, 102}}, {17, 12, {182, 47, 0, 102}},
    };
    for (const auto& cell : cells)
    {
        const std::optional<cQ3DColorARGB8> tint = TintOf(cell.x, cell.z);
        ASSERT_TRUE(tint) << cell.x;
        EXPECT_EQ(*tint, cell.tint) << cell.x;
    }
}

TEST_F(TerrainUndergroundView, WithShowAllOffOnlyCellsWithWaterOrBuildingsAreTinted)
{
    cJXAutoRefCount<cRecordingResourceManager> resources(new cRecordingResourceManager);
    cFakeExemplar tuning;
    // Switches show-all off, so that cells with neither water nor buildings get no triangles.
    cKZPropertyHelp::SetPropertyValue(&tuning.mProperties, 0x297F42B7, false);
    // The tint as four separate bytes in the order red, green, blue, alpha. Values unlike the
    // built-in colours prove that the tuning was read.
    cKZPropertyHelp::SetPropertyValue(&tuning.mProperties, 0xA97F42CE, std::vector<uint8>{1, 2, 3, 4});
    resources->mObjects[{cIKZResExemplar::kType, 0x88CD66E9, 1}] = static_cast<cIKZResExemplar*>(&tuning);
    WL::spRM = resources;
    mGrid->SetTractValue(7, 12, 0x01);
    mView->DrawPlumbingInfo(&mContext);
    // With show-all on, the other cells in the window would add their own six vertices each.
    EXPECT_EQ(mCapture.mVertices.size(), 6u) << "two triangles of the one cell";
    const std::optional<cQ3DColorARGB8> tint = TintOf(7, 12);
    ASSERT_TRUE(tint);
    EXPECT_EQ(*tint, (cQ3DColorARGB8{1, 2, 3, 4})) << "the colour from the tuning";
}

TEST_F(TerrainUndergroundView, APipeSplitsItsCellHidesWhatItCoversAndChoosesTheColourOfTheRest)
{
    enum ePiece
    {
        kPipe,
        kConnection,
    };
    // The same four tints as in the test of plain cells, which shows that pipes choose among the
    // usual colours.
    const cQ3DColorARGB8 dryBuildings{182, 47, 0, 102}, wateredBuildings{167, 255, 255, 102},
        wateredCell{125, 131, 255, 102}, dryCell{182, 119, 116, 102};
    const struct
    {
        const char* name;
        uint8 grid;
        ePiece piece;
        // When a pipe hides a half, the colour of the rest comes from the simulator and not from
        // the grid. A building decides first, by whether it is watered; the cell's own water
        // counts just where there is no building. Thus grid 0x09 with a dry building over a
        // watered cell gives the dry-building tint.
        bool flipped, hideFirst, hideSecond, building, buildingsWatered, cellWatered, showAll;
        // The corners drawn, A = (x, z), B = (x, z + 1), C = (x + 1, z + 1),
        // D = (x + 1, z), three to a triangle.
        const char* corners;
        // Left empty, and not compared, in the cases where nothing is drawn.
        cQ3DColorARGB8 tint;
    } kCases[] = {
        {"half under a pipe, watered", 0x08, kPipe, false, true, false, false, false, true, true, "ACD",
         wateredCell},
        {"half under a pipe, a dry cell", 0x08, kPipe, false, false, true, false, false, false, true, "ABC",
         dryCell},
        {"split the pipe's way, watered buildings", 0x08, kPipe, true, false, true, true, true, false, true,
         "ABD", wateredBuildings},
        {"the pipe's choice over the grid's water", 0x09, kPipe, true, true, false, true, false, true, true,
         "BCD", dryBuildings},
        {"wholly under a pipe", 0x09, kPipe, false, true, true, false, false, true, true, "", {}},
        {"under a pipe connection", 0x09, kConnection, false, false, false, false, false, true, true, "", {}},
        {"a pipe hiding nothing", 0x0A, kPipe, false, false, false, false, false, false, true, "ABCACD",
         dryBuildings},
        {"half under a pipe, dry, show-all off",
         0x08,
         kPipe,
         false,
         true,
         false,
         false,
         false,
         false,
         false,
         "",
         {}},
        {"half under a pipe, watered, show-all off", 0x08, kPipe, false, true, false, false, false, true,
         false, "ACD", wateredCell},
    };
    cFakeExemplar tuning;
    cJXAutoRefCount<cRecordingResourceManager> resources(new cRecordingResourceManager);
    resources->mObjects[{cIKZResExemplar::kType, 0x88CD66E9, 1}] = static_cast<cIKZResExemplar*>(&tuning);
    WL::spRM = resources;
    cPipeNetworks networks;
    cFakeCity city;
    city.mpNetworkManager = &networks;
    WL::spCity = &city;
    cBuildingOccupants occupants;
    WL::spOccupantManager = &occupants;
    constexpr int x = 7, z = 12;
    // Indexed by the offset in x and then in z, so [1][0] is D and [0][1] is B.
    constexpr char kCornerNames[2][2] = {{'A', 'B'}, {'D', 'C'}};
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // Changed in place between cases, so each draw has to read the tuning again for the cases
        // to differ.
        cKZPropertyHelp::SetPropertyValue(&tuning.mProperties, 0x297F42B7, c.showAll);
        mGrid->SetTractValue(x, z, c.grid);
        // A new pipe each time, so that no flag is carried over from the case before.
        cJXAutoRefCount<cHidingPipe> pipe(new cHidingPipe);
        pipe->mbFlipped = c.flipped;
        pipe->mbHideFirst = c.hideFirst;
        pipe->mbHideSecond = c.hideSecond;
        // At most one of the two networks answers in a case. The cast gives both arms of the
        // choice the same pointer type.
        networks.mpPipe = c.piece == kPipe ? static_cast<cVQMPipeOccupant*>(pipe) : nullptr;
        networks.mpConnection = c.piece == kConnection ? new cVQMPipeConnectionOccupant : nullptr;
        occupants.mbBuilding = c.building;
        mPlumbing.mbBuildingsWatered = c.buildingsWatered;
        mPlumbing.mbCellWatered = c.cellWatered;
        mCapture.mVertices.clear();
        mView->DrawPlumbingInfo(&mContext);
        std::string corners;
        std::optional<cQ3DColorARGB8> tint;
        // Goes by single triangles, because a half-hidden cell draws only three vertices.
        for (size_t at = 0; at + 3 <= mCapture.mVertices.size(); at += 3)
        {
            // Neighbouring cells share corners but no whole triangle.
            std::string triangle;
            for (const sVF_V3F_C4UB& vertex : std::span(&mCapture.mVertices[at], 3))
            {
                // Offsets of 0 or 1 on both axes mean a corner of the tested cell. A triangle of
                // cell (8, 12) touches it with two corners at most, so it collects fewer than
                // three letters and is skipped below.
                const int i = int(vertex.x / 16.0f) - x, k = int(vertex.z / 16.0f) - z;
                if (i >= 0 && i <= 1 && k >= 0 && k <= 1)
                    triangle += kCornerNames[i][k];
            }
            if (triangle.size() < 3)
                continue;
            // Letters are joined in drawing order, so the expected text also fixes the winding and
            // the order of the two triangles.
            corners += triangle;
            const uint8* colour = mCapture.mVertices[at].color;
            tint = cQ3DColorARGB8{colour[0], colour[1], colour[2], colour[3]};
        }
        EXPECT_EQ(corners, c.corners);
        // With no triangle drawn there is no tint to compare, and the optional stays empty.
        if (*c.corners)
        {
            EXPECT_EQ(tint, c.tint);
        }
        // Drops the references to this case's pipe or connection before the next pass.
        networks.mpPipe = nullptr;
        networks.mpConnection = nullptr;
    }
    // The occupants and the city are locals of this test, so their accessors are cleared here;
    // TearDown sees to the resource manager.
    WL::spOccupantManager = nullptr;
    WL::spCity = nullptr;
}

TEST_F(TerrainUndergroundView, WithoutAPlumbingSimulatorNothingIsDrawn)
{
    // Undoes what SetUp installed; the grid and the window remain ready, so the missing simulator
    // is the only reason for an empty log.
    WL::spPlumbingSim = nullptr;
    mView->DrawPlumbingInfo(&mContext);
    EXPECT_EQ(mCapture.Count("DrawArrays"), 0u);
}
} // namespace
