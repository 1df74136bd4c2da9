// Presenting a 1024 x 768 8888 buffer each frame through the graphics
// system (the buffer unchanged, and changed every frame) against one
// glTexSubImage2D of the same pixels and one textured quad in the same
// context. Needs a display (Xvfb is enough).
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/KorGL/cHBGraphicSystem.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"
#include "HBFrame/Graphic/sGDMode.h"
#include "Platform/ZTK/MacGL.h"
#include "bench/cBenchDriverWindow.h"

#include "bench/QMBenchmark.h"
#include <SDL.h>

#include <cstring>
#include <vector>

namespace bench_screen
{
namespace
{
constexpr int32 kWidth = 1024;
constexpr int32 kHeight = 768;
constexpr cJXRect kScreen{0, 0, kWidth, kHeight};

// The graphics system on the Direct3D 7 driver in a 1024 x 768 window, and
// the buffer it presents. Built once and kept for the whole run.
struct ScreenScene
{
    cBenchDriverWindow window;
    cHBGraphicSystem* graphicSystem = window.graphicSystem;
    cJXAutoRefCount<cHBBuffer> buffer{new cHBBuffer};
    bool ready = false;

    ScreenScene()
    {
        if (!window.Open(kWidth, kHeight))
            return;
        graphicSystem->SetUIRenderingMode();
        buffer->Init(kWidth, kHeight, {cHBBufferColorType::kColorType8888, 32});
        buffer->Fill(0xFF336699, nullptr);
        ready = true;
    }

    bool Present()
    {
        const bool drawn = graphicSystem->RenderBufferToScreen(buffer, kScreen, kScreen);
        gl().Finish();
        return drawn;
    }
};

ScreenScene& TheScreenScene()
{
    // Never torn down: the display outlives the benchmarks.
    static ScreenScene* scene = new ScreenScene;
    return *scene;
}

void BM_PresentUnchangedBuffer(benchmark::State& state)
{
    ScreenScene& scene = TheScreenScene();
    if (!scene.ready)
        return state.SkipWithError("no display or OpenGL context");
    if (!scene.Present())
        return state.SkipWithError("the buffer could not be drawn");
    for (auto _ : state)
        scene.Present();
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
QM_BENCHMARK(BM_PresentUnchangedBuffer)->Unit(benchmark::kMillisecond);

void BM_PresentBufferChangedEachFrame(benchmark::State& state)
{
    ScreenScene& scene = TheScreenScene();
    if (!scene.ready)
        return state.SkipWithError("no display or OpenGL context");
    uint8 value = 0;
    for (auto _ : state)
    {
        std::memset(scene.buffer->GetColorSurfaceBits(), ++value,
                    size_t(scene.buffer->GetColorSurfaceStride()) * kHeight);
        scene.buffer->SetDirty();
        scene.Present();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
QM_BENCHMARK(BM_PresentBufferChangedEachFrame)->Unit(benchmark::kMillisecond);

// The floor: the same pixels into one texture and one quad over the window,
// straight through OpenGL. The driver's state is put back afterwards.
void BM_DirectTexSubImageAndQuad(benchmark::State& state)
{
    ScreenScene& scene = TheScreenScene();
    if (!scene.ready)
        return state.SkipWithError("no display or OpenGL context");
    std::vector<uint8> pixels(size_t(kWidth) * kHeight * 4);
    GLint arrayBuffer = 0;
    GLint boundTexture = 0;
    gl().GetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    gl().GetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    gl().PushAttrib(GL_ALL_ATTRIB_BITS);
    GLuint texture = 0;
    gl().GenTextures(1, &texture);
    gl().BindTexture(GL_TEXTURE_2D, texture);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                    pixels.data());
    gl().Enable(GL_TEXTURE_2D);
    gl().Disable(GL_BLEND);
    gl().Disable(GL_ALPHA_TEST);
    gl().BindBuffer(GL_ARRAY_BUFFER, 0);
    for (GLenum matrix : {GLenum(GL_PROJECTION), GLenum(GL_MODELVIEW)})
    {
        gl().MatrixMode(matrix);
        gl().PushMatrix();
        gl().LoadIdentity();
    }
    const float positions[8] = {-1, 1, 1, 1, 1, -1, -1, -1};
    const float texels[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    gl().EnableClientState(GL_VERTEX_ARRAY);
    gl().EnableClientState(GL_TEXTURE_COORD_ARRAY);
    gl().VertexPointer(2, GL_FLOAT, 0, positions);
    gl().TexCoordPointer(2, GL_FLOAT, 0, texels);
    uint8 value = 0;
    for (auto _ : state)
    {
        std::memset(pixels.data(), ++value, pixels.size());
        gl().TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                           pixels.data());
        gl().DrawArrays(GL_QUADS, 0, 4);
        gl().Finish();
    }
    gl().DisableClientState(GL_VERTEX_ARRAY);
    gl().DisableClientState(GL_TEXTURE_COORD_ARRAY);
    for (GLenum matrix : {GLenum(GL_MODELVIEW), GLenum(GL_PROJECTION)})
    {
        gl().MatrixMode(matrix);
        gl().PopMatrix();
    }
    gl().DeleteTextures(1, &texture);
    gl().PopAttrib();
    gl().BindTexture(GL_TEXTURE_2D, GLuint(boundTexture));
    gl().BindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
QM_BENCHMARK(BM_DirectTexSubImageAndQuad)->Unit(benchmark::kMillisecond);
} // namespace
} // namespace bench_screen
