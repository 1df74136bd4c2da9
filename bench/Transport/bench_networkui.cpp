/*
 * Replays one growing road drag, once as mouse events and once as direct calls to the tool.
 * cDragWorld puts a city, a terrain and a budget behind the global pointers and owns a tool of
 * matching size, 256 cells each way. The interface is attached to the world's view, which turns
 * mouse points into places on the terrain, and is shut down before the world goes.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/CityView/NetworkTools/cVQMNetworkToolUI.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

namespace bench_networkui
{
// A road dragged 100 cells, one mouse move per cell, each previewed through
// the tool's user interface, against drawing the same lines on the tool
// alone: what the interface adds to a frame (33 ms) of dragging.
namespace
{
constexpr int kCells = 100;
constexpr uint32 kStart = 10;
constexpr float kCellWidth = 16.0f;

class cBenchTerrain : public cFakeTerrain
{
public:
    uint32 CellCountX() override { return 256; }
    uint32 CellCountZ() override { return 256; }
};

class cBenchCity : public cFakeCity
{
public:
    int32 CellCountX() const override { return 256; }
    int32 CellCountZ() const override { return 256; }
};

// Screen points are cells.
class cBenchView : public cUncounted<cNullView3DWin>
{
public:
    // Aims at the middle of the cell, away from the borders where rounding could pick a neighbour.
    // Point 10, 12 gives x 168 and z 200.
    bool PickTerrain(int x, int y, float* point, bool) override
    {
        point[0] = (float(x) + 0.5f) * kCellWidth;
        point[1] = 0;
        point[2] = (float(y) + 0.5f) * kCellWidth;
        return true;
    }
};

class cBenchBudget : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    int64 GetTotalFunds() override { return 1000000; }
};

class cSizedTool : public cVQMNetworkTool
{
public:
    // Sets the size and the terrain by hand. The tool points to its own member, so both live
    // equally long.
    explicit cSizedTool(eNetworkType type) : cVQMNetworkTool(type)
    {
        mCellCountX = 256;
        mCellCountZ = 256;
        mpTerrain = &mTerrain;
    }

    cBenchTerrain mTerrain;
};

struct cDragWorld
{
    cDragWorld()
    {
        WL::spCity = &city;
        WL::spTerrain = &terrain;
        WL::spTerrainMap = &terrain;
        WL::spBudgetSim = &budget;
    }
    ~cDragWorld()
    {
        WL::spBudgetSim = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spTerrain = nullptr;
        WL::spCity = nullptr;
    }

    cBenchCity city;
    cBenchTerrain terrain;
    cBenchBudget budget;
    cBenchView view;
    // Members are made before the constructor's body runs, so the tool is created while the global
    // pointers are not yet set by this world. It is also released after the destructor has cleared
    // them.
    cJXAutoRefCount<cSizedTool> tool{new cSizedTool(cIVQMNetworkManager::kRoad)};
};

void BM_TestPlacementDrag(benchmark::State& state)
{
    cDragWorld world;
    cJXAutoRefCount<cVQMNetworkToolUI> ui(new cVQMNetworkToolUI);
    ui->Init(world.tool, cIVQMNetworkManager::kRoad);
    ui->AttachToView(&world.view);
    for (auto _ : state)
    {
        ui->OnMouseDownL(int(kStart), int(kStart), 0);
        // Starts at 1, since pressing the button has already placed the drag on the first cell.
        for (int cell = 1; cell <= kCells; ++cell)
            ui->OnMouseMove(int(kStart) + cell, int(kStart), 0);
        // Ends the drag without a release of the button, so that the next round can start a new
        // one.
        ui->CancelInput();
    }
    ui->Shutdown();
    state.SetItemsProcessed(state.iterations() * kCells);
}

void BM_DrawNetworkLineDrag(benchmark::State& state)
{
    cDragWorld world;
    for (auto _ : state)
    {
        // 101 lines, from length 0 to 100, answer to the button press and the 100 moves of the
        // other benchmark. Each is drawn again from the start cell.
        for (int cell = 0; cell <= kCells; ++cell)
        {
            VQMPoint<uint32> from{kStart, kStart};
            VQMPoint<uint32> to{kStart + uint32(cell), kStart};
            benchmark::DoNotOptimize(world.tool->DrawNetworkLine(from, to, true, cIVQMNetworkManager::kRoad));
        }
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
} // namespace

QM_BENCHMARK(BM_TestPlacementDrag)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_DrawNetworkLineDrag)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_TestPlacementDrag", "BM_DrawNetworkLineDrag");
} // namespace bench_networkui
