// A new city's ground seen by the city view's camera and drawn by the real
// driver, read back from the colour buffer before the frame is presented.
#include "HBFrame/Graphic/KorGLDriverDX7/tests/OnTheDisplay.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMLightingManager.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/Terrain/cTRNBrushDescriptions.h"
#include "VQM000App/Terrain/cTRNSelectedTerrainArea.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQM000App/tests/Renderer/CameraViewFixture.h"
#include "VQM000App/tests/Terrain/FakeFootprintTexture.h"
#include "VQM000App/tests/Terrain/TerrainImageServices.h"
#include "VQM000App/tests/Water/FakeSurfaceWater.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/tests/Simulator/NullVQMPlumbingSimulator.h"

#include <cstdlib>

namespace
{
constexpr int kWidth = 800, kHeight = 600;
// A cell is 16 units wide, so the city is 1024 across, and 520 / 16 = 32.5 puts the target in the
// middle of cell 32 on both axes.
constexpr int kCells = 64;
constexpr float kGround = 50.0f;
// Inside cell (32, 32).
constexpr cQ3DVector3 kTarget{520, kGround, 520};
// What the ground is drawn in, and the background it is drawn over.
constexpr float kPlain[3] = {1.0f, 0.5f, 0.0f};
// The same blue that the drawing helpers clear to. They also return it when no snapshot can be
// had, so a failed read looks like uncovered ground.
constexpr uint32 kBackground = 0x0000FF;

// Fixture that builds a real terrain and its 3D view over fakes for messages and water. Its
// helpers each draw a frame and return the centre pixel without alpha, where the camera's target
// lies, so tests compare plain 0xRRGGBB values.
class TerrainViewOnTheDisplay : public OnTheDisplay
{
protected:
    void SetUp() override
    {
        OnTheDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mpDriver = OpenDriverWindow();
        ASSERT_NE(mpDriver, nullptr);
        // The WL pointers are shared state aimed at members of this fixture. They are set before
        // the terrain starts, and TearDown sets them back to null before the members are
        // destroyed.
        WL::spMS2 = &mMessages;
        WL::spSurfaceWater = &mWater;
        WL::spTerrain = mTerrain;
        mWater.mpTerrain = mTerrain;
        WL::spLightingManager = &mLighting;
        ASSERT_TRUE(mLighting.Init());

        // The camera wired as the renderer wires it, at the closest zoom.
        mRenderer.mpCamera = mCamera;
        mRenderer.mpUtilities = &mUtilities;
        // Renderer and utilities refer to each other, and the renderer already has its camera when
        // the utilities receive it.
        mUtilities.SetRenderer(&mRenderer);
        mUtilities.SetCitySize(16.0f * kCells, 16.0f * kCells);
        WL::spViewUtilities = &mUtilities;
        mControl->SetViewportSize(kWidth, kHeight);
        mControl->Init(kTarget, mCamera);
        mControl->SetZoomAndRotation(4, 0);
        const int topLeft[2] = {0, 0}, bottomRight[2] = {kWidth, kHeight};
        // The frustum is derived from the camera as it stands, so this follows the zoom and
        // rotation; a later change of either needs it built again.
        mUtilities.BuildDrawFrustumDataFromViewportRect(topLeft, bottomRight);

        // A new city: the terrain makes its ground, then its view once the
        // city has initialised.
        ASSERT_TRUE(mTerrain->Init());
        cJXAutoRefCount<cJXMessage2Standard> initialised(new cJXMessage2Standard);
        initialised->SetType(cTRNTerrain::kMsgCityInitialized);
        // Handed straight to the terrain, since the message server here is a fake. The view does
        // not exist before this message, hence the check that follows.
        mTerrain->DoMessage(initialised);
        ASSERT_NE(mTerrain->GetView(), nullptr);
        // Gets the concrete view class, whose drawing and picking methods the tests call directly.
        // mView then holds its own reference.
        ASSERT_TRUE(mTerrain->GetView()->QueryInterface(cTRNTerrainView3D::kCLSID, mView.AsPPVoidParam()));

        mProperties.AddRef();
        mContext.SetDriver(mpDriver);
        mContext.SetRenderProperties(&mProperties);
        mContext.SetViewUtilities(&mUtilities);
        mContext.Init();
    }

    void TearDown() override
    {
        if (mControl)
            mControl->Shutdown();
        // The fixture's reference to the view goes before the terrain shuts down, and the terrain
        // goes while the WL pointers are still set.
        mView = nullptr;
        mTerrain->Shutdown();
        mTerrain = nullptr;
        // The views keep some state in statics, such as the water images. Left in place, it would
        // carry over into the next test.
        cTRNTerrainView3D::StaticShutdown(nullptr);
        mLighting.Shutdown();
        WL::spLightingManager = nullptr;
        WL::spTerrain = nullptr;
        WL::spViewUtilities = nullptr;
        WL::spSurfaceWater = nullptr;
        WL::spMS2 = nullptr;
        if (mpDriver)
            mpDriver->SetVideoMode(-1, nullptr, false, false);
        OnTheDisplay::TearDown();
    }

    // The view takes the test package's water images anew; then 10 m of sea
    // over the flat ground, fully opaque.
    void FloodWithTheTestWaterImages(const cTerrainImagePackage& images)
    {
        // The images have to be available before the view initialises again, because that is when
        // it picks them up.
        ASSERT_TRUE(images.IsStarted());
        mView->Shutdown();
        // Shutting down the view alone would leave the shared water images in place, and Init
        // would not take the new ones.
        cTRNTerrainView3D::StaticShutdown(nullptr);
        ASSERT_TRUE(mView->Init(mTerrain));
        // Shows that the water images really arrived, which the success of Init alone does not
        // tell.
        ASSERT_NE(cTRNTerrainView3D::Water().mpWaterGlareMask, nullptr);
        // The sea stands at 60 over ground at 50. The view keeps its own copy of heights and water
        // surface, so both are fetched again below for all 64 by 64 cells, after the level has
        // changed.
        ASSERT_TRUE(mTerrain->SetSeaLevel(kGround + 10.0f));
        mView->ObtainHeightFieldInfo({0, 0, kCells, kCells});
        mView->ObtainWaterSurfaceInfo({0, 0, kCells, kCells});
    }

    // The ground of the whole draw frustum in the plain colour over the
    // background; the pixel at the viewport's centre.
    uint32 DrawGroundAndReadCentre()
    {
        mpDriver->ClearColor(0, 0, 1, 1);
        mpDriver->Clear(cIHBGDriver::kClearColor | cIHBGDriver::kClearDepth);
        mContext.SetDefaultRenderStateUnilaterally();
        mContext.SetCamera(mCamera);
        // Texture, culling and vertex colours are switched off so that the colour multiplier alone
        // decides the pixel: (1, 0.5, 0) should read as about (255, 128, 0).
        mContext.EnableTextureStateFlag(false, 0);
        mContext.EnableCullFaceFlag(false);
        mpDriver->EnableVertexColors(false, false);
        mpDriver->ColorMultiplier(kPlain[0], kPlain[1], kPlain[2]);
        mView->Update(&mContext);
        // 64 cells have 65 vertices along a side, hence the + 1.
        mView->DrawTerrainMeshSubsetInDrawFrustum({0, 0, kCells + 1, kCells + 1}, &mContext);
        EXPECT_EQ(mpDriver->GetError(), 0u);
        const cJXAutoRefCount<cHBBuffer> snapshot = Snapshot(*mpDriver, kWidth, kHeight);
        return snapshot ? snapshot->GetPixel(kWidth / 2, kHeight / 2) & 0x00FFFFFF : kBackground;
    }

    // The ground as the renderer's stage 0 draws it, in its lit vertex
    // colours; the pixel at the viewport's centre.
    uint32 UpdateGroundStageAndReadCentre(int zoom, int rotation)
    {
        // Camera, frustum and the context's zoom and rotation have to agree, so all of them are
        // set again for each frame.
        mControl->SetZoomAndRotation(zoom, rotation);
        const int topLeft[2] = {0, 0}, bottomRight[2] = {kWidth, kHeight};
        mUtilities.BuildDrawFrustumDataFromViewportRect(topLeft, bottomRight);
        mpDriver->ClearColor(0, 0, 1, 1);
        mpDriver->Clear(cIHBGDriver::kClearColor | cIHBGDriver::kClearDepth);
        mContext.SetDefaultRenderStateUnilaterally();
        mContext.SetCamera(mCamera);
        mContext.mZoom = zoom;
        mContext.mRotation = rotation;
        mContext.mStage = cTRNTerrainView3D::kGroundStage;
        // With vertex colours on and a multiplier of 1, the pixel is the lit vertex colour
        // unscaled.
        mpDriver->EnableVertexColors(true, true);
        mpDriver->ColorMultiplier(1, 1, 1);
        EXPECT_TRUE(mView->Update(&mContext));
        EXPECT_EQ(mpDriver->GetError(), 0u);
        const cJXAutoRefCount<cHBBuffer> snapshot = Snapshot(*mpDriver, kWidth, kHeight);
        return snapshot ? snapshot->GetPixel(kWidth / 2, kHeight / 2) & 0x00FFFFFF : kBackground;
    }

    // The ground at stage 0, then the water at stage 2, as the renderer draws
    // them; the pixel at the viewport's centre.
    uint32 UpdateGroundAndWaterStagesAndReadCentre(int zoom, int rotation)
    {
        // The ground's pixel is not needed here, but its colour and depth are: the water is drawn
        // over them with no clear in between.
        UpdateGroundStageAndReadCentre(zoom, rotation);
        mContext.mStage = cTRNTerrainView3D::kWaterStage;
        EXPECT_TRUE(mView->Update(&mContext));
        EXPECT_EQ(mpDriver->GetError(), 0u);
        const cJXAutoRefCount<cHBBuffer> snapshot = Snapshot(*mpDriver, kWidth, kHeight);
        return snapshot ? snapshot->GetPixel(kWidth / 2, kHeight / 2) & 0x00FFFFFF : kBackground;
    }

    cIHBGDriver* mpDriver = nullptr;
    cVQMLightingManager mLighting;
    cFakeMessageServer2 mMessages;
    cSizedCity mCity{kCells, kCells};
    cFakeSurfaceWater mWater;
    cJXAutoRefCount<cTRNTerrain> mTerrain{new cTRNTerrain};
    // Empty until SetUp has the terrain make its view.
    cJXAutoRefCount<cTRNTerrainView3D> mView;
    cJXAutoRefCount<cQ3DCamera> mCamera{new cQ3DCamera};
    cCameraRenderer mRenderer;
    VQMViewUtilities mUtilities;
    cJXAutoRefCount<cVQMCameraControl> mControl{new cVQMCameraControl};
    cVQMRenderProperties mProperties;
    VQMDrawContext mContext;
};

// Checks drawing and picking against each other: the pixel that shows the ground is also the one
// the pick ray passes through.
TEST_F(TerrainViewOnTheDisplay, TheGroundCoversTheCentreAndAPickThereFindsTheTargetsCell)
{
    // The target's height is fixed at 50, so ground at another altitude would shift what the
    // centre shows.
    ASSERT_EQ(mTerrain->GetAltitudeAtVertex(32, 32), kGround) << "a new city without a height map";
    const uint32 centre = DrawGroundAndReadCentre();
    EXPECT_NE(centre, kBackground) << "the ground covers the viewport's centre";
    const int red = int(centre >> 16) & 0xFF, green = int(centre >> 8) & 0xFF, blue = int(centre) & 0xFF;
    // The bounds are wide around the expected (255, 128, 0) yet exclude the background, whose red
    // is 0 and blue 255.
    EXPECT_GT(red, 200) << std::hex << centre;
    EXPECT_LT(blue, 40) << std::hex << centre;
    EXPECT_NEAR(green, 128, 40) << std::hex << centre;

    float origin[3], direction[3];
    ASSERT_TRUE(mUtilities.ViewportPositionToRay(kWidth / 2, kHeight / 2, origin, direction));
    float hit[3];
    ASSERT_TRUE(mView->Pick({origin[0], origin[1], origin[2]}, {direction[0], direction[1], direction[2]},
                            &mContext, hit, false));
    EXPECT_NEAR(hit[1], kGround, 0.01f);
    // The cast drops the fraction, so a hit from 512 up to just under 528 counts as cell 32.
    EXPECT_EQ(int(hit[0] / 16), int(kTarget.x / 16)) << hit[0];
    EXPECT_EQ(int(hit[2] / 16), int(kTarget.z / 16)) << hit[2];
}

TEST_F(TerrainViewOnTheDisplay, ANewCityShowsTheLitBaseColourOfFlatGroundAtEveryZoomAndRotation)
{
    // Grid lines over the ground could alter the centre pixel.
    ASSERT_FALSE(mView->GetDisplayGridFlag());
    // What the lighting manager gives flat ground: the second of the two
    // colours it writes for a vertex is the untextured one.
    const float up[3] = {0, 1, 0};
    // Two colours of three bytes each; bytes 3 to 5 are the second one, in the order red, green,
    // blue.
    uint8 lit[6] = {};
    mLighting.GetTerrainVertexColors(32, 32, 1, up, sizeof up, lit, sizeof lit);
    // The background is (0, 0, 255). Unless red and blue together differ from it by more than 8,
    // an uncovered pixel might pass the tolerance of 2 below.
    ASSERT_GT(std::abs(int(lit[3]) - 0) + std::abs(int(lit[5]) - 255), 8) << "told apart from the background";
    for (int zoom = 0; zoom <= 4; ++zoom)
    {
        for (int rotation = 0; rotation <= 3; ++rotation)
        {
            const uint32 centre = UpdateGroundStageAndReadCentre(zoom, rotation);
            const int channels[3] = {int(centre >> 16) & 0xFF, int(centre >> 8) & 0xFF, int(centre) & 0xFF};
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(channels[k], lit[3 + k], 2)
                    << "zoom " << zoom << ", rotation " << rotation << ", channel " << k << std::hex
                    << ", pixel " << centre;
        }
    }
}

// The water is opaque, so neither the ground's lit colour nor the view angle may show in the
// pixel: one colour is expected for all 20 pairs of zoom and rotation.
TEST_F(TerrainViewOnTheDisplay, UnderTheSeaTheCentreShowsTheOpaqueColourOfTheWaterGradient)
{
    cTerrainImagePackage images(mFramework);
    // A fatal assertion in the helper only leaves the helper; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(FloodWithTheTestWaterImages(images));
    const uint32 water = TerrainWaterImages::kWaterRGB;
    for (int zoom = 0; zoom <= 4; ++zoom)
    {
        for (int rotation = 0; rotation <= 3; ++rotation)
        {
            const uint32 centre = UpdateGroundAndWaterStagesAndReadCentre(zoom, rotation);
            for (int shift : {16, 8, 0})
                EXPECT_NEAR(int(centre >> shift) & 0xFF, int(water >> shift) & 0xFF, 2)
                    << "zoom " << zoom << ", rotation " << rotation << std::hex << ", pixel " << centre;
        }
    }
}

// Follows an edit from brush to screen: the brush changes the terrain, the terrain posts messages,
// the view takes them, and the next frame differs.
TEST_F(TerrainViewOnTheDisplay, ARaiseBrushAtTheCentreOfANewCityChangesThePixelThereOnTheNextFrame)
{
    // The new city's flat ground under the sea, which shows at the centre
    // until the brush lifts the ground out of it.
    cTerrainImagePackage images(mFramework);
    ASSERT_NO_FATAL_FAILURE(FloodWithTheTestWaterImages(images));

    // A 64 m raise brush whose footprint lifts the ground by 20 m.
    cFakeFootprintTexture footprint(16, 16, std::vector<uint8>(16 * 16, 168));
    cRecordingResourceManager resources;
    // The footprint holds 168 in all 256 texels, so the lift does not depend on which texel lies
    // over a vertex. Footprint and manager are locals, so WL::spRM has to be cleared before the
    // test returns.
    resources.mObjects[{0x7AB50E44, 0x891B0E1A, 1}] = &footprint;
    WL::spRM = &resources;
    constexpr uint32 kBrush = 0xB1;
    cKZPropertyHolder holder;
    // The five entries are alike, so it does not matter which of them the brush uses.
    const float size[5] = {64, 64, 64, 64, 64}, strength[5] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    const cJXVariant sizes(size, sizeof size, tagJXVariant::kFloat32);
    const cJXVariant strengths(strength, sizeof strength, tagJXVariant::kFloat32);
    const cJXVariant noRotation(0.0f);
    holder.AddProperty(0x8A020202, &sizes, false);
    holder.AddProperty(0x8A020203, &strengths, false);
    holder.AddProperty(0x8A020102, &noRotation, false);
    cKZPropertyHelp::SetPropertyValue(&holder, 0x8A020205, uint32{0});
    cKZPropertyHelp::SetPropertyValue(&holder, 0x8A020200, uint32{1});
    cKZPropertyHelp::SetPropertyValue(&holder, 0x8A020204, uint8{128});
    // Stores the description under kBrush, the id ApplyBrush is given later. The holder has to
    // carry its properties by now.
    ASSERT_TRUE(cTRNBrushDescriptions::ReadBrushDescription(kBrush, &holder));

    const uint32 before = UpdateGroundAndWaterStagesAndReadCentre(4, 0);
    const uint32 water = TerrainWaterImages::kWaterRGB;
    EXPECT_NEAR(int(before >> 8) & 0xFF, int(water >> 8) & 0xFF, 2) << std::hex << before;
    // Set-up and flooding may have posted messages too; after this, the list holds only what the
    // brush causes.
    mMessages.mPosted.clear();
    cITRNTerrain::tBrushParameters parameters;
    // Start and end are the same point, so the brush is applied on the spot without a stroke.
    parameters.startX = parameters.endX = kTarget.x;
    parameters.startZ = parameters.endZ = kTarget.z;
    parameters.referenceAltitude = kGround;
    EXPECT_TRUE(mTerrain->ApplyBrush(kBrush, parameters));
    // The ground rises from 50 to 70, which is 10 above the sea at 60, so the centre no longer
    // lies under water.
    EXPECT_EQ(mTerrain->GetAltitudeAtVertex(32, 32), kGround + 20.0f);
    // The message server's next tick hands the view the changed ground and water.
    for (const uint32 type : {cTRNTerrain::kMsgTerrainChanged, cTRNTerrain::kMsgWaterChanged})
        for (cIHBMessage2Standard* message : mMessages.Posted(type))
            mView->DoMessage(message);
    // Same zoom and rotation as the first frame, so a different pixel comes from the terrain and
    // not from the camera.
    const uint32 after = UpdateGroundAndWaterStagesAndReadCentre(4, 0);
    EXPECT_NE(after, before) << std::hex << before;

    // The descriptions are released while the resource manager and the footprint still exist.
    cTRNBrushDescriptions::ReleaseBrushDescriptions();
    WL::spRM = nullptr;
}

TEST_F(TerrainViewOnTheDisplay, APlainRedHighlightTintsTheCentreHalfWayToRed)
{
    // The expected colour below is an even blend, so the preference for opaque drawing has to be
    // off.
    ASSERT_FALSE(mProperties.BoolValue(cIVQMRenderProperties::kPreferOpaque));
    // This frame stays in the buffer, and the highlight is drawn on top of it without a clear.
    const uint32 ground = UpdateGroundStageAndReadCentre(4, 0);
    ASSERT_TRUE(mView->MarkSelected(VQMPoint<int>{int(kTarget.x / 16), int(kTarget.z / 16)},
                                    cITRNTerrain::kHilightRed, true));
    mContext.mStage = cTRNTerrainView3D::kDynamicStage;
    ASSERT_NE(mView->SelectionArea(), nullptr);
    EXPECT_TRUE(mView->SelectionArea()->Update(&mContext));
    EXPECT_EQ(mpDriver->GetError(), 0u);
    const cJXAutoRefCount<cHBBuffer> snapshot = Snapshot(*mpDriver, kWidth, kHeight);
    ASSERT_TRUE(snapshot);
    const uint32 centre = snapshot->GetPixel(kWidth / 2, kHeight / 2) & 0x00FFFFFF;
    const int red[3] = {255, 0, 0};
    for (int k = 0; k < 3; ++k)
    {
        const int shift = 16 - 8 * k;
        // For a ground channel of 100 the red highlight gives (100 + 255) / 2 = 177 in red and 100
        // / 2 = 50 in green and blue. The shift runs 16, 8, 0 for those three channels.
        const int expected = (int(ground >> shift & 0xFF) + red[k]) / 2;
        EXPECT_NEAR(int(centre >> shift) & 0xFF, expected, 3)
            << "channel " << k << std::hex << ", ground " << ground << ", pixel " << centre;
    }
}

// Waters the cells its grid marks.
class cWateredGridPlumbing : public cUncounted<cNullVQMPlumbingSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
};

// Draws the ground first and keeps its pixel, then lays the plumbing view over the same frame, so
// the expected colour can be worked out from what was below.
TEST_F(TerrainViewOnTheDisplay, TheUndergroundViewBlendsAWateredCellsTintOverTheGround)
{
    const uint32 ground = UpdateGroundStageAndReadCentre(4, 0);
    cJXAutoRefCount<cVQMSimGrid<uint8>> grid(new cVQMSimGrid<uint8>);
    grid->Init();
    // With a tract size of 1, tract coordinates equal cell coordinates, so the marked tract (32,
    // 32) is the cell under the centre.
    grid->SetTractSize(1);
    grid->SetTractValue(int(kTarget.x / 16), int(kTarget.z / 16), 0x01);
    cWateredGridPlumbing plumbing;
    plumbing.mpWateredGrid = grid;
    // The simulator is a local object, so the shared pointer is set just for the draw and cleared
    // straight after it.
    WL::spPlumbingSim = &plumbing;
    mView->DrawPlumbingInfo(&mContext);
    WL::spPlumbingSim = nullptr;
    EXPECT_EQ(mpDriver->GetError(), 0u);
    const cJXAutoRefCount<cHBBuffer> snapshot = Snapshot(*mpDriver, kWidth, kHeight);
    ASSERT_TRUE(snapshot);
    const uint32 centre = snapshot->GetPixel(kWidth / 2, kHeight / 2) & 0x00FFFFFF;
    // The compiled-in tint of a watered cell: red 125, green 131, blue 255 at
    // alpha 102.
    const int tint[3] = {125, 131, 255};
    for (int k = 0; k < 3; ++k)
    {
        const int shift = 16 - 8 * k;
        const int below = int(ground >> shift & 0xFF);
        // Ordinary alpha blending at 102 / 255 = 0.4. Over a channel of 100, red becomes 100 + 25
        // * 102 / 255 = 110 and blue 100 + 155 * 102 / 255 = 162; a channel brighter than the tint
        // is pulled down instead.
        const int expected = below + (tint[k] - below) * 102 / 255;
        EXPECT_NEAR(int(centre >> shift) & 0xFF, expected, 3)
            << "channel " << k << std::hex << ", ground " << ground << ", pixel " << centre;
    }
}
} // namespace
