#include "HBFrame/Graphic/MacDisplay.h"
#include "Platform/DirectX/IDirect3D7.h"
#include "Platform/DirectX/IDirect3DDevice7.h"
#include "Platform/DirectX/IDirect3DVertexBuffer7.h"
#include "Platform/DirectX/IDirectDraw7.h"
#include "Platform/DirectX/IDirectDrawSurface7.h"
#include "Platform/DirectX/MacOpenGL.h"
#include "Platform/DirectX/MacVertexBufferGlobals.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "Platform/Tools/tests/ScratchFolder.h"
#include "Platform/ZTK/MacGL.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int kSize = 64;

struct Vertex
{
    float x, y, z;
    uint32 colour;
};

// A window with the emulation on its context, under the display the test
// run provides: a plain window, or full screen with the game rendered at its
// own size and scaled onto the desktop.
class WindowTest : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        environment.Set("XDG_CONFIG_HOME", folder.Path().c_str());
        // Video stays up for the process: shutting it down unloads the GL
        // driver, whose own allocations then cannot be told apart.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no display: " << SDL_GetError();
        const std::string driver = SDL_GetCurrentVideoDriver();
        if (driver == "offscreen" || driver == "dummy")
            GTEST_SKIP() << "no display, only SDL's " << driver << " video";
        ASSERT_EQ(MacDisplay::Initialize(), 0);
        ASSERT_EQ(MacDisplay::SetupDisplay(GetParam(), kSize, kSize), 0);
        if (!MacDisplay::GetMainWindow())
            GTEST_SKIP() << "no window: " << SDL_GetError();
        void* object = nullptr;
        DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr);
        directDraw = static_cast<IDirectDraw7*>(object);
        if (MacOpenGL::InitializeOpenGL(nullptr, kSize, kSize, 32, nullptr, directDraw, &device, &primary,
                                        &depth, &backBuffer) != D3D_OK)
            GTEST_SKIP() << "no OpenGL context";
        device->SetRenderState(D3DRENDERSTATE_LIGHTING, 0);
        device->SetRenderState(D3DRENDERSTATE_CULLMODE, 1);
        device->SetRenderState(D3DRENDERSTATE_ZENABLE, 0);
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    }

    void TearDown() override
    {
        if (device || backBuffer)
            MacOpenGL::ShutdownOpenGL(&device, &primary, &depth, &backBuffer);
        if (directDraw)
            directDraw->Release();
        MacDisplay::ReleaseDisplay();
    }

    // The lower-left half of the frame in OpenGL's bottom-up rows, white.
    void DrawLowerLeftTriangle()
    {
        void* object = nullptr;
        directDraw->QueryInterface(IID_IDirect3D7, &object);
        auto* direct3D = static_cast<IDirect3D7*>(object);
        D3DVERTEXBUFFERDESC description{sizeof description, 0, D3DFVF_XYZ | D3DFVF_DIFFUSE, 3};
        IDirect3DVertexBuffer7* buffer = nullptr;
        direct3D->CreateVertexBuffer(&description, &buffer, 0);
        const Vertex vertices[3] = {{-1, -1, 0, 0xFFFFFFFF}, {1, -1, 0, 0xFFFFFFFF}, {-1, 1, 0, 0xFFFFFFFF}};
        void* data = nullptr;
        buffer->Lock(DDLOCK_DISCARDCONTENTS, &data, nullptr);
        ASSERT_NE(data, nullptr);
        std::memcpy(data, vertices, sizeof vertices);
        g_MacVBOffsetToFlush = 0;
        g_MacVBSizeToFlush = sizeof vertices;
        buffer->Unlock();
        device->DrawPrimitiveVB(D3DPT_TRIANGLELIST, buffer, 0, 3, 0);
        buffer->Release();
        direct3D->Release();
        direct3D->Release();
    }

    ScratchFolder folder;
    ScopedEnvironment environment;
    IDirectDraw7* directDraw = nullptr;
    IDirect3DDevice7* device = nullptr;
    IDirectDrawSurface7* primary = nullptr;
    IDirectDrawSurface7* depth = nullptr;
    IDirectDrawSurface7* backBuffer = nullptr;
};

bool IsWhite(uint32 pixel)
{
    return (pixel & 0xFFFFFF) == 0xFFFFFF;
}
} // namespace

TEST_P(WindowTest, TriangleFromAVertexBufferCoversItsHalfOnly)
{
    DrawLowerLeftTriangle();
    std::vector<uint32> pixels(kSize * kSize);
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

TEST_P(WindowTest, BackBufferLockGivesTheTopRowFirst)
{
    DrawLowerLeftTriangle();
    DDSURFACEDESC2 locked;
    ASSERT_EQ(backBuffer->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
    auto pixel = [&](int x, int row)
    {
        uint32 value;
        std::memcpy(&value, static_cast<uint8*>(locked.lpSurface) + row * locked.lPitch + x * 4, 4);
        return value;
    };
    EXPECT_TRUE(IsWhite(pixel(30, 55))); // near the bottom of the picture
    EXPECT_EQ(pixel(30, 5) & 0xFFFFFF, 0u);
    EXPECT_TRUE(IsWhite(pixel(2, 60)));
    EXPECT_EQ(pixel(60, 2) & 0xFFFFFF, 0u);
    backBuffer->Unlock(nullptr);

    backBuffer->Flip(nullptr, 0);
    GLint framebuffer = -1;
    gl().GetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_EQ(framebuffer != 0, !GetParam()); // full screen draws into its own again
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info)
                         { return info.param ? "Window" : "FullScreen"; });
