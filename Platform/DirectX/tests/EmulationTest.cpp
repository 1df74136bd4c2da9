/*
 * Tests the Direct3D emulation's surfaces, vertex buffers, device state and format choices without
 * a real context. RecordingTest installs a table that logs GL calls, and tests clear the log just
 * before the step they check so that set-up calls don't count. DeviceTest adds a device and a
 * three-vertex buffer, and its Draw triggers the blending and texture work the device has put off.
 * The plain TEST cases run without that table. The flush-range globals are shared with the vertex
 * buffer code, so the test that depends on them sets them itself.
 */
#include "Platform/DirectX/CDirect3DDevice7.h"
#include "Platform/DirectX/CDirect3DVertexBuffer7.h"
#include "Platform/DirectX/CDirectDrawSurface7.h"
#include "Platform/DirectX/IDirect3D7.h"
#include "Platform/DirectX/IDirectDraw7.h"
#include "Platform/DirectX/MacOpenGL.h"
#include "Platform/DirectX/MacVertexBufferGlobals.h"
#include "Platform/DirectX/OpenGLTextureState.h"
#include "Platform/DirectX/tests/RecordingGL.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
constexpr DDPIXELFORMAT kARGB8888{
    sizeof(DDPIXELFORMAT), DDPF_RGB | DDPF_ALPHAPIXELS, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};

DDSURFACEDESC2 Description(DWORD caps, DWORD width, DWORD height, const DDPIXELFORMAT& format,
                           DWORD levels = 0)
{
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    // With 0 levels the flag stays unset, so the description gives no count at all rather than a
    // count of zero.
    if (levels)
    {
        description.dwFlags |= DDSD_MIPMAPCOUNT;
        description.dwMipMapCount = levels;
    }
    description.dwWidth = width;
    description.dwHeight = height;
    description.ddpfPixelFormat = format;
    description.ddsCaps.dwCaps = caps;
    return description;
}

class RecordingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        MacGL::Use(RecordingTable());
        RecordedCalls().clear();
    }
    void TearDown() override { MacGL::Use(MacGLTable{}); }
};

// Leaves the surface locked; the caller unlocks it where that matters. The check is an EXPECT
// because gtest's ASSERT macros work only in functions that return void.
uint8* LockedMemory(IDirectDrawSurface7& surface, DDSURFACEDESC2& locked, RECT* rect = nullptr)
{
    EXPECT_EQ(surface.Lock(rect, &locked, DDLOCK_WAIT, nullptr), DD_OK);
    return static_cast<uint8*>(locked.lpSurface);
}
} // namespace

TEST_F(RecordingTest, TextureMipLevelsShareOneSurfaceAndItsMemory)
{
    DDSURFACEDESC2 description = Description(DDSCAPS_TEXTURE | DDSCAPS_MIPMAP, 64, 32, kARGB8888, 3);
    // 2048 + 512 + 128 = 2688 texels, or 10752 bytes for the three levels.
    EXPECT_EQ(CDirectDrawSurface7::GetImageSizeInBytes(description), (64 * 32 + 32 * 16 + 16 * 8) * 4u);
    auto* texture = new CDirectDrawSurface7(description);
    DDSURFACEDESC2 locked;
    uint8* level0 = LockedMemory(*texture, locked);
    ASSERT_NE(level0, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(level0) % 32, 0u);
    texture->Unlock(nullptr);

    IDirectDrawSurface7* next = nullptr;
    // Each call moves the surface on by one level and hands back the same object with a reference
    // added, hence the Release in the loop.
    for (int i = 0; i < 3; ++i) // the third call stays at the last level
    {
        texture->GetAttachedSurface(nullptr, &next);
        EXPECT_EQ(next, texture);
        next->Release();
    }
    uint8* level2 = LockedMemory(*texture, locked);
    // (2048 + 512) * 4 = 10240 bytes: level 2 follows the first two without a gap.
    EXPECT_EQ(level2 - level0, (64 * 32 + 32 * 16) * 4);
    EXPECT_EQ(locked.dwFlags & (DDSD_PITCH | DDSD_LPSURFACE), DDSD_PITCH | DDSD_LPSURFACE);
    EXPECT_EQ(locked.lPitch, 16 * 4);
    texture->Unlock(nullptr);
    // After a Lock and Unlock the walk starts over, so this Lock gives the top level again.
    EXPECT_EQ(LockedMemory(*texture, locked), level0);

    OpenGLTextureState state{};
    ASSERT_TRUE(ReadTextureState(*texture, state));
    EXPECT_EQ(state.needsUpload, 1); // every Lock asks for a new upload
    // This is OpenGL's own default for a new texture, so the record starts out matching the
    // driver.
    EXPECT_EQ(state.parameters.minFilter, GL_NEAREST_MIPMAP_LINEAR);
    EXPECT_EQ(texture->Release(), 0u);
}

TEST_F(RecordingTest, DXTLevelsCountWholeBlocksAndIgnoreTheRectangle)
{
    DDPIXELFORMAT dxt1{sizeof(DDPIXELFORMAT), DDPF_FOURCC, FOURCC_DXT1, 0, 0, 0, 0, 0};
    DDPIXELFORMAT dxt5 = dxt1;
    dxt5.dwFourCC = FOURCC_DXT5;
    // DXT stores blocks of 4 x 4 texels, 8 bytes each for DXT1 and 16 for DXT5, so a 2 x 2 level
    // still takes one whole block.
    EXPECT_EQ(CDirectDrawSurface7::GetLevelSizeInBytes(2, 2, dxt1), 8u);
    // 8 x 5 rounds up to 2 x 2 blocks, 32 bytes.
    EXPECT_EQ(CDirectDrawSurface7::GetLevelSizeInBytes(8, 5, dxt1), 2u * 2u * 8u);
    EXPECT_EQ(CDirectDrawSurface7::GetLevelSizeInBytes(4, 4, dxt5), 16u);
    DDPIXELFORMAT other = dxt1;
    other.dwFourCC = MakeFourCC('Y', 'U', 'Y', '2');
    EXPECT_EQ(CDirectDrawSurface7::GetLevelSizeInBytes(4, 4, other), 0u);

    auto* texture = new CDirectDrawSurface7(Description(DDSCAPS_TEXTURE, 2, 2, dxt1));
    DDSURFACEDESC2 locked;
    // Lies wholly outside the 2 x 2 texture, yet the Lock succeeds; the uncompressed surface in
    // the next test answers kInvalidRect to such a rectangle.
    RECT far{100, 100, 200, 200};
    uint8* memory = LockedMemory(*texture, locked, &far);
    EXPECT_NE(memory, nullptr);
    EXPECT_TRUE(locked.dwFlags & DDSD_LINEARSIZE);
    EXPECT_EQ(locked.dwLinearSize, 8u);
    texture->Release();
}

TEST_F(RecordingTest, LockAndBltRefuseRectanglesOutsideTheSurfaces)
{
    auto* copy = new CDirectDrawSurface7(Description(DDSCAPS_OFFSCREENPLAIN, 16, 8, kARGB8888));
    DDSURFACEDESC2 locked{};
    // On a 16 x 8 surface: one past the right edge, a negative left, one past the bottom, and a
    // left beyond the right.
    const RECT bad[] = {{0, 0, 17, 8}, {-1, 0, 4, 4}, {0, 0, 16, 9}, {5, 0, 4, 4}};
    for (RECT rect : bad)
        EXPECT_EQ(copy->Lock(&rect, &locked, 0, nullptr), CDirectDrawSurface7::kInvalidRect);
    RECT inside{4, 2, 8, 4};
    uint8* base = LockedMemory(*copy, locked);
    // Two rows of 16 pixels plus 4 columns is 36 pixels, so the pointer moves 144 bytes.
    EXPECT_EQ(LockedMemory(*copy, locked, &inside) - base, (2 * 16 + 4) * 4);

    auto* back =
        new CDirectDrawSurface7(Description(DDSCAPS_3DDEVICE | DDSCAPS_BACKBUFFER, 16, 8, kARGB8888));
    RecordedCalls().clear();
    RECT from{0, 0, 32, 8};
    EXPECT_EQ(copy->Blt(nullptr, back, &from, 0, nullptr), CDirectDrawSurface7::kInvalidRect);
    RECT to{8, 0, 16, 8};
    // Lies inside the back buffer but is 4 x 4 against an 8 x 8 target. Blt does not scale, so
    // differing sizes are refused.
    RECT smaller{0, 0, 4, 4};
    EXPECT_EQ(copy->Blt(&to, back, &smaller, 0, nullptr), CDirectDrawSurface7::kInvalidRect);
    // The refusals have to come before any pixels are moved.
    EXPECT_TRUE(CallsNamed("ReadPixels").empty());
    EXPECT_EQ(copy->Blt(&to, back, &to, 0, nullptr), DD_OK);
    EXPECT_EQ(CallsNamed("ReadPixels").size(), 1u);
    copy->Release();
    back->Release();
}

TEST(VertexFormat, SizesAndDrawingLayout)
{
    // Position takes 12 bytes, diffuse 4 and one set of two floats 8, which makes 24; the normal
    // below adds another 12.
    const DWORD xyzDiffuseTex1 = D3DFVF_XYZ | D3DFVF_DIFFUSE | (1 << D3DFVF_TEXCOUNT_SHIFT);
    EXPECT_EQ(CDirect3DVertexBuffer7::GetFVFSize(xyzDiffuseTex1), 24u);
    EXPECT_EQ(CDirect3DVertexBuffer7::GetFVFSize(xyzDiffuseTex1 | D3DFVF_NORMAL), 36u);
    // XYZRHW is four floats, so 16 bytes plus 4 for the specular colour.
    EXPECT_EQ(CDirect3DVertexBuffer7::GetFVFSize(D3DFVF_XYZRHW | D3DFVF_SPECULAR), 20u);
    auto layout = CDirect3DVertexBuffer7::LayoutOf(xyzDiffuseTex1);
    EXPECT_EQ(layout.colorOffset, 12);
    EXPECT_EQ(layout.texCoordOffset[0], 16);

    // The size flags replace the default of two floats per set: set 0 takes 12 bytes and set 1
    // takes 16, so set 1 starts at 12 + 12 = 24.
    const DWORD twoSets =
        D3DFVF_XYZ | (2 << D3DFVF_TEXCOUNT_SHIFT) | D3DFVF_TEXCOORDSIZE3(0) | D3DFVF_TEXCOORDSIZE4(1);
    EXPECT_EQ(CDirect3DVertexBuffer7::GetFVFSize(twoSets), 12u + 12u + 16u);
    layout = CDirect3DVertexBuffer7::LayoutOf(twoSets);
    // -1 marks a layout without a colour; 0 would be a valid offset.
    EXPECT_EQ(layout.colorOffset, -1);
    EXPECT_EQ(layout.texCoordSize[1], 4);
    EXPECT_EQ(layout.texCoordOffset[1], 24);
}

TEST_F(RecordingTest, VertexBufferMapsForWritingAndFlushesTheDeclaredRange)
{
    D3DVERTEXBUFFERDESC description{sizeof description, 0, D3DFVF_XYZ, 100};
    auto* buffer = new CDirect3DVertexBuffer7(description);
    ASSERT_NE(buffer->GetBufferObject(), 0u);
    void* data = nullptr;
    struct Case
    {
        DWORD flags;
        GLbitfield access;
    };
    // With explicit flushing, OpenGL takes over only the ranges that are flushed, so Unlock has to
    // flush whatever was written.
    const GLbitfield base = GL_MAP_WRITE_BIT | GL_MAP_FLUSH_EXPLICIT_BIT;
    for (Case c : {Case{0, base}, Case{DDLOCK_DISCARDCONTENTS, base | GL_MAP_INVALIDATE_BUFFER_BIT},
                   Case{DDLOCK_NOOVERWRITE, base | GL_MAP_UNSYNCHRONIZED_BIT}})
    {
        RecordedCalls().clear();
        buffer->Lock(c.flags, &data, nullptr);
        auto maps = CallsNamed("MapBufferRange");
        ASSERT_EQ(maps.size(), 1u);
        // 100 vertices of three floats are 1200 bytes: the whole buffer is mapped whatever the
        // flags.
        EXPECT_EQ(maps[0].arguments[2], 1200.0);
        EXPECT_EQ(GLbitfield(maps[0].arguments[3]), c.access);
    }
    // The code that writes vertices declares its range in these globals. Unlock flushes it and
    // sets the size back to 0, so the next Lock starts with nothing declared.
    g_MacVBOffsetToFlush = 120;
    g_MacVBSizeToFlush = 240;
    buffer->Unlock();
    auto flushes = CallsNamed("FlushMappedBufferRange");
    ASSERT_EQ(flushes.size(), 1u);
    EXPECT_EQ(flushes[0].arguments[1], 120.0);
    EXPECT_EQ(flushes[0].arguments[2], 240.0);
    EXPECT_EQ(g_MacVBSizeToFlush, 0u);

    // 1100 + 200 = 1300 runs past the 1200 bytes. Such a range is dropped whole, not cut to fit,
    // and the buffer is still unmapped.
    for (auto [offset, size] : {std::pair{0u, 0u}, std::pair{1100u, 200u}}) // nothing, or past the end
    {
        RecordedCalls().clear();
        buffer->Lock(0, &data, nullptr);
        g_MacVBOffsetToFlush = offset;
        g_MacVBSizeToFlush = size;
        buffer->Unlock();
        EXPECT_TRUE(CallsNamed("FlushMappedBufferRange").empty());
        EXPECT_EQ(CallsNamed("UnmapBuffer").size(), 1u);
    }
    buffer->Release();
}

class DeviceTest : public RecordingTest
{
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        device = new CDirect3DDevice7(nullptr, nullptr, D3DDEVICEDESC7{}, {});
        D3DVERTEXBUFFERDESC description{sizeof description, 0, D3DFVF_XYZ | D3DFVF_DIFFUSE, 3};
        buffer = new CDirect3DVertexBuffer7(description);
        // Drops the calls made by the two constructors.
        RecordedCalls().clear();
    }
    void TearDown() override
    {
        // Both objects go before the base class empties the GL table, because releasing them may
        // still call through it.
        buffer->Release();
        device->Release();
        RecordingTest::TearDown();
    }
    void Draw() { device->DrawPrimitiveVB(D3DPT_TRIANGLELIST, buffer, 0, 3, 0); }

    CDirect3DDevice7* device = nullptr;
    CDirect3DVertexBuffer7* buffer = nullptr;
};

TEST_F(DeviceTest, RenderStatesReachOpenGLOnceAndBlendingWaitsForTheDraw)
{
    device->SetRenderState(D3DRENDERSTATE_ZENABLE, 1); // already in force
    device->SetRenderState(D3DRENDERSTATE_ZBIAS, 3);
    EXPECT_TRUE(RecordedCalls().empty());

    // Source factor 5 comes out as GL_SRC_ALPHA below; the destination factor is not set here and
    // comes out as GL_ZERO.
    device->SetRenderState(D3DRENDERSTATE_SRCBLEND, 5);
    device->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    EXPECT_TRUE(RecordedCalls().empty());
    Draw();
    auto blends = CallsNamed("BlendFunc");
    ASSERT_EQ(blends.size(), 1u);
    EXPECT_EQ(blends[0].arguments, (std::vector<double>{GL_SRC_ALPHA, GL_ZERO}));
    ASSERT_EQ(CallsNamed("Enable").size(), 1u);
    EXPECT_EQ(CallsNamed("Enable")[0].arguments[0], double(GL_BLEND));

    RecordedCalls().clear();
    Draw(); // nothing changed: no blending calls again
    EXPECT_TRUE(CallsNamed("BlendFunc").empty());
    EXPECT_EQ(CallsNamed("DrawArrays").size(), 1u);
    // The same buffer is still bound with the same layout, so its pointers are not set again
    // either.
    EXPECT_TRUE(CallsNamed("VertexPointer").empty());
}

TEST_F(DeviceTest, QueriesAnswerOnOrOff)
{
    // 77 is a marker: a state the query does not answer has to leave it in place, as lighting does
    // below.
    DWORD value = 77;
    device->SetRenderState(D3DRENDERSTATE_CULLMODE, 3);
    device->GetRenderState(D3DRENDERSTATE_CULLMODE, &value);
    // The answer is a yes or no, not the stored value: 3 went in and 1 comes out.
    EXPECT_EQ(value, 1u);
    value = 77;
    device->GetRenderState(D3DRENDERSTATE_LIGHTING, &value);
    EXPECT_EQ(value, 77u);
}

TEST_F(DeviceTest, MinificationFilterComesFromBothStageStates)
{
    struct Case
    {
        DWORD minFilter, mipFilter;
        GLenum expected;
    };
    // OpenGL has one minification filter where Direct3D has two settings, so each pair merges into
    // one value. Mip filter 1 turns mipmaps off, 2 picks the nearest level and 3 blends between
    // levels.
    for (Case c :
         {Case{2, 2, GL_LINEAR_MIPMAP_NEAREST}, Case{2, 1, GL_LINEAR}, Case{1, 3, GL_NEAREST_MIPMAP_LINEAR}})
    {
        device->SetTextureStageState(0, D3DTSS_MINFILTER, c.minFilter);
        RecordedCalls().clear();
        device->SetTextureStageState(0, D3DTSS_MIPFILTER, c.mipFilter);
        auto parameters = CallsNamed("TexParameteri");
        ASSERT_FALSE(parameters.empty());
        // The last call decides which filter is in force, so earlier ones are not checked.
        EXPECT_EQ(parameters.back().arguments[2], double(c.expected));
    }
}

TEST_F(DeviceTest, LockedTextureIsUploadedAgainAtTheNextDraw)
{
    auto* texture = new CDirectDrawSurface7(Description(DDSCAPS_TEXTURE, 8, 8, kARGB8888));
    device->SetTexture(0, texture);
    Draw();
    EXPECT_EQ(CallsNamed("TexImage2D").size(), 1u);
    RecordedCalls().clear();
    Draw();
    EXPECT_TRUE(CallsNamed("TexImage2D").empty());
    EXPECT_TRUE(CallsNamed("TexSubImage2D").empty());

    DDSURFACEDESC2 locked;
    texture->Lock(nullptr, &locked, 0, nullptr);
    texture->Unlock(nullptr);
    Draw();
    // The first draw created the storage, so this one replaces its contents instead of creating it
    // again.
    EXPECT_EQ(CallsNamed("TexSubImage2D").size(), 1u); // through the unpack buffer
    EXPECT_EQ(CallsNamed("BufferData").size(), 1u);
    device->SetTexture(0, nullptr);
    texture->Release();
}

TEST_F(DeviceTest, EveryLevelTheTextureHoldsIsUploaded)
{
    struct Case
    {
        DWORD width, height, levels;
        uint32 uploaded;
    };
    // No count; the chain down to 4 x 4; a partial one; more than the image
    // holds; a single texel.
    for (Case c :
         {Case{16, 16, 0, 1}, Case{16, 16, 3, 3}, Case{32, 8, 2, 2}, Case{16, 4, 9, 5}, Case{1, 1, 4, 1}})
    {
        const DDSURFACEDESC2 description =
            Description(DDSCAPS_TEXTURE, c.width, c.height, kARGB8888, c.levels);
        auto* texture = new CDirectDrawSurface7(description);
        device->SetTexture(0, texture);
        device->SetTextureStageState(0, D3DTSS_MIPFILTER, 2);
        RecordedCalls().clear();
        Draw();
        const auto uploads = CallsNamed("TexImage2D");
        // 16 x 4 asks for nine levels but holds five: 16 x 4, 8 x 2, 4 x 1, 2 x 1 and 1 x 1.
        ASSERT_EQ(uploads.size(), c.uploaded) << c.width << "x" << c.height << " with " << c.levels;
        double offset = 0;
        for (uint32 level = 0; level < c.uploaded; ++level)
        {
            // The shorter side stops at 1 while the longer one goes on halving: level 3 of 16 x 4
            // is 2 x 1.
            const uint32 width = std::max<uint32>(c.width >> level, 1);
            const uint32 height = std::max<uint32>(c.height >> level, 1);
            const std::vector<double>& call = uploads[level].arguments;
            EXPECT_EQ(call[1], level);
            EXPECT_EQ(call[3], width);
            EXPECT_EQ(call[4], height);
            // Argument 8 is the pixel pointer recorded as a number, so only its distance from
            // level 0 can be checked. For 32 x 8, level 1 lies 32 * 8 * 4 = 1024 bytes in.
            EXPECT_EQ(call[8] - uploads[0].arguments[8], offset); // each level from its own memory
            offset += width * height * 4.0;
        }
        // The uploaded levels must add up to the full image size; otherwise the upload and the
        // allocation would disagree about the level count.
        EXPECT_EQ(offset, double(CDirectDrawSurface7::GetImageSizeInBytes(description)));
        // The device is shared by all the cases, so its texture and mip filter are put back before
        // the next one.
        device->SetTexture(0, nullptr);
        device->SetTextureStageState(0, D3DTSS_MIPFILTER, 1);
        texture->Release();
    }
}

TEST_F(RecordingTest, DeviceLetsGoOfTheTexturesStillBoundToItsStages)
{
    auto* device = new CDirect3DDevice7(nullptr, nullptr, D3DDEVICEDESC7{}, {});
    auto* texture = new CDirectDrawSurface7(Description(DDSCAPS_TEXTURE, 8, 8, kARGB8888));
    device->SetTexture(0, texture);
    device->SetTexture(1, texture);
    // Were the device to keep a reference for either stage, the texture's Release below would not
    // reach 0.
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(texture->Release(), 0u);
}

TEST(MacOpenGL, TransferMethodAndAdvertisedFormats)
{
    EXPECT_EQ(MacOpenGL::ChooseTransferMethod(5, 0), 2u);
    EXPECT_EQ(MacOpenGL::ChooseTransferMethod(0, 0), 2u); // no auxiliary buffer
    EXPECT_EQ(MacOpenGL::ChooseTransferMethod(0, 1), 0u);
    EXPECT_EQ(MacOpenGL::ChooseTransferMethod(1, 4), 1u);

    auto plain = MacOpenGL::AdvertisedTextureFormats(32, "GL_ARB_window_pos");
    // Two 16-bit and two 32-bit formats; the extension named here has no bearing on the list.
    EXPECT_EQ(plain.size(), 4u);
    for (const DDPIXELFORMAT& format : plain)
        EXPECT_FALSE(format.dwFlags & DDPF_FOURCC);
    EXPECT_EQ(MacOpenGL::AdvertisedTextureFormats(16, "GL_ARB_texture_compression GL_EXT").size(), 6u);

    auto format = MacOpenGL::GetOpenGLFormat(kARGB8888);
    EXPECT_EQ(format.internalFormat, GLenum(GL_RGBA8));
    EXPECT_EQ(format.GetExternalFormatPixelSizeInBytes(), 4u);
}

TEST(DirectDraw, QueryInterfaceGivesDirect3DOnlyForItsID)
{
    void* object = nullptr;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr), DD_OK);
    auto* directDraw = static_cast<IDirectDraw7*>(object);
    // Starts out non-null, so the null checked below must have been written by the call.
    void* answer = &object;
    EXPECT_EQ(directDraw->QueryInterface(IID_IDirectDraw7, &answer), DD_OK);
    EXPECT_EQ(answer, nullptr);
    ASSERT_EQ(directDraw->QueryInterface(IID_IDirect3D7, &answer), DD_OK);
    auto* direct3D = static_cast<IDirect3D7*>(answer);
    EXPECT_EQ(direct3D->Release(), 1u);
    EXPECT_EQ(direct3D->Release(), 0u);
    DDDEVICEIDENTIFIER2 identifier;
    directDraw->GetDeviceIdentifier(&identifier, 0); // no context: nothing known
    EXPECT_STREQ(identifier.szDriver, "Mac OS");
    EXPECT_EQ(identifier.szDescription[0], '\0');
    EXPECT_EQ(identifier.dwVendorId, 0u);
    // DirectDraw counts its own references: the Direct3D object is already used up, and this one
    // still had its last.
    EXPECT_EQ(directDraw->Release(), 0u);
}
