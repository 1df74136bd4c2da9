/*
 * Three generated records, picked by the benchmark argument, run through each codec. RunCompress
 * and RunDecompress hold the timed loops and take the codec as a callable, so ref-pack and zlib
 * are measured the same way; Finish then reports throughput and ratio. The records are made once
 * from a fixed seed and are only read afterwards.
 */
#include "HBFrame/Jaxell/Files/JXRefPack.h"

#include "bench/QMBenchmark.h"
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace bench_refpack
{
// Ref-pack against zlib and memcpy on records like those in the game's
// packages: settings text, property records of exemplars, and data that does
// not compress at all.
namespace
{
using Bytes = std::vector<uint8>;

Bytes SettingsText(std::mt19937& random)
{
    static const char* const kKeys[] = {"Name",    "Budget", "Capacity", "Population",
                                        "Enabled", "Color",  "Sound"};
    static const char* const kSections[] = {"Residential", "Commercial", "Industrial", "Transport",
                                            "Utility"};
    std::string text;
    // The size is tested once per section, so the text ends a little past 256 KiB. Later code
    // therefore goes by the record's actual size.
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
        for (int k = 0; k < 4; ++k)
            out.push_back(uint8(value >> (8 * k)));
    };
    while (out.size() < 256 * 1024)
    {
        // Gives 8 to 31 properties. The outer loop tests the size only between groups, so the last
        // group is kept whole.
        const uint32 properties = 8 + random() % 24;
        put32(0x6534284A);
        put32(properties);
        for (uint32 k = 0; k < properties; ++k)
        {
            put32(0x27812800 + random() % 64);
            put32(random() % 3 == 0 ? 0x0300 : 0x0900);
            // About a quarter of the properties get a count of 0 to 7, the others 1. With 0, the
            // property has its three header words and no values.
            const uint32 count = random() % 4 == 0 ? random() % 8 : 1;
            put32(count);
            for (uint32 v = 0; v < count; ++v)
                put32(random() % 2 ? random() % 256 : 0x3F800000);
        }
    }
    return out;
}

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

const std::vector<sRecord>& Records()
{
    // One generator feeds the three records in list order, so adding or changing one alters the
    // data of those after it. The order also fixes the arguments: 0 is text, 1 properties and 2
    // incompressible.
    static const std::vector<sRecord> records = []
    {
        std::mt19937 random(4);
        return std::vector<sRecord>{{"text", SettingsText(random)},
                                    {"properties", PropertyRecords(random)},
                                    {"incompressible", Incompressible(random)}};
    }();
    return records;
}

const sRecord& Pick(benchmark::State& state)
{
    // The index is not checked here; the DenseRange(0, 2) registrations keep it within the three
    // records.
    const sRecord& record = Records()[size_t(state.range(0))];
    state.SetLabel(record.name);
    return record;
}

void Finish(benchmark::State& state, const sRecord& record, size_t compressed)
{
    // Counts plain bytes for compression and decompression alike, so the rates share one scale.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(record.bytes.size()));
    // Packed size over plain size, so lower is better: 65536 bytes from 262144 give 0.25, and the
    // plain copy gives 1.
    state.counters["ratio"] = double(compressed) / double(record.bytes.size());
}

Bytes RefPackEncode(const Bytes& input, int quick)
{
    // The buffer starts at the largest size the encoder may need and is cut to the length it
    // returns.
    Bytes stream(size_t(RefPackMaxEncodedLength(long(input.size()))));
    stream.resize(size_t(encoderef(reinterpret_cast<const char*>(input.data()), long(input.size()),
                                   reinterpret_cast<char*>(stream.data()), &quick)));
    return stream;
}

Bytes Deflate(const Bytes& input, int level)
{
    // compressBound gives zlib's worst case, and compress2 replaces length with the size it really
    // used.
    uLongf length = compressBound(uLong(input.size()));
    Bytes out(length);
    compress2(out.data(), &length, input.data(), uLong(input.size()), level);
    out.resize(length);
    return out;
}

// Times compress on the record and reports the ratio of its output.
template <typename tCompress> void RunCompress(benchmark::State& state, tCompress compress)
{
    const sRecord& record = Pick(state);
    size_t compressed = 0;
    for (auto _ : state)
    {
        // A new output buffer is made in each pass, so its allocation is part of the time for both
        // codecs.
        const Bytes out = compress(record.bytes);
        compressed = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    Finish(state, record, compressed);
}

// Times decompress from the record compressed once beforehand.
template <typename tCompress, typename tDecompress>
void RunDecompress(benchmark::State& state, tCompress compress, tDecompress decompress)
{
    const sRecord& record = Pick(state);
    const Bytes compressed = compress(record.bytes);
    // Exactly the size of the plain record and reused by all passes, so decompression is timed
    // without allocation of the output.
    Bytes out(record.bytes.size());
    for (auto _ : state)
    {
        if (!decompress(compressed, out))
            state.SkipWithError("decompression failed");
        benchmark::DoNotOptimize(out.data());
    }
    Finish(state, record, compressed.size());
}

void BM_RefPackEncode(benchmark::State& state, int quick)
{
    RunCompress(state, [quick](const Bytes& input) { return RefPackEncode(input, quick); });
}

void BM_RefPackDecode(benchmark::State& state)
{
    // The stream is made with quick set to 0. Decoding counts as successful only if it returns the
    // full length of the record.
    RunDecompress(
        state, [](const Bytes& input) { return RefPackEncode(input, 0); },
        [](const Bytes& stream, Bytes& out)
        {
            return decoderef(reinterpret_cast<const char*>(stream.data()), long(stream.size()), nullptr,
                             reinterpret_cast<char*>(out.data()), long(out.size())) == long(out.size());
        });
}

void BM_ZlibDeflate(benchmark::State& state, int level)
{
    RunCompress(state, [level](const Bytes& input) { return Deflate(input, level); });
}

void BM_ZlibInflate(benchmark::State& state)
{
    RunDecompress(
        state, [](const Bytes& input) { return Deflate(input, 6); },
        [](const Bytes& compressed, Bytes& out)
        {
            // zlib reads the room from length and overwrites it, so each call needs a fresh value.
            uLongf length = uLongf(out.size());
            return uncompress(out.data(), &length, compressed.data(), uLong(compressed.size())) == Z_OK;
        });
}

void BM_Memcpy(benchmark::State& state)
{
    // The copy gives an upper mark for the decoders: it writes the same number of bytes with no
    // decoding.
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

QM_BENCHMARK(BM_RefPackDecode)->DenseRange(0, 2);
QM_BENCHMARK(BM_ZlibInflate)->DenseRange(0, 2);
QM_BENCHMARK(BM_Memcpy)->DenseRange(0, 2);
// The name after the function labels the variant and the last value is passed as its extra
// parameter, here quick = 0.
QM_BENCHMARK_CAPTURE(BM_RefPackEncode, normal, 0)->DenseRange(0, 2);
QM_BENCHMARK_CAPTURE(BM_RefPackEncode, quick, 1)->DenseRange(0, 2);
QM_BENCHMARK_CAPTURE(BM_ZlibDeflate, level1, 1)->DenseRange(0, 2);
QM_BENCHMARK_CAPTURE(BM_ZlibDeflate, level6, 6)->DenseRange(0, 2);
QM_BENCHMARK_CAPTURE(BM_ZlibDeflate, level9, 9)->DenseRange(0, 2);
} // namespace bench_refpack
