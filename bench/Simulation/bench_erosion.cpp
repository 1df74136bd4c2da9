#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQM000App/tests/Water/FakeSurfaceWater.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cmath>
#include <vector>

namespace bench_erosion
{
// The global water erosion of a 256 x 256 cell city, as a new city and the
// landscape menu run it: the terrain's DoErosion(0), against the floor of
// any such pass, one plain pass over an array of the vertices' heights per
// flow step.
namespace
{
constexpr int kCells = 256;
constexpr int kVerts = kCells + 1;

float Height(int x, int z)
{
    return 60.0f + 45.0f * std::sin(float(x) * 0.07f) * std::cos(float(z) * 0.05f) +
           8.0f * std::sin(float(x + 3 * z) * 0.31f);
}

// A terrain with the surface water it erodes through.
class cErosionWorld
{
public:
    cErosionWorld()
    {
        WL::spSurfaceWater = &mWater;
        mWater.mpTerrain = mTerrain;
        mTerrain->Init();
    }
    ~cErosionWorld()
    {
        mTerrain->Shutdown();
        WL::spSurfaceWater = nullptr;
    }

    void Shape()
    {
        for (int z = 0; z < kVerts; ++z)
            for (int x = 0; x < kVerts; ++x)
                mTerrain->SetAltitude(mTerrain->GetVertIndex(x, z), Height(x, z));
        mWater.ResetWaterToSeaLevel({0, 0, kCells, kCells});
    }

    cSizedCity mCity{kCells, kCells};
    cFakeSurfaceWater mWater;
    cJXAutoRefCount<cTRNTerrain> mTerrain{new cTRNTerrain};
};

void BM_DoErosionWater(benchmark::State& state)
{
    cErosionWorld world;
    for (auto _ : state)
    {
        state.PauseTiming();
        world.Shape();
        state.ResumeTiming();
        world.mTerrain->DoErosion(cTRNTerrain::kErosionWater, false);
        benchmark::DoNotOptimize(world.mTerrain->GetAltitude(kVerts * kVerts / 2));
    }
}

// Rain onto every vertex once per flow step.
void BM_PlainPassPerFlowStep(benchmark::State& state)
{
    std::vector<float> heights(size_t(kVerts) * kVerts);
    std::vector<float> water(heights.size());
    for (int z = 0; z < kVerts; ++z)
        for (int x = 0; x < kVerts; ++x)
            heights[size_t(x + z * kVerts)] = Height(x, z);
    const uint32 steps = cTRNTerrainConfig::Get().Ini().kNumFlowStepsForGlobalWaterErosion;
    for (auto _ : state)
    {
        for (uint32 step = 0; step < steps; ++step)
        {
            for (size_t vertex = 0; vertex < heights.size(); ++vertex)
                water[vertex] += heights[vertex] * 0.01f;
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(water.data());
    }
}
} // namespace

QM_BENCHMARK(BM_DoErosionWater)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_PlainPassPerFlowStep)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_DoErosionWater", "BM_PlainPassPerFlowStep");
} // namespace bench_erosion
