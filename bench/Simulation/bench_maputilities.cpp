#include "VQM000App/City/cVQMSimGrid.h"
#include "VQMLib/Utility/cVQMMapUtilities.h"
#include "VQMLib/tests/Utility/SizedCity.h"

#include "bench/QMBenchmark.h"

#include <cstring>
#include <vector>

namespace bench_maputilities
{
// The influences the simulators spread every step over a 256 x 256 map: a
// radius effect inside and beyond the distance table, and a complete
// city-block distance fill of a grid; against clearing the same map with
// memset, the memory-bandwidth floor of any pass over it.
namespace
{
constexpr int kSide = 256;

struct ByteMap
{
    ByteMap() : cells(kSide * kSide, 0), columns(kSide)
    {
        for (int x = 0; x < kSide; ++x)
            columns[x] = cells.data() + x * kSide;
    }
    std::vector<uint8> cells;
    std::vector<uint8*> columns;
};

void BM_Memset(benchmark::State& state)
{
    ByteMap map;
    for (auto _ : state)
    {
        std::memset(map.cells.data(), int(state.iterations() & 0xFF), map.cells.size());
        benchmark::ClobberMemory();
    }
}

void BM_AddRadiusEffect(benchmark::State& state)
{
    ByteMap map;
    const float radius = float(state.range(0));
    for (auto _ : state)
    {
        cVQMMapUtilities::AddRadiusEffect(map.columns.data(), kSide, kSide, 128, 128, radius, 1, -1);
        benchmark::ClobberMemory();
    }
}

void BM_FloodFillDistance(benchmark::State& state)
{
    const cSizedCity city(kSide, kSide);
    cVQMSimGrid<uint8> source(kVQMSimGridClassID<uint8>, 1), distance(kVQMSimGridClassID<uint8>, 1);
    source.SetTractSize(1);
    distance.SetTractSize(1);
    // A few scattered sources, as buildings of one kind would be.
    for (int i = 0; i < 40; ++i)
        source.SetTractValue((i * 97) % kSide, (i * 61) % kSide, 1);
    for (auto _ : state)
    {
        cVQMMapUtilities::FloodFillDistance(&distance, &source, 1);
        benchmark::ClobberMemory();
    }
}
} // namespace

QM_BENCHMARK(BM_Memset);
QM_BENCHMARK(BM_AddRadiusEffect)->Arg(15)->Arg(40);
QM_BENCHMARK(BM_FloodFillDistance);
} // namespace bench_maputilities
