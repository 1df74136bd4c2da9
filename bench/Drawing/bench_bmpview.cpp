#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "VQMUI/Snapshots/VQMCubicResampler.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

namespace bench_bmpview
{
namespace
{
// A snapshot of the largest fixed frame size shrunk into the album's view.
constexpr uint32 kSourceWidth = 1600;
constexpr uint32 kSourceHeight = 1200;
constexpr uint32 kViewWidth = 292;
constexpr uint32 kViewHeight = 218;

cJXAutoRefCount<cIHBBuffer> Picture(uint32 width, uint32 height)
{
    cJXAutoRefCount<cIHBBuffer> picture(new cHBBuffer);
    picture->Init(width, height, {cHBBufferColorType::kColorType8888, 32});
    for (uint32 y = 0; y < height; ++y)
        for (uint32 x = 0; x < width; ++x)
            picture->SetPixel(x, y, 0xFF000000 | ((x * 7 + y) & 0xFFFF) << 8 | ((x ^ y) & 0xFF));
    return picture;
}

void BM_CubicResample(benchmark::State& state)
{
    const auto source = Picture(kSourceWidth, kSourceHeight);
    const auto target = Picture(kViewWidth, kViewHeight);
    for (auto _ : state)
        benchmark::DoNotOptimize(VQMCubicResampler::ResampleBuffer(source, target));
}
QM_BENCHMARK(BM_CubicResample)->Unit(benchmark::kMillisecond);

// The nearest-pixel stretch the view uses when zoomed: the quality the
// resampler buys is paid for against this.
void BM_StretchBlt(benchmark::State& state)
{
    const auto source = Picture(kSourceWidth, kSourceHeight);
    const auto target = Picture(kViewWidth, kViewHeight);
    const cJXRect from{0, 0, int32(kSourceWidth), int32(kSourceHeight)};
    const cJXRect to{0, 0, int32(kViewWidth), int32(kViewHeight)};
    for (auto _ : state)
        benchmark::DoNotOptimize(JXDrawBltStretch(target, source, from, to, nullptr));
}
QM_BENCHMARK(BM_StretchBlt)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_CubicResample", "BM_StretchBlt");
} // namespace
} // namespace bench_bmpview
