#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "Q3DLib/cQ3DCamera.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQM000App/tests/Renderer/CameraRendererWiring.h"
#include "VQM000App/tests/Renderer/DrawRecordingDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace
{
// A renderer whose camera looks at the corner of a 4096 m city.
class RendererBackground : public RecordedCameraRendererTest
{
protected:
    void SetUp() override
    {
        Open({0, 0, 0});
        mpDriver->mLog.clear();
        mpDriver->mbLogging = true;
    }
    // Records the largest texture coordinates of each quad drawn.
    class cTexCoordRecordingDriver : public cDrawRecordingDriver
    {
    public:
        int32 InterleavedArrays(eGDVertexFormat format, int32 stride, const void* data) override
        {
            mpVertices = format == kGDVertexFormatV3F_C4UB_T2F ? static_cast<const uint8*>(data) : nullptr;
            return cDrawRecordingDriver::InterleavedArrays(format, stride, data);
        }
        void DrawArrays(eGDPrimType kind, int32 first, int32 count) override
        {
            cDrawRecordingDriver::DrawArrays(kind, first, count);
            if (!mpVertices)
                return;
            constexpr size_t kStride = 24, kTexCoordOffset = 16;
            float most[2] = {0, 0};
            for (int32 i = first; i < first + count; ++i)
            {
                float uv[2];
                std::memcpy(uv, mpVertices + size_t(i) * kStride + kTexCoordOffset, sizeof uv);
                most[0] = std::max(most[0], uv[0]);
                most[1] = std::max(most[1], uv[1]);
            }
            mTexCoordMax.push_back({most[0], most[1]});
        }
        const uint8* mpVertices = nullptr;
        std::vector<std::array<float, 2>> mTexCoordMax;
    };
    cTexCoordRecordingDriver* UseTexCoordRecordingDriver()
    {
        mpDriver->Release();
        auto* driver = new cTexCoordRecordingDriver;
        mpDriver = driver;
        return driver;
    }

    size_t Clears(uint32 mask) const
    {
        return size_t(
            std::count(mpDriver->mCalls.begin(), mpDriver->mCalls.end(), "Clear " + std::to_string(mask)));
    }
};

cJXAutoRefCount<cHBBuffer> Picture(uint32 width, uint32 height)
{
    cJXAutoRefCount<cHBBuffer> picture(new cHBBuffer);
    picture->Init(width, height, {cHBBufferColorType::kColorType8888, 32});
    picture->Fill(0xFF336699, nullptr);
    return picture;
}

// A buffer whose lock always fails, so no texture can be made of it.
class cUnlockablePicture : public cHBBuffer
{
public:
    bool Lock(eLockFlags) override { return false; }
};

TEST_F(RendererBackground, APictureBufferBecomesATextureReleasedWithIt)
{
    auto picture = Picture(64, 64);
    ASSERT_TRUE(mpRenderer->SetBackgroundPicture(picture, true));
    EXPECT_EQ(mpDriver->Lines("CreateTexture"), (std::vector<std::string>{"CreateTexture 41 64"}));
    bool flag = false;
    EXPECT_EQ(mpRenderer->GetBackgroundPicture(&flag), picture.operator->());
    EXPECT_TRUE(flag);

    ASSERT_TRUE(mpRenderer->SetBackgroundPicture(nullptr, false));
    EXPECT_EQ(mpDriver->Lines("DeleteTexture"), (std::vector<std::string>{"DeleteTexture 41"}));
    EXPECT_EQ(mpRenderer->GetBackgroundPicture(&flag), nullptr);
    EXPECT_FALSE(flag);

    // A texture handed in belongs to the caller and is never deleted here.
    mpRenderer->SetBackgroundPicture(7u, 64, 64, true);
    mpRenderer->SetBackgroundPicture(nullptr, true);
    EXPECT_EQ(mpDriver->Count("DeleteTexture"), 1u);

    cJXAutoRefCount<cHBBuffer> locked(new cUnlockablePicture);
    locked->Init(64, 64, {cHBBufferColorType::kColorType8888, 32});
    EXPECT_FALSE(mpRenderer->SetBackgroundPicture(locked, true));
    EXPECT_EQ(mpRenderer->GetBackgroundPicture(nullptr), nullptr);
}

// With the background flag clear the picture covers the whole viewport from
// its top-left corner, behind everything, and nothing is cleared.
TEST_F(RendererBackground, AClearFlagTilesThePictureOverTheViewport)
{
    mpRenderer->SetBackgroundPicture(9u, 300, 256, false);
    mpRenderer->ClearViewport(false);
    EXPECT_EQ(mpDriver->Count("DrawArrays"), 9u);
    EXPECT_EQ(mpDriver->Lines("DepthFunc"), (std::vector<std::string>{"DepthFunc 7"}));
    EXPECT_GT(mpDriver->Count("SetTexture 0 9"), 0u);
    EXPECT_EQ(mpDriver->Count("SetTexture"), mpDriver->Count("SetTexture 0 9"));
    EXPECT_EQ(Clears(cIHBGDriver::kClearDepth) + Clears(cIHBGDriver::kClearDepth | cIHBGDriver::kClearColor),
              0u);
}

// A picture whose sides are not powers of two sits padded in its texture: it
// is repeated at its own size and only its part of the texture is shown.
class RendererBackgroundPadded : public RendererBackground
{
protected:
    void SetUp() override
    {
        // Padding the picture takes a buffer from the graphics system.
        ASSERT_TRUE(mFramework.Start(new cTestGraphicSystem));
        mpRecorder = UseTexCoordRecordingDriver();
        RendererBackground::SetUp();
    }
    TestFramework mFramework;
    cTexCoordRecordingDriver* mpRecorder = nullptr;
};

TEST_F(RendererBackgroundPadded, APaddedPictureShowsOnlyItself)
{
    auto picture = Picture(48, 40);
    ASSERT_TRUE(mpRenderer->SetBackgroundPicture(picture, false));
    EXPECT_EQ(mpDriver->Lines("CreateTexture"), (std::vector<std::string>{"CreateTexture 41 64"}));
    mpRenderer->ClearViewport(false);
    unsigned width = 0, height = 0;
    mpRenderer->GetViewportSize(width, height);
    ASSERT_EQ(mpRecorder->mTexCoordMax.size(), size_t(((width + 47) / 48) * ((height + 39) / 40)));
    for (const auto& most : mpRecorder->mTexCoordMax)
    {
        EXPECT_FLOAT_EQ(most[0], 0.75f);
        EXPECT_FLOAT_EQ(most[1], 0.625f);
    }

    mpRecorder->mTexCoordMax.clear();
    mpRenderer->SetBackgroundPicture(picture, true);
    mpRenderer->ClearViewport(true);
    ASSERT_FALSE(mpRecorder->mTexCoordMax.empty());
    EXPECT_FLOAT_EQ(mpRecorder->mTexCoordMax.front()[0], 0.75f);
    EXPECT_FLOAT_EQ(mpRecorder->mTexCoordMax.front()[1], 0.625f);
}

// Ground tiles surround the city; tiles over the city itself are drawn only
// when forced. The depth is cleared, never the colour.
TEST_F(RendererBackground, TheFlagDrawsGroundTilesAroundTheCity)
{
    mpRenderer->SetBackgroundPicture(9u, 64, 64, true);
    mpRenderer->ClearViewport(false);
    const size_t around = mpDriver->Count("DrawArrays");
    EXPECT_GT(around, 0u);
    EXPECT_EQ(Clears(cIHBGDriver::kClearDepth), 1u);
    mpDriver->mLog.clear();
    mpRenderer->ClearViewport(true);
    EXPECT_GT(mpDriver->Count("DrawArrays"), around);
    EXPECT_EQ(Clears(cIHBGDriver::kClearDepth | cIHBGDriver::kClearColor), 0u);
}

// A disabled picture, or none, clears plainly: colour too, since the view
// at the city's corner reaches outside.
TEST_F(RendererBackground, WithoutAUsablePictureTheViewportIsClearedPlainly)
{
    mpRenderer->SetBackgroundPicture(9u, 64, 64, true);
    mpRenderer->EnableBackgroundPicture(false);
    mpRenderer->ClearViewport(false);
    mpRenderer->EnableBackgroundPicture(true);
    mpRenderer->SetBackgroundPicture(0u, 0, 0, true);
    mpRenderer->ClearViewport(false);
    EXPECT_EQ(Clears(cIHBGDriver::kClearDepth | cIHBGDriver::kClearColor), 2u);
    EXPECT_EQ(mpDriver->Count("DrawArrays"), 0u);
}
} // namespace
