/*
 * Times a growing road drag twice, once through PlaceAllSegments and once through DrawNetworkLine
 * alone, and registers the ratio of the two. Both benchmarks build their own tPlacementWorld
 * before the timed loop, so setting up the city and the tool is not measured. Within an iteration
 * the drag restarts at length 1 and grows to kDragCells, on one tool kept for the whole run.
 */
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <vector>

namespace bench_placement
{
// The placement driver while the player drags a road 100 cells long, one
// preview pass per added cell, against drawing the same segments' cells
// alone (the step every pass starts with).
namespace
{
constexpr uint32 kDragCells = 100;
constexpr uint32 kRow = 64;

struct tPlacementWorld
{
    tPlacementWorld() : mCity(128, 128)
    {
        WL::spTerrain = &mTerrain;
        mpTool = new cVQMNetworkTool(cIVQMNetworkManager::kRoad);
        mpTool->AddRef();
        mpTool->Init();
    }
    ~tPlacementWorld()
    {
        // The tool goes before the terrain pointer is cleared; the members are destroyed after
        // this body, so mCity and mTerrain outlast it.
        mpTool->Shutdown();
        mpTool->Release();
        WL::spTerrain = nullptr;
    }

    cSizedCity mCity;
    cFakeTerrain mTerrain;
    cVQMNetworkTool* mpTool = nullptr;
};

void BM_PlaceAllSegmentsRoadDrag(benchmark::State& state)
{
    tPlacementWorld world;
    for (auto _ : state)
        for (uint32 length = 1; length <= kDragCells; ++length)
        {
            world.mpTool->SetAnchorPoints({{10, kRow}, {10 + length, kRow}});
            world.mpTool->PlaceAllSegments(false, false, false, cIVQMNetworkManager::kRoad);
        }
    // An item is one pass, not one cell: an iteration makes 100 passes, the last ending at x =
    // 110, inside the 128-cell city.
    state.SetItemsProcessed(state.iterations() * kDragCells);
}

void BM_DrawNetworkLineRoadDrag(benchmark::State& state)
{
    tPlacementWorld world;
    for (auto _ : state)
        for (uint32 length = 1; length <= kDragCells; ++length)
        {
            VQMPoint<uint32> from{10, kRow}, to{10 + length, kRow};
            benchmark::DoNotOptimize(
                world.mpTool->DrawNetworkLine(from, to, false, cIVQMNetworkManager::kRoad));
        }
    state.SetItemsProcessed(state.iterations() * kDragCells);
}
} // namespace

QM_BENCHMARK(BM_PlaceAllSegmentsRoadDrag)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_DrawNetworkLineRoadDrag)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_PlaceAllSegmentsRoadDrag", "BM_DrawNetworkLineRoadDrag");
} // namespace bench_placement
