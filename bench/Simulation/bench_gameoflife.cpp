// One generation of the game-of-life tool's 256 × 256 grid, the size of a
// large city, against the least a generation must do: write every cell of
// the grid once, here a copy of it.
#include "VQM000App/CityView/EffectTools/cVQMGameOfLifeSimulator.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cstring>
#include <vector>

namespace bench_gameoflife
{
namespace
{
constexpr uint32 kLifeBenchSide = 256;

void LifeGeneration(benchmark::State& state)
{
    cVQMGameOfLifeSimulator life;
    life.Init(kLifeBenchSide, kLifeBenchSide, true);
    for (auto _ : state)
    {
        life.DoNextIteration();
        benchmark::DoNotOptimize(life.GetCells().data());
    }
}

void CopyLifeGrid(benchmark::State& state)
{
    std::vector<uint8> from(size_t(kLifeBenchSide) * kLifeBenchSide, 1);
    std::vector<uint8> to(from.size());
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
} // namespace

QM_BENCHMARK(LifeGeneration)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(CopyLifeGrid)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("LifeGeneration", "CopyLifeGrid");
} // namespace bench_gameoflife
