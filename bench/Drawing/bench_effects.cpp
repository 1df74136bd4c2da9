/*
 * Times the effects manager in two ways: making and recycling effects, and running its frame pass
 * over effects that stay started. cEffectsBench registers the descriptions with a manager, and its
 * Cycle takes a batch of effects from creation to release, with pools either filled beforehand or
 * new. cStartedScene adds a quiet driver and a draw context and holds 200 running effects for the
 * frame pass. That pass is set against a bare loop that asks the same components whether they run.
 * Benches share the global WL::spRenderProperties, so only one should exist at a time.
 */
#include "HBFrame/Graphic/tests/FakeGDriver.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQMEffects/Manager/cVQMEffectsManager.h"
#include "VQMEffects/tests/EffectFakes.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <vector>

namespace bench_effects
{
namespace
{
constexpr int kEffects = 1000;
constexpr int kStartedEffects = 200;
constexpr int kComponentsEach = 3;

using tRecord = cVQMEffectDescription::cDescriptionRec;

tRecord Record(const char* name, int32 type)
{
    tRecord record;
    record.mName = name;
    record.mType = type;
    return record;
}

// A manager outside a city, over the default render properties, asked for
// effects by name: each a nested effect, as a building's fire holds its smoke.
class cEffectsBench
{
public:
    // The manager already exists here, made by its member initializer. The outer effect refers to
    // the inner one by name only, through a component of the visual effect type.
    cEffectsBench()
    {
        mProperties.AddRef();
        WL::spRenderProperties = &mProperties;
        cVQMEffectDescription inner, outer;
        outer.mComponents = {Record("chimney_smoke_plume", kVQMComponentVisualEffect)};
        mManager->AddEffectDescription("chimney_smoke_plume", inner);
        mManager->AddEffectDescription("building_fire_with_smoke", outer);
        mManager->AddComponentDescription("crackle", &mSounds);
        cVQMEffectDescription sounding;
        sounding.mComponents.assign(kComponentsEach, Record("crackle", kVQMComponentSound));
        mManager->AddEffectDescription("crackling_fire", sounding);
    }
    // The manager goes first, while the properties and the sound description it was given are
    // still alive. The global is then cleared, because mProperties dies with this object.
    ~cEffectsBench()
    {
        mManager->FinalRelease();
        WL::spRenderProperties = nullptr;
    }
    // A copy would share mManager and call FinalRelease on it a second time.
    cEffectsBench(const cEffectsBench&) = delete;
    cEffectsBench& operator=(const cEffectsBench&) = delete;

    // Made, started, stopped and let go; the next frame recycles them.
    void Cycle(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            cIVQMVisualEffect* made = nullptr;
            // The name was registered in lower case, so this also relies on the lookup ignoring
            // case.
            mManager->CreateVisualEffect("Building_Fire_With_Smoke", &made);
            made->Start(cIVQMVisualEffect::kTransitionSoft);
            made->Stop(cIVQMVisualEffect::kTransitionHard);
            made->Release();
        }
        // Runs once after the whole batch, so with a count of 1,000 no effect is recycled for use
        // within the same batch.
        mManager->Update(nullptr);
    }
    cVQMEffectsManager& Manager() { return *mManager; }
    cVQMRenderProperties& Properties() { return mProperties; }
    cMakingDescription& Sounds() { return mSounds; }

private:
    cVQMRenderProperties mProperties;
    cMakingDescription mSounds;
    cVQMEffectsManager* mManager = new cVQMEffectsManager;
};

void ReportEffects(benchmark::State& state, int perIteration)
{
    state.SetItemsProcessed(int64(state.iterations()) * perIteration);
}

// 1,000 effects through pools that already hold them.
void BM_EffectsCycleWarm(benchmark::State& state)
{
    cEffectsBench bench;
    // The untimed rounds fill the pools, so that the timed ones can reuse what earlier rounds gave
    // back.
    bench.Cycle(kEffects);
    bench.Cycle(kEffects);
    for (auto _ : state)
        bench.Cycle(kEffects);
    ReportEffects(state, kEffects);
}
QM_BENCHMARK(BM_EffectsCycleWarm);

// The same 1,000 into empty pools, each made afresh.
void BM_EffectsCycleCold(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        // On the heap, so that it can be deleted while the timing is paused; a local would be
        // destroyed after the timer had resumed.
        auto* bench = new cEffectsBench;
        state.ResumeTiming();
        bench->Cycle(kEffects);
        state.PauseTiming();
        delete bench;
        state.ResumeTiming();
    }
    ReportEffects(state, kEffects);
}
QM_BENCHMARK(BM_EffectsCycleCold);
QM_BENCH_RATIO("BM_EffectsCycleWarm", "BM_EffectsCycleCold");

// A driver that answers the draw context's questions and draws nothing.
class cQuietDriver : public cFakeGDriver
{
public:
    cQuietDriver() : cFakeGDriver(0x7E57EFF0) { AddRef(); }
    void GetVideoModeInfo(sGDMode& out) override
    {
        out = sGDMode{};
        out.textureUnits = 2;
    }
};

// 200 started effects of three components each, held by their callers.
struct cStartedScene
{
    cStartedScene()
    {
        mContext.SetDriver(&mDriver);
        mContext.SetRenderProperties(&bench.Properties());
        mContext.Init();
        for (int i = 0; i < kStartedEffects; ++i)
        {
            cIVQMVisualEffect* made = nullptr;
            bench.Manager().CreateVisualEffect("crackling_fire", &made);
            made->Start(cIVQMVisualEffect::kTransitionSoft);
            // The vector takes its own reference, and the Release after it drops the one from
            // CreateVisualEffect, which leaves the vector as the holder.
            mEffects.emplace_back(made);
            made->Release();
        }
    }

    // Members are destroyed in reverse order: the effects are let go first, then the context and
    // driver, and the bench with its manager last.
    cEffectsBench bench;
    cQuietDriver mDriver;
    VQMDrawContext mContext;
    std::vector<cJXAutoRefCount<cIVQMVisualEffect>> mEffects;
};

// The manager's frame pass over the scene.
void BM_EffectsFramePass(benchmark::State& state)
{
    cStartedScene scene;
    for (auto _ : state)
        scene.bench.Manager().Update(&scene.mContext);
    ReportEffects(state, kStartedEffects);
}
QM_BENCHMARK(BM_EffectsFramePass);

// What the frame must at least do: ask every component whether it runs.
void BM_EffectsPlainComponentLoop(benchmark::State& state)
{
    cStartedScene scene;
    // Plain pointers, valid as long as the scene declared above them. Collecting them beforehand
    // leaves only the IsStarted calls and the sum in the timed loop.
    std::vector<cIVQMComponentEffect*> components;
    for (const auto& made : scene.bench.Sounds().mMade)
        components.push_back(made.get());
    for (auto _ : state)
    {
        int running = 0;
        for (cIVQMComponentEffect* component : components)
            running += component->IsStarted() ? 1 : 0;
        benchmark::DoNotOptimize(running);
    }
    // Counts effects and not components, so that the rate is in the same unit as that of the frame
    // pass.
    ReportEffects(state, kStartedEffects);
}
QM_BENCHMARK(BM_EffectsPlainComponentLoop);
QM_BENCH_RATIO("BM_EffectsFramePass", "BM_EffectsPlainComponentLoop");
} // namespace
} // namespace bench_effects
