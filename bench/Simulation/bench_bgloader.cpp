// The background loader's walk over a 256 × 256-cell load rectangle, tick by
// tick on the real clock, against a plain loop over the same cells handing
// the same occupants to the same model maker. The walk's longest loading
// step is reported against its 16.384 ms limit.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Models/cIVQMModelLoadClient.h"
#include "VQM000App/Models/cVQMModelBackgroundLoader.h"
#include "VQM000App/Models/cVQMZoomRotationModelChangeOccupantFilter.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/tests/Occupants/TestOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace bench_bgloader
{
namespace
{
constexpr int kBenchLoaderCells = 256;

// Stands in for making an occupant's models: a little work per occupant.
class cBenchModelMaker : public cIVQMModelLoadClient
{
public:
    void LoadOccupantModelsForZoomAndRotation(cIVQMOccupant* occupant, int zoom, int rotation) override
    {
        // The sum gives each call a result the compiler must keep. It is built from addresses, so
        // it differs from run to run and only serves as a sink.
        mSum += reinterpret_cast<uintptr_t>(occupant) + uintptr_t(zoom + rotation);
        ++mMade;
    }
    // This count is the signal that ends the loop in BM_LoaderWalk.
    void LoadForZoomLevelCompleted(int) override { ++mCompleted; }

    uintptr_t mSum = 0;
    size_t mMade = 0;
    int mCompleted = 0;
};

// A 4096 m city with a building in every other cell of every other row.
class cBenchLoaderCity
{
public:
    cBenchLoaderCity()
    {
        mManager->SetCitySize(16.0f * kBenchLoaderCells, 16.0f * kBenchLoaderCells);
        mManager->Init();
        for (int x = 0; x < kBenchLoaderCells; x += 2)
            for (int z = 0; z < kBenchLoaderCells; z += 2)
            {
                // Cells are 16 m wide and a building is 8 m, centred in its cell: for x = 2 it
                // spans 36 to 44 within 32 to 48. No building touches a neighbouring cell, so the
                // plain loop meets each of the 128 * 128 = 16,384 once.
                const float left = 16.0f * float(x) + 4.0f, top = 16.0f * float(z) + 4.0f;
                mBuildings.emplace_back(new cTestOccupant(left, top, left + 8.0f, top + 8.0f));
                mManager->InsertOccupant(mBuildings.back(), 0);
            }
        WL::spOccupantManager = mManager;
        WL::spSimulator = &mSimulator;
        WL::spViewUtilities = &mView;
    }
    ~cBenchLoaderCity()
    {
        // The globals are cleared first, so nothing can reach the city through them while the
        // buildings are taken out. The removal runs here because the manager and the buildings are
        // both still alive.
        WL::spOccupantManager = nullptr;
        WL::spSimulator = nullptr;
        WL::spViewUtilities = nullptr;
        for (auto& building : mBuildings)
            mManager->RemoveOccupant(building, false, 0);
    }

    cJXAutoRefCount<cVQMOccupantManager> mManager{new cVQMOccupantManager};
    std::vector<cJXAutoRefCount<cTestOccupant>> mBuildings;
    cFakeSimulator mSimulator;
    VQMViewUtilities mView;
};

// This thread's processor time: a loaded machine's preemption left out.
double BenchThreadCpuMs()
{
    // This clock counts only the calling thread, so both readings of an interval must come from
    // the same thread. A reading of 1 s and 500,000 ns gives 1000.5 ms.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}

bool BenchCollectOccupant(cIVQMOccupant* occupant, void* data)
{
    // The data pointer must be the address of a vector of exactly this type, since the cast checks
    // nothing.
    static_cast<std::vector<cIVQMOccupant*>*>(data)->push_back(occupant);
    return true;
}

void BM_LoaderWalk(benchmark::State& state)
{
    cBenchLoaderCity city;
    double longestStepMs = 0.0, longestStepCpuMs = 0.0;
    for (auto _ : state)
    {
        // A new maker starts with mCompleted at 0, without which the loop below would end at once
        // from the second iteration on. It is declared before the loader, which holds its address,
        // and so outlives it.
        cBenchModelMaker maker;
        cJXAutoRefCount<cVQMModelBackgroundLoader> loader(new cVQMModelBackgroundLoader);
        loader->Init(&maker);
        // The corners are inclusive, hence 255 rather than 256.
        VQMRect<int> rect{0, 0, kBenchLoaderCells - 1, kBenchLoaderCells - 1};
        VQMPoint<int> focus{kBenchLoaderCells / 2, kBenchLoaderCells / 2};
        loader->StartLoadingForZoomAndRotation(2, 0, rect, focus);
        // Both halves of the loader's work are called in turn on this thread. The loop has no
        // other way out, so it depends on the loader reporting completion.
        while (maker.mCompleted == 0)
        {
            const auto begin = std::chrono::steady_clock::now();
            const double cpuBegin = BenchThreadCpuMs();
            loader->ThreadFunction();
            const std::chrono::duration<double, std::milli> step = std::chrono::steady_clock::now() - begin;
            // The maxima are kept across all iterations of a run, so one slow step decides the
            // reported value. Wall time and processor time are tracked apart and may come from
            // different steps.
            longestStepMs = std::max(longestStepMs, step.count());
            longestStepCpuMs = std::max(longestStepCpuMs, BenchThreadCpuMs() - cpuBegin);
            // Handled after both clocks are read, so it counts towards the iteration's time but
            // not towards the longest step.
            loader->HandleMainThreadMessages();
        }
        loader->Shutdown();
        benchmark::DoNotOptimize(maker.mSum);
    }
    state.counters["longest_step_ms"] = longestStepMs;
    state.counters["longest_step_cpu_ms"] = longestStepCpuMs;
}

void BM_PlainCellLoop(benchmark::State& state)
{
    cBenchLoaderCity city;
    cJXAutoRefCount<cVQMZoomRotationModelChangeOccupantFilter> filter(
        new cVQMZoomRotationModelChangeOccupantFilter);
    // Zoom 2 and rotation 0 must match the walk's request and the maker call below, or the two
    // benchmarks would handle different occupants.
    filter->SetZoomAndRotation(2, 0);
    std::vector<cIVQMOccupant*> found;
    for (auto _ : state)
    {
        cBenchModelMaker maker;
        for (int x = 0; x < kBenchLoaderCells; ++x)
            for (int z = 0; z < kBenchLoaderCells; ++z)
            {
                // Without clearing, the occupants of earlier cells would be handed over again. The
                // vector keeps its capacity, so later cells rarely need to allocate.
                found.clear();
                const int corner[2] = {x, z};
                // The same corner is passed twice, which limits the query to a single cell.
                city.mManager->IterateOccupantsByStandardCityCell(BenchCollectOccupant, &found, corner,
                                                                  corner, filter);
                for (cIVQMOccupant* occupant : found)
                    maker.LoadOccupantModelsForZoomAndRotation(occupant, 2, 0);
            }
        benchmark::DoNotOptimize(maker.mSum);
    }
}
} // namespace

QM_BENCHMARK(BM_LoaderWalk)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_PlainCellLoop)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_LoaderWalk", "BM_PlainCellLoop");
} // namespace bench_bgloader
