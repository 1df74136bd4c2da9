/*
 * Draws through the emulated Direct3D 7 interfaces into a real window and checks the resulting
 * pixels, both as OpenGL reads them back and as a back buffer Lock returns them. The fixture
 * brings up display, DirectDraw object, device and surfaces before each test and takes them down
 * in the opposite order, even after a skip. Tests draw by way of one helper that fills a vertex
 * buffer, and each runs once windowed and once full screen. OpenGL counts rows from the bottom and
 * a Lock from the top, so the same spot has two row numbers.
 */
#include "Platform/DirectX/CDirectDrawSurface7.h"
#include "Platform/DirectX/IDirect3D7.h"
#include "Platform/DirectX/IDirect3DDevice7.h"
#include "Platform/DirectX/IDirect3DVertexBuffer7.h"
#include "Platform/DirectX/IDirectDraw7.h"
#include "Platform/DirectX/IDirectDrawSurface7.h"
#include "Platform/DirectX/MacOpenGL.h"
#include "Platform/DirectX/MacVertexBufferGlobals.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "Platform/Tools/tests/ScratchFolder.h"
#include "Platform/ZTK/MacGL.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Side of the square frame in pixels. The mip test's expected level follows from it: 256 texels
// over 64 pixels is 4 texels a pixel, and log2(4) is level 2.
constexpr int kSize = 64;

// Matches D3DFVF_XYZ | D3DFVF_DIFFUSE field for field, because DrawTriangles copies the array into
// the vertex buffer byte by byte.
struct Vertex
{
    // 12 bytes of position and 4 of colour make a 16-byte stride.
    float x, y, z;
    uint32 colour;
};

// A window with the emulation on its context, under the display the test
// run provides: a plain window, or full screen with the game rendered at its
// own size and scaled onto the desktop.
class WindowTest : public testing::TestWithParam<bool>
{
protected:
    // A skip or a failed ASSERT returns from here at once and the test body doesn't run, but
    // googletest still calls TearDown, which has to cope with whatever was reached.
    void SetUp() override
    {
        // Set before the display is initialised, so that a lookup through XDG_CONFIG_HOME lands in
        // the scratch folder and not in the user's own settings.
        environment.Set("XDG_CONFIG_HOME", folder.Path().c_str());
        // Video stays up for the process: shutting it down unloads the GL
        // driver, whose own allocations then cannot be told apart.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no display: " << SDL_GetError();
        // SDL's offscreen and dummy drivers initialise successfully without a display, so the
        // check above doesn't catch them and the name has to be compared.
        const std::string driver = SDL_GetCurrentVideoDriver();
        if (driver == "offscreen" || driver == "dummy")
            GTEST_SKIP() << "no display, only SDL's " << driver << " video";
        ASSERT_EQ(MacDisplay::Initialize(), 0);
        // The test parameter is the windowed flag: true for a window, false for full screen.
        ASSERT_EQ(MacDisplay::SetupDisplay(GetParam(), kSize, kSize), 0);
        if (!MacDisplay::GetMainWindow())
            GTEST_SKIP() << "no window: " << SDL_GetError();
        void* object = nullptr;
        DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr);
        directDraw = static_cast<IDirectDraw7*>(object);
        if (MacOpenGL::InitializeOpenGL(nullptr, kSize, kSize, 32, nullptr, directDraw, &device, &primary,
                                        &depth, &backBuffer) != D3D_OK)
            GTEST_SKIP() << "no OpenGL context";
        // The tests compare exact colours, so vertex colours must reach the frame unlit. Every
        // triangle here is wound counter-clockwise with y up, the winding Direct3D culls by
        // default.
        device->SetRenderState(D3DRENDERSTATE_LIGHTING, 0);
        device->SetRenderState(D3DRENDERSTATE_CULLMODE, 1);
        device->SetRenderState(D3DRENDERSTATE_ZENABLE, 0);
        // Opaque black is the background that the tests expect wherever nothing was drawn.
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    }

    void TearDown() override
    {
        // The pointers stay null when SetUp skipped early. Device and surfaces go first, then the
        // DirectDraw object they were made with, and the display last.
        if (device || backBuffer)
            MacOpenGL::ShutdownOpenGL(&device, &primary, &depth, &backBuffer);
        if (directDraw)
            directDraw->Release();
        MacDisplay::ReleaseDisplay();
    }

    // A triangle list from a vertex buffer of the format.
    template <class tVertex, size_t N> void DrawTriangles(DWORD format, const tVertex (&vertices)[N])
    {
        void* object = nullptr;
        directDraw->QueryInterface(IID_IDirect3D7, &object);
        auto* direct3D = static_cast<IDirect3D7*>(object);
        // The count is in vertices, not bytes, and the format must describe tVertex, since nothing
        // here checks one against the other.
        D3DVERTEXBUFFERDESC description{sizeof description, 0, format, DWORD(N)};
        IDirect3DVertexBuffer7* buffer = nullptr;
        direct3D->CreateVertexBuffer(&description, &buffer, 0);
        void* data = nullptr;
        buffer->Lock(DDLOCK_DISCARDCONTENTS, &data, nullptr);
        // A fatal assertion needs a function returning void and leaves only this helper; the
        // calling test carries on.
        ASSERT_NE(data, nullptr);
        std::memcpy(data, vertices, sizeof vertices);
        // The written byte range is passed in two globals, which must be set before Unlock runs.
        // Three vertices of 16 bytes give offset 0 and size 48.
        g_MacVBOffsetToFlush = 0;
        g_MacVBSizeToFlush = sizeof vertices;
        buffer->Unlock();
        device->DrawPrimitiveVB(D3DPT_TRIANGLELIST, buffer, 0, DWORD(N), 0);
        buffer->Release();
        direct3D->Release();
        direct3D->Release();
    }

    // The lower-left half of the frame in OpenGL's bottom-up rows, white.
    void DrawLowerLeftTriangle()
    {
        // No transform is set, so positions count as -1 to 1 across the frame. The slanted edge
        // runs from the lower right to the upper left corner, along x + y = 64 in pixels.
        const Vertex vertices[3] = {{-1, -1, 0, 0xFFFFFFFF}, {1, -1, 0, 0xFFFFFFFF}, {-1, 1, 0, 0xFFFFFFFF}};
        DrawTriangles(D3DFVF_XYZ | D3DFVF_DIFFUSE, vertices);
    }

    // The back buffer as a Lock gives it, top row first.
    std::vector<uint32> LockedBackBuffer()
    {
        // Zero-filled, so rows that are not copied read as black.
        std::vector<uint32> words(kSize * kSize);
        DDSURFACEDESC2 locked;
        // EXPECT and not ASSERT, because googletest's fatal assertions can't be used in a function
        // that returns a value.
        EXPECT_EQ(backBuffer->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
        // Rows are copied one at a time because lPitch, the distance between row starts, may
        // exceed the 256 bytes of 64 pixels.
        for (int row = 0; locked.lpSurface && row < kSize; ++row)
            std::memcpy(&words[size_t(row * kSize)],
                        static_cast<uint8*>(locked.lpSurface) + row * locked.lPitch, kSize * 4);
        backBuffer->Unlock(nullptr);
        return words;
    }

    // Members are destroyed in reverse order, so the environment goes before the folder whose path
    // it was given.
    ScratchFolder folder;
    ScopedEnvironment environment;
    // Null until SetUp reaches them; TearDown decides by that what to release.
    IDirectDraw7* directDraw = nullptr;
    IDirect3DDevice7* device = nullptr;
    IDirectDrawSurface7* primary = nullptr;
    IDirectDrawSurface7* depth = nullptr;
    IDirectDrawSurface7* backBuffer = nullptr;
};

// Vertex with one texture coordinate pair. The flexible vertex format fixes the order: position,
// diffuse colour, then coordinates.
struct TexturedVertex
{
    float x, y, z;
    uint32 colour;
    float u, v;
};

// Red, green and blue as OpenGL reads them back at a point of the frame.
std::vector<int> ChannelsAt(int x, int y)
{
    uint8 rgba[4] = {};
    // y counts up from the bottom row, so (4, 4) lies near the lower left corner.
    gl().ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

// Ignores the top byte, alpha, which these tests leave open.
bool IsWhite(uint32 pixel)
{
    return (pixel & 0xFFFFFF) == 0xFFFFFF;
}
} // namespace

// Checks each pixel against the slanted edge x + y = 64. Sums up to 61 must be white and sums from
// 65 must be black; 62 to 64 are left unchecked, as rounding at the edge may go either way.
TEST_P(WindowTest, TriangleFromAVertexBufferCoversItsHalfOnly)
{
    DrawLowerLeftTriangle();
    std::vector<uint32> pixels(kSize * kSize);
    // BGRA with the reversed packed type yields 0xAARRGGBB words whatever the machine's byte
    // order.
    gl().ReadPixels(0, 0, kSize, kSize, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
        {
            uint32 pixel = pixels[size_t(y * kSize + x)];
            if (x + y <= kSize - 3)
            {
                ASSERT_TRUE(IsWhite(pixel)) << x << "," << y;
            }
            else if (x + y >= kSize + 1)
            {
                ASSERT_EQ(pixel & 0xFFFFFF, 0u) << x << "," << y;
            }
        }
    }
}

// Uses points that would change colour if the rows came upside down. Row 55 from the top is row 8
// from the bottom, and 30 + 8 lies inside the triangle; row 5 is row 58, and 30 + 58 lies outside.
TEST_P(WindowTest, BackBufferLockGivesTheTopRowFirst)
{
    DrawLowerLeftTriangle();
    const std::vector<uint32> words = LockedBackBuffer();
    auto pixel = [&](int x, int row) { return words[size_t(row * kSize + x)]; };
    EXPECT_TRUE(IsWhite(pixel(30, 55))); // near the bottom of the picture
    EXPECT_EQ(pixel(30, 5) & 0xFFFFFF, 0u);
    EXPECT_TRUE(IsWhite(pixel(2, 60)));
    EXPECT_EQ(pixel(60, 2) & 0xFFFFFF, 0u);

    backBuffer->Flip(nullptr, 0);
    // -1 is not the 0 expected in a window, so a query that writes nothing can't pass there.
    GLint framebuffer = -1;
    gl().GetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_EQ(framebuffer != 0, !GetParam()); // full screen draws into its own again
}

// Puts one pure channel in each of three corners, so exchanged channels or a flipped axis show up
// as a wrong corner. The legs are 0.8 units, about 25 pixels, so sample points 4 pixels in from
// the edges lie well inside.
TEST_P(WindowTest, VertexColoursAndTheTargetsMasksKeepRedGreenAndBlue)
{
    // One corner triangle for each colour word 0xAARRGGBB.
    const Vertex vertices[9] = {
        {-1, -1, 0, 0xFFFF0000}, {-0.2f, -1, 0, 0xFFFF0000}, {-1, -0.2f, 0, 0xFFFF0000},
        {1, -1, 0, 0xFF00FF00},  {1, -0.2f, 0, 0xFF00FF00},  {0.2f, -1, 0, 0xFF00FF00},
        {-1, 1, 0, 0xFF0000FF},  {-1, 0.2f, 0, 0xFF0000FF},  {-0.2f, 1, 0, 0xFF0000FF}};
    DrawTriangles(D3DFVF_XYZ | D3DFVF_DIFFUSE, vertices);
    EXPECT_EQ(ChannelsAt(4, 4), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(ChannelsAt(kSize - 5, 4), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(ChannelsAt(4, kSize - 5), (std::vector<int>{0, 0, 255}));

    // The back buffer's masks describe the words a Lock gives.
    DDPIXELFORMAT format{};
    backBuffer->GetPixelFormat(&format);
    const std::vector<uint32> words = LockedBackBuffer();
    // Row 59 from the top is OpenGL's row 4, the red corner; row 4 from the top is the blue one.
    const uint32 red = words[size_t((kSize - 5) * kSize + 4)];
    const uint32 blue = words[size_t(4 * kSize + 4)];
    // Equality with the whole mask demands every bit of the channel, and the next check demands
    // none of the others.
    EXPECT_EQ(red & format.dwRBitMask, format.dwRBitMask);
    EXPECT_EQ(red & (format.dwGBitMask | format.dwBBitMask), 0u);
    EXPECT_EQ(blue & format.dwBBitMask, format.dwBBitMask);
    EXPECT_EQ(blue & (format.dwRBitMask | format.dwGBitMask), 0u);
}

TEST_P(WindowTest, MipFilteredTextureDrawsFromItsSmallerLevels)
{
    // 256 x 256 down to 4 x 4, each level its own colour.
    constexpr uint32 kLevelColours[7] = {0xFFFF0000, 0xFFFFFF00, 0xFF00FF00, 0xFF0000FF,
                                         0xFFFF00FF, 0xFF00FFFF, 0xFF808080};
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_MIPMAPCOUNT;
    description.dwWidth = description.dwHeight = 256;
    description.dwMipMapCount = 7;
    // The masks match 0xAARRGGBB, so the colour words can be stored as texels unchanged.
    description.ddpfPixelFormat = {
        sizeof(DDPIXELFORMAT), DDPF_RGB | DDPF_ALPHAPIXELS, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    description.ddsCaps.dwCaps = DDSCAPS_TEXTURE | DDSCAPS_MIPMAP;
    auto* texture = new CDirectDrawSurface7(description);
    DDSURFACEDESC2 locked;
    ASSERT_EQ(texture->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
    auto* texels = static_cast<uint32*>(locked.lpSurface);
    // One Lock exposes the whole chain, each level directly behind the larger one without padding:
    // 65536 texels, then 16384, down to 16. fill_n returns the end of its run, which is where the
    // next level starts.
    for (uint32 level = 0, side = 256; level < 7; ++level, side /= 2)
        texels = std::fill_n(texels, side * side, kLevelColours[level]);
    texture->Unlock(nullptr);

    device->SetTexture(0, texture);
    // The test expects pure green, so sampling must take a single level; mixing in level 1 or 3
    // would add yellow or blue.
    device->SetTextureStageState(0, D3DTSS_MINFILTER, 1);
    device->SetTextureStageState(0, D3DTSS_MIPFILTER, 2);
    // v is 0 at the top and 1 at the bottom, as Direct3D counts it. White vertices leave the texel
    // colour unchanged when the two are multiplied.
    const TexturedVertex quad[6] = {{-1, -1, 0, 0xFFFFFFFF, 0, 1}, {1, -1, 0, 0xFFFFFFFF, 1, 1},
                                    {1, 1, 0, 0xFFFFFFFF, 1, 0},   {-1, -1, 0, 0xFFFFFFFF, 0, 1},
                                    {1, 1, 0, 0xFFFFFFFF, 1, 0},   {-1, 1, 0, 0xFFFFFFFF, 0, 0}};
    DrawTriangles(D3DFVF_XYZ | D3DFVF_DIFFUSE | (1 << D3DFVF_TEXCOUNT_SHIFT), quad);
    // 256 texels over 64 pixels: level 2.
    EXPECT_EQ(ChannelsAt(kSize / 2, kSize / 2), (std::vector<int>{0, 255, 0}));
    // Unbound before the release, so the device's stage no longer refers to the texture.
    device->SetTexture(0, nullptr);
    texture->Release();
}

// The generator turns the flag into a readable suffix; googletest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Modes, WindowTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info)
                         { return info.param ? "Window" : "FullScreen"; });
