/*
 * Times clearing a 1024 x 768 buffer to one colour through cHBBuffer::Fill, and the same rows
 * written directly with memset16 or memset32. The benchmark argument is the colour depth in bits,
 * and each side reports the bytes it covers, so the throughputs can be compared.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Jaxell/JXMemset.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr uint32 kWidth = 1024;
constexpr uint32 kHeight = 768;

cHBBufferColorType TypeOfBits(int64 bits)
{
    return bits == 16 ? cHBBufferColorType{cHBBufferColorType::kColorType565, 16}
                      : cHBBufferColorType{cHBBufferColorType::kColorType8888, 32};
}

// A whole-buffer fill, the way windows clear their backgrounds.
void BM_BufferFill(benchmark::State& state)
{
    cHBBuffer buffer;
    buffer.Init(kWidth, kHeight, TypeOfBits(state.range(0)));
    uint32 color = 0;
    for (auto _ : state)
    {
        buffer.Fill(++color, nullptr);
        benchmark::ClobberMemory();
    }
    // The buffer's own stride is used, so any padding at the end of a row counts as well.
    state.SetBytesProcessed(int64(state.iterations()) * kHeight * buffer.GetColorSurfaceStride());
}
BENCHMARK(BM_BufferFill)->Arg(16)->Arg(32);

// The same rows filled directly, as the yardstick.
void BM_RowFill(benchmark::State& state)
{
    const uint32 bytes = uint32(state.range(0) / 8);
    std::vector<uint8> pixels(size_t(kWidth) * kHeight * bytes);
    uint32 color = 0;
    for (auto _ : state)
    {
        ++color;
        for (uint32 row = 0; row < kHeight; ++row)
        {
            uint8* start = pixels.data() + size_t(row) * kWidth * bytes;
            // At 16 bits the colour is cut to the counter's low half, so it repeats after 65,536
            // passes.
            if (bytes == 2)
                memset16(start, uint16(color), kWidth);
            else
                memset32(start, color, kWidth);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64(state.iterations()) * kHeight * kWidth * bytes);
}
BENCHMARK(BM_RowFill)->Arg(16)->Arg(32);
} // namespace
