// A 1024 x 1024 24-bit bitmap into a 4444 buffer: dithered, and converted
// pixel by pixel through the buffer.
#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Persist/cHBBitmapTranslator.h"
#include "HBFrame/Persist/cHBDither4444.h"

#include "bench/QMBenchmark.h"

#include <array>
#include <vector>

namespace bench_imageresource
{
namespace
{
constexpr uint32 kImageSide = 1024;

struct cBenchImage
{
    cBenchImage()
    {
        header.magic = cHBBitmapHeader::kMagic;
        header.width = int32(kImageSide);
        header.height = int32(kImageSide);
        header.bitCount = 24;
        // PixelAreaSize works from the header, so the width, height and bit count have to be set
        // before the pixels are sized.
        pixels.resize(size_t(header.PixelAreaSize()));
        uint32 seed = 12345;
        for (uint8& byte : pixels)
        {
            // The unsigned product wraps at 32 bits by definition, and the fixed seed gives the
            // same noise in every run. Bits 16 to 23 are used because the low bits of such a
            // generator repeat after short periods.
            seed = seed * 1103515245u + 12345u;
            byte = uint8(seed >> 16);
        }
        buffer = CreateMemoryBuffer();
        buffer->Init(kImageSide, kImageSide, ColorTypeWithDepth(cHBBufferColorType::kColorType4444));
        // The write lock is held for the image's whole life, which keeps locking out of the timed
        // loop; the destructor releases it with the same flag.
        buffer->Lock(cIHBBuffer::kLockWrite);
    }
    ~cBenchImage() { buffer->Unlock(cIHBBuffer::kLockWrite); }

    cHBBitmapHeader header;
    std::array<uint8, cHBBitmapHeader::kPaletteBytes> palette{};
    std::vector<uint8> pixels;
    cJXAutoRefCount<cIHBBuffer> buffer;
};

// A null dither selects the pixel by pixel conversion; all else is shared, so the two benchmarks
// differ only in that option.
void Translate(benchmark::State& state, cHBDither4444* dither)
{
    cBenchImage image;
    cHBBitmapTranslator::Options options;
    options.dither = dither;
    cHBBitmapTranslator translator(*image.buffer, options);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(translator.Translate({image.header, image.palette, image.pixels.data()}));
        // The clobber makes the compiler treat the buffer's memory as observed, so the pixel
        // writes can't be dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kImageSide * kImageSide);
}

void BM_Dither24To4444(benchmark::State& state)
{
    cHBDither4444 dither;
    Translate(state, &dither);
}

void BM_Convert24To4444PerPixel(benchmark::State& state)
{
    Translate(state, nullptr);
}
} // namespace

QM_BENCHMARK(BM_Dither24To4444)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_Convert24To4444PerPixel)->Unit(benchmark::kMillisecond);
} // namespace bench_imageresource
