// Image data bound through the texture binding factory on the real driver and
// drawn, read back from the colour buffer before the frame is presented.
#include "HBFrame/Graphic/KorGLDriverDX7/tests/OnTheDisplay.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/cQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBindingInfo.h"
#include "Q3DLib/cQ3DTextureBufferInfo.h"

#include <functional>
#include <vector>

namespace
{
constexpr uint32 kWidth = 100, kHeight = 60;
constexpr uint32 kTextureWidth = 128, kTextureHeight = 64;
// Off the window's corner, so that a texture drawn shifted shows.
constexpr float kLeft = 100, kTop = 80;

// A vertex of format 2: position and texture coordinates.
struct TexturedVertex
{
    float x, y, z;
    float u, v;
};

// Every texel different and none zero: red and green from its place.
uint32 Texel(uint32 x, uint32 y)
{
    return 0xFF000080 | (x * 2 + 1) << 16 | (y * 4 + 1) << 8;
}

// One level of 8888 texels.
struct cImage
{
    cImage(uint32 width, uint32 height, const std::function<uint32(uint32, uint32)>& texel)
        : mTexels(size_t(width) * height)
    {
        for (uint32 y = 0; y < height; ++y)
            for (uint32 x = 0; x < width; ++x)
                mTexels[y * width + x] = texel(x, y);
        mInfo = {1, 1, width, height, width, kGDFormatARGB, kGDTypeUnsignedByte, mLevels, nullptr};
    }

    std::vector<uint32> mTexels;
    const void* mLevels[1] = {mTexels.data()};
    cQ3DTextureBufferInfo mInfo;
};

class TextureBindingOnTheDisplay : public OnTheDisplay
{
protected:
    void SetUp() override
    {
        OnTheDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mpDriver = OpenDriverWindow();
        ASSERT_NE(mpDriver, nullptr);
        mFactory->SetGDriver(mpDriver);
    }

    void TearDown() override
    {
        mFactory->SetGDriver(nullptr);
        // Closed before the drivers go: a context left open with textures
        // in it upsets the leak checker's thread scan at exit.
        if (mpDriver)
            mpDriver->SetVideoMode(-1, nullptr, false, false);
        OnTheDisplay::TearDown();
    }

    // The binding's texture on a quad of its own size; the texels that show
    // other than the source's inside it and zero beyond.
    uint32 WrongTexelsDrawn(const cQ3DTextureBinding& binding)
    {
        mpDriver->ClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        mpDriver->Clear(cIHBGDriver::kClearColor | cIHBGDriver::kClearDepth);
        mpDriver->BindTexture(kGDTexture2D, binding.GetTextureID());
        mpDriver->TexParameter(kGDTexture2D, kGDTextureMinFilter, kGDNearest);
        mpDriver->TexParameter(kGDTexture2D, kGDTextureMagFilter, kGDNearest);
        mpDriver->TexEnv(kGDTextureEnv, kGDTextureEnvMode, kGDReplace);
        mpDriver->Enable(kGDStateTexture);
        constexpr float kRight = kLeft + kTextureWidth, kBottom = kTop + kTextureHeight;
        const TexturedVertex quad[4] = {{kLeft, kTop, 0, 0, 0},
                                        {kRight, kTop, 0, 1, 0},
                                        {kRight, kBottom, 0, 1, 1},
                                        {kLeft, kBottom, 0, 0, 1}};
        mpDriver->InterleavedArrays(kGDVertexFormatV3F_T2F, 0, quad);
        mpDriver->DrawArrays(kGDPrimQuads, 0, 4);
        EXPECT_EQ(mpDriver->GetError(), 0u);

        const cJXAutoRefCount<cHBBuffer> snapshot = Snapshot(*mpDriver, 800, 600);
        if (!snapshot)
            return kTextureWidth * kTextureHeight;
        uint32 wrong = 0;
        for (uint32 y = 0; y < kTextureHeight; ++y)
            for (uint32 x = 0; x < kTextureWidth; ++x)
            {
                const uint32 shown = snapshot->GetPixel(uint32(kLeft) + x, uint32(kTop) + y);
                const bool source = x < kWidth && y < kHeight;
                // The padding's alpha may not survive a colour buffer without one.
                const bool right = source ? shown == Texel(x, y) : (shown & 0x00FFFFFF) == 0;
                if (!right && ++wrong <= 5)
                    ADD_FAILURE() << "texel " << x << ", " << y << " shows " << std::hex << shown;
            }
        return wrong;
    }

    cIHBGDriver* mpDriver = nullptr;
    cJXAutoRefCount<cQ3DTextureBindingFactory> mFactory{new cQ3DTextureBindingFactory};
};

TEST_F(TextureBindingOnTheDisplay, ASourceWithPaddingShowsItsTexelsAndZeroBeyond)
{
    const cImage source(kWidth, kHeight, Texel);
    cQ3DTextureBinding* binding = nullptr;
    ASSERT_TRUE(mFactory->GetBinding(&source.mInfo, &binding));
    cQ3DTextureBindingInfo info;
    mFactory->GetBindingInfo(binding, &info);
    EXPECT_EQ(info.mWidth, kTextureWidth);
    EXPECT_EQ(info.mHeight, kTextureHeight);
    EXPECT_EQ(WrongTexelsDrawn(*binding), 0u);
    binding->Release();
}

TEST_F(TextureBindingOnTheDisplay, NewDataOverAFullImageLeavesNoneOfItInThePadding)
{
    const cImage full(kTextureWidth, kTextureHeight, [](uint32, uint32) { return 0xFFFFFFFFu; });
    cQ3DTextureBinding* binding = nullptr;
    ASSERT_TRUE(mFactory->GetBinding(&full.mInfo, &binding));
    const cImage source(kWidth, kHeight, Texel);
    mFactory->SetBindingImageData(binding, &source.mInfo);
    EXPECT_EQ(WrongTexelsDrawn(*binding), 0u);
    binding->Release();
}
} // namespace
