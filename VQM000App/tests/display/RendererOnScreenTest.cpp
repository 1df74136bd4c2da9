// The renderer's stored static image on the real driver, read back from the
// colour buffer before the frame is presented.
#include "HBFrame/Graphic/KorGLDriverDX7/tests/OnTheDisplay.h"
#include "Q3DLib/cQ3DCamera.h"
#include "VQM000App/VQMDrawContext.h"
#include "VQM000App/cVQM3DRender.h"
#include "VQM000App/cVQMViewObject3D.h"
#include "VQM000App/tests/QuadModelFixture.h"

#include <vector>

namespace
{
constexpr uint32 kStoreTexels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};

// Stands in for the terrain: a textured quad drawn at stage 0.
class cQuadStage : public cVQMViewObject3D
{
public:
    explicit cQuadStage(cQuadModel& model) : mModel(model) {}
    bool Update(VQMDrawContext* context) override
    {
        cQ3DTransform placement;
        placement.translation = {200, 150, -1.5f};
        placement.partMask = cQ3DTransform::kTranslation;
        mModel.Instance()->SetTransform(placement);
        mModel.Instance()->Draw(context, false);
        return true;
    }
    cQuadModel& mModel;
};

class RendererOnTheDisplay : public OnTheDisplay
{
protected:
    void SetUp() override
    {
        OnTheDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mpDriver = OpenDriverWindow();
        ASSERT_NE(mpDriver, nullptr);
        mTexture = mpDriver->CreateTexture(kGDInternalRGBA8, 2, 2, 1, kGDTextureHintNone);
        mpDriver->LoadTextureLevel(mTexture, 0, 0, 0, 2, 2, kGDFormatARGB, kGDTypeUnsignedByte, 2,
                                   kStoreTexels);
        mpModel = std::make_unique<cQuadModel>(128.0f, &mTexture, 1);
        mpRenderer = new cVQM3DRender;
        mpRenderer->SetViewportSize(800, 600);
        mpRenderer->SetGDriver(mpDriver);
        mpRenderer->SetCamera(mpCamera);
        mpCamera->SetViewport(800, 600);
        mpCamera->SetOrtho(0, 800, 0, 600, 1, 2);
        ASSERT_TRUE(mpRenderer->Init());
        mpStage = new cQuadStage(*mpModel);
        mpRenderer->AddViewObject(mpStage, 0, 0);
    }
    void TearDown() override
    {
        mpRenderer = nullptr;
        mpStage = nullptr;
        cVQM3DRender::StaticShutdown();
        if (mpDriver)
        {
            mpDriver->DeleteTextures(1, &mTexture);
            mpDriver->SetVideoMode(-1, nullptr, false, false);
        }
        OnTheDisplay::TearDown();
    }
    std::vector<uint32> DrawAndRead()
    {
        EXPECT_TRUE(mpRenderer->Draw());
        std::vector<uint32> pixels;
        const cJXAutoRefCount<cHBBuffer> snapshot = Snapshot(*mpDriver, 800, 600);
        if (!snapshot)
            return pixels;
        for (uint32 y = 0; y < 600; ++y)
            for (uint32 x = 0; x < 800; ++x)
                pixels.push_back(snapshot->GetPixel(x, y) & 0x00FFFFFF);
        return pixels;
    }
    // Pixels showing the quad's texels.
    static size_t Lit(const std::vector<uint32>& pixels)
    {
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
    DrawAndRead();
    const std::vector<uint32> restored = DrawAndRead();
    ASSERT_GT(Lit(restored), 0u);
    mpRenderer->SetBackingStoreEnabled(false);
    const std::vector<uint32> drawn = DrawAndRead();
    EXPECT_TRUE(restored == drawn);
}

// A small scroll moves the stored pixels: what was at x + dx is now at x.
TEST_F(RendererOnTheDisplay, ScrollingMovesTheStoredImage)
{
    ASSERT_TRUE(mpRenderer->HasBackingStore());
    const std::vector<uint32> before = DrawAndRead();
    ASSERT_TRUE(mpRenderer->AttemptTranslatedViewUpdate(100, 0));
    const cJXAutoRefCount<cHBBuffer> after = Snapshot(*mpDriver, 800, 600);
    ASSERT_TRUE(after);
    size_t differing = 0;
    for (uint32 y = 0; y < 600; ++y)
        for (uint32 x = 0; x < 700; ++x)
            differing += (after->GetPixel(x, y) & 0x00FFFFFF) != before[size_t(y) * 800 + x + 100];
    EXPECT_EQ(differing, 0u);
}
} // namespace
