/*
 * Checks the texture store's names, surfaces, texel loading and device changes against a fake
 * DirectDraw and device, and the choice of device formats on its own. A store test first starts
 * the store with the fakes and a format list, then reserves a name and gives it storage. Loads
 * write through the store into a fake surface's memory, which the texel helpers read back. The
 * fakes also keep descriptions, counts of locks and references, and switches that force failures.
 * The format table tests need no store and call the table builder directly.
 */
#include "HBFrame/Graphic/KorGLDriverDX7/cTextureManager.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/FakeTextureDevice.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/FakeTextureDirectDraw.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/TestPixelFormats.h"
#include "HBFrame/Graphic/KorGLHelp/sDXTColorBlock.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace nKGLDX7;
using namespace nJXKorGL;

namespace
{
// What the display's device advertises on a 32-bit display, in its order,
// with or without texture compression.
std::vector<cDXTextureFormatInfo> DisplayFormats(bool compression)
{
    std::vector<cDXTextureFormatInfo> formats = {
        cDXTextureFormatInfo::FromPixelFormat(kFormat4444, kIdentityARGB4444),
        cDXTextureFormatInfo::FromPixelFormat(kFormat1555, kIdentityARGB1555),
        cDXTextureFormatInfo::FromPixelFormat(kFormat888In32, kIdentityRGB888In32),
        cDXTextureFormatInfo::FromPixelFormat(kFormat8888, kIdentityARGB8888),
    };
    // The compressed formats come after the plain ones. Leaving them out forces the store onto its
    // fallback formats, which the decoding tests rely on.
    if (compression)
        for (auto [code, identity] :
             {std::pair{FOURCC_DXT1, kIdentityDXT1}, std::pair{FOURCC_DXT2, kIdentityDXT2},
              std::pair{FOURCC_DXT3, kIdentityDXT3}, std::pair{FOURCC_DXT5, kIdentityDXT5}})
            formats.push_back(cDXTextureFormatInfo::FromPixelFormat(MakeFourCCFormat(code), identity));
    return formats;
}

class TextureManagerTest : public testing::Test
{
protected:
    // Each test calls this itself rather than through SetUp, because some need compression, one
    // passes an empty format list and one starts the store a second time.
    void Start(bool compression = false)
    {
        mStore->Init(&mDirectDraw, &mDevice, DisplayFormats(compression));
    }

    uint32 Create(eGDInternalTextureFormat format, uint32 width, uint32 height, uint32 levels = 1)
    {
        uint32 handle = mStore->NewTexture();
        // A fatal assertion cannot be used in a function that returns a value, so after a failed
        // creation the test carries on with a handle that has no storage.
        EXPECT_TRUE(mStore->CreateTexture(handle, kGDTextureHintNone, format, width, height, levels));
        return handle;
    }

    // The handle must have storage, as nothing is checked here. The cast holds because the
    // fixture's surfaces all come from the fake DirectDraw. Do not keep the reference past freeing
    // or recreating the texture.
    FakeTextureSurface& SurfaceOf(uint32 handle)
    {
        return *static_cast<FakeTextureSurface*>(mStore->TextureHandle(handle)->mpSurface);
    }

    FakeTextureDirectDraw mDirectDraw;
    FakeTextureDevice mDevice;
    // Declared last and so destroyed first: the store's reference is dropped while both fakes
    // still exist.
    cJXAutoRefCount<cTextureManager> mStore{new cTextureManager};
};

uint16 Texel16(const FakeTextureSurface& surface, uint32 x, uint32 y)
{
    const uint8* p = surface.Row(y) + 2 * x;
    // Put together low byte first, so the bytes DC FE read as 0xFEDC.
    return uint16(p[0] | p[1] << 8);
}

uint32 Texel32(const FakeTextureSurface& surface, uint32 x, uint32 y)
{
    uint32 texel;
    std::memcpy(&texel, surface.Row(y) + 4 * x, 4);
    return texel;
}

TEST_F(TextureManagerTest, NamesAreReusedMostRecentlyFreedFirst)
{
    Start();
    // Names count up from 1 because 0 belongs to the default texture.
    for (uint32 expected = 1; expected <= 8; ++expected)
        EXPECT_EQ(mStore->NewTexture(), expected);
    mStore->FreeTexture(5);
    mStore->FreeTexture(7);
    // Free names form a stack: 5 then 7 go in, so 7 then 5 come out, and 9 is the next fresh name.
    // A second entry for 7 would hand the same name to two owners.
    mStore->FreeTexture(7); // already free: no second entry
    EXPECT_FALSE(mStore->IsValid(5));
    EXPECT_EQ(mStore->NewTexture(), 7u);
    EXPECT_EQ(mStore->NewTexture(), 5u);
    EXPECT_EQ(mStore->NewTexture(), 9u);
}

TEST_F(TextureManagerTest, AReusedNameStartsWithDefaultSettings)
{
    Start();
    uint32 handle = Create(kGDInternalRGBA4, 4, 4);
    mStore->SetTextureParam(handle, kGDTextureWrapS, kGDClamp);
    // A priority of 0.95 also sets the dynamic hint, so the later check of the hints shows that
    // this was reset along with the wrap mode.
    mStore->SetPriority(handle, 0.95f);
    mStore->FreeTexture(handle);
    ASSERT_EQ(mStore->NewTexture(), handle);
    const cTexHandle* record = mStore->TextureHandle(handle);
    EXPECT_EQ(record->mParams.wrapS, kGDRepeat);
    EXPECT_EQ(record->mHints, kGDTextureHintNone);
    EXPECT_EQ(record->mWidth, 0u);
    EXPECT_FALSE(mStore->HasTexture(handle));
}

TEST_F(TextureManagerTest, SidesRunFromOneTo4096)
{
    Start();
    uint32 handle = mStore->NewTexture();
    // Both ends of the range are accepted on either side, and the sides need not be equal. One
    // step outside, 0 or 4097, is refused.
    EXPECT_TRUE(mStore->CreateTexture(handle, kGDTextureHintNone, kGDInternalRGB16, 4096, 1, 1));
    EXPECT_TRUE(mStore->CreateTexture(handle, kGDTextureHintNone, kGDInternalRGB16, 1, 4096, 1));
    EXPECT_FALSE(mStore->CreateTexture(handle, kGDTextureHintNone, kGDInternalRGB16, 4097, 1, 1));
    EXPECT_FALSE(mStore->CreateTexture(handle, kGDTextureHintNone, kGDInternalRGB16, 0, 1, 1));
    EXPECT_FALSE(mStore->CreateTexture(handle, kGDTextureHintNone, kGDInternalRGB16, 1, 4097, 1));
    // Internal formats run from 0 to 7, so 8 is the first value without a table entry. Below, 99
    // is a name that was not handed out.
    EXPECT_FALSE(mStore->CreateTexture(handle, kGDTextureHintNone, eGDInternalTextureFormat(8), 4, 4, 1));
    EXPECT_FALSE(mStore->CreateTexture(99, kGDTextureHintNone, kGDInternalRGB16, 4, 4, 1));
}

TEST_F(TextureManagerTest, SurfaceDescriptionCarriesSizeLevelsHintsAndFormat)
{
    Start();
    uint32 handle = mStore->NewTexture();
    ASSERT_TRUE(
        mStore->CreateTexture(handle, eGDTextureHintFlags(kTextureHintOpaque), kGDInternalRGBA4, 64, 32, 3));
    const DDSURFACEDESC2& description = mDirectDraw.mDescriptions.back();
    EXPECT_EQ(description.dwSize, 136u);
    EXPECT_EQ(description.dwFlags, 0x21007u);
    EXPECT_EQ(description.dwWidth, 64u);
    EXPECT_EQ(description.dwHeight, 32u);
    EXPECT_EQ(description.dwMipMapCount, 3u);
    EXPECT_EQ(description.ddsCaps.dwCaps, 0x401008u);
    // The hints show up here. Opaque alone gives 0x20080, and adding dynamic gives 0x20004 below,
    // so dynamic takes precedence over opaque.
    EXPECT_EQ(description.ddsCaps.dwCaps2, 0x20080u);
    EXPECT_EQ(description.ddpfPixelFormat.dwRGBAlphaBitMask, 0xF000u);

    mStore->CreateTexture(handle, eGDTextureHintFlags(kTextureHintDynamic | kTextureHintOpaque),
                          kGDInternalRGBA4, 8, 8, 0);
    EXPECT_EQ(mDirectDraw.mDescriptions.back().ddsCaps.dwCaps2, 0x20004u);
    // A request for 0 levels is recorded as 1.
    EXPECT_EQ(mDirectDraw.mDescriptions.back().dwMipMapCount, 1u);
    // Creating storage again under the same handle must release the earlier surface; if it were
    // kept, the count would be 3.
    EXPECT_EQ(mDirectDraw.mLiveSurfaces, 2); // the default texture's and this one
}

TEST_F(TextureManagerTest, DefaultTextureIsOpaqueWhite)
{
    Start();
    ASSERT_TRUE(mStore->HasTexture(0));
    EXPECT_EQ(Texel32(SurfaceOf(0), 0, 0), 0xFFFFFFFFu);
    // The default texture is made during Init, so its description is the first one recorded.
    EXPECT_EQ(mDirectDraw.mDescriptions.front().ddpfPixelFormat.dwRGBAlphaBitMask, 0xFF000000u);
}

TEST_F(TextureManagerTest, Loading8888IntoA4444DeviceFormatKeepsTheTopNibbles)
{
    Start();
    uint32 handle = Create(kGDInternalRGBA4, 2, 2);
    // Low nibbles are cut off, not rounded: in 0x80FF7F01 the 7F becomes 7 and the 01 becomes 0,
    // giving 0x8F70.
    const uint32 texels[4] = {0xF1E2D3C4, 0x0A1B2C3D, 0x80FF7F01, 0x12345678};
    ASSERT_TRUE(mStore->LoadTextureLevel(handle, 0, 0, 0, 2, 2, kGDFormatARGB, eGDType(1), 0, texels));
    FakeTextureSurface& surface = SurfaceOf(handle);
    EXPECT_EQ(Texel16(surface, 0, 0), 0xFEDC);
    EXPECT_EQ(Texel16(surface, 1, 0), 0x0123);
    EXPECT_EQ(Texel16(surface, 0, 1), 0x8F70);
    EXPECT_EQ(Texel16(surface, 1, 1), 0x1357);
    EXPECT_EQ(surface.mLockFlags, 0x2821u);
    // The whole level is locked, without a rectangle, so the store itself has to work out where a
    // partial load starts.
    EXPECT_FALSE(surface.mLockRectGiven);
    EXPECT_EQ(surface.mUnlocks, 1);
}

TEST_F(TextureManagerTest, LoadsARectangleWithARowLength)
{
    Start();
    uint32 handle = Create(kGDInternalRGBA8, 4, 4);
    // A 2 x 2 rectangle out of source rows 3 texels long, placed at (1, 2).
    const uint32 texels[6] = {0xFF000001, 0xFF000002, 0xDEADBEEF, 0xFF000003, 0xFF000004, 0xDEADBEEF};
    // The 3 is the source row length in texels; the other loads pass 0, which takes rows as wide
    // as the rectangle. With 3, the second row starts at index 3, and 0xDEADBEEF must be skipped.
    ASSERT_TRUE(mStore->LoadTextureLevel(handle, 0, 1, 2, 2, 2, kGDFormatARGB, eGDType(0), 3, texels));
    FakeTextureSurface& surface = SurfaceOf(handle);
    EXPECT_EQ(Texel32(surface, 1, 2), 0xFF000001u);
    EXPECT_EQ(Texel32(surface, 2, 2), 0xFF000002u);
    EXPECT_EQ(Texel32(surface, 1, 3), 0xFF000003u);
    EXPECT_EQ(Texel32(surface, 2, 3), 0xFF000004u);
    // 0xCD is what the fake leaves in unwritten memory. These texels lie just right and just left
    // of the rectangle, so a wrong width or offset would overwrite them.
    EXPECT_EQ(Texel32(surface, 3, 2), 0xCDCDCDCDu);
    EXPECT_EQ(Texel32(surface, 0, 3), 0xCDCDCDCDu);
}

TEST_F(TextureManagerTest, RefusesRectanglesOutsideTheLevelAndLevelsBeyondTheCount)
{
    Start();
    uint32 handle = Create(kGDInternalRGBA8, 8, 8, 2);
    std::vector<uint32> texels(64, 0xFFFFFFFF);
    struct sCase
    {
        uint32 level, x, y, width, height;
        bool accepted;
    };
    // Level 1 is 4 x 4, so x 2 with width 3 ends at 5 and is refused. With two levels, level 2
    // does not exist. In the last case 0xFFFFFFFF + 2 wraps to 1 in 32 bits, so a plain comparison
    // of the sum would let it through.
    const sCase cases[] = {
        {0, 0, 0, 8, 8, true},           {1, 0, 0, 4, 4, true},  {1, 2, 0, 3, 1, false},
        {1, 0, 4, 1, 1, false},          {0, 0, 7, 8, 2, false}, {2, 0, 0, 1, 1, false},
        {0, 0xFFFFFFFF, 0, 2, 1, false},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(mStore->LoadTextureLevel(handle, c.level, c.x, c.y, c.width, c.height, kGDFormatARGB,
                                           eGDType(1), 0, texels.data()),
                  c.accepted)
            << c.level << " " << c.x << "," << c.y << " " << c.width << "x" << c.height;
    // Just the one accepted load on level 1 got as far as a lock; the refused rectangles are
    // turned away before it.
    EXPECT_EQ(SurfaceOf(handle).Level(1).mLocks, 1);
    EXPECT_EQ(SurfaceOf(handle).mAttachedCaps, DWORD(DDSCAPS_TEXTURE | DDSCAPS_MIPMAP));
    // Walking the levels holds on to nothing.
    EXPECT_FALSE(mStore->LoadTextureLevel(handle, 0, 0, 0, 1, 1, kGDFormatARGB, eGDType(1), 0, nullptr));
    mStore->FreeTexture(handle);
    // The remaining surface is the default texture's. A reference left over from stepping to level
    // 1 would keep this texture's surface alive as well.
    EXPECT_EQ(mDirectDraw.mLiveSurfaces, 1);
}

TEST_F(TextureManagerTest, RefusesALockWhoseRowsCannotHoldTheRectangle)
{
    Start();
    uint32 handle = Create(kGDInternalRGBA8, 4, 2);
    // A pitch of 12 bytes holds three 4-byte texels. Four need 16, so the first load is refused,
    // while the second, 3 wide, just fits.
    SurfaceOf(handle).mPitch = 12;
    const std::vector<uint32> texels(8, 0xFFFFFFFF);
    EXPECT_FALSE(mStore->LoadTextureLevel(handle, 0, 0, 0, 4, 2, kGDFormatARGB, eGDType(1), 0, texels.data()));
    EXPECT_TRUE(mStore->LoadTextureLevel(handle, 0, 0, 0, 3, 2, kGDFormatARGB, eGDType(1), 0, texels.data()));
    // The pitch is known only once the surface is locked, so the refused load has to unlock as
    // well.
    EXPECT_EQ(SurfaceOf(handle).mUnlocks, 2);
}

TEST_F(TextureManagerTest, LostLocksAreRestoredWhileRestoreSucceeds)
{
    Start();
    uint32 handle = Create(kGDInternalRGBA8, 1, 1);
    const uint32 texel = 0xFF102030;
    FakeTextureSurface& surface = SurfaceOf(handle);
    // Two locks fail as lost, each is followed by a restore, and the third attempt succeeds.
    surface.mLostLocks = 2;
    EXPECT_TRUE(mStore->LoadTextureLevel(handle, 0, 0, 0, 1, 1, kGDFormatARGB, eGDType(1), 0, &texel));
    EXPECT_EQ(surface.mRestores, 2);
    EXPECT_EQ(Texel32(surface, 0, 0), 0xFF102030u);

    surface.mLostLocks = 1;
    surface.mRestoreFails = true;
    EXPECT_FALSE(mStore->LoadTextureLevel(handle, 0, 0, 0, 1, 1, kGDFormatARGB, eGDType(1), 0, &texel));
    // The count is still the one from the first load: when the restore fails nothing is locked, so
    // there is nothing to unlock.
    EXPECT_EQ(surface.mUnlocks, 1);
}

TEST_F(TextureManagerTest, DXT5WithoutDeviceDXT5HasNoConverter)
{
    Start(false);
    // Creation succeeds because the format falls back to a plain one. The load is what fails, and
    // it does so before the surface is locked.
    uint32 handle = Create(kGDInternalDXT5, 4, 4);
    const uint8 block[16] = {};
    EXPECT_FALSE(mStore->LoadTextureLevel(handle, 0, 0, 0, 4, 4, kGDFormatDXT5, eGDType(1), 0, block));
    EXPECT_EQ(SurfaceOf(handle).mLocks, 0);
}

sDXTColorBlock WhiteBlackBlock()
{
    // Texels 0 to 3 use indices 0 to 3, the rest index 0.
    return {0xFFFF, 0x0000, 0xE4};
}

TEST_F(TextureManagerTest, SmallDXTLevelsAreDecodedInPart)
{
    Start(false);
    // Both levels, 4 x 2 and 2 x 1, are smaller than a 4 x 4 block. The source is still one whole
    // block, of which only the texels inside the level may be written.
    uint32 handle = Create(kGDInternalDXT1, 4, 2, 2);
    uint8 block[8];
    WhiteBlackBlock().Write(block);
    ASSERT_TRUE(mStore->LoadTextureLevel(handle, 0, 0, 0, 4, 2, kGDFormatDXT1, eGDType(1), 0, block));
    ASSERT_TRUE(mStore->LoadTextureLevel(handle, 1, 0, 0, 2, 1, kGDFormatDXT1, eGDType(1), 0, block));
    FakeTextureSurface& top = SurfaceOf(handle);
    // No DXT1 on the device: format 5 falls back to 1555.
    EXPECT_EQ(Texel16(top, 0, 0), 0xFFFF);
    EXPECT_EQ(Texel16(top, 1, 0), 0x8000);
    // Index 3 is about a third of the way from black to white, here 11 of 31 in each channel. With
    // the alpha bit the texel is 0xAD6B.
    EXPECT_EQ(Texel16(top, 3, 0), 0x8000 | 11 << 10 | 11 << 5 | 11);
    EXPECT_EQ(Texel16(top, 0, 1), 0xFFFF);
    FakeTextureSurface& small = top.Level(1);
    EXPECT_EQ(Texel16(small, 0, 0), 0xFFFF);
    EXPECT_EQ(Texel16(small, 1, 0), 0x8000);
    EXPECT_EQ(small.Row(0)[4], 0xCD); // the padding after the level's two texels
}

TEST_F(TextureManagerTest, BlockTexturesTakeBlocksAtBlockOffsets)
{
    Start(true);
    uint32 handle = Create(kGDInternalDXT1, 8, 8);
    // An 8 x 8 DXT1 texture is 2 x 2 blocks of 8 bytes, 32 bytes in all.
    std::vector<uint8> blocks(4 * 8);
    for (size_t i = 0; i < blocks.size(); ++i)
        blocks[i] = uint8(i);
    ASSERT_TRUE(mStore->LoadTextureLevel(handle, 0, 0, 0, 8, 8, kGDFormatDXT1, eGDType(1), 0, blocks.data()));
    FakeTextureSurface& surface = SurfaceOf(handle);
    EXPECT_EQ(surface.mMemory, blocks);

    const uint8 one[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    ASSERT_TRUE(mStore->LoadTextureLevel(handle, 0, 4, 4, 4, 4, kGDFormatDXT1, eGDType(1), 0, one));
    // The block at (4, 4) is the second in the second block row: 16 + 8 = 24. Byte 16 belongs to
    // its left neighbour and must keep its value.
    EXPECT_EQ(std::vector<uint8>(surface.mMemory.begin() + 24, surface.mMemory.end()),
              std::vector<uint8>(one, one + 8));
    EXPECT_EQ(surface.mMemory[16], 16);
    // An x of 2 falls inside a block, and a block cannot be written in part.
    EXPECT_FALSE(mStore->LoadTextureLevel(handle, 0, 2, 0, 4, 4, kGDFormatDXT1, eGDType(1), 0, one));
    // Plain texels have no way into a block format.
    const uint32 texel = 0;
    EXPECT_FALSE(mStore->LoadTextureLevel(handle, 0, 0, 0, 1, 1, kGDFormatARGB, eGDType(1), 0, &texel));
}

TEST_F(TextureManagerTest, ANewDeviceGetsEmptySurfacesOfTheRecordedSizes)
{
    Start();
    uint32 handle = Create(kGDInternalRGB5A1, 16, 8, 2);
    // This name has no size yet when the device goes. It gets one while there is no device, and
    // must then receive a surface from the next one just like the first handle.
    uint32 unsized = mStore->NewTexture();
    mStore->ShutdownDevice();
    // The reference left is the fixture's own; the default texture's surface has gone too.
    EXPECT_EQ(mDevice.mRefCount, 1u);
    EXPECT_EQ(mDirectDraw.mLiveSurfaces, 0);
    EXPECT_TRUE(mStore->IsValid(handle));
    EXPECT_FALSE(mStore->HasTexture(handle));
    // Without a device only the values are kept.
    EXPECT_TRUE(mStore->CreateTexture(unsized, kGDTextureHintNone, kGDInternalRGBA8, 2, 2, 1));
    EXPECT_FALSE(mStore->HasTexture(unsized));

    FakeTextureDevice next;
    // Only the device is passed: the store still has its DirectDraw and its format choices from
    // Init.
    mStore->InitDevice(&next);
    EXPECT_EQ(next.mRefCount, 2u);
    ASSERT_TRUE(mStore->HasTexture(handle));
    const DDSURFACEDESC2& recreated = SurfaceOf(handle).mDescription;
    EXPECT_EQ(recreated.dwWidth, 16u);
    EXPECT_EQ(recreated.dwHeight, 8u);
    EXPECT_EQ(recreated.dwMipMapCount, 2u);
    EXPECT_EQ(recreated.ddpfPixelFormat.dwRGBAlphaBitMask, 0x8000u);
    EXPECT_TRUE(mStore->HasTexture(unsized));
    EXPECT_TRUE(mStore->HasTexture(0));
    // The next device is local to this test while the store belongs to the fixture, so the store
    // has to let go of it before the test returns.
    mStore->Shutdown();
    EXPECT_EQ(next.mRefCount, 1u);
}

TEST_F(TextureManagerTest, FailedSurfaceCreationLeavesNoStorage)
{
    Start();
    uint32 handle = mStore->NewTexture();
    // Set after the start, so the default texture is still created and only this creation fails.
    mDirectDraw.mFailCreation = true;
    EXPECT_FALSE(mStore->CreateTexture(handle, kGDTextureHintNone, kGDInternalRGBA8, 4, 4, 1));
    EXPECT_TRUE(mStore->IsValid(handle));
    EXPECT_FALSE(mStore->HasTexture(handle));
}

TEST_F(TextureManagerTest, NoAdvertisedFormatsMeansNoStorage)
{
    // With no formats every internal format stays empty, so even the default texture gets no
    // surface, and DirectDraw is not asked for one.
    mStore->Init(&mDirectDraw, &mDevice, {});
    EXPECT_TRUE(mStore->InternalFormatInfo(kGDInternalRGBA8).IsEmpty());
    EXPECT_FALSE(mStore->HasTexture(0));
    EXPECT_TRUE(mDirectDraw.mDescriptions.empty());
}

TEST_F(TextureManagerTest, PriorityParamsAndAlpha)
{
    Start();
    uint32 handle = Create(kGDInternalRGB24, 2, 2);
    mStore->SetPriority(handle, 0.96f);
    EXPECT_EQ(mStore->TextureHandle(handle)->mHints, kGDTextureHintNone);
    // The step from 0.96 to 0.95 crosses the point below which a texture is marked dynamic.
    mStore->SetPriority(handle, 0.95f);
    EXPECT_EQ(mStore->TextureHandle(handle)->mHints, eGDTextureHintFlags(kTextureHintDynamic));
    EXPECT_FLOAT_EQ(mStore->TextureHandle(handle)->mPriority, 0.95f);

    cTextureParams params;
    // Set to a value that differs from the default, so that reading kGDNearest afterwards proves
    // the call filled it in.
    params.magFilter = kGDLinear;
    ASSERT_TRUE(mStore->GetTextureParams(handle, params));
    EXPECT_EQ(params.magFilter, kGDNearest);
    EXPECT_EQ(params.wrapT, kGDRepeat);
    EXPECT_TRUE(mStore->SetTextureParam(handle, kGDTextureMinFilter, kGDLinearMipmapLinear));
    EXPECT_FALSE(mStore->SetTextureParam(handle, eGDTextureParamType(4), kGDLinear));
    EXPECT_FALSE(mStore->SetTextureParam(42, kGDTextureMinFilter, kGDLinear));
    mStore->GetTextureParams(handle, params);
    EXPECT_EQ(params.minFilter, kGDLinearMipmapLinear);
    EXPECT_FALSE(mStore->GetTextureParams(42, params));

    // RGB24 lands on a 32-bit texel whose spare byte does not count as alpha.
    EXPECT_FALSE(mStore->HasAlpha(handle));
    EXPECT_TRUE(mStore->HasAlpha(Create(kGDInternalRGBA4, 1, 1)));
    EXPECT_EQ(mStore->TextureHandle(42), nullptr);
}

TEST_F(TextureManagerTest, ShutdownReleasesEverything)
{
    Start();
    Create(kGDInternalRGBA8, 4, 4);
    mStore->Shutdown();
    EXPECT_EQ(mDirectDraw.mLiveSurfaces, 0);
    // What remains is the fixture's own reference on each fake.
    EXPECT_EQ(mDirectDraw.mRefCount, 1u);
    EXPECT_EQ(mDevice.mRefCount, 1u);
    EXPECT_FALSE(mStore->IsValid(0));
    // A shut-down store can be started again.
    Start();
    EXPECT_TRUE(mStore->HasTexture(0));
}

TEST(InternalFormatTable, ChoicesOnAThirtyTwoBitDisplay)
{
    struct sCase
    {
        bool compression;
        uint32 identities[kInternalFormatCount];
    };
    // DXT2 is advertised but chosen for nothing. Without compression the DXT1 format falls back to
    // 1555, and the DXT3 and DXT5 formats to 4444, which has more alpha bits.
    const sCase cases[] = {
        {true,
         {kIdentityRGB888In32, kIdentityRGB888In32, kIdentityARGB4444, kIdentityARGB1555, kIdentityARGB8888,
          kIdentityDXT1, kIdentityDXT3, kIdentityDXT5}},
        {false,
         {kIdentityRGB888In32, kIdentityRGB888In32, kIdentityARGB4444, kIdentityARGB1555, kIdentityARGB8888,
          kIdentityARGB1555, kIdentityARGB4444, kIdentityARGB4444}},
    };
    for (const sCase& c : cases)
    {
        cDXTextureFormatInfo table[kInternalFormatCount];
        Init_PopulateInternalFormatTable(DisplayFormats(c.compression), table);
        for (uint32 i = 0; i < kInternalFormatCount; ++i)
            EXPECT_EQ(table[i].mIdentity, c.identities[i]) << "internal format " << i << " " << c.compression;
    }
}

TEST(InternalFormatTable, TiersPreferCloseAlphaThenCloseColour)
{
    // Describes a plain format by its bit counts alone. The identity is just a label that tells
    // which candidate won.
    auto info = [](uint32 colour, uint32 alpha, uint32 identity)
    {
        cDXTextureFormatInfo format;
        format.mFormat.dwFlags = DDPF_RGB;
        format.mColorBits = colour;
        format.mAlphaBits = alpha;
        format.mIdentity = identity;
        return format;
    };
    cDXTextureFormatInfo table[kInternalFormatCount];
    // Only fewer colour bits than wanted: the most of them wins.
    Init_PopulateInternalFormatTable({info(8, 0, 1), info(12, 0, 2), info(10, 0, 3)}, table);
    EXPECT_EQ(table[kGDInternalRGB24].mIdentity, 2u);
    // Only more: the fewest wins, and an equal later one does not displace it.
    Init_PopulateInternalFormatTable({info(32, 0, 1), info(28, 0, 2), info(28, 0, 3)}, table);
    EXPECT_EQ(table[kGDInternalRGB24].mIdentity, 2u);
    // Alpha outranks colour: some alpha (the most below the wanted) beats an
    // exact colour without alpha, and more alpha (the least) beats less.
    Init_PopulateInternalFormatTable({info(16, 0, 1), info(12, 1, 2), info(12, 2, 3)}, table);
    EXPECT_EQ(table[kGDInternalRGBA4].mIdentity, 3u);
    Init_PopulateInternalFormatTable({info(16, 2, 1), info(12, 16, 2), info(12, 8, 3)}, table);
    // Among the candidates with more alpha than the 4 bits wanted, 8 is closer than 16, and both
    // beat the 2 bits of the first, whatever its colour.
    EXPECT_EQ(table[kGDInternalRGBA4].mIdentity, 3u);
    // Exact alpha and colour beat exact alpha alone.
    Init_PopulateInternalFormatTable({info(12, 4, 1), info(16, 4, 2)}, table);
    // The exact match for this format is 16 colour bits with 4 alpha bits, not 12 with 4, so the
    // second candidate wins although the first has the same alpha and comes earlier.
    EXPECT_EQ(table[kGDInternalRGBA4].mIdentity, 2u);
}
} // namespace
