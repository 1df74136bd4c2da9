// The marked cell view and the demolish tool's selection drawn by the city
// renderer on the real driver, read back from the colour buffer before the
// frame is presented.
#include "HBFrame/Graphic/KorGLDriverDX7/tests/OnTheDisplay.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cQ3DCamera.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/CityView/NetworkTools/cVQMNetworkLayoutCustomView.h"
#include "VQM000App/Dispatch/cVQMDispatchVehicleView.h"
#include "VQM000App/Overlays/VQMMarkedCellView.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQM000App/tests/CityView/DemolishToolWorld.h"
#include "VQM000App/tests/CityView/LayoutFerries.h"
#include "VQM000App/tests/Occupants/TestOccupant.h"
#include "VQM000App/tests/Renderer/CameraRendererWiring.h"
#include "VQMLib/Drawing/nsTexUtil.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"

#include <cmath>
#include <vector>

namespace
{
// Draws overlays through a real cVQM3DRender and driver, then judges them by a few single pixels
// of the 800 × 600 frame. The base fixture opens the driver, puts flat land behind the WL accessor
// and aims the camera at the city's centre. A test then adds a view object, drags a tool or starts
// a custom view, and has the renderer draw. World points are turned into pixels by the same camera
// that drew them, while screen rectangles are read directly. Services a test publishes through WL
// must stay set while its view draws and be cleared before the test's locals go.
constexpr int kOverlayCitySide = 64;
// A cell is 16 units wide, so 64 cells span 1024 and the centre is 8 × 64 = 512. That is the
// corner where four cells meet; adding 8 to x and z gives the middle of cell (32, 32).
constexpr float kOverlayCityCentre = 8.0f * kOverlayCitySide;

// A new city's land: flat, 64 × 64 cells.
class cNewCityLand : public cUncounted<cNullTRNTerrain>
{
public:
    uint32 CellCountX() override { return kOverlayCitySide; }
    uint32 CellCountZ() override { return kOverlayCitySide; }
};

// Every texture asked for by key is the one driver texture.
class cOneTextureFactory : public cUncounted<cFakeTextureBindingFactory>
{
public:
    // The key is ignored, so no request fails. Each call makes a new binding, and the AddRef is
    // the reference the caller must release: the factory keeps no pointer to it.
    bool GetBinding(const cHBPersistResourceKey&, cQ3DTextureBinding** out) override
    {
        *out = new cQ3DTextureBinding(&mTextureID, 1, nullptr);
        (*out)->AddRef();
        return true;
    }

    // Stays 0 until SetupTexture writes the driver's texture name here; bindings handed out before
    // that would not refer to the texture.
    uint32 mTextureID = 0;
};

// The city renderer on the real driver, its camera on the city's centre.
class OverlaysOnTheDisplay : public OnTheDisplay
{
protected:
    void SetUp() override
    {
        OnTheDisplay::SetUp();
        // A skip or a failed ASSERT in the base SetUp returns from that function alone, so the
        // state has to be tested again before a driver is opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        mpDriver = OpenDriverWindowWithGraphicService();
        ASSERT_NE(mpDriver, nullptr);
        // Set before the renderer exists, so that a terrain lookup during its setup finds the flat
        // land.
        WL::spTerrain = &mLand;
        mpRenderer = new cVQM3DRender;
        mpRenderer->SetGDriver(mpDriver);
        WireCameraRenderer(*mpRenderer, mpCamera, *mpControl, {kOverlayCityCentre, 0, kOverlayCityCentre});
        // Must match the size passed to Snapshot, because Project's result is used directly as a
        // pixel position in that snapshot.
        mpCamera->SetViewport(800, 600);
        ASSERT_TRUE(mpRenderer->Init());
        // With the store off, each frame is drawn anew instead of starting from a stored static
        // image, so a before and after pair differs by the overlay alone.
        mpRenderer->SetBackingStoreEnabled(false);
    }
    void TearDown() override
    {
        // The renderer goes first, while the driver and the land it was given still exist.
        // GoogleTest runs TearDown after a skipped or failed SetUp too, when this pointer may
        // still be null.
        mpRenderer = nullptr;
        mpControl->Shutdown();
        cVQM3DRender::StaticShutdown();
        WL::spTerrain = nullptr;
        CloseDriverWindowWithGraphicService(mpDriver);
        OnTheDisplay::TearDown();
    }

    // The colour (0xRRGGBB) drawn where the world point shows, in a fresh
    // frame; 0xFFFFFFFF when it cannot be read.
    uint32 DrawAndReadAt(const cQ3DVector3& point)
    {
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(mpRenderer->Draw());
        const cJXAutoRefCount<cHBBuffer> snapshot = Snapshot(*mpDriver, 800, 600);
        if (!snapshot)
            return 0xFFFFFFFF;
        cQ3DVector3 shown;
        // Project gives fractional window coordinates, and the casts below cut them down to whole
        // pixels. The point must therefore lie inside the view: a negative coordinate has no valid
        // unsigned pixel.
        mpCamera->Project(point, shown);
        // Dropping alpha keeps real colours apart from the failure value: white reads as
        // 0x00FFFFFF, never as 0xFFFFFFFF.
        return snapshot->GetPixel(uint32(shown.x), uint32(shown.y)) & 0x00FFFFFF;
    }
    // Shift 16 picks red, 8 green and 0 blue, so 0xFF8000 gives 255, 128 and 0.
    static int Channel(uint32 pixel, int shift) { return int(pixel >> shift & 0xFF); }
    // The colour (0xRRGGBB) at the pixel of the last frame drawn.
    uint32 ReadAt(int32 x, int32 y)
    {
        // Draws nothing itself, so several points can be read from one frame without the clock or
        // a fade moving on between them.
        const cJXAutoRefCount<cHBBuffer> snapshot = Snapshot(*mpDriver, 800, 600);
        return snapshot ? snapshot->GetPixel(uint32(x), uint32(y)) & 0x00FFFFFF : 0xFFFFFFFF;
    }

    cIHBGDriver* mpDriver = nullptr;
    cNewCityLand mLand;
    cJXAutoRefCount<cQ3DCamera> mpCamera{new cQ3DCamera};
    cJXAutoRefCount<cVQMCameraControl> mpControl{new cVQMCameraControl};
    cJXAutoRefCount<cVQM3DRender> mpRenderer;
};

TEST_F(OverlaysOnTheDisplay, ARedMarkedCellOnTheCentreTintsTheCentrePixelTowardsRed)
{
    // 512 + 8 = 520 is the middle of cell 32, which is the cell marked below, so the pixel is well
    // away from the cell's border.
    const cQ3DVector3 centre{kOverlayCityCentre + 8, 0, kOverlayCityCentre + 8};
    const uint32 before = DrawAndReadAt(centre);
    // The failure value has all channels at 255, which would make the comparisons below
    // meaningless.
    ASSERT_NE(before, 0xFFFFFFFFu);

    cJXAutoRefCount<VQMMarkedCellView> view(new VQMMarkedCellView);
    // Half opaque: blended evenly over a pixel without red, it gives about 128, which clears the
    // rise of 100 asked for below and leaves room for rounding.
    const float red[4] = {1, 0, 0, 0.5f};
    view->SetCellColor(red);
    view->Init();
    view->AddMarkedCell(kOverlayCitySide / 2, kOverlayCitySide / 2);
    ASSERT_TRUE(mpRenderer->AddViewObject(view, 5, 1000));
    const uint32 after = DrawAndReadAt(centre);
    mpRenderer->RemoveViewObject(view);
    view->Shutdown();

    EXPECT_GE(Channel(after, 16) - Channel(before, 16), 100) << std::hex << before << " -> " << after;
    // Green and blue may fall under the tint but not rise by more than 2, so a white or grey
    // overlay fails here even though it raises red.
    EXPECT_LE(Channel(after, 8), Channel(before, 8) + 2) << std::hex << after;
    EXPECT_LE(Channel(after, 0), Channel(before, 0) + 2) << std::hex << after;
}

// The demolish tool among its fake services, drawing its overlay through
// the real renderer.
class DemolishToolOnTheDisplay : public OverlaysOnTheDisplay, public cDemolishToolSetting
{
protected:
    void SetUp() override
    {
        OverlaysOnTheDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tool takes the renderer it shows its selection on at Init.
        mTool->Shutdown();
        // The tool's view has to answer with the real renderer before Init runs, or the selection
        // would go to the setting's own renderer and never reach the colour buffer.
        mView.mpRenderer = mpRenderer;
        ASSERT_TRUE(mTool->Init());
    }
    void TearDown() override
    {
        // The tool is shut down while the real renderer is still alive; the view is then pointed
        // back at the setting's renderer before the base class releases the real one.
        mTool->Shutdown();
        mView.mpRenderer = &mRenderer;
        OverlaysOnTheDisplay::TearDown();
    }

    // Channel shift of the highlight colour as it shows over black.
    int Shown(int index, int shift) const
    {
        const auto* context = static_cast<VQMDrawContext*>(mpRenderer->GetDrawContext());
        const cQ3DVector4& color = context->GetHighlightColor(index);
        const float channel = shift == 16 ? color.x : shift == 8 ? color.y : color.z;
        // Over black, blending leaves colour times alpha: a channel of 1.0 at alpha 0.5 is 127.5,
        // which rounds to 128.
        return int(std::lround(channel * color.w * 255.0f));
    }
};

TEST_F(OverlaysOnTheDisplay, IndicatorsShowOverTheirOccupantAndInsideTheEdge)
{
    cJXAutoRefCount<cHBBuffer> red(new cHBBuffer);
    ASSERT_TRUE(red->Init(64, 64, {cHBBufferColorType::kColorType8888, 32}));
    // One solid colour, so an icon's middle reads pure red whichever part of the texture it
    // samples.
    red->Fill(0xFFFF0000, nullptr);
    cOneTextureFactory factory;
    ASSERT_TRUE(nsTexUtil::SetupTexture(red, mpDriver, factory.mTextureID, true, nullptr, nullptr, nullptr));
    WL::spTextureBindingFactory = &factory;
    WL::spViewUtilities = mpRenderer->GetViewUtilities();
    WL::spRenderer = mpRenderer;
    uint64 now = 1'000'000;
    // The lambda holds a reference to the local clock, so adding to it moves the view's time. The
    // source must be replaced before this test returns.
    cVQMDispatchVehicleView::SetTimerSource([&] { return now; });
    cJXAutoRefCount<cVQMDispatchVehicleView> view(new cVQMDispatchVehicleView);
    view->Init();
    cJXAutoRefCount<cTestOccupant> target(new cTestOccupant(kOverlayCityCentre - 1, kOverlayCityCentre - 1,
                                                            kOverlayCityCentre + 1, kOverlayCityCentre + 1,
                                                            cIVQMOccupant::kTypeVehicle));
    // Some 3000 units to the left of the city's edge, far out of view, so its indicator has to be
    // held at the screen's edge.
    cJXAutoRefCount<cTestOccupant> farOff(new cTestOccupant(
        -3000, kOverlayCityCentre, -2998, kOverlayCityCentre + 2, cIVQMOccupant::kTypeVehicle));
    const uint32 onScreen =
        view->TrackOccupant(target, cVQMDispatchVehicleView::kTrackerSituationTarget, 0, nullptr);
    const uint32 offScreen =
        view->TrackOccupant(farOff, cVQMDispatchVehicleView::kTrackerDispatch, 7, nullptr);
    ASSERT_TRUE(mpRenderer->AddViewObject(view, 5, 1000));
    ASSERT_TRUE(mpRenderer->Draw());
    // Faded in after half a second.
    now += 600'000;
    ASSERT_TRUE(mpRenderer->Draw());
    // The rectangles are copied while the view is live, after a Draw has placed the icons; the
    // copies stay valid once the view is shut down.
    const cJXRect world = *view->GetLastScreenIconRect(onScreen);
    const cJXRect icon = *view->GetLastScreenIconRect(offScreen);
    const uint32 overTarget = ReadAt((world.left + world.right) / 2, (world.top + world.bottom) / 2);
    const uint32 atIcon = ReadAt((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
    // Low in the middle of the screen, away from both icons: it shows that the red comes from the
    // icons and does not fill the frame.
    const uint32 elsewhere = ReadAt(400, 550);
    mpRenderer->RemoveViewObject(view);
    view->Shutdown();
    // Drops the lambda that refers to the local clock, before the clock goes out of scope.
    cVQMDispatchVehicleView::SetTimerSource({});
    cVQMDispatchVehicleView::ResetTimer();
    WL::spRenderer = nullptr;
    WL::spViewUtilities = nullptr;
    WL::spTextureBindingFactory = nullptr;
    mpDriver->DeleteTextures(1, &factory.mTextureID);

    EXPECT_EQ(icon.left, 32) << "inside the left edge";
    EXPECT_EQ(overTarget, 0xFF0000u) << std::hex << overTarget;
    EXPECT_EQ(atIcon, 0xFF0000u) << std::hex << atIcon;
    EXPECT_EQ(elsewhere, 0u) << std::hex << elsewhere;
}

TEST_F(DemolishToolOnTheDisplay, ADragOverALotShowsTheSelectionInTheDemolishableColour)
{
    AddLot({30, 30, 32, 32});
    // The drag ends at x 31, while the lot was given as 30 to 32. The cell read below, (32, 32),
    // is therefore coloured only if the selection grows to take in the whole lot.
    Drag({29, 29}, {{31, 33}});
    ASSERT_TRUE(mTool->IsSelectionDemolishable());
    const uint32 inside = DrawAndReadAt({16 * 32 + 8, 0, 16 * 32 + 8});
    // Cell (35, 35) is past both the drag's end at 33 and the lot's at 32. A failed read needs no
    // check of its own, since 0xFFFFFFFF is not the 0 expected.
    const uint32 outside = DrawAndReadAt({16 * 35 + 8, 0, 16 * 35 + 8});
    ASSERT_NE(inside, 0xFFFFFFFFu);
    for (int shift : {16, 8, 0})
        EXPECT_NEAR(Channel(inside, shift), Shown(cVQMViewInputControlDemolish::kDemolishableColor, shift), 3)
            << std::hex << inside << ", bit " << std::dec << shift;
    EXPECT_EQ(outside, 0u) << std::hex << outside;
}

TEST_F(OverlaysOnTheDisplay, TheLayoutViewShowsAFerryRoutesLine)
{
    cLayoutFerries ferries;
    // The arguments come to 32, 28 and 36: a route reaching four cells to either side of the
    // city's centre.
    ferries.AddRow(kOverlayCitySide / 2, kOverlayCitySide / 2 - 4, kOverlayCitySide / 2 + 4);
    WL::spTrafficSim = &ferries;
    WL::spRenderer = mpRenderer;
    cJXAutoRefCount<cIVQMCustomView> custom(
        static_cast<cIVQMCustomView*>(ZADID_CreatecVQMNetworkLayoutCustomView()));
    ASSERT_TRUE(custom->InitCustomView());
    const uint32 onTheLine = DrawAndReadAt({kOverlayCityCentre, 0, kOverlayCityCentre});
    // 48 units is three cells off the line, far enough that the line's width cannot reach it.
    const uint32 beside = DrawAndReadAt({kOverlayCityCentre, 0, kOverlayCityCentre + 48});
    // The view is shut down while the renderer and traffic services it was started with are still
    // published.
    custom->ShutdownCustomView();
    WL::spRenderer = nullptr;
    WL::spTrafficSim = nullptr;

    // Untextured here: the line's own white.
    EXPECT_EQ(onTheLine, 0xFFFFFFu) << std::hex << onTheLine;
    EXPECT_EQ(beside, 0u) << std::hex << beside;
}
} // namespace
