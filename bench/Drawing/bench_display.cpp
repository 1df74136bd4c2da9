// Re-uploading a 1024 x 1024 8888 texture each frame through the Direct3D
// emulation (Lock, write, draw) against one glTexSubImage2D of the same
// bytes in the same context. Needs a display (Xvfb is enough).
#include "Platform/DirectX/IDirect3D7.h"
#include "Platform/DirectX/IDirect3DDevice7.h"
#include "Platform/DirectX/IDirect3DVertexBuffer7.h"
#include "Platform/DirectX/IDirectDraw7.h"
#include "Platform/DirectX/IDirectDrawSurface7.h"
#include "Platform/DirectX/MacOpenGL.h"
#include "Platform/DirectX/MacVertexBufferGlobals.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/ZTK/MacGL.h"

#include "bench/QMBenchmark.h"
#include <SDL.h>

#include <cstring>
#include <vector>

namespace bench_display
{
namespace
{
// Each iteration of either benchmark moves kSide * kSide * 4 = 4,194,304 bytes, and both report
// that figure, so their rates compare directly.
constexpr DWORD kSide = 1024;

// MakeQuad copies these bytes straight into the vertex buffer, so the layout has to match its
// D3DFVF flags: three position floats, then one pair of texture coordinates, 20 bytes in all.
struct Vertex
{
    float x, y, z;
    float u, v;
};

// One window, context, device, texture and quad for the whole run.
struct Scene
{
    IDirectDraw7* directDraw = nullptr;
    IDirect3DDevice7* device = nullptr;
    IDirectDrawSurface7* primary = nullptr;
    IDirectDrawSurface7* depth = nullptr;
    IDirectDrawSurface7* backBuffer = nullptr;
    IDirectDrawSurface7* texture = nullptr;
    IDirect3DVertexBuffer7* quad = nullptr;
    // Stays false when the constructor returns early. The pointers above may then still be null,
    // so both benchmarks test this flag before touching the scene.
    bool ready = false;

    // The order matters: the display comes before the OpenGL context, InitializeOpenGL supplies
    // the device, and the texture and quad need the objects made before them.
    Scene()
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || MacDisplay::Initialize() != 0 ||
            MacDisplay::SetupDisplay(true, 256, 256) != 0)
            return;
        void* object = nullptr;
        DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr);
        directDraw = static_cast<IDirectDraw7*>(object);
        if (MacOpenGL::InitializeOpenGL(nullptr, 256, 256, 32, nullptr, directDraw, &device, &primary, &depth,
                                        &backBuffer) != D3D_OK)
            return;
        DDSURFACEDESC2 description{};
        description.dwSize = sizeof description;
        description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        description.dwWidth = description.dwHeight = kSide;
        // As a 32-bit value a pixel is 0xAARRGGBB, the same layout that GL_BGRA with
        // GL_UNSIGNED_INT_8_8_8_8_REV describes in the direct upload.
        description.ddpfPixelFormat = {
            sizeof(DDPIXELFORMAT), DDPF_RGB | DDPF_ALPHAPIXELS, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
        description.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
        directDraw->CreateSurface(&description, &texture, nullptr);
        device->SetTexture(0, texture);
        device->SetRenderState(D3DRENDERSTATE_LIGHTING, 0);
        device->SetRenderState(D3DRENDERSTATE_CULLMODE, 1);
        MakeQuad();
        ready = true;
    }

    // Needs directDraw, and fills object3D as well as quad. Texture v is 1 at y = -1 and 0 at y =
    // 1, so the first texel row lies along the y = 1 edge.
    void MakeQuad()
    {
        directDraw->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&object3D));
        D3DVERTEXBUFFERDESC description{sizeof description, 0, D3DFVF_XYZ | (1 << D3DFVF_TEXCOUNT_SHIFT), 4};
        object3D->CreateVertexBuffer(&description, &quad, 0);
        const Vertex vertices[4] = {{-1, -1, 0, 0, 1}, {1, -1, 0, 1, 1}, {-1, 1, 0, 0, 0}, {1, 1, 0, 1, 0}};
        void* data = nullptr;
        quad->Lock(DDLOCK_DISCARDCONTENTS, &data, nullptr);
        std::memcpy(data, vertices, sizeof vertices);
        // Four vertices of 20 bytes make 80, the amount just copied. It is set before Unlock,
        // while the buffer is still locked.
        g_MacVBSizeToFlush = sizeof vertices;
        quad->Unlock();
    }

    void Draw() { device->DrawPrimitiveVB(D3DPT_TRIANGLESTRIP, quad, 0, 4, 0); }

    // Although declared last, this null is assigned before the constructor body runs, so it does
    // not overwrite what MakeQuad stores.
    IDirect3D7* object3D = nullptr;
};

// Built on the first call, by whichever benchmark runs first. A failed setup is kept too and not
// tried again.
Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void BM_EmulatedTextureReupload(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.ready)
        return state.SkipWithError("no display or OpenGL context");
    uint8 value = 0;
    for (auto _ : state)
    {
        DDSURFACEDESC2 locked;
        scene.texture->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr);
        // One memset covers the whole level, which takes rows lying 4,096 bytes apart without
        // padding. The value wraps from 255 to 0, so consecutive frames always differ.
        std::memset(locked.lpSurface, ++value, size_t(kSide) * kSide * 4);
        scene.texture->Unlock(nullptr);
        scene.Draw();
        // Waits for OpenGL to complete the upload and the draw; otherwise the loop could time
        // little more than queueing the commands.
        gl().Finish();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide * 4);
}
QM_BENCHMARK(BM_EmulatedTextureReupload)->Unit(benchmark::kMillisecond);

void BM_DirectTexSubImage(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.ready)
        return state.SkipWithError("no display or OpenGL context");
    std::vector<uint8> pixels(size_t(kSide) * kSide * 4);
    scene.Draw(); // binds the texture on unit 0
    uint8 value = 0;
    for (auto _ : state)
    {
        std::memset(pixels.data(), ++value, pixels.size());
        gl().TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSide, kSide, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                           pixels.data());
        // No vertex arrays are set up here: the call relies on the state left by the Draw before
        // the loop.
        gl().DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        gl().Finish();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide * 4);
}
QM_BENCHMARK(BM_DirectTexSubImage)->Unit(benchmark::kMillisecond);
} // namespace
} // namespace bench_display
