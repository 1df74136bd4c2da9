#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Water/cTRNVolcanoLava.h"
#include "VQM000App/tests/Water/FakeSurfaceWater.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cmath>
#include <vector>

namespace bench_lava
{
// One step of volcano lava over a 256 x 256 cell city with lava on a quarter
// of it, flowing downhill and solidifying, against the floor of any such
// step: one plain pass over the vertices of the active rectangle.
namespace
{
constexpr int kCells = 256;
constexpr int kVerts = kCells + 1;
constexpr int kLavaFrom = 64;
constexpr int kLavaTo = 192;
constexpr uint32 kTick = 33000;

float Height(int x, int z)
{
    return 80.0f - 0.1f * float(x + z) + 3.0f * std::sin(float(x) * 0.2f) * std::cos(float(z) * 0.15f);
}

float LavaDepth(int x, int z)
{
    return 1.0f + float((x * 7 + z * 13) % 5);
}

// A sloping terrain with its surface water and lava poured on a quarter.
class cLavaBenchWorld
{
public:
    cLavaBenchWorld()
    {
        WL::spSurfaceWater = &mWater;
        mWater.mpTerrain = mTerrain;
        mTerrain->Init();
        for (int z = 0; z < kVerts; ++z)
            for (int x = 0; x < kVerts; ++x)
                mTerrain->SetAltitude(mTerrain->GetVertIndex(x, z), Height(x, z));
        mWater.ResetWaterToSeaLevel({0, 0, kCells, kCells});
        WL::spTerrain = mTerrain;
        mLava->Init();
        mLava->SetSolidificationRate(1e-7f);
    }
    ~cLavaBenchWorld()
    {
        mLava->Shutdown();
        cTRNVolcanoLava::StaticShutdown(nullptr);
        mTerrain->Shutdown();
        WL::spTerrain = nullptr;
        WL::spSurfaceWater = nullptr;
    }

    // The lava of the last step taken away first, so that every step starts
    // from the same quarter.
    void Pour()
    {
        const VQMRect<int> active = mLava->ActiveRect();
        for (int z = active.z1; z <= active.z2; ++z)
            for (int x = active.x1; x <= active.x2; ++x)
                mLava->SetLavaHeightByCityCell(x, z, 0.0f);
        for (int z = kLavaFrom; z < kLavaTo; ++z)
            for (int x = kLavaFrom; x < kLavaTo; ++x)
                mLava->SetLavaHeightByCityCell(x, z, LavaDepth(x, z));
    }

    cSizedCity mCity{kCells, kCells};
    cFakeSurfaceWater mWater;
    cJXAutoRefCount<cTRNTerrain> mTerrain{new cTRNTerrain};
    cJXAutoRefCount<cTRNVolcanoLava> mLava{new cTRNVolcanoLava};
};

void BM_LavaStep(benchmark::State& state)
{
    cLavaBenchWorld world;
    for (auto _ : state)
    {
        state.PauseTiming();
        world.Pour();
        state.ResumeTiming();
        world.mLava->DoLavaFlow(kTick);
        benchmark::DoNotOptimize(world.mLava->GetLavaHeightByCityCell(kCells / 2, kCells / 2));
    }
}

// Every vertex of the active rectangle read and written once.
void BM_PlainPassOverActiveRect(benchmark::State& state)
{
    std::vector<float> heights(size_t(kVerts) * kVerts);
    std::vector<float> lava(heights.size());
    for (int z = 0; z < kVerts; ++z)
        for (int x = 0; x < kVerts; ++x)
        {
            heights[size_t(x + z * kVerts)] = Height(x, z);
            lava[size_t(x + z * kVerts)] = LavaDepth(x, z);
        }
    for (auto _ : state)
    {
        for (int z = kLavaFrom - 1; z <= kLavaTo; ++z)
            for (int x = kLavaFrom - 1; x <= kLavaTo; ++x)
            {
                const size_t vertex = size_t(x + z * kVerts);
                lava[vertex] = lava[vertex] * 0.999f + heights[vertex] * 1e-6f;
            }
        benchmark::ClobberMemory();
        benchmark::DoNotOptimize(lava.data());
    }
}
} // namespace

QM_BENCHMARK(BM_LavaStep)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_PlainPassOverActiveRect)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_LavaStep", "BM_PlainPassOverActiveRect");
} // namespace bench_lava
