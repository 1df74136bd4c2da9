/*
 * Measures how fast Bit1_SelectionGrow floods a one-bit-per-cell map along a long winding path.
 * SnakeOfWires builds the map for both the flood and a queue-based fill, and each of them starts
 * from cell 0 and clears its result inside the timed loop. The flood's result is checked against
 * the map itself, since the whole snake is connected and must come back complete.
 */
#include "VQMLib/Utility/WUBitmaps.h"

#include "bench/QMBenchmark.h"
#include "bench/cBenchRatio.h"

#include <climits>
#include <cstring>
#include <vector>

namespace bench_bitmaps
{
// The power flood over a 256 x 256 city whose wires form one snake: every
// even row a full wire, joined to the next at alternate ends, about 33 000
// cells in a path that the flood must follow cell by cell. Against a per-cell
// breadth-first fill of the same map and a memset of its 8 KB, the floor of
// any pass over it.
namespace
{
constexpr int32 kSnakeSide = 256;
// One bit per cell: 65,536 cells in 2048 words, or 8192 bytes.
constexpr size_t kSnakeWords = size_t(kSnakeSide) * kSnakeSide / 32;

std::vector<uint32> SnakeOfWires()
{
    std::vector<uint32> wires(kSnakeWords, 0);
    for (int32 row = 0; row < kSnakeSide; row += 2)
    {
        Bit1_RectSet(wires.data(), kSnakeSide, {0, row, kSnakeSide - 1, row});
        // Row 0 is joined at x 255 through row 1, row 2 at x 0 through row 3, and so on. The last
        // joint, in row 255, leads nowhere but is still part of the snake. That makes 128 full
        // rows and 128 joints, 32,896 cells in all.
        const int32 joint = (row / 2) % 2 == 0 ? kSnakeSide - 1 : 0;
        Bit1_PixelSet(wires.data(), kSnakeSide, joint, row + 1);
    }
    return wires;
}

void BM_SelectionGrowSnake(benchmark::State& state)
{
    const std::vector<uint32> wires = SnakeOfWires();
    std::vector<uint32> flood(kSnakeWords);
    int32 passes = 0;
    for (auto _ : state)
    {
        // The flood must be emptied and seeded again each round, or later rounds would start from
        // a map that is already full.
        Bit1_Clear(flood.data(), kSnakeSide);
        Bit1_PixelSet(flood.data(), kSnakeSide, 0, 0);
        int32 first = 0, end = 1;
        passes = Bit1_SelectionGrow(flood.data(), wires.data(), kSnakeSide, INT_MAX, first, end);
        benchmark::DoNotOptimize(flood.data());
        benchmark::ClobberMemory();
    }
    // Equality fails both for a wire cell that was missed and for a cell set outside the wires.
    // The check runs after the timed loop and so costs the measurement nothing.
    if (flood != wires)
        state.SkipWithError("the flood did not fill the snake");
    state.counters["passes"] = passes;
}

void BM_BreadthFirstFillSnake(benchmark::State& state)
{
    const std::vector<uint32> wires = SnakeOfWires();
    // The bits are unpacked to one byte per cell before timing starts, so the baseline pays
    // nothing for bit access.
    std::vector<uint8> conducts(size_t(kSnakeSide) * kSnakeSide), reached(conducts.size());
    for (int32 row = 0; row < kSnakeSide; ++row)
        for (int32 x = 0; x < kSnakeSide; ++x)
            conducts[size_t(row) * kSnakeSide + x] = Bit1_PixelTest(wires.data(), kSnakeSide, x, row);
    // A cell is marked as reached when it is queued, so it enters at most once and a queue of one
    // entry per cell can't overflow.
    std::vector<int32> queue(conducts.size());
    size_t filled = 0;
    for (auto _ : state)
    {
        std::memset(reached.data(), 0, reached.size());
        size_t head = 0, tail = 0;
        reached[0] = 1;
        queue[tail++] = 0;
        while (head < tail)
        {
            const int32 cell = queue[head++];
            const int32 x = cell % kSnakeSide, row = cell / kSnakeSide;
            const auto visit = [&](bool inside, int32 next)
            {
                // inside has to be tested first, because next may lie outside the arrays. It also
                // stops a step sideways from wrapping: cell 255 plus 1 is the first cell of row 1,
                // not a neighbour.
                if (inside && conducts[next] && !reached[next])
                {
                    reached[next] = 1;
                    queue[tail++] = next;
                }
            };
            visit(x > 0, cell - 1);
            visit(x + 1 < kSnakeSide, cell + 1);
            visit(row > 0, cell - kSnakeSide);
            visit(row + 1 < kSnakeSide, cell + kSnakeSide);
        }
        // Every reached cell was queued once, so tail is the number of cells filled.
        filled = tail;
        benchmark::ClobberMemory();
    }
    state.counters["cells"] = double(filled);
}

void BM_MemsetBitmap(benchmark::State& state)
{
    std::vector<uint32> words(kSnakeWords);
    for (auto _ : state)
    {
        std::memset(words.data(), int(state.iterations() & 0xFF), words.size() * sizeof(uint32));
        benchmark::ClobberMemory();
    }
}
} // namespace

QM_BENCHMARK(BM_SelectionGrowSnake)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_BreadthFirstFillSnake)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_MemsetBitmap);
QM_BENCH_RATIO("BM_SelectionGrowSnake", "BM_BreadthFirstFillSnake");
} // namespace bench_bitmaps
