// The texture store over the platform's DirectDraw emulation: the surfaces'
// pixels live in memory, so no display is needed.
#include "HBFrame/Graphic/KorGLDriverDX7/cTextureManager.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/FakeTextureDevice.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/TestPixelFormats.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Platform/DirectX/IDirectDraw7.h"
#include "Platform/DirectX/IDirectDrawSurface7.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace nKGLDX7;
using namespace nJXKorGL;

namespace
{
class TextureManagerEmulationTest : public testing::Test
{
protected:
    // DirectDraw comes from the emulation while the device is a fake, so surface creation, locking
    // and mip chains run for real. The fixture owns the reference that DirectDrawCreateEx hands
    // out.
    void SetUp() override
    {
        void* object = nullptr;
        DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr);
        mpDirectDraw = static_cast<IDirectDraw7*>(object);
        std::vector<cDXTextureFormatInfo> formats = {
            cDXTextureFormatInfo::FromPixelFormat(kFormat4444, kIdentityARGB4444),
            cDXTextureFormatInfo::FromPixelFormat(kFormat8888, kIdentityARGB8888),
            cDXTextureFormatInfo::FromPixelFormat(MakeFourCCFormat(FOURCC_DXT1), kIdentityDXT1),
        };
        mStore->Init(mpDirectDraw, &mDevice, formats);
    }

    void TearDown() override
    {
        // The store shuts down first, so it lets go of its surfaces while the DirectDraw object
        // that made them still has the fixture's reference.
        mStore->Shutdown();
        mpDirectDraw->Release();
    }

    // The bytes of one level, read back through the surface's own lock.
    std::vector<uint8> LevelBytes(uint32 handle, uint32 level, uint32 bytes)
    {
        IDirectDrawSurface7* surface = mStore->TextureHandle(handle)->mpSurface;
        // GetAttachedSurface returns a referenced surface. Taking a reference on the top level too
        // lets the loop and the end release whichever surface is current in the same way.
        surface->AddRef();
        for (uint32 i = 0; i < level; ++i)
        {
            DDSCAPS2 caps{DDSCAPS_TEXTURE | DDSCAPS_MIPMAP, 0, 0, 0};
            IDirectDrawSurface7* next = nullptr;
            surface->GetAttachedSurface(&caps, &next);
            surface->Release();
            surface = next;
        }
        DDSURFACEDESC2 description{};
        surface->Lock(nullptr, &description, DDLOCK_WAIT, nullptr);
        const uint8* memory = static_cast<const uint8*>(description.lpSurface);
        // The bytes are copied as one run, without regard to pitch. The 16 bytes of a 4 x 2 level
        // therefore match only if its rows are 8 bytes apart.
        std::vector<uint8> out(memory, memory + bytes);
        surface->Unlock(nullptr);
        surface->Release();
        return out;
    }

    IDirectDraw7* mpDirectDraw = nullptr;
    FakeTextureDevice mDevice;
    cJXAutoRefCount<cTextureManager> mStore{new cTextureManager};
};

TEST_F(TextureManagerEmulationTest, ConvertedLevelsLandInTheirMipLevels)
{
    uint32 handle = mStore->NewTexture();
    ASSERT_TRUE(mStore->CreateTexture(handle, kGDTextureHintNone, kGDInternalRGBA4, 4, 2, 3));
    // Each channel keeps its top four bits: 0xF1E2D3C4 becomes 0xFEDC, stored low byte first as DC
    // FE. Likewise 0x80402010 becomes 0x8421, stored as 21 84.
    const std::vector<uint32> top(8, 0xF1E2D3C4);
    const uint32 smallest = 0x80402010;
    ASSERT_TRUE(mStore->LoadTextureLevel(handle, 0, 0, 0, 4, 2, kGDFormatARGB, eGDType(1), 0, top.data()));
    ASSERT_TRUE(mStore->LoadTextureLevel(handle, 2, 0, 0, 1, 1, kGDFormatARGB, eGDType(1), 0, &smallest));
    std::vector<uint8> expected;
    for (int i = 0; i < 8; ++i)
        expected.insert(expected.end(), {0xDC, 0xFE});
    EXPECT_EQ(LevelBytes(handle, 0, 16), expected);
    EXPECT_EQ(LevelBytes(handle, 2, 2), (std::vector<uint8>{0x21, 0x84}));
    // Level 2 of a 4 x 2 texture is 1 x 1, since a side stops halving at 1, so a width of 2 does
    // not fit.
    EXPECT_FALSE(mStore->LoadTextureLevel(handle, 2, 0, 0, 2, 1, kGDFormatARGB, eGDType(1), 0, top.data()));
}

TEST_F(TextureManagerEmulationTest, BlockLevelsAreCopiedWhole)
{
    uint32 handle = mStore->NewTexture();
    ASSERT_TRUE(mStore->CreateTexture(handle, kGDTextureHintNone, kGDInternalDXT1, 8, 8, 2));
    // Level 1 of an 8 x 8 texture is 4 x 4, exactly one DXT1 block of 8 bytes.
    std::vector<uint8> level1 = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(mStore->LoadTextureLevel(handle, 1, 0, 0, 4, 4, kGDFormatDXT1, eGDType(1), 0, level1.data()));
    EXPECT_EQ(LevelBytes(handle, 1, 8), level1);
}
} // namespace
