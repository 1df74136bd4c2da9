/*
 * Measures the cost of updating and drawing many small particle systems, with a bare copy of as
 * many vertex bytes as the floor to compare it with. The scene's constructor starts every system
 * and gives it a first update without a context, so the particles exist before anything is drawn.
 * After that each frame empties the recording context and passes it to every system in turn. Both
 * benchmarks count 10,000 particles per iteration, which makes their item rates comparable.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQMEffects/cVQMGlobalEffectParams.h"
#include "VQMEffects/cVQMParticlesEffect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Drawing/RecordingDrawContext.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cstring>
#include <vector>

namespace bench_particledrawing
{
namespace
{
constexpr int kSystems = 200;
constexpr int kParticlesEach = 50;
constexpr int kParticles = kSystems * kParticlesEach;
constexpr uint32 kTexture = 0x0D4EF004;
constexpr float kFrame = 0.01f;
// A quad's four vertices of position, colour bytes and texture position.
constexpr size_t kQuadBytes = 4 * 24;

// 200 textured systems that keep 50 particles each alive for ever, drawn
// through the primitive pool into a context that only notes the draws.
class cDrawnScene
{
public:
    cDrawnScene()
    {
        mTextures.KnowByID(kTexture);
        WL::spTextureBindingFactory = &mTextures;
        // The flag, the rate of 50 and the huge life work together: with steps of 0.01 no particle
        // nears an age of 1.0e9, so the load stays the same from frame to frame.
        mDescription->mFlags = cVQMParticlesDescription::kParticleMaintain;
        mDescription->mRateCurve = {float(kParticlesEach)};
        mDescription->mLife = {1.0e9f, 1.0e9f};
        mDescription->mTextureID = kTexture;
        mContext.mbKeepGeometry = false;
        const cQ3DTransform identity;
        for (int i = 0; i < kSystems; ++i)
        {
            cJXAutoRefCount<cVQMParticlesEffect>& system = mSystems.emplace_back(new cVQMParticlesEffect());
            // All systems share one description and one set of globals. The globals are passed by
            // address, so they are declared before the systems and outlive them.
            system->SetDescription(mDescription);
            system->SetGlobalParams(&mGlobals);
            system->Init();
            system->SetTransforms(identity, identity);
            system->Start(cIVQMVisualEffect::kTransitionSoft);
            system->Update(kFrame, nullptr);
        }
    }
    // The factory is a member, so the global pointer must not outlast the scene.
    ~cDrawnScene() { WL::spTextureBindingFactory = nullptr; }
    // A copy's systems would still point at the first scene's globals, and its destructor would
    // clear the accessor under the scene still in use.
    cDrawnScene(const cDrawnScene&) = delete;
    cDrawnScene& operator=(const cDrawnScene&) = delete;

    void DrawAFrame()
    {
        // Without the clearing the records would pile up over the iterations and their growth
        // would be timed too.
        mContext.mDraws.clear();
        mContext.mTextures.clear();
        mContext.mStates.clear();
        for (const auto& system : mSystems)
            system->Update(kFrame, &mContext);
    }

private:
    cFakeTextureBindingFactory mTextures;
    cVQMGlobalEffectParams mGlobals;
    cJXAutoRefCount<cVQMParticlesDescription> mDescription{new cVQMParticlesDescription()};
    std::vector<cJXAutoRefCount<cVQMParticlesEffect>> mSystems;
    cRecordingDrawContext mContext;
};

// One frame of every system: age, curves, quads written and drawn.
void BM_ParticleDrawingFrame(benchmark::State& state)
{
    cDrawnScene scene;
    // One frame outside the timing, so that work done only at the first draw is not counted.
    scene.DrawAFrame();
    for (auto _ : state)
        scene.DrawAFrame();
    state.SetItemsProcessed(int64(state.iterations()) * kParticles);
}
QM_BENCHMARK(BM_ParticleDrawingFrame);

// What a frame cannot do with less: copy the same vertex bytes once.
void BM_ParticleDrawingVertexCopy(benchmark::State& state)
{
    // 10,000 quads of 96 bytes make 960,000 bytes for each copy.
    const std::vector<uint8> source(size_t(kParticles) * kQuadBytes, 0x5A);
    std::vector<uint8> destination(source.size());
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source.data(), source.size());
        benchmark::DoNotOptimize(destination.data());
        // Makes the compiler treat the copied bytes as read, so it cannot drop the copy.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64(state.iterations()) * kParticles);
}
QM_BENCHMARK(BM_ParticleDrawingVertexCopy);
QM_BENCH_RATIO("BM_ParticleDrawingFrame", "BM_ParticleDrawingVertexCopy");
} // namespace
} // namespace bench_particledrawing
