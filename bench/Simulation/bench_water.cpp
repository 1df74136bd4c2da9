#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/tests/Water/SurfaceWaterWorld.h"

#include "bench/QMBenchmark.h"

#include <deque>
#include <vector>

namespace bench_water
{
// Labelling the bodies of water of a 256 x 256 city: the surface water's
// update, which judges each cell through the navigability test (city bounds,
// draft, lots, bridges, power poles), against a plain breadth-first fill of
// a precomputed wet/dry grid, the floor of any labelling pass.
namespace
{
constexpr int kCells = 256;

// Sea on the west half, a ring-shaped lake in the east, islands in the sea.
void ShapeCoast(cSurfaceWaterWorld& world)
{
    world.DigSea(0, 0, kCells / 2, kCells, 20.0f);
    for (int z = 40; z <= 200; ++z)
        for (int x = 160; x <= 240; ++x)
            if ((x - 200) * (x - 200) + (z - 120) * (z - 120) < 1600)
                world.mTerrain.At(x, z) = world.mTerrain.mSeaLevel - 15.0f;
    for (int z = 10; z < kCells; z += 24)
        for (int x = 10; x < kCells / 2; x += 24)
            world.mTerrain.At(x, z) = world.mTerrain.mSeaLevel + 5.0f;
}

void BM_UpdateBodiesOfWater(benchmark::State& state)
{
    cSurfaceWaterWorld world(kCells, kCells, 120.0f);
    ShapeCoast(world);
    world.Water().Init();
    for (auto _ : state)
    {
        world.Water().UpdateBodiesOfWater();
        benchmark::DoNotOptimize(world.Water().GetBodyOfWaterMap()->GetTractValue(0, 0));
    }
}

void BM_PlainBreadthFirstFill(benchmark::State& state)
{
    cSurfaceWaterWorld world(kCells, kCells, 120.0f);
    ShapeCoast(world);
    world.Water().Init();
    std::vector<uint8> wet(kCells * kCells);
    for (int x = 0; x < kCells; ++x)
        for (int z = 0; z < kCells; ++z)
            wet[x * kCells + z] = world.Water().HasDraftClearance(x, z);
    std::vector<uint16> bodies(kCells * kCells);
    for (auto _ : state)
    {
        std::fill(bodies.begin(), bodies.end(), 0);
        uint16 next = 1;
        std::deque<int> queue;
        for (int start = 0; start < kCells * kCells; ++start)
        {
            if (!wet[start] || bodies[start])
                continue;
            bodies[start] = next;
            queue.push_back(start);
            while (!queue.empty())
            {
                const int cell = queue.front();
                queue.pop_front();
                const int x = cell / kCells, z = cell % kCells;
                for (const int n : {x > 0 ? cell - kCells : -1, x + 1 < kCells ? cell + kCells : -1,
                                    z > 0 ? cell - 1 : -1, z + 1 < kCells ? cell + 1 : -1})
                    if (n >= 0 && wet[n] && !bodies[n])
                    {
                        bodies[n] = next;
                        queue.push_back(n);
                    }
            }
            ++next;
        }
        benchmark::DoNotOptimize(bodies.data());
    }
}
} // namespace

QM_BENCHMARK(BM_UpdateBodiesOfWater)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_PlainBreadthFirstFill)->Unit(benchmark::kMillisecond);
} // namespace bench_water
