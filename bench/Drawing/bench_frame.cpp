// Frame time of the city renderer over 20,000 static and 2,000 dynamic models
// on the Direct3D 7 driver: with the backing store, the view still and
// scrolling, against drawing every model every frame. Needs a display (Xvfb
// is enough).
#include "Platform/ZTK/MacGL.h"
#include "VQM000App/tests/Models/QuadModelFixture.h"
#include "VQM000App/tests/Renderer/CameraRendererWiring.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "bench/cBenchDriverWindow.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <memory>
#include <vector>

namespace bench_frame
{
namespace
{
constexpr int32 kWidth = 800;
constexpr int32 kHeight = 600;
constexpr int kStaticModels = 20000;
constexpr int kDynamicModels = 2000;
constexpr float kCityMiddle = 2048.0f;
// The models stand on a square grid this wide around the view's target.
constexpr float kSpread = 600.0f;

// The renderer on the driver in an 800 x 600 window, looking at the middle of
// the city, with its models inserted. Built once and kept for the whole run.
struct FrameScene
{
    cBenchDriverWindow window;
    nKGLDX7::cGDriver* driver = window.driver;
    cJXAutoRefCount<cQ3DCamera> camera{new cQ3DCamera};
    cJXAutoRefCount<cVQMCameraControl> control{new cVQMCameraControl};
    cJXAutoRefCount<cVQM3DRender> renderer{new cVQM3DRender};
    uint32 texture = 0;
    std::vector<std::unique_ptr<cQuadModel>> models;
    bool ready = false;

    FrameScene()
    {
        if (!window.Open(kWidth, kHeight))
            return;
        // The camera tells the renderer of its moves through the game's
        // message server.
        WL::spMS2 = window.server;
        renderer->SetGDriver(driver);
        WireCameraRenderer(*renderer, camera, *control, {kCityMiddle, 0, kCityMiddle});
        if (!renderer->Init())
            return;
        MakeTexture();
        InsertModels();
        ready = renderer->HasBackingStore();
    }

    void MakeTexture()
    {
        constexpr uint32 kTexels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
        texture = driver->CreateTexture(kGDInternalRGBA8, 2, 2, 1, kGDTextureHintNone);
        driver->LoadTextureLevel(texture, 0, 0, 0, 2, 2, kGDFormatARGB, kGDTypeUnsignedByte, 2, kTexels);
    }

    void InsertModels()
    {
        const int perRow = 149; // 149 x 149 positions hold all 22,000
        for (int i = 0; i < kStaticModels + kDynamicModels; ++i)
        {
            auto model = std::make_unique<cQuadModel>(3.0f, &texture, 1);
            cQ3DTransform placement;
            placement.translation = {kCityMiddle - kSpread / 2 + float(i % perRow) * kSpread / perRow, 0,
                                     kCityMiddle - kSpread / 2 + float(i / perRow) * kSpread / perRow};
            placement.partMask = cQ3DTransform::kTranslation;
            model->Instance()->SetTransform(placement);
            if (i >= kStaticModels)
                model->Instance()->SetProperties(model->Instance()->GetProperties() |
                                                 cIQ3DModelInstance::kPropertyDynamic);
            renderer->InsertModel(model->Instance());
            models.push_back(std::move(model));
        }
    }

    void Frame()
    {
        renderer->Draw();
        driver->Flush();
        gl().Finish();
    }
};

FrameScene& TheFrameScene()
{
    // Never torn down: the display outlives the benchmarks.
    static FrameScene* scene = new FrameScene;
    return *scene;
}

void RunFrames(benchmark::State& state, bool store, float scroll)
{
    FrameScene& scene = TheFrameScene();
    if (!scene.ready)
        return state.SkipWithError("no display, OpenGL context or backing store");
    scene.renderer->SetBackingStoreEnabled(store);
    // Settles the store and every queued repair.
    for (int frame = 0; frame < 8; ++frame)
        scene.Frame();
    float direction = 1.0f;
    for (auto _ : state)
    {
        if (scroll != 0.0f)
        {
            scene.control->ScrollByViewportAngle(0.0f, direction * scroll);
            direction = -direction;
        }
        scene.Frame();
    }
    scene.renderer->SetBackingStoreEnabled(true);
}

void BM_FrameStoreStill(benchmark::State& state)
{
    RunFrames(state, true, 0.0f);
}
QM_BENCHMARK(BM_FrameStoreStill)->Unit(benchmark::kMillisecond);

void BM_FrameStoreScrolling(benchmark::State& state)
{
    RunFrames(state, true, 8.0f);
}
QM_BENCHMARK(BM_FrameStoreScrolling)->Unit(benchmark::kMillisecond);

void BM_FrameWithoutStore(benchmark::State& state)
{
    RunFrames(state, false, 0.0f);
}
QM_BENCHMARK(BM_FrameWithoutStore)->Unit(benchmark::kMillisecond);

QM_BENCH_RATIO("BM_FrameStoreStill", "BM_FrameWithoutStore");
QM_BENCH_RATIO("BM_FrameStoreScrolling", "BM_FrameWithoutStore");
} // namespace
} // namespace bench_frame
