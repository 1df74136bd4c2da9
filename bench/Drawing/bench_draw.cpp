#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Jaxell/Memory/JXMemset.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cstring>
#include <vector>

namespace bench_draw
{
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
    state.SetBytesProcessed(int64(state.iterations()) * kHeight * buffer.GetColorSurfaceStride());
}
QM_BENCHMARK(BM_BufferFill)->Arg(16)->Arg(32);

// Runs fill(row start, row bytes) over every row of a screen of the given
// pixel size in bits.
template <class tFill> void FillRows(benchmark::State& state, tFill&& fill)
{
    const uint32 rowBytes = kWidth * uint32(state.range(0) / 8);
    std::vector<uint8> pixels(size_t(rowBytes) * kHeight);
    uint32 color = 0;
    for (auto _ : state)
    {
        ++color;
        for (uint32 row = 0; row < kHeight; ++row)
            fill(pixels.data() + size_t(row) * rowBytes, rowBytes, color);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64(state.iterations()) * kHeight * rowBytes);
}

// The same rows filled with the pixel fills.
void BM_RowFill(benchmark::State& state)
{
    FillRows(state,
             [bits = state.range(0)](uint8* row, uint32 rowBytes, uint32 color)
             {
                 if (bits == 16)
                     memset16(row, uint16(color), rowBytes / 2);
                 else
                     memset32(row, color, rowBytes / 4);
             });
}
QM_BENCHMARK(BM_RowFill)->Arg(16)->Arg(32);

// The C library's byte fill of the same rows, as the yardstick.
void BM_RowMemset(benchmark::State& state)
{
    FillRows(state,
             [](uint8* row, uint32 rowBytes, uint32 color) { std::memset(row, int(color), rowBytes); });
}
QM_BENCHMARK(BM_RowMemset)->Arg(16)->Arg(32);

QM_BENCH_RATIO("BM_BufferFill/16", "BM_RowMemset/16");
QM_BENCH_RATIO("BM_BufferFill/32", "BM_RowMemset/32");
QM_BENCH_RATIO("BM_RowFill/16", "BM_RowMemset/16");
QM_BENCH_RATIO("BM_RowFill/32", "BM_RowMemset/32");
} // namespace
} // namespace bench_draw
