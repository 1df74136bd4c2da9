// A packed effects resource of some 2 MB (particles, decals, lights and
// effects that name them, bound to keys) read from its package record,
// against a memcpy of the record's bytes; and the read resource merged into
// a collection that already holds 500 effects, as the game adds a plug-in's
// resource to its main one.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMEffects/Records/cVQMEffectsResource.h"
#include "VQMEffects/tests/EffectRecordSamples.h"
#include "VQMEffects/tests/ParticleRecordSamples.h"
#include "VQMEffects/tests/RecordStreams.h"
#include "VQMEffects/tests/TestCollection.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace bench_effectsresource
{
namespace
{
using nRecordStreams::tBytes;

constexpr size_t kRecordBytes = 2 * 1024 * 1024;
constexpr int kTargetEffects = 500;

// One effect of particles, a decal and a flash of their own, and its key.
void AddEffect(cVQMEffectsCollection& collection, const std::string& suffix, uint32 instance)
{
    const std::string fire = "fire" + suffix, scorch = "scorch" + suffix, flash = "flash" + suffix;
    collection.AddParticleDescription(fire.c_str(), nParticleRecordSamples::Busy());
    cVQMDecalDescription decal;
    decal.mColorCurve.push_back({0.5f, 0.25f, 0.0f});
    collection.AddDecalDescription(scorch.c_str(), decal);
    collection.AddLightDescription(flash.c_str(), cVQMLightDescription{{{1, 1, 0.5f}}, {1.0f, 0.0f}, 0.5f});
    cVQMEffectDescription effect = nEffectRecordSamples::FullDescription();
    effect.mComponents[0].mName = scorch.c_str();
    effect.mComponents[0].mIndex = -1;
    effect.mComponents[1].mName = fire.c_str();
    effect.mEvents[0].mIndex = -1;
    const std::string name = "boom" + suffix;
    collection.AddEffectDescription(name.c_str(), effect);
    collection.AddEffectBinding(name.c_str(), 0x6A3589A0, instance);
}

// Effects added until the record reaches the size.
const tBytes& RecordBytes()
{
    static const tBytes sBytes = []
    {
        cJXAutoRefCount<cVQMEffectsResource> resource(new cVQMEffectsResource);
        tBytes bytes = nRecordStreams::Written(*resource);
        for (uint32 i = 0; bytes.size() < kRecordBytes; i += 64)
        {
            for (uint32 j = i; j < i + 64; ++j)
                AddEffect(*resource, std::to_string(j), j);
            bytes = nRecordStreams::Written(*resource);
        }
        return bytes;
    }();
    return sBytes;
}

void BM_ReadResource(benchmark::State& state)
{
    const tBytes& bytes = RecordBytes();
    for (auto _ : state)
    {
        cJXAutoRefCount<cVQMEffectsResource> resource(new cVQMEffectsResource);
        if (!nRecordStreams::ReadFrom(bytes, *resource))
            state.SkipWithError("the record does not read");
        benchmark::DoNotOptimize(resource.operator->());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.counters["record_bytes"] = double(bytes.size());
}
QM_BENCHMARK(BM_ReadResource)->Unit(benchmark::kMillisecond);

void BM_CopyRecordBytes(benchmark::State& state)
{
    const tBytes& bytes = RecordBytes();
    tBytes copy(bytes.size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
QM_BENCHMARK(BM_CopyRecordBytes)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_ReadResource", "BM_CopyRecordBytes");

void BM_AddToCollection(benchmark::State& state)
{
    cJXAutoRefCount<cVQMEffectsResource> resource(new cVQMEffectsResource);
    if (!nRecordStreams::ReadFrom(RecordBytes(), *resource))
        state.SkipWithError("the record does not read");
    std::unique_ptr<cTestCollection> target;
    for (auto _ : state)
    {
        // The last merge's collection goes, and a fresh one is filled,
        // outside the time taken.
        state.PauseTiming();
        target = std::make_unique<cTestCollection>();
        for (int i = 0; i < kTargetEffects; ++i)
            AddEffect(*target, "-own" + std::to_string(i), uint32(0x10000 + i));
        state.ResumeTiming();
        resource->AddToCollection(target.get());
        benchmark::DoNotOptimize(target.get());
    }
    state.counters["effects"] = double(resource->Effects().Size());
}
QM_BENCHMARK(BM_AddToCollection)->Unit(benchmark::kMillisecond);
} // namespace
} // namespace bench_effectsresource
