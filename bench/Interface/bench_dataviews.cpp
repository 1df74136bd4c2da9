// Data views: one repaint of a 256 × 256 byte grid onto a 256-pixel overlay
// with its terrain cells, against a bare palette look-up of every byte; the
// mini map's rebuild of one dirty block against all 256.
#include "VQM000App/DataViews/cVQMDataViewPainter.h"
#include "VQMUI/Views/VQMMiniMapShading.h"

#include "bench/QMBenchmark.h"

#include <vector>

namespace bench_dataviews
{
namespace
{
constexpr int32 kSide = 256;

struct cByteGrid
{
    cByteGrid() : values(size_t(kSide) * kSide)
    {
        // Scatters the bytes in a way that repeats from run to run: bits 24 to 31 of the product
        // are kept, so i = 1 gives 0x9E and i = 2 gives 0x3C. Neighbouring cells thus get unlike
        // colours.
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = uint8(i * 2654435761u >> 24);
        // One pointer per x, each to 256 consecutive bytes. They point into values, which must not
        // be resized afterwards; a copy of the grid would still point into the first one.
        for (int32 x = 0; x < kSide; ++x)
            rows.push_back(values.data() + size_t(x) * kSide);
    }
    std::vector<uint8> values;
    std::vector<const uint8*> rows;
};

void BM_PaintByteGrid(benchmark::State& state)
{
    cByteGrid grid;
    cVQMDataViewPainter painter;
    // The ramp is a list of value and colour pairs: 0 maps to 0x80000000 and 255 to 0xFFFF0000.
    // BM_PaletteLookUp uses the same ramp so that both sides find the same colours.
    painter.SetRamp({0, 0x80000000, 255, 0xFFFF0000});
    painter.SetCity({kSide, kSide, 16, 16});
    cVQMDataViewPainter::cMarkedCells cells;
    painter.SetMarkedCells(&cells);
    std::vector<uint32> pixels(size_t(kSide) * kSide);
    // Only refers to the vector's memory, so pixels must keep its size while the overlay is in
    // use.
    const cVQMDataViewPainter::cPixels overlay{pixels.data(), kSide, kSide, kSide};
    for (auto _ : state)
    {
        painter.PaintUint8(grid.rows.data(), kSide, kSide, overlay, 16, 16);
        benchmark::DoNotOptimize(pixels.data());
    }
}
QM_BENCHMARK(BM_PaintByteGrid);

void BM_PaletteLookUp(benchmark::State& state)
{
    cByteGrid grid;
    cVQMDataViewPainter painter;
    painter.SetRamp({0, 0x80000000, 255, 0xFFFF0000});
    std::vector<uint32> pixels(size_t(kSide) * kSide);
    for (auto _ : state)
    {
        for (size_t i = 0; i < grid.values.size(); ++i)
            pixels[i] = painter.OverlayColor(grid.values[i]);
        benchmark::DoNotOptimize(pixels.data());
    }
}
QM_BENCHMARK(BM_PaletteLookUp);

// Shading and scaling blocks as the mini map rebuilds them.
void BM_RebuildBlocks(benchmark::State& state)
{
    const int64_t blocks = state.range(0);
    uint32 palette[256];
    // Multiplying by 0x010101 copies the index into three bytes, so entry 0x80 is the grey
    // 0x808080.
    for (uint32 i = 0; i < 256; ++i)
        palette[i] = i * 0x010101u;
    std::vector<uint32> map(size_t(kSide) * kSide);
    uint32 block[VQMMiniMapShading::kBlockCells * VQMMiniMapShading::kBlockCells];
    const VQMMiniMapShading::cLight light = VQMMiniMapShading::LightFor(1);
    for (auto _ : state)
    {
        for (int64_t b = 0; b < blocks; ++b)
        {
            // Heights cycle through 0 to 96, so the shaded colours vary inside a block; the water
            // colour comes from the same grey palette.
            for (int32 i = 0; i < VQMMiniMapShading::kBlockCells * VQMMiniMapShading::kBlockCells; ++i)
            {
                const uint32 base = palette[VQMMiniMapShading::HeightIndex(float(i % 97))];
                block[i] = VQMMiniMapShading::BlendWater(
                    VQMMiniMapShading::Shade(base, VQMMiniMapShading::Brightness(0.1f, 0.9f, 0.2f, light)),
                    palette[i & 0xFF]);
            }
            // Places block b on a grid 16 blocks wide: block 17 goes to (16, 16) and block 255 to
            // (240, 240). The 256 blocks therefore have 256 different places on the map, while a
            // run with one block rebuilds the corner at (0, 0).
            VQMMiniMapShading::ScaleBlock(block, map.data(), kSide, int32(b % 16) * 16, int32(b / 16) * 16,
                                          0);
        }
        benchmark::DoNotOptimize(map.data());
    }
}
QM_BENCHMARK(BM_RebuildBlocks)->Arg(1)->Arg(256);
} // namespace
} // namespace bench_dataviews
