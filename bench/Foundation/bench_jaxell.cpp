/*
 * Times name hashing, text conversion and formatted printing, each in a small function registered
 * with the benchmark library. Inputs are built before the timed loop, and results pass through
 * DoNotOptimize so that the compiler cannot drop the measured call. The UTF-8 and UTF-16
 * benchmarks share one generated text, and each Sprintf benchmark has a snprintf twin with the
 * same format and arguments, so the two can be compared directly.
 */
#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXHash.h"

#include "bench/QMBenchmark.h"

#include <cstdio>
#include <string>
#include <vector>

namespace bench_jaxell
{
static void BM_CRC24OfAName(benchmark::State& state)
{
    // Only a pointer is handed over, so finding the end of the string is part of the measured
    // cost.
    const std::string name = "Residential_HighWealth_Tower_07";
    for (auto _ : state)
        benchmark::DoNotOptimize(nJXHash::CRC24(name.c_str()));
}
QM_BENCHMARK(BM_CRC24OfAName);

static std::string MixedText()
{
    std::string text;
    // The literal is split after \x9F because the "e" that follows is a hex digit and would join
    // the escape. One piece is 21 bytes in UTF-8 and 17 units in UTF-16; the loop stops after 196
    // pieces, at 4116 bytes.
    while (text.size() < 4096)
        text += "Stra\xC3\x9F"
                "e caf\xC3\xA9 \xE2\x82\xAC 12 ";
    return text;
}

static void BM_ConvertSevenBitFileName(benchmark::State& state)
{
    const std::string name = "Regions/London/City - Quellmark Heights_00042.sav";
    char out[256];
    for (auto _ : state)
    {
        uint32 dstLen = sizeof(out);
        benchmark::DoNotOptimize(
            ConvertStringEncoding(name.data(), uint32(name.size()), kJXCodePageUTF8, out, dstLen, 0));
    }
}
QM_BENCHMARK(BM_ConvertSevenBitFileName);

static void BM_ConvertUTF8ToUTF16(benchmark::State& state)
{
    const std::string text = MixedText();
    // One unit per byte is enough room, since a character never has more UTF-16 units than UTF-8
    // bytes.
    std::vector<uint16> out(text.size());
    for (auto _ : state)
    {
        uint32 dstLen = uint32(out.size());
        benchmark::DoNotOptimize(ConvertStringEncoding(text.data(), uint32(text.size()), kJXCodePageUTF8,
                                                       out.data(), dstLen, kJXCodePageUTF16));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
QM_BENCHMARK(BM_ConvertUTF8ToUTF16);

static void BM_ConvertUTF16ToUTF8(benchmark::State& state)
{
    const std::string text = MixedText();
    std::vector<uint16> units(text.size());
    // Goes in as the room in units and comes back as the length of the converted text, which the
    // timed loop uses as its input length.
    uint32 unitCount = uint32(units.size());
    ConvertStringEncoding(text.data(), uint32(text.size()), kJXCodePageUTF8, units.data(), unitCount,
                          kJXCodePageUTF16);
    std::vector<char> out(text.size());
    for (auto _ : state)
    {
        uint32 dstLen = uint32(out.size());
        benchmark::DoNotOptimize(ConvertStringEncoding(units.data(), unitCount, kJXCodePageUTF16, out.data(),
                                                       dstLen, kJXCodePageUTF8));
    }
    // Counts the UTF-8 size rather than that of the UTF-16 input, so the rate compares with the
    // opposite direction.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
QM_BENCHMARK(BM_ConvertUTF16ToUTF8);

// Sprintf against the C library on the formats the game uses most: a log
// line, a display number and a padded identifier.
static void BM_SprintfLogLine(benchmark::State& state)
{
    // One string serves all passes, so its construction stays outside the timing.
    cJXString text;
    for (auto _ : state)
        benchmark::DoNotOptimize(text.Sprintf("[%s] loaded %d lots in %s", "Residential", 1234, "Zone_07"));
}
QM_BENCHMARK(BM_SprintfLogLine);

static void BM_SnprintfLogLine(benchmark::State& state)
{
    char text[256];
    for (auto _ : state)
        benchmark::DoNotOptimize(
            std::snprintf(text, sizeof text, "[%s] loaded %d lots in %s", "Residential", 1234, "Zone_07"));
}
QM_BENCHMARK(BM_SnprintfLogLine);

static void BM_SprintfMoney(benchmark::State& state)
{
    cJXString text;
    for (auto _ : state)
        benchmark::DoNotOptimize(text.Sprintf("%.2f", 12345.678));
}
QM_BENCHMARK(BM_SprintfMoney);

static void BM_SnprintfMoney(benchmark::State& state)
{
    char text[64];
    for (auto _ : state)
        benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.2f", 12345.678));
}
QM_BENCHMARK(BM_SnprintfMoney);

static void BM_SprintfHexId(benchmark::State& state)
{
    cJXString text;
    for (auto _ : state)
        benchmark::DoNotOptimize(text.Sprintf("%08X", 0x6534284Au));
}
QM_BENCHMARK(BM_SprintfHexId);

static void BM_SnprintfHexId(benchmark::State& state)
{
    char text[64];
    for (auto _ : state)
        benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%08X", 0x6534284Au));
}
QM_BENCHMARK(BM_SnprintfHexId);
} // namespace bench_jaxell
