/*
 * Compares the particle effect's per-frame update, run without a draw context, with a hand-written
 * loop that ages particles and gathers their bounding box. Both handle 10,000 particles that never
 * reach the end of their life, so the difference is what the effect adds around that basic work.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMEffects/Manager/cVQMGlobalEffectParams.h"
#include "VQMEffects/Particles/cVQMEffectsParticle.h"
#include "VQMEffects/Particles/cVQMParticlesEffect.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <vector>

namespace bench_particles
{
namespace
{
constexpr int kParticles = 10000;
constexpr float kFrame = 0.01f;

// A system that keeps its 10,000 particles alive for ever, so that every
// update walks them all and makes none.
class cKeptSystem
{
public:
    cKeptSystem()
    {
        mDescription->mFlags = cVQMParticlesDescription::kParticleMaintain;
        mDescription->mRateCurve = {float(kParticles)};
        // At 0.01 a frame no particle comes near this age, so none has to be replaced during the
        // run.
        mDescription->mLife = {1.0e9f, 1.0e9f};
        mSystem->SetDescription(mDescription);
        mSystem->SetGlobalParams(&mGlobals);
        mSystem->Init();
        const cQ3DTransform identity;
        mSystem->SetTransforms(identity, identity);
        mSystem->Start(cIVQMVisualEffect::kTransitionSoft);
        // This first update happens before the timing, so the creation of the particles is not
        // measured.
        mSystem->Update(kFrame, nullptr);
    }
    cVQMParticlesEffect& System() { return *mSystem; }

private:
    // Declared before the system, which is given its address, so that it is destroyed after it.
    cVQMGlobalEffectParams mGlobals;
    cJXAutoRefCount<cVQMParticlesDescription> mDescription{new cVQMParticlesDescription()};
    cJXAutoRefCount<cVQMParticlesEffect> mSystem{new cVQMParticlesEffect()};
};

// One frame of the system: age every particle, drop none, keep the box.
void BM_ParticlesUpdate(benchmark::State& state)
{
    cKeptSystem kept;
    for (auto _ : state)
        kept.System().Update(kFrame, nullptr);
    state.SetItemsProcessed(int64(state.iterations()) * kParticles);
}
QM_BENCHMARK(BM_ParticlesUpdate);

// The same work over a plain vector of the same records.
void BM_ParticlesPlainLoop(benchmark::State& state)
{
    std::vector<cVQMEffectsParticle> particles(kParticles);
    for (int i = 0; i < kParticles; ++i)
    {
        particles[size_t(i)].mbAlive = true;
        particles[size_t(i)].mLife = 1.0e9f;
        // Lays the particles on a 100 by 100 grid: number 250 stands at x 50, z 2 and the last,
        // 9,999, at x 99, z 99.
        particles[size_t(i)].mPosition = {float(i % 100), 0.0f, float(i / 100)};
    }
    const cQ3DTransform identity;
    for (auto _ : state)
    {
        // Starts empty on each pass, so the box is rebuilt from every living particle rather than
        // carried over.
        cQ3DBoundingBox box = cQ3DBoundingBox::Empty();
        for (cVQMEffectsParticle& particle : particles)
        {
            particle.mAge += kFrame;
            // The test comes after the ageing, so a particle that expires in this frame is already
            // left out of the box. Its record stays in the vector.
            if (particle.mAge >= particle.mLife)
                particle.mbAlive = false;
            // The transform changes nothing here but is still applied in full, rotation, scale,
            // then translation, so that the loop carries its cost.
            if (particle.mbAlive)
                box.Extend(identity.rotation * particle.mPosition * identity.scale + identity.translation);
        }
        benchmark::DoNotOptimize(box);
    }
    state.SetItemsProcessed(int64(state.iterations()) * kParticles);
}
QM_BENCHMARK(BM_ParticlesPlainLoop);
QM_BENCH_RATIO("BM_ParticlesUpdate", "BM_ParticlesPlainLoop");
} // namespace
} // namespace bench_particles
