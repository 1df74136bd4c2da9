// The loading screen's picture at a 1024 x 768 screen: filling, tiling the
// background, blending the city's 256 x 160 picture through its mask and
// presenting, against only filling and presenting the same buffer. The
// blend's share is the difference; it runs at load progress points only.
// Needs a display (Xvfb is enough).
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/Graphic/KorGL/cHBGraphicSystem.h"
#include "Platform/ZTK/MacGL.h"
#include "VQMUI/Screens/cVQMProgressScreen.h"
#include "bench/cBenchDriverWindow.h"

#include "bench/QMBenchmark.h"

namespace bench_progress
{
namespace
{
constexpr int32 kWidth = 1024;
constexpr int32 kHeight = 768;
constexpr cJXRect kScreen{0, 0, kWidth, kHeight};
constexpr cHBBufferColorType k8888{cHBBufferColorType::kColorType8888, 32};

cJXAutoRefCount<cHBBuffer> Picture(uint32 width, uint32 height, uint32 colour)
{
    cJXAutoRefCount<cHBBuffer> picture(new cHBBuffer);
    picture->Init(width, height, k8888);
    picture->Fill(colour, nullptr);
    return picture;
}

// The graphics system in a 1024 x 768 window and the loading screen's
// pictures. Built once and kept for the whole run.
struct ProgressScene
{
    cBenchDriverWindow window;
    cHBGraphicSystem* graphicSystem = window.graphicSystem;
    cJXAutoRefCount<cHBBuffer> back = Picture(kWidth, kHeight, 0xFFBBCCCC);
    cJXAutoRefCount<cHBBuffer> tile = Picture(32, 32, 0xFF708890);
    cJXAutoRefCount<cHBBuffer> thumbnail = Picture(256, 160, 0xFF204060);
    cJXAutoRefCount<cHBBuffer> mask = Picture(256, 160, 0xFF808080);
    bool ready = false;

    ProgressScene()
    {
        ready = window.Open(kWidth, kHeight);
        if (ready)
            graphicSystem->SetUIRenderingMode();
    }
    void Present()
    {
        graphicSystem->RenderBufferToScreen(back, kScreen, kScreen);
        gl().Finish();
    }
};

ProgressScene& TheProgressScene()
{
    // Never torn down: the display outlives the benchmarks.
    static ProgressScene* scene = new ProgressScene;
    return *scene;
}

void BM_ProgressPictureWithBlend(benchmark::State& state)
{
    ProgressScene& scene = TheProgressScene();
    if (!scene.ready)
        return state.SkipWithError("no display or OpenGL context");
    for (auto _ : state)
    {
        scene.back->Fill(0xFFBBCCCC, nullptr);
        JXDrawBltTiled(scene.back, scene.tile, scene.tile->GetBufferArea(), scene.back->GetBufferArea(), 0, 0,
                       nullptr);
        cVQMProgressScreen::BlendThumbnail(scene.back, scene.thumbnail, scene.mask, (kWidth - 256) / 2,
                                           (kHeight - 160 - 60) / 2);
        scene.Present();
    }
}
QM_BENCHMARK(BM_ProgressPictureWithBlend)->Unit(benchmark::kMillisecond);

void BM_FillAndPresent(benchmark::State& state)
{
    ProgressScene& scene = TheProgressScene();
    if (!scene.ready)
        return state.SkipWithError("no display or OpenGL context");
    for (auto _ : state)
    {
        scene.back->Fill(0xFFBBCCCC, nullptr);
        scene.Present();
    }
}
QM_BENCHMARK(BM_FillAndPresent)->Unit(benchmark::kMillisecond);
} // namespace
} // namespace bench_progress
