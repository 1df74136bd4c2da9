#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Ferries/cVQMWaterPathFinder.h"
#include "VQMSim/tests/Ferries/FerryWater.h"
#include "VQMSim/tests/Simulator/SavedTestGrid.h"
#include "VQMSim/tests/Simulator/ScopedClassDirector.h"
#include "bench/cBenchCornerTrip.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <vector>

namespace bench_ferries
{
// A ferry's water route corner to corner across 256 x 256 cells of open
// water 40 m deep, written as a compact route and its way back, against the
// land path finder's trip corner to corner across a street grid of the same
// size where a step costs as much as the estimate of a cell, as a step of
// deep water does.
namespace
{
constexpr int kCells = 256;

struct cBenchOpenWater
{
    cBenchOpenWater() : water(kCells, kCells)
    {
        WL::spMS2 = &server;
        water.Fill(0, 0, kCells - 1, kCells - 1, 40.0f, 1);
        WL::spSurfaceWater = &water;
        WL::spTerrainMap = &water.mTerrain;
        finder = new cVQMWaterPathFinder();
        finder->AddRef();
        finder->Init();
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(cVQMWaterPathFinder::kMessageCityInitialized);
        finder->DoMessage(message);
    }
    ~cBenchOpenWater()
    {
        finder->Release();
        WL::spTerrainMap = nullptr;
        WL::spSurfaceWater = nullptr;
        WL::spMS2 = nullptr;
    }
    cBenchOpenWater(const cBenchOpenWater&) = delete;
    cBenchOpenWater& operator=(const cBenchOpenWater&) = delete;

    cScopedClassDirector<cSavedTestGridDirector> grids;
    cSizedCity city{kCells, kCells};
    cFakeMessageServer2 server;
    cFerryWater water;
    cVQMWaterPathFinder* finder = nullptr;
};

void BM_WaterRouteAcrossOpenWater(benchmark::State& state)
{
    cBenchOpenWater open;
    int length = 0;
    std::vector<uint8> route;
    std::vector<uint8> routeBack;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            open.finder->FindPath(0, 0, kCells - 1, kCells - 1, length, &route, &routeBack));
    state.counters["length"] = length;
    state.counters["route bytes"] = double(route.size());
}
QM_BENCHMARK(BM_WaterRouteAcrossOpenWater)->Unit(benchmark::kMillisecond);

void BM_LandTripAcrossStreets(benchmark::State& state)
{
    cBenchCornerTrip streets(1000);
    for (auto _ : state)
    {
        streets.finder->SetMaxTripLength(1.0e6f);
        benchmark::DoNotOptimize(streets.finder->FindPath());
    }
    state.counters["length"] = streets.finder->GetTripLength();
}
QM_BENCHMARK(BM_LandTripAcrossStreets)->Unit(benchmark::kMillisecond);

QM_BENCH_RATIO("BM_WaterRouteAcrossOpenWater", "BM_LandTripAcrossStreets");
} // namespace
} // namespace bench_ferries
