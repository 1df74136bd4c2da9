/*
 * Times lookups of resources that are already in the manager's cache. A manager filled once with
 * 100000 keys is shared by all runs, and the timed loop walks the shuffled keys, starting over at
 * the end.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResource.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"

#include "bench/QMBenchmark.h"

#include <random>
#include <vector>

namespace bench_persist
{
namespace
{
constexpr uint32 kKeys = 100000;

// A manager whose cache holds kKeys resources spread over a few types and groups.
struct CachedManager
{
    cJXAutoRefCount<cHBPersistResourceManager> manager{new cHBPersistResourceManager()};
    std::vector<cHBPersistResourceKey> keys;

    CachedManager()
    {
        for (uint32 i = 0; i < kKeys; ++i)
        {
            // The multiplier is odd, so the product modulo 2^32 differs for each i and no two keys
            // are equal.
            keys.emplace_back(0x6534284A + i % 4, 0x1000 + i % 97, i * 2654435761u);
            cJXAutoRefCount<cIHBPersistResource> resource(new cHBPersistResource());
            manager->RegisterResource(keys.back(), *resource);
        }
        // The fixed seed gives lookups an order unrelated to registration, the same one on each
        // run.
        std::shuffle(keys.begin(), keys.end(), std::mt19937(42));
    }
    ~CachedManager() { manager->Shutdown(); }
};

void BM_CachedGetResource(benchmark::State& state)
{
    static CachedManager cached;
    size_t next = 0;
    for (auto _ : state)
    {
        void* out = nullptr;
        const bool found =
            cached.manager->GetResource(cached.keys[next], cIHBPersistResource::kIID, &out, 0, nullptr);
        benchmark::DoNotOptimize(found);
        // Gives back the reference that the lookup handed out, so counts do not grow with the
        // iterations.
        static_cast<cIHBPersistResource*>(out)->Release();
        next = next + 1 == cached.keys.size() ? 0 : next + 1;
    }
}
QM_BENCHMARK(BM_CachedGetResource);
} // namespace
} // namespace bench_persist
