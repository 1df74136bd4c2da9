/*
 * Times one brush application on a terrain against a bare loop that does the same arithmetic. Both
 * sides take their footprint from Texels() and share the size and strength of the brush, 64 and
 * 0.001. The terrain side needs its setup in order: the fake resource manager in WL::spRM, the
 * terrain initialised and levelled, and the brush description registered under kBrush before
 * ApplyBrush names it.
 */
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQM000App/Terrain/cTRNBrushDescriptions.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/tests/Terrain/FakeFootprintTexture.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cmath>
#include <vector>

namespace bench_brush
{
// One application of a 64 m raise brush with a 64 x 64 texel footprint in the
// middle of a 256 x 256 cell city, against a plain pass that raises the
// same vertices by a texel each, read from a bare array.
namespace
{
constexpr int kCells = 256;
constexpr int kVerts = kCells + 1;
constexpr uint32 kBrush = 0xB0B0;
constexpr uint32 kFootprint = 0xF00;
constexpr float kSize = 64.0f;
constexpr int kTexels = 64;
// The middle of the city in metres: 16 * 256 / 2 = 2048, which is vertex 128 of a row.
constexpr float kMiddle = 16.0f * kCells / 2;

std::vector<uint8> Texels()
{
    std::vector<uint8> texels(kTexels * kTexels);
    // Values run from 128 to 143, so no texel lies below the neutral 128 and the brush does not
    // lower anything.
    for (int v = 0; v < kTexels; ++v)
        for (int u = 0; u < kTexels; ++u)
            texels[size_t(u + v * kTexels)] = uint8(128 + (u + v) % 16);
    return texels;
}

// Describes the brush as a set of properties and registers it under kBrush. The description stays
// registered after the holder is gone, until ReleaseBrushDescriptions.
void AddRaiseBrush()
{
    cKZPropertyHolder holder;
    auto floats = [&](uint32 id, float value)
    {
        // Five equal entries, so the brush has the same size and strength whichever entry is read.
        const float values[5] = {value, value, value, value, value};
        const cJXVariant variant(values, sizeof values, tagJXVariant::kFloat32);
        holder.AddProperty(id, &variant, false);
    };
    cKZPropertyHelp::SetPropertyValue(&holder, 0x8A020205, uint32{0});
    floats(0x8A020202, kSize);
    floats(0x8A020203, 0.001f);
    cKZPropertyHelp::SetPropertyValue(&holder, 0x8A020200, kFootprint);
    cKZPropertyHelp::SetPropertyValue(&holder, 0x8A020204, uint8{128});
    cTRNBrushDescriptions::ReadBrushDescription(kBrush, &holder);
}

void BM_BrushApplication(benchmark::State& state)
{
    cSizedCity city(kCells, kCells);
    cRecordingResourceManager resources;
    cFakeFootprintTexture footprint(kTexels, kTexels, Texels());
    resources.mObjects[{0x7AB50E44, 0x891B0E1A, kFootprint}] = &footprint;
    // Points to a local object, so it is cleared at the end of the function, after the brush
    // descriptions and the terrain have been let go.
    WL::spRM = &resources;
    cJXAutoRefCount<cTRNTerrain> terrain(new cTRNTerrain);
    terrain->Init();
    for (int index = 0; index < kVerts * kVerts; ++index)
        terrain->SetAltitude(index, 50.0f);
    AddRaiseBrush();
    for (auto _ : state)
    {
        cITRNTerrain::tBrushParameters parameters;
        // Start and end are the same point, which makes this a single application and not a
        // stroke.
        parameters.startX = parameters.endX = kMiddle;
        parameters.startZ = parameters.endZ = kMiddle;
        parameters.zoom = 0;
        parameters.redisplay = false;
        benchmark::DoNotOptimize(terrain->ApplyBrush(kBrush, parameters));
    }
    cTRNBrushDescriptions::ReleaseBrushDescriptions();
    terrain->Shutdown();
    WL::spRM = nullptr;
}

// The footprint's 5 x 5 vertices around the middle, each raised by its
// texel's excess over the neutral value.
void BM_PlainFootprintPass(benchmark::State& state)
{
    std::vector<float> heights(size_t(kVerts) * kVerts, 50.0f);
    const std::vector<uint8> texels = Texels();
    const int centre = kCells / 2;
    // int(64 / 16) / 2 = 2, so the loops run over vertices 126 to 130 in both directions.
    const int reach = int(kSize / 16.0f) / 2;
    // 16 * 64 / 64 = 16 texels from one vertex to the next.
    const float texelsPerCell = 16.0f * kTexels / kSize;
    for (auto _ : state)
    {
        for (int z = centre - reach; z <= centre + reach; ++z)
            for (int x = centre - reach; x <= centre + reach; ++x)
            {
                // Offsets -2 to 2 give texels 0, 16, 32, 48 and 64; the last lies one past the
                // footprint, so it is held at 63.
                const int u = std::min(int(float(x - centre) * texelsPerCell + kTexels / 2), kTexels - 1);
                const int v = std::min(int(float(z - centre) * texelsPerCell + kTexels / 2), kTexels - 1);
                // Texel (63, 0) holds 128 + 63 % 16 = 143 and adds 0.015, while texel (32, 32)
                // holds 128 and adds nothing. The heights are not reset, so they go on growing
                // from one iteration to the next.
                heights[size_t(x + z * kVerts)] += float(texels[size_t(u + v * kTexels)] - 128) * 0.001f;
            }
        benchmark::DoNotOptimize(heights.data());
    }
}
} // namespace

QM_BENCHMARK(BM_BrushApplication)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_PlainFootprintPass)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_BrushApplication", "BM_PlainFootprintPass");
} // namespace bench_brush
