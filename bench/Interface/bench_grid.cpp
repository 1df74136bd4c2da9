// The grid's sparse matrix against a std::map keyed by (column, row), a
// million inserts and lookups each; and a cell rectangle far out against one
// near the start, which should cost about the same.
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/Jaxell/Memory/cJXSparseMatrix.h"

#include "bench/QMBenchmark.h"

#include <map>
#include <random>
#include <utility>
#include <vector>

namespace bench_grid
{
namespace
{
constexpr int kGridBenchCells = 1000000;

// Positions over a 1000 x 1000 table, in a shuffled order.
const std::vector<std::pair<int32, int32>>& Positions()
{
    static const std::vector<std::pair<int32, int32>> positions = []
    {
        std::vector<std::pair<int32, int32>> made;
        made.reserve(kGridBenchCells);
        for (int32 at = 0; at < kGridBenchCells; ++at)
            made.emplace_back(at % 1000, at / 1000);
        std::shuffle(made.begin(), made.end(), std::mt19937(11));
        return made;
    }();
    return positions;
}

void BM_SparseMatrixInsertAndLookUp(benchmark::State& state)
{
    for (auto _ : state)
    {
        cJXSparseMatrix<int> matrix;
        for (const auto& [col, row] : Positions())
            matrix.InsertCell(col, row, col + row, nullptr);
        int64 sum = 0;
        int* value = nullptr;
        for (const auto& [col, row] : Positions())
            if (matrix.GetCellPtr(col, row, &value))
                sum += *value;
        benchmark::DoNotOptimize(sum);
    }
}
QM_BENCHMARK(BM_SparseMatrixInsertAndLookUp)->Unit(benchmark::kMillisecond);

void BM_StdMapInsertAndLookUp(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::map<std::pair<int32, int32>, int> map;
        for (const auto& [col, row] : Positions())
            map[{col, row}] = col + row;
        int64 sum = 0;
        for (const auto& position : Positions())
            if (auto at = map.find(position); at != map.end())
                sum += at->second;
        benchmark::DoNotOptimize(sum);
    }
}
QM_BENCHMARK(BM_StdMapInsertAndLookUp)->Unit(benchmark::kMillisecond);

// A grid with a few columns of their own widths before column 100 and a
// cell far out: only the distance to the far column differs.
void BM_GridCellRect(benchmark::State& state)
{
    cJXAutoRefCount<cHBWinGrid> grid(new cHBWinGrid(cIHBWinGrid::kUnboundedColumns));
    grid->SetArea(0, 0, 400, 300);
    for (int32 col = 10; col < 100; col += 10)
        grid->SetColumnWidth(col, 1, 40);
    grid->SetCellTextValue(2000000, 0, "x", 0, 1, false);
    const auto col = int32(state.range(0));
    cJXRect rect;
    for (auto _ : state)
    {
        grid->GetCellRect(col, 0, rect);
        benchmark::DoNotOptimize(rect);
    }
}
QM_BENCHMARK(BM_GridCellRect)->Arg(100)->Arg(1000000);
} // namespace
} // namespace bench_grid
