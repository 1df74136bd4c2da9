// The draw lists' quicksort against the standard library's sort, on the keys
// of a city view's 22,000 models.
#include "VQM000App/Renderer/cModelSort.h"
#include "bench/cBenchRatio.h"

#include <algorithm>
#include <random>
#include <vector>

#include "bench/QMBenchmark.h"

namespace bench_modelsort
{
namespace
{
constexpr size_t kModels = 22000;

// Depth keys as a view gives them: spread over a band, many close together,
// with a sort value in the high bits for a share of them.
std::vector<cVQMModelSortElement> ViewKeys()
{
    std::mt19937 random(88);
    std::uniform_int_distribution<uint32> depth(0, 65535 * 2);
    std::uniform_int_distribution<uint32> value(0, 7);
    std::vector<cVQMModelSortElement> keys(kModels);
    for (cVQMModelSortElement& key : keys)
    {
        const uint32 s = value(random) == 0 ? value(random) : 0;
        key.mKey = depth(random) + (s << 16) + (s & 0xFFFF0000u);
    }
    return keys;
}

void BM_ModelSort(benchmark::State& state)
{
    const std::vector<cVQMModelSortElement> keys = ViewKeys();
    std::vector<cVQMModelSortElement> list;
    for (auto _ : state)
    {
        list = keys;
        cModelSort::Sort(list, cModelSort::cSortModelsFrontToBack());
        benchmark::DoNotOptimize(list.data());
    }
}
QM_BENCHMARK(BM_ModelSort);

void BM_StdSort(benchmark::State& state)
{
    const std::vector<cVQMModelSortElement> keys = ViewKeys();
    std::vector<cVQMModelSortElement> list;
    for (auto _ : state)
    {
        list = keys;
        std::sort(list.begin(), list.end(), cModelSort::cSortModelsFrontToBack());
        benchmark::DoNotOptimize(list.data());
    }
}
QM_BENCHMARK(BM_StdSort);
} // namespace

QM_BENCH_RATIO("BM_ModelSort", "BM_StdSort");
} // namespace bench_modelsort
