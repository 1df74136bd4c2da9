#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "VQM000App/Region/VQMRegionCityImages.h"
#include "VQMLib/Drawing/VQMThumbnailImages.h"

#include "bench/QMBenchmark.h"

#include <cstring>
#include <vector>

namespace bench_regioncityimages
{
// A large city's thumbnail as the region screen prepares it: the four-sample
// mean of a 514 x 400 snapshot, its sub-pixel shift and its three span
// lists, against copying the picture's bytes once.
namespace
{
constexpr uint32 kWidth = 514;
constexpr uint32 kHeight = 400;

cJXAutoRefCount<cIHBBuffer> Sample(uint32 seed)
{
    cJXAutoRefCount<cIHBBuffer> image = VQMMakeARGBImage(kWidth, kHeight);
    for (uint32 y = 0; y < kHeight; ++y)
        for (uint32 x = 0; x < kWidth; ++x)
            // A diamond of city on a transparent ground, as the snapshots give.
            image->SetPixel(x, y,
                            (x + y) % 7 < 5 && x > y / 2 && x < kWidth - y / 2
                                ? 0xFF000000 | ((x * 2654435761u + y * 40503u + seed) & 0xFFFFFF)
                                : 0);
    return image;
}

void BM_PrepareThumbnail(benchmark::State& state)
{
    cJXAutoRefCount<cIHBBuffer> samples[4] = {Sample(1), Sample(2), Sample(3), Sample(4)};
    std::vector<uint32> shape, highlight, grid;
    for (auto _ : state)
    {
        cJXAutoRefCount<cIHBBuffer> mean =
            VQMMake4PtAntialiasedImage(samples[0], samples[1], samples[2], samples[3]);
        cJXAutoRefCount<cIHBBuffer> shifted;
        Resample(mean, shifted, 0.49f, 0.25f);
        VQMCreateSpanList(shifted, 0, shape, false);
        VQMCreateSpanList(shifted, 8, highlight, true);
        VQMCreateSpanList(shifted, 16, grid, true);
        benchmark::DoNotOptimize(grid.data());
    }
}

void BM_CopyThumbnailBytes(benchmark::State& state)
{
    std::vector<uint32> from(size_t(kWidth) * kHeight, 0x12345678), to(from.size());
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
} // namespace

QM_BENCHMARK(BM_PrepareThumbnail)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_CopyThumbnailBytes)->Unit(benchmark::kMillisecond);
} // namespace bench_regioncityimages
