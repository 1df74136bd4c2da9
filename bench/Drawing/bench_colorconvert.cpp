/*
 * Times the conversion of a 1024 x 768 frame from 565 to 8888, once through cJXRGBColorConverter
 * and once with plain shifts and masks. Both start from the same generated frame and report pixels
 * per second, which is the figure to compare, as no ratio is declared for them.
 */
#include "HBFrame/Graphic/HBDraw/cJXRGBColorConverter.h"

#include "bench/QMBenchmark.h"

#include <vector>

namespace bench_colorconvert
{
namespace
{
constexpr uint32 kFrameWidth = 1024;
constexpr uint32 kFrameHeight = 768;

std::vector<uint16> Frame565()
{
    std::vector<uint16> pixels(size_t(kFrameWidth) * kFrameHeight);
    // The fixed seed gives both benchmarks identical pixels on every run.
    uint32 seed = 12345;
    for (uint16& pixel : pixels)
    {
        seed = seed * 1103515245u + 12345u;
        // The high half is used because the low bits of such a generator repeat after short
        // periods.
        pixel = uint16(seed >> 16);
    }
    return pixels;
}

// A 565 frame to 8888 through the converter's tables.
void BM_Convert565To8888Tables(benchmark::State& state)
{
    const std::vector<uint16> source = Frame565();
    std::vector<uint32> destination(source.size());
    // The destination format comes first, then the source. Construction stays outside the loop and
    // is not timed.
    cJXRGBColorConverter converter(
        cJXRGBColorConverter::Format::FromColorType(cHBBufferColorType::kColorType8888),
        cJXRGBColorConverter::Format::FromColorType(cHBBufferColorType::kColorType565));
    for (auto _ : state)
    {
        converter.Convert(destination.data(), kFrameWidth * 4, source.data(), kFrameWidth * 2, kFrameWidth,
                          kFrameHeight);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64(state.iterations()) * kFrameWidth * kFrameHeight);
}
QM_BENCHMARK(BM_Convert565To8888Tables);

// The yardstick: each channel shifted, masked and widened by repeating its
// top bits.
void BM_Convert565To8888ShiftAndMask(benchmark::State& state)
{
    const std::vector<uint16> source = Frame565();
    std::vector<uint32> destination(source.size());
    for (auto _ : state)
    {
        for (size_t i = 0; i < source.size(); ++i)
        {
            const uint32 p = source[i];
            const uint32 red = (p >> 11) & 0x1F, green = (p >> 5) & 0x3F, blue = p & 0x1F;
            // Repeating the top bits maps the full range exactly: red 31 becomes 248 | 7 = 255 and
            // red 16 becomes 128 | 4 = 132. Green has six bits, so it shifts by 2 and 4 instead,
            // and 32 becomes 130.
            destination[i] = 0xFF000000u | ((red << 3 | red >> 2) << 16) | ((green << 2 | green >> 4) << 8) |
                             (blue << 3 | blue >> 2);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64(state.iterations()) * kFrameWidth * kFrameHeight);
}
QM_BENCHMARK(BM_Convert565To8888ShiftAndMask);
} // namespace
} // namespace bench_colorconvert
