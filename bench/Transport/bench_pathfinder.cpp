#include "bench/cBenchCornerTrip.h"
#include "bench/cBenchPlainAStar.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cstdlib>

namespace bench_pathfinder
{
// One trip search corner to corner across a 256 x 256 street grid: the path
// finder's FindPath against a plain A* with std::priority_queue over the
// same cells, costs and estimate. The argument is the street's minutes per
// cell in thousandths: 24 is a 40 km/h street of 16 m cells, where the
// estimate (in cells) leads the search almost straight; 1000 makes steps
// cost as much as the estimate, so that both searches spread.
namespace
{
constexpr int kCells = cBenchStreets::kCells;

void BM_FindPathAcrossStreets(benchmark::State& state)
{
    cBenchCornerTrip streets(state.range(0));
    size_t nodes = 0;
    for (auto _ : state)
    {
        streets.finder->SetMaxTripLength(1.0e6f);
        benchmark::DoNotOptimize(streets.finder->FindPath());
        nodes += streets.finder->GetNodeCount();
    }
    state.counters["length"] = streets.finder->GetTripLength();
    state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}
QM_BENCHMARK(BM_FindPathAcrossStreets)->Arg(24)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same step cost and the same estimate (cells to the end cell, times
// the tuned weight; none within four cells of the start).
float PlainAStar(const cBenchStreets& streets, cBenchPlainAStar& search)
{
    const int endX = kCells - 1, endZ = kCells - 1;
    auto estimate = [&](int x, int z)
    { return (x <= 4 && z <= 4) ? 0.0f : float((endX - x) + (endZ - z)) * streets.weight; };
    auto atGoal = [&](int x, int z) { return std::abs(x - endX) + std::abs(z - endZ) <= 1; };
    return search.Search({{1, 0}, {0, 1}}, 0.0f, atGoal, estimate);
}

void BM_PlainAStarAcrossStreets(benchmark::State& state)
{
    cBenchCornerTrip streets(state.range(0));
    size_t nodes = 0;
    float length = 0.0f;
    for (auto _ : state)
    {
        cBenchPlainAStar search(streets);
        length = PlainAStar(streets, search);
        benchmark::DoNotOptimize(length);
        nodes += search.mPushed;
    }
    state.counters["length"] = length;
    state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}
QM_BENCHMARK(BM_PlainAStarAcrossStreets)->Arg(24)->Arg(1000)->Unit(benchmark::kMillisecond);

QM_BENCH_RATIO("BM_FindPathAcrossStreets/24", "BM_PlainAStarAcrossStreets/24");
QM_BENCH_RATIO("BM_FindPathAcrossStreets/1000", "BM_PlainAStarAcrossStreets/1000");
} // namespace
} // namespace bench_pathfinder
