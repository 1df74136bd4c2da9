/*
 * Measures two lookups, a property by ID in an exemplar and an exemplar by key in the resource
 * manager's cache, each against a binary search in a sorted vector of the same keys. RandomIDs
 * feeds both sides from a fixed seed, so equal counts give equal IDs. The lookups go through the
 * keys in shuffled order and every key is present, so only hits are timed.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "VQMLib/Properties/cKZProperty.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace bench_exemplars
{
namespace
{
constexpr uint32 kProperties = 200;

// Distinct IDs spread over the whole 32-bit range, in random order.
std::vector<uint32> RandomIDs(uint32 count)
{
    std::mt19937 random(42);
    std::set<uint32> distinct;
    // The set drops repeated draws, so the loop runs on until there are count different IDs.
    while (distinct.size() < count)
        distinct.insert(uint32(random()));
    std::vector<uint32> ids(distinct.begin(), distinct.end());
    // The set delivers its IDs in ascending order; without the shuffle the lookups would walk the
    // sorted vectors from front to back.
    std::shuffle(ids.begin(), ids.end(), random);
    return ids;
}

// An exemplar of kProperties uint32 properties and the same IDs sorted.
struct PropertyLookups
{
    // Must stay declared before sorted: members are initialised in declaration order, and the
    // constructor copies this vector into sorted.
    std::vector<uint32> ids = RandomIDs(kProperties);
    std::vector<uint32> sorted;
    cJXAutoRefCount<cKZResExemplar> exemplar{new cKZResExemplar};

    PropertyLookups() : sorted(ids)
    {
        std::sort(sorted.begin(), sorted.end());
        // Each property has its own ID as its value and is added in shuffled order.
        for (uint32 id : ids)
            exemplar->AddProperty(cJXAutoRefCount<cIKZProperty>(new cKZProperty(id, cJXVariant(id))), false);
    }
};

PropertyLookups& Lookups()
{
    static PropertyLookups lookups;
    return lookups;
}

void BM_ExemplarGetPropertyValue(benchmark::State& state)
{
    const PropertyLookups& lookups = Lookups();
    const cIKZPropertyHolder* holder = lookups.exemplar->AsIKZPropertyHolder();
    size_t next = 0;
    for (auto _ : state)
    {
        uint32 value = 0;
        benchmark::DoNotOptimize(cKZPropertyHelp::GetPropertyValue(holder, lookups.ids[next], value));
        benchmark::DoNotOptimize(value);
        // Steps to the next ID and wraps without a division: after index 199 comes 0.
        next = next + 1 == lookups.ids.size() ? 0 : next + 1;
    }
}
QM_BENCHMARK(BM_ExemplarGetPropertyValue);

void BM_SortedVectorLowerBound(benchmark::State& state)
{
    const PropertyLookups& lookups = Lookups();
    size_t next = 0;
    for (auto _ : state)
    {
        // The result can be dereferenced because each ID sought is in the vector; for a missing
        // one, lower_bound could return end().
        benchmark::DoNotOptimize(
            *std::lower_bound(lookups.sorted.begin(), lookups.sorted.end(), lookups.ids[next]));
        next = next + 1 == lookups.ids.size() ? 0 : next + 1;
    }
}
QM_BENCHMARK(BM_SortedVectorLowerBound);

// A resource manager whose cache holds that many exemplars.
struct CachedExemplars
{
    cJXAutoRefCount<cHBPersistResourceManager> manager{new cHBPersistResourceManager()};
    std::vector<cHBPersistResourceKey> keys;

    explicit CachedExemplars(uint32 count)
    {
        for (uint32 instance : RandomIDs(count))
        {
            // The group is derived from the instance and takes one of 97 values, 0x1000 to 0x1060:
            // instance 200 gives 200 % 97 = 6, so group 0x1006.
            keys.emplace_back(cIKZResExemplar::kType, 0x1000 + instance % 97, instance);
            cJXAutoRefCount<cKZResExemplar> exemplar(new cKZResExemplar);
            manager->RegisterResource(keys.back(), *exemplar);
        }
    }
    // Runs before the members are destroyed, so the manager shuts down while it is still whole.
    ~CachedExemplars() { manager->Shutdown(); }
};

void BM_GetCachedExemplar(benchmark::State& state)
{
    CachedExemplars cached(uint32(state.range(0)));
    size_t next = 0;
    for (auto _ : state)
    {
        // Declared inside the loop, so giving the reference back is part of each pass.
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        benchmark::DoNotOptimize(cached.manager->GetResource(cached.keys[next], cIKZResExemplar::kIID,
                                                             exemplar.AsPPVoidParam(), 0, nullptr));
        next = next + 1 == cached.keys.size() ? 0 : next + 1;
    }
}
QM_BENCHMARK(BM_GetCachedExemplar)->Arg(100)->Arg(100000);

// The same keys in a sorted vector, in the cache's instance-first order: what
// the lookup would cost without the ordered map's scattered nodes and the
// manager's locking.
void BM_SortedKeysLowerBound(benchmark::State& state)
{
    std::vector<cHBPersistResourceKey> keys;
    // Builds the keys by the same rule as CachedExemplars, so for 100000 both benchmarks seek the
    // same keys in the same order.
    for (uint32 instance : RandomIDs(uint32(state.range(0))))
        keys.emplace_back(cIKZResExemplar::kType, 0x1000 + instance % 97, instance);
    std::vector<cHBPersistResourceKey> sorted(keys);
    // The search below must use this same order, or lower_bound would not find the keys.
    std::sort(sorted.begin(), sorted.end(), ResourceKeyOrder());
    size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(
            *std::lower_bound(sorted.begin(), sorted.end(), keys[next], ResourceKeyOrder()));
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
}
QM_BENCHMARK(BM_SortedKeysLowerBound)->Arg(100000);
} // namespace
} // namespace bench_exemplars
