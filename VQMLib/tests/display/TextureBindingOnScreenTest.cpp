// Image data bound through the texture binding factory on the real driver and
// drawn, read back from the colour buffer before the frame is presented.
#include "HBFrame/Graphic/KorGLDriverDX7/tests/OnTheDisplay.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/cQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBindingInfo.h"
#include "Q3DLib/cQ3DTextureBufferInfo.h"

#include <vector>

namespace
{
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

TEST_F(OnTheDisplay, ASourceBoundWithPaddingShowsItsTexelsAndZeroBeyond)
{
    constexpr uint32 kWidth = 100, kHeight = 60;
    constexpr uint32 kTextureWidth = 128, kTextureHeight = 64;
    // Off the window's corner, so that a texture drawn shifted shows.
    constexpr float kLeft = 100, kTop = 80;
    cIHBGDriver* driver = OpenDriverWindow();
    ASSERT_NE(driver, nullptr);

    std::vector<uint32> texels(kWidth * kHeight);
    for (uint32 y = 0; y < kHeight; ++y)
        for (uint32 x = 0; x < kWidth; ++x)
            texels[y * kWidth + x] = Texel(x, y);
    const void* levels[] = {texels.data()};
    const cQ3DTextureBufferInfo source = {
        1, 1, kWidth, kHeight, kWidth, kGDFormatARGB, kGDTypeUnsignedByte, levels, nullptr};
    cJXAutoRefCount<cQ3DTextureBindingFactory> factory(new cQ3DTextureBindingFactory);
    factory->SetGDriver(driver);
    cQ3DTextureBinding* binding = nullptr;
    ASSERT_TRUE(factory->GetBinding(&source, &binding));
    cQ3DTextureBindingInfo info;
    factory->GetBindingInfo(binding, &info);
    EXPECT_EQ(info.mWidth, kTextureWidth);
    EXPECT_EQ(info.mHeight, kTextureHeight);
    EXPECT_EQ(driver->GetError(), 0u);

    driver->ClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    driver->Clear(cIHBGDriver::kClearColor | cIHBGDriver::kClearDepth);
    driver->BindTexture(kGDTexture2D, binding->GetTextureID());
    driver->TexParameter(kGDTexture2D, kGDTextureMinFilter, kGDNearest);
    driver->TexParameter(kGDTexture2D, kGDTextureMagFilter, kGDNearest);
    driver->TexEnv(kGDTextureEnv, kGDTextureEnvMode, kGDReplace);
    driver->Enable(kGDStateTexture);
    constexpr float kRight = kLeft + kTextureWidth, kBottom = kTop + kTextureHeight;
    const TexturedVertex quad[4] = {{kLeft, kTop, 0, 0, 0},
                                    {kRight, kTop, 0, 1, 0},
                                    {kRight, kBottom, 0, 1, 1},
                                    {kLeft, kBottom, 0, 0, 1}};
    driver->InterleavedArrays(kGDVertexFormatV3F_T2F, 0, quad);
    driver->DrawArrays(kGDPrimQuads, 0, 4);
    EXPECT_EQ(driver->GetError(), 0u);

    const cJXAutoRefCount<cHBBuffer> snapshot = Snapshot(*driver, 800, 600);
    ASSERT_NE(snapshot.operator->(), nullptr);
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
    EXPECT_EQ(wrong, 0u);

    binding->Release();
    factory->SetGDriver(nullptr);
    driver->Flush();
    driver->SetVideoMode(-1, nullptr, false, false);
}
} // namespace
