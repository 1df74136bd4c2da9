/*
 * Two benchmarks look up the same points on the same analytic heights, one through the terrain
 * object and one in a flat array. Height and Points are deterministic and shared, which keeps the
 * two comparable, and all filling is done before timing.
 */
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQMLib/tests/Utility/SizedCity.h"

#include "bench/QMBenchmark.h"

#include <cmath>
#include <random>
#include <vector>

namespace bench_terrain
{
// Ground heights under points spread over a 256 x 256 cell city, as the
// placement, drawing and automata code asks for them: the terrain's
// triangle interpolation through its interface, against a plain bilinear
// lookup in a bare array of the same heights.
namespace
{
constexpr int kCells = 256;
// A row of 256 cells has 257 vertices, both edges included.
constexpr int kVerts = kCells + 1;
constexpr int kPoints = 4096;

// Takes vertex indices, not metres, and stays between 20 and 80.
float Height(int x, int z)
{
    return 50.0f + 30.0f * std::sin(float(x) * 0.07f) * std::cos(float(z) * 0.05f);
}

std::vector<std::pair<float, float>> Points()
{
    // The fixed seed gives both benchmarks the same points in the same order.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(0.0f, kCells * 16.0f);
    std::vector<std::pair<float, float>> points(kPoints);
    for (auto& [x, z] : points)
        x = place(random), z = place(random);
    return points;
}

void BM_TerrainGetAltitude(benchmark::State& state)
{
    cSizedCity city(kCells, kCells);
    cJXAutoRefCount<cTRNTerrain> terrain(new cTRNTerrain);
    terrain->Init();
    for (int z = 0; z < kVerts; ++z)
        for (int x = 0; x < kVerts; ++x)
            terrain->SetAltitude(terrain->GetVertIndex(x, z), Height(x, z));
    // Calling through the interface pointer keeps the cost of the virtual call in the figure.
    const cITRNTerrainMap* map = terrain;
    const auto points = Points();
    for (auto _ : state)
        for (const auto& [x, z] : points)
            benchmark::DoNotOptimize(map->GetAltitude(x, z));
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// Expects positions in metres within the city. For x = 40, z = 24, the cell is (2, 1), both
// fractions are 0.5 and the row starts at index 2 + 257 = 259.
float PlainBilinear(const std::vector<float>& heights, float x, float z)
{
    const float fx = x / 16.0f;
    const float fz = z / 16.0f;
    // A point on the far edge, x = 4096, would give cell 256; clamping to 255 makes u = 1 and
    // keeps row[1] inside the array.
    const int i = std::min(int(fx), kCells - 1);
    const int j = std::min(int(fz), kCells - 1);
    const float u = fx - float(i);
    const float v = fz - float(j);
    const float* row = &heights[size_t(i + j * kVerts)];
    const float a = row[0] + (row[1] - row[0]) * u;
    const float b = row[kVerts] + (row[kVerts + 1] - row[kVerts]) * u;
    return a + (b - a) * v;
}

void BM_PlainBilinear(benchmark::State& state)
{
    std::vector<float> heights(kVerts * kVerts);
    for (int z = 0; z < kVerts; ++z)
        for (int x = 0; x < kVerts; ++x)
            heights[size_t(x + z * kVerts)] = Height(x, z);
    const auto points = Points();
    for (auto _ : state)
        for (const auto& [x, z] : points)
            benchmark::DoNotOptimize(PlainBilinear(heights, x, z));
    state.SetItemsProcessed(state.iterations() * kPoints);
}
} // namespace

QM_BENCHMARK(BM_TerrainGetAltitude);
QM_BENCHMARK(BM_PlainBilinear);
} // namespace bench_terrain
