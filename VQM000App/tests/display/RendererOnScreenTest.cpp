// The renderer's stored static image on the real driver, read back from the
// colour buffer before the frame is presented.
#include "HBFrame/Graphic/KorGLDriverDX7/tests/OnTheDisplay.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "Q3DLib/cQ3DCamera.h"
#include "VQM000App/CityView/Window/cVQMView3DWin.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQM000App/Renderer/cVQMViewObject3D.h"
#include "VQM000App/tests/Models/QuadModelFixture.h"
#include "VQM000App/tests/Renderer/CameraRendererWiring.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <vector>

namespace
{
// Compares whole 800 × 600 frames from the real driver to show that the renderer's stored static
// image changes nothing visible. The fixture uploads a 2 × 2 texture, puts it on a quad and adds
// that quad as a static view object under a flat, pixel-sized projection. DrawAndRead draws one
// frame and returns its colours row by row, so frames can be compared as plain vectors. Tests that
// need the city's camera rewire the renderer and take the fixture's quad out first. The last tests
// check the same frame through a saved picture and through the city view window.
constexpr uint32 kStoreTexels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};

// Stands in for the terrain: a textured quad drawn at stage 0.
class cQuadStage : public cVQMViewObject3D
{
public:
    // The default position suits the fixture's projection: (200, 150) is inside 800 × 600, and a
    // depth of -1.5 lies midway between the near and far planes at 1 and 2.
    explicit cQuadStage(cQuadModel& model, const cQ3DVector3& at = {200, 150, -1.5f}) : mModel(model), mAt(at)
    {
    }
    bool Update(VQMDrawContext* context) override
    {
        cQ3DTransform placement;
        placement.translation = mAt;
        // Only the translation is filled in, and the mask says so.
        placement.partMask = cQ3DTransform::kTranslation;
        mModel.Instance()->SetTransform(placement);
        mModel.Instance()->Draw(context, false);
        return true;
    }
    // Held by reference, so the model must outlive the stage, and the stage must be taken out of
    // the renderer before the model goes.
    cQuadModel& mModel;
    cQ3DVector3 mAt;
};

// Time moves only when a test adds to this, which makes a shake repeatable. It is at file scope
// because the tick source is a plain function and can capture nothing.
uint64 sDisplayShakeClock = 1000;

uint64 DisplayShakeClock()
{
    return sDisplayShakeClock;
}

class RendererOnTheDisplay : public OnTheDisplay
{
protected:
    void SetUp() override
    {
        OnTheDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mpDriver = OpenDriverWindowWithGraphicService();
        ASSERT_NE(mpDriver, nullptr);
        mTexture = mpDriver->CreateTexture(kGDInternalRGBA8, 2, 2, 1, kGDTextureHintNone);
        mpDriver->LoadTextureLevel(mTexture, 0, 0, 0, 2, 2, kGDFormatARGB, kGDTypeUnsignedByte, 2,
                                   kStoreTexels);
        // The model is given the address of the texture's name, so the texture has to be created
        // first.
        mpModel = std::make_unique<cQuadModel>(128.0f, &mTexture, 1);
        mpRenderer = new cVQM3DRender;
        mpRenderer->SetViewportSize(800, 600);
        mpRenderer->SetGDriver(mpDriver);
        mpRenderer->SetCamera(mpCamera);
        mpCamera->SetViewport(800, 600);
        // One unit per pixel: a world x of 200 falls on column 200, with no perspective to scale
        // the quad.
        mpCamera->SetOrtho(0, 800, 0, 600, 1, 2);
        ASSERT_TRUE(mpRenderer->Init());
        mpStage = new cQuadStage(*mpModel);
        mpRenderer->AddViewObject(mpStage, 0, 0);
    }
    void TearDown() override
    {
        // The renderer lets go of the stage and its driver resources before the texture is deleted
        // and the window closed.
        mpRenderer = nullptr;
        mpStage = nullptr;
        cVQM3DRender::StaticShutdown();
        // Still null when SetUp was skipped or no driver could be opened; there is no texture to
        // delete then.
        if (mpDriver)
            mpDriver->DeleteTextures(1, &mTexture);
        CloseDriverWindowWithGraphicService(mpDriver);
        OnTheDisplay::TearDown();
    }
    std::vector<uint32> DrawAndRead()
    {
        EXPECT_TRUE(mpRenderer->Draw());
        const cJXAutoRefCount<cHBBuffer> snapshot = Snapshot(*mpDriver, 800, 600);
        // A failed read gives an empty vector. Lit counts 0 in it, so a test that asks for lit
        // pixels catches the failure.
        return snapshot ? Pixels(*snapshot) : std::vector<uint32>{};
    }
    static std::vector<uint32> Pixels(cIHBBuffer& buffer)
    {
        std::vector<uint32> pixels;
        // Row after row, so pixel (x, y) is at y × width + x: (100, 2) in an 800 wide frame is
        // element 1700. Alpha is dropped so that colour alone is compared.
        for (uint32 y = 0; y < buffer.Height(); ++y)
            for (uint32 x = 0; x < buffer.Width(); ++x)
                pixels.push_back(buffer.GetPixel(x, y) & 0x00FFFFFF);
        return pixels;
    }
    // Pixels showing the quad's texels.
    static size_t Lit(const std::vector<uint32>& pixels)
    {
        // Works because none of the four texels is black once alpha is dropped, while the
        // background is.
        return size_t(std::count_if(pixels.begin(), pixels.end(), [](uint32 pixel) { return pixel != 0; }));
    }

    cIHBGDriver* mpDriver = nullptr;
    uint32 mTexture = 0;
    std::unique_ptr<cQuadModel> mpModel;
    cJXAutoRefCount<cQ3DCamera> mpCamera{new cQ3DCamera};
    cJXAutoRefCount<cVQM3DRender> mpRenderer;
    cJXAutoRefCount<cQuadStage> mpStage;
};

TEST_F(RendererOnTheDisplay, FramesAreTheSameWithAndWithoutTheStore)
{
    ASSERT_TRUE(mpRenderer->HasBackingStore());
    // This frame gives the renderer an image to store; its pixels are not needed. The next frame
    // is the one that can start from the store.
    DrawAndRead();
    const std::vector<uint32> restored = DrawAndRead();
    // Two failed reads, or two black frames, would also be equal, so the quad must be seen before
    // the comparison means anything.
    ASSERT_GT(Lit(restored), 0u);
    // Without the store the same scene has to be drawn in full, which gives the reference picture.
    mpRenderer->SetBackingStoreEnabled(false);
    const std::vector<uint32> drawn = DrawAndRead();
    EXPECT_TRUE(restored == drawn);
}

// A small scroll moves the stored pixels: what was at x + dx is now at x.
TEST_F(RendererOnTheDisplay, ScrollingMovesTheStoredImage)
{
    ASSERT_TRUE(mpRenderer->HasBackingStore());
    const std::vector<uint32> before = DrawAndRead();
    // The update itself moves the picture in the colour buffer. No Draw follows, since a full
    // redraw would hide a wrong move.
    ASSERT_TRUE(mpRenderer->AttemptTranslatedViewUpdate(100, 0));
    const cJXAutoRefCount<cHBBuffer> after = Snapshot(*mpDriver, 800, 600);
    ASSERT_TRUE(after);
    size_t differing = 0;
    // Stops at column 699, whose source is column 799. The last 100 columns had no stored pixels
    // to take. As an example, (150, 2) is compared with element 2 × 800 + 150 + 100 = 1850.
    for (uint32 y = 0; y < 600; ++y)
        for (uint32 x = 0; x < 700; ++x)
            differing += (after->GetPixel(x, y) & 0x00FFFFFF) != before[size_t(y) * 800 + x + 100];
    EXPECT_EQ(differing, 0u);
}

// Left and right edges of the lit pixels in a column range.
std::pair<int, int> LitColumns(const std::vector<uint32>& pixels, int from, int to)
{
    // With nothing lit in the range these stay as they are and the result is {to, -1}, so callers
    // test that the second value is not negative.
    int first = to, last = -1;
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        // Assumes an 800 wide frame: element 1850 is column 250 of row 2.
        const int x = int(i % 800);
        // The upper bound is left out, so the ranges 0 to 400 and 400 to 800 share no column.
        if (pixels[i] != 0 && x >= from && x < to)
        {
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    return {first, last};
}

// The city's camera looks at a static quad left of the middle and a dynamic
// one right of it; a shake must move both by the same amount.
TEST_F(RendererOnTheDisplay, AShakeMovesStaticAndDynamicPartsTogether)
{
    cJXAutoRefCount<cVQMCameraControl> control(new cVQMCameraControl);
    cJXAutoRefCount<cQ3DCamera> camera(new cQ3DCamera);
    WireCameraRenderer(*mpRenderer, camera, *control, {2048, 0, 2048});
    // The fixture's quad was placed for the flat projection and has no part in this scene.
    mpRenderer->RemoveViewObject(mpStage);
    cQuadModel dynamicModel(8.0f, &mTexture, 1);
    cQuadModel staticModel(8.0f, &mTexture, 1);
    // The camera looks at x 2048, so 2030 is 18 units to the left of the middle and 2058 below is
    // 10 to the right. Each quad keeps to its own half of the screen, which is how LitColumns
    // tells them apart.
    cJXAutoRefCount<cQuadStage> still(new cQuadStage(staticModel, {2030, 0, 2048}));
    cJXAutoRefCount<cQuadStage> moving(new cQuadStage(dynamicModel, {2058, 0, 2048}));
    mpRenderer->AddViewObject(still, 0, 0);
    // Stage 3 is drawn as a dynamic part, whereas stage 0 above belongs to the stored static
    // image.
    mpRenderer->AddViewObject(moving, 3, 0);
    // Set before the shake starts, so that its start and its later frames are timed by the same
    // clock.
    cJXTimer::SetTickSource(&DisplayShakeClock);
    const std::vector<uint32> before = DrawAndRead();
    mpRenderer->StartScreenShake(10.0f, 2.0f);
    sDisplayShakeClock += 1000;
    // The first frame after the clock moves is drawn and thrown away; the comparison uses the one
    // after it, at the same clock value.
    DrawAndRead();
    const std::vector<uint32> shaken = DrawAndRead();
    cJXTimer::SetTickSource(nullptr);
    // Both stages refer to models local to this test, so they leave the renderer before the models
    // are destroyed.
    mpRenderer->RemoveViewObject(still);
    mpRenderer->RemoveViewObject(moving);
    control->Shutdown();
    const auto stillBefore = LitColumns(before, 0, 400), stillAfter = LitColumns(shaken, 0, 400);
    const auto movingBefore = LitColumns(before, 400, 800), movingAfter = LitColumns(shaken, 400, 800);
    ASSERT_GE(stillBefore.second, 0);
    ASSERT_GE(movingBefore.second, 0);
    // Without this, a shake that moved nothing would pass, as both shifts below would be 0.
    EXPECT_NE(stillAfter.first, stillBefore.first);
    EXPECT_EQ(stillAfter.first - stillBefore.first, movingAfter.first - movingBefore.first);
    // The right edges are compared as well as the left: if the left edges both move by 6 but one
    // quad is stretched or cut off, this fails.
    EXPECT_EQ(stillAfter.second - stillBefore.second, movingAfter.second - movingBefore.second);
}

// A static model goes into the stored image only when the repairs queued for
// it are made, some frames later: one inserted and removed in between leaves
// nothing behind. The camera looks at the city's corner, so that repairs clear
// the colour where no terrain covers it.
TEST_F(RendererOnTheDisplay, AStaticModelRemovedBeforeItsRepairNeverShows)
{
    cJXAutoRefCount<cVQMCameraControl> control(new cVQMCameraControl);
    cJXAutoRefCount<cQ3DCamera> camera(new cQ3DCamera);
    WireCameraRenderer(*mpRenderer, camera, *control, {0, 0, 0});
    mpRenderer->RemoveViewObject(mpStage);
    ASSERT_TRUE(mpRenderer->HasBackingStore());
    cQuadModel model(8.0f, &mTexture, 1);
    cQ3DTransform placement;
    placement.translation = {4, 0, 8};
    placement.partMask = cQ3DTransform::kTranslation;
    model.Instance()->SetTransform(placement);
    // Enough frames for every queued repair to be made.
    const auto settled = [&]
    {
        // Six frames here and a seventh in DrawAndRead, which is the one counted.
        for (int frame = 0; frame < 6; ++frame)
            mpRenderer->Draw();
        return Lit(DrawAndRead());
    };
    // The empty scene must be black to begin with, or the counts below would say nothing about the
    // model.
    EXPECT_EQ(settled(), 0u);

    ASSERT_TRUE(mpRenderer->InsertModel(model.Instance()));
    // A single frame, fewer than the repairs need, so the model is removed while its repair is
    // still waiting.
    mpRenderer->Draw();
    ASSERT_TRUE(mpRenderer->RemoveModel(model.Instance()));
    EXPECT_EQ(settled(), 0u);

    ASSERT_TRUE(mpRenderer->InsertModel(model.Instance()));
    // The counterpart to the check above: left in place, the same model does show, so the 0 before
    // was not due to a model out of view.
    EXPECT_GT(settled(), 0u);
    ASSERT_TRUE(mpRenderer->RemoveModel(model.Instance()));
    // By now the model was part of the stored image, so its removal has to queue a repair that
    // wipes it out again.
    EXPECT_EQ(settled(), 0u);
    control->Shutdown();
}

TEST_F(RendererOnTheDisplay, TheSnapshotFileHoldsTheFrame)
{
    const std::vector<uint32> frame = DrawAndRead();
    ASSERT_GT(Lit(frame), 0u);
    // Has to stay in scope for both the saving and the loading of the picture.
    const cScopedImageCodecs codecs;
    cJXAutoRefCount<cHBPictavoFactory> factory(new cHBPictavoFactory);
    WL::spGF = factory;
    cJXString path((mFolder.Path() + "/snapshot.png").c_str());
    // The result is kept and tested after the global is cleared, so a failure cannot leave WL
    // pointing at a factory that is gone.
    const bool taken = mpRenderer->TakeSnapshot(path, false);
    WL::spGF = nullptr;
    ASSERT_TRUE(taken);
    cIHBBuffer* loaded = nullptr;
    ASSERT_TRUE(factory->LoadFromFile(path, &loaded, int(cHBBufferColorType::kColorType8888)));
    cJXAutoRefCount<cIHBBuffer> held(loaded);
    // The smart pointer took a reference of its own; this gives back the one that came with the
    // load, leaving a single owner.
    loaded->Release();
    // Checked before the pixels because the flat vector does not carry its width: a 600 × 800
    // picture has just as many elements.
    ASSERT_EQ(held->Width(), 800u);
    ASSERT_EQ(held->Height(), 600u);
    EXPECT_TRUE(Pixels(*held) == frame);
}
TEST_F(RendererOnTheDisplay, TheCityViewPaintsWhatItsRendererDrawsOnceTheViewIsLive)
{
    const std::vector<uint32> drawn = DrawAndRead();
    ASSERT_GT(Lit(drawn), 0u);
    cJXAutoRefCount<cVQMView3DWin> view(new cVQMView3DWin);
    view->SetViewComponents(nullptr, nullptr, mpRenderer, nullptr);
    // Reads without drawing, unlike DrawAndRead, so what it returns was put there by the view's
    // own painting.
    const auto read = [&]
    {
        const cJXAutoRefCount<cHBBuffer> snapshot = Snapshot(*mpDriver, 800, 600);
        return snapshot ? Pixels(*snapshot) : std::vector<uint32>{};
    };

    mpDriver->ClearColor(0, 0, 0, 1);
    // The reference frame is still in the colour buffer; left there, it would be mistaken for
    // something the view painted.
    mpDriver->Clear(cIHBGDriver::kClearColor | cIHBGDriver::kClearDepth);
    view->HBPaint();
    EXPECT_EQ(Lit(read()), 0u) << "nothing is drawn before the view is live";

    view->SetViewLive(true);
    view->HBPaint();
    EXPECT_TRUE(read() == drawn);
    // The view gives up the renderer while the fixture still holds it.
    view->SetViewComponents(nullptr, nullptr, nullptr, nullptr);
}
} // namespace
