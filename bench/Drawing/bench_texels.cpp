/*
 * Measures how fast texel conversions run over one texture level, next to a plain memory copy.
 * Each benchmark fills its source and allocates its destination before the timed loop, then
 * converts the whole level once per iteration. All of them report throughput through the same
 * helper.
 */
#include "HBFrame/Graphic/KorGLHelp/TexelOp.h"

#include "bench/QMBenchmark.h"

#include <cstring>
#include <vector>

namespace bench_texels
{
namespace
{
using namespace nsTexelOp;

// One 1024 x 1024 texture level, as the driver loads it.
constexpr uint32 kSide = 1024;
constexpr size_t kSourceBytes = size_t(kSide) * kSide * 4;

std::vector<uint8> Source()
{
    std::vector<uint8> bytes(kSourceBytes);
    // The shifted term steps once per 4096 bytes, which is one row of 1024 texels; without it
    // every row would be identical, since 131 * 4096 is a multiple of 256.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8(i * 131 + (i >> 12));
    return bytes;
}

// Counts source bytes even where the output is smaller, so the rates stay comparable.
void Report(benchmark::State& state)
{
    state.SetBytesProcessed(int64(state.iterations()) * int64(kSourceBytes));
}

// The floor: moving the source's bytes once.
void BM_Memcpy8888(benchmark::State& state)
{
    std::vector<uint8> source = Source(), destination(kSourceBytes);
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source.data(), kSourceBytes);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    Report(state);
}
QM_BENCHMARK(BM_Memcpy8888);

void BM_Copy8888To8888(benchmark::State& state)
{
    std::vector<uint8> source = Source(), destination(kSourceBytes);
    for (auto _ : state)
    {
        Convert_ARGB8_to_ARGB8(destination.data(), source.data(), kSide * 4, kSide * 4, kSide, kSide);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    Report(state);
}
QM_BENCHMARK(BM_Copy8888To8888);

// A surface whose rows are padded copies row by row.
void BM_Copy8888To8888PaddedRows(benchmark::State& state)
{
    // Destination rows take 4096 + 64 = 4160 bytes while source rows stay at 4096, so one block
    // copy cannot serve.
    constexpr int32 kPitch = kSide * 4 + 64;
    std::vector<uint8> source = Source(), destination(size_t(kPitch) * kSide);
    for (auto _ : state)
    {
        Copy_4UB(destination.data(), source.data(), kPitch, kSide * 4, kSide, kSide);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    Report(state);
}
QM_BENCHMARK(BM_Copy8888To8888PaddedRows);

void BM_Convert8888To4444(benchmark::State& state)
{
    // Two bytes a texel instead of four, hence half the size here and a destination pitch of kSide
    // * 2.
    std::vector<uint8> source = Source(), destination(kSourceBytes / 2);
    for (auto _ : state)
    {
        Convert_ARGB8_to_ARGB4(destination.data(), source.data(), kSide * 2, kSide * 4, kSide, kSide);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    Report(state);
}
QM_BENCHMARK(BM_Convert8888To4444);
} // namespace
} // namespace bench_texels
