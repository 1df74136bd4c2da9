/*
 * Measures encoding and decoding speed and the compressed size for three generated buffers. The
 * benchmark argument, 0 to 2, selects a buffer through Pick, which also labels the run. The timed
 * loop then works on that buffer, and Finish turns the iteration count and sizes into throughput
 * and ratio. The buffers are made once and shared by all benchmarks, so every codec sees the same
 * bytes.
 */
#include "HBFrame/Jaxell/JXRefPack.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

// Ref-pack against zlib and memcpy on records like those in the game's
// packages: settings text, property records of exemplars, and data that does
// not compress at all.
namespace
{
using Bytes = std::vector<uint8>;

// Whole sections of one header and six lines are added until 256 KiB is reached, so the text
// usually ends a little above that size. The small set of keys and section names supplies the
// repeats for a compressor to find.
Bytes SettingsText(std::mt19937& random)
{
    static const char* const kKeys[] = {"Name",    "Budget", "Capacity", "Population",
                                        "Enabled", "Color",  "Sound"};
    static const char* const kSections[] = {"Residential", "Commercial", "Industrial", "Transport",
                                            "Utility"};
    std::string text;
    while (text.size() < 256 * 1024)
    {
        text += "[" + std::string(kSections[random() % 5]) + " " + std::to_string(random() % 500) + "]\n";
        for (int k = 0; k < 6; ++k)
            text += std::string(kKeys[random() % 7]) + "=" + std::to_string(random() % 100000) + "." +
                    std::to_string(random() % 100) + "\n";
    }
    return Bytes(text.begin(), text.end());
}

// Property records: id, type, count and values, many of them alike.
Bytes PropertyRecords(std::mt19937& random)
{
    Bytes out;
    auto put32 = [&](uint32 value)
    {
        // Writes the low byte first whatever the host's byte order: 0x0300 becomes 00 03 00 00.
        for (int k = 0; k < 4; ++k)
            out.push_back(uint8(value >> (8 * k)));
    };
    while (out.size() < 256 * 1024)
    {
        const uint32 properties = 8 + random() % 24;
        put32(0x6534284A);
        put32(properties);
        for (uint32 k = 0; k < properties; ++k)
        {
            put32(0x27812800 + random() % 64);
            put32(random() % 3 == 0 ? 0x0300 : 0x0900);
            // Three records in four hold one value. The rest hold 0 to 7, and a count of 0 is
            // written with no values after it.
            const uint32 count = random() % 4 == 0 ? random() % 8 : 1;
            put32(count);
            for (uint32 v = 0; v < count; ++v)
                put32(random() % 2 ? random() % 256 : 0x3F800000);
        }
    }
    return out;
}

// Keeps the low eight bits of each generator output, one call per byte.
Bytes Incompressible(std::mt19937& random)
{
    Bytes out(256 * 1024);
    for (uint8& byte : out)
        byte = uint8(random());
    return out;
}

struct sRecord
{
    const char* name;
    Bytes bytes;
};

// Built on the first call and kept until the program ends. The fixed seed repeats the data from
// run to run. One generator passes through the three makers in list order, so a new entry placed
// ahead of another changes the bytes of those after it.
const std::vector<sRecord>& Records()
{
    static const std::vector<sRecord> records = []
    {
        std::mt19937 random(4);
        return std::vector<sRecord>{{"text", SettingsText(random)},
                                    {"properties", PropertyRecords(random)},
                                    {"incompressible", Incompressible(random)}};
    }();
    return records;
}

// The argument indexes the list unchecked, so the DenseRange calls below must agree with the
// number of records.
const sRecord& Pick(benchmark::State& state)
{
    const sRecord& record = Records()[size_t(state.range(0))];
    state.SetLabel(record.name);
    return record;
}

// Throughput counts uncompressed bytes in both directions, so encoders and decoders share one
// scale. The ratio is compressed over original: 64 KiB from 256 KiB gives 0.25, and smaller is
// better.
void Finish(benchmark::State& state, const sRecord& record, size_t compressed)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(record.bytes.size()));
    state.counters["ratio"] = double(compressed) / double(record.bytes.size());
}

Bytes RefPackEncode(const Bytes& input, int quick)
{
    // The buffer is first sized for the longest possible encoding, then cut to the length
    // encoderef returns.
    Bytes stream(size_t(RefPackMaxEncodedLength(long(input.size()))));
    stream.resize(size_t(encoderef(reinterpret_cast<const char*>(input.data()), long(input.size()),
                                   reinterpret_cast<char*>(stream.data()), &quick)));
    return stream;
}

Bytes Deflate(const Bytes& input, int level)
{
    // On entry to compress2 length is the room available, and on return it is the size written,
    // which the resize below relies on.
    uLongf length = compressBound(uLong(input.size()));
    Bytes out(length);
    compress2(out.data(), &length, input.data(), uLong(input.size()), level);
    out.resize(length);
    return out;
}

void BM_RefPackEncode(benchmark::State& state, int quick)
{
    const sRecord& record = Pick(state);
    size_t compressed = 0;
    for (auto _ : state)
    {
        // Allocating the output is part of the measured time, as it is in BM_ZlibDeflate.
        const Bytes stream = RefPackEncode(record.bytes, quick);
        compressed = stream.size();
        benchmark::DoNotOptimize(stream.data());
    }
    Finish(state, record, compressed);
}

void BM_RefPackDecode(benchmark::State& state)
{
    const sRecord& record = Pick(state);
    // Encoded once outside the loop, so only decoding into the reused buffer is timed.
    const Bytes stream = RefPackEncode(record.bytes, 0);
    Bytes out(record.bytes.size());
    for (auto _ : state)
    {
        const long size = decoderef(reinterpret_cast<const char*>(stream.data()), long(stream.size()),
                                    nullptr, reinterpret_cast<char*>(out.data()), long(out.size()));
        if (size != long(record.bytes.size()))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(out.data());
    }
    Finish(state, record, stream.size());
}

void BM_ZlibDeflate(benchmark::State& state, int level)
{
    const sRecord& record = Pick(state);
    size_t compressed = 0;
    for (auto _ : state)
    {
        const Bytes out = Deflate(record.bytes, level);
        compressed = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    Finish(state, record, compressed);
}

void BM_ZlibInflate(benchmark::State& state)
{
    const sRecord& record = Pick(state);
    const Bytes compressed = Deflate(record.bytes, 6);
    Bytes out(record.bytes.size());
    for (auto _ : state)
    {
        // Set again in each iteration because uncompress overwrites it with the number of bytes
        // produced.
        uLongf length = uLongf(out.size());
        if (uncompress(out.data(), &length, compressed.data(), uLong(compressed.size())) != Z_OK)
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.data());
    }
    Finish(state, record, compressed.size());
}

// Gives the upper mark for the decoders: the same bytes moved with no decoding, reported with a
// ratio of 1.
void BM_Memcpy(benchmark::State& state)
{
    const sRecord& record = Pick(state);
    Bytes out(record.bytes.size());
    for (auto _ : state)
    {
        std::memcpy(out.data(), record.bytes.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    Finish(state, record, record.bytes.size());
}
} // namespace

BENCHMARK(BM_RefPackDecode)->DenseRange(0, 2);
BENCHMARK(BM_ZlibInflate)->DenseRange(0, 2);
BENCHMARK(BM_Memcpy)->DenseRange(0, 2);
// The second macro argument only names the case; the last is passed on as the quick parameter.
BENCHMARK_CAPTURE(BM_RefPackEncode, normal, 0)->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_RefPackEncode, quick, 1)->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_ZlibDeflate, level1, 1)->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_ZlibDeflate, level6, 6)->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_ZlibDeflate, level9, 9)->DenseRange(0, 2);
