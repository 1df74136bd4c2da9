// The model maker over a city of 60,000 buildings on 256 × 256 cells: the
// city's initialisation, and a rotation change with background loading on
// and off (the command line's switch). With the loader the change itself only
// starts a load, which animation ticks then carry out; the longest loading
// step is reported against its 16.384 ms limit. Making a model stands
// for a little work per occupant.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Models/cVQMModelBackgroundLoader.h"
#include "VQM000App/Models/cVQMModelMaker.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/tests/Occupants/TestOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench_modelmaker
{
namespace
{
constexpr int kBenchMakerCells = 256;
constexpr int kBenchMakerBuildings = 60000;
constexpr float kBenchMakerCellMetres = 16.0f;

class cBenchMakerTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    uint32 CellCountX() override { return kBenchMakerCells; }
    uint32 CellCountZ() override { return kBenchMakerCells; }
};

// Sees a 1 km square in the middle of the city, on a machine of 1 GB.
class cBenchModelMaker : public cVQMModelMaker
{
public:
    void LoadOccupantModelsForZoomAndRotation(cIVQMOccupant* occupant, int zoom, int rotation) override
    {
        mSum += reinterpret_cast<uintptr_t>(occupant) + uintptr_t(zoom + rotation);
        ++mMade;
    }

    uintptr_t mSum = 0;
    size_t mMade = 0;

protected:
    bool QuerySystemMemory(uint32& total, uint32& available) override
    {
        total = 1024;
        available = 512;
        return true;
    }
    bool QueryViewArea(cQ3DVector3& areaMin, cQ3DVector3& areaMax, cQ3DVector3& focus) override
    {
        areaMin = {1536.0f, 0.0f, 1536.0f};
        areaMax = {2560.0f, 0.0f, 2560.0f};
        focus = {2048.0f, 0.0f, 2048.0f};
        return true;
    }
};

// 60,000 buildings spread over the city's cells, row by row.
class cBenchMakerCity
{
public:
    cBenchMakerCity()
    {
        mManager->SetCitySize(kBenchMakerCellMetres * kBenchMakerCells,
                              kBenchMakerCellMetres * kBenchMakerCells);
        mManager->Init();
        const int cells = kBenchMakerCells * kBenchMakerCells;
        for (int i = 0; i < kBenchMakerBuildings; ++i)
        {
            const int cell = int(int64(i) * cells / kBenchMakerBuildings);
            const float left = kBenchMakerCellMetres * float(cell % kBenchMakerCells) + 4.0f;
            const float top = kBenchMakerCellMetres * float(cell / kBenchMakerCells) + 4.0f;
            mBuildings.emplace_back(new cTestOccupant(left, top, left + 8.0f, top + 8.0f));
            mBuildings.back()->SetFlag(cIVQMOccupant::kFlagVisible);
            mManager->InsertOccupant(mBuildings.back(), 0);
        }
        WL::spOccupantManager = mManager;
        WL::spTerrain = &mTerrain;
        WL::spSimulator = &mSimulator;
        WL::spViewUtilities = &mView;
    }
    ~cBenchMakerCity()
    {
        WL::spOccupantManager = nullptr;
        WL::spTerrain = nullptr;
        WL::spSimulator = nullptr;
        WL::spViewUtilities = nullptr;
        for (auto& building : mBuildings)
            mManager->RemoveOccupant(building, false, 0);
        mFramework->SetCommandLine(cJXCmdLine("quellmark4"));
    }

    void BackgroundLoader(bool on)
    {
        mFramework->SetCommandLine(cJXCmdLine(on ? "quellmark4" : "quellmark4 -backgroundLoader:off"));
    }

    cJXAutoRefCount<cBenchModelMaker> StartedMaker()
    {
        cJXAutoRefCount<cBenchModelMaker> maker(new cBenchModelMaker);
        maker->Init();
        maker->DoPostCityInit();
        return maker;
    }

    TestFramework mFramework;
    cJXAutoRefCount<cVQMOccupantManager> mManager{new cVQMOccupantManager};
    std::vector<cJXAutoRefCount<cTestOccupant>> mBuildings;
    cBenchMakerTerrain mTerrain;
    cFakeSimulator mSimulator;
    VQMViewUtilities mView;
};

void BenchDeliver(cVQMModelMaker& maker, uint32 type, void* void1 = nullptr, void* void2 = nullptr)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    message->SetVoid1(void1);
    message->SetVoid2(void2);
    maker.DoMessage(message);
}

// Turns the view a quarter at zoom 3.
void BenchRotate(cVQMModelMaker& maker, int& rotation)
{
    int32 before[2] = {3, rotation}, after[2] = {3, (rotation + 1) % 4};
    rotation = after[1];
    BenchDeliver(maker, cVQMModelMaker::kZoomOrRotationChangingMessage, before, after);
}

template <class tWork> double BenchElapsedMs(const tWork& work)
{
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

void BM_PostCityInit(benchmark::State& state)
{
    cBenchMakerCity city;
    city.BackgroundLoader(true);
    for (auto _ : state)
    {
        cJXAutoRefCount<cBenchModelMaker> maker(new cBenchModelMaker);
        maker->Init();
        maker->DoPostCityInit();
        state.PauseTiming();
        maker->Shutdown();
        maker = nullptr;
        state.ResumeTiming();
    }
    state.counters["occupants"] = double(city.mBuildings.size());
}

// The change message alone. With the loader (argument 1) it only starts the
// walk; without it every occupant of the city is brought to the new view.
void BM_RotationChange(benchmark::State& state)
{
    cBenchMakerCity city;
    city.BackgroundLoader(state.range(0) != 0);
    cJXAutoRefCount<cBenchModelMaker> maker = city.StartedMaker();
    int rotation = 0;
    for (auto _ : state)
        BenchRotate(*maker, rotation);
    state.counters["made"] = benchmark::Counter(double(maker->mMade), benchmark::Counter::kAvgIterations);
    maker->Shutdown();
}

// The change and the ticks that carry the load out, each tick's loading step
// and hand-over timed apart: the step has its limit, the hand-over its own.
void BM_RotationWithLoaderToEnd(benchmark::State& state)
{
    cBenchMakerCity city;
    city.BackgroundLoader(true);
    cJXAutoRefCount<cBenchModelMaker> maker = city.StartedMaker();
    cVQMModelBackgroundLoader* loader = maker->GetBackgroundLoader();
    int rotation = 0;
    double longestStepMs = 0.0, longestHandOverMs = 0.0;
    size_t ticks = 0;
    for (auto _ : state)
    {
        BenchRotate(*maker, rotation);
        while (maker->IsLoading())
        {
            longestStepMs = std::max(longestStepMs, BenchElapsedMs([&] { loader->ThreadFunction(); }));
            longestHandOverMs =
                std::max(longestHandOverMs, BenchElapsedMs([&] { loader->HandleMainThreadMessages(); }));
            ++ticks;
        }
    }
    state.counters["longest_step_ms"] = longestStepMs;
    state.counters["longest_handover_ms"] = longestHandOverMs;
    state.counters["ticks"] = benchmark::Counter(double(ticks), benchmark::Counter::kAvgIterations);
    state.counters["made"] = benchmark::Counter(double(maker->mMade), benchmark::Counter::kAvgIterations);
    maker->Shutdown();
}

} // namespace

QM_BENCHMARK(BM_PostCityInit)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_RotationChange)->ArgName("loader")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_RotationWithLoaderToEnd)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_RotationChange/loader:1", "BM_RotationChange/loader:0");
QM_BENCH_RATIO("BM_RotationWithLoaderToEnd", "BM_RotationChange/loader:0");
} // namespace bench_modelmaker
