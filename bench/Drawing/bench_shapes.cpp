/*
 * Times compressing and decompressing block-ordered texture data held in memory. GatheredBlocks
 * makes the image and Encoded compresses it, each run taking a fresh output vector, so the encoder
 * timings include that allocation. Decode builds its compressed stream once, before the timed
 * loop, with the simple encoder, and then times only the decoder it is handed. The closing ratios
 * set each measurement against its cheaper counterpart.
 */
#include "HBFrame/Package/Pictavo/codex/cmn/DXT.h"
#include "HBFrame/Package/Pictavo/codex/cmn/S3TC.h"
#include "HBFrame/Package/Pictavo/pictavo/VantrelDXTTools.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace bench_shapes
{
// Shape-file textures: the quality S3TC encoder against the simple DXT
// encoder on one image, and the shape codec's DXT decoding against copying
// the bytes it produces.
namespace
{
// A texture-like image gathered in 4 x 4 blocks: gradients, a little noise,
// alpha across it.
std::vector<uint8> GatheredBlocks(uint32 side)
{
    // The fixed seed gives each run the same image, so timings can be compared between runs.
    std::mt19937 random(5);
    std::vector<uint8> blocks;
    blocks.reserve(size_t(side) * side * 4);
    // Texels go out one 4 x 4 block after another, 64 bytes a block, not row by row. The side must
    // be a multiple of 4: a side of 6 would yield 8 x 8 texels.
    for (uint32 by = 0; by < side; by += 4)
        for (uint32 bx = 0; bx < side; bx += 4)
            for (uint32 y = by; y < by + 4; ++y)
                for (uint32 x = bx; x < bx + 4; ++x)
                {
                    const uint32 noise = random() % 8;
                    // The casts keep the low eight bits, so bright values wrap: x = y = 255 with
                    // noise 7 gives 262, stored as 6.
                    blocks.insert(blocks.end(), {uint8((x + y) / 2 + noise), uint8(y + noise),
                                                 uint8(x + noise), uint8(255 - x / 2)});
                }
    return blocks;
}

std::vector<uint8> Encoded(const std::vector<uint8>& blocks, int32 mode, bool quality)
{
    yumcoorddef request;
    request.mode = mode;
    std::vector<uint8> out(size_t(DXTEncodedBytes(int(blocks.size()), mode)));
    char* bytes = reinterpret_cast<char*>(out.data());
    if (quality)
        S3TC_encode(bytes, blocks.data(), int(blocks.size()), &request);
    else
        DXT_encode(bytes, blocks.data(), int(blocks.size()), &request);
    return out;
}

void Encode(benchmark::State& state, bool quality)
{
    const std::vector<uint8> blocks = GatheredBlocks(256);
    for (auto _ : state)
        benchmark::DoNotOptimize(Encoded(blocks, 0, quality).data());
}

void BM_S3TCEncode256(benchmark::State& state)
{
    Encode(state, true);
}

void BM_SimpleDXTEncode256(benchmark::State& state)
{
    Encode(state, false);
}

constexpr uint32 kDecodeSide = 1024;

// The mode must match the decoder passed in, as it decides the format of the stream.
void Decode(benchmark::State& state, int32 mode, uint32* (*decode)(const uint8*, uint32, uint32, uint32))
{
    const std::vector<uint8> stream = Encoded(GatheredBlocks(kDecodeSide), mode, false);
    for (auto _ : state)
    {
        // The decoder reads past the prefix the encoder put first, and the array it returns is
        // owned and freed here.
        const std::unique_ptr<uint32[]> out(
            decode(stream.data() + kDXTPrefixBytes, kDecodeSide, kDecodeSide, 0));
        benchmark::DoNotOptimize(out.get());
    }
}

void BM_DecodeDXT1_1024(benchmark::State& state)
{
    Decode(state, 0, VantrelDXTTools::DecompressDXT1_8888);
}

void BM_DecodeDXT5_1024(benchmark::State& state)
{
    Decode(state, kDXTModeDXT5, VantrelDXTTools::DecompressDXT5_8888);
}

// The floor of any decoder: copying the decoded bytes into a new array.
void BM_CopyDecoded1024(benchmark::State& state)
{
    const std::vector<uint32> decoded(size_t(kDecodeSide) * kDecodeSide, 0x80402010u);
    for (auto _ : state)
    {
        // Allocated inside the loop because the decoders also deliver a new array each time.
        std::unique_ptr<uint32[]> out(new uint32[decoded.size()]);
        std::memcpy(out.get(), decoded.data(), decoded.size() * 4);
        benchmark::DoNotOptimize(out.get());
    }
}
} // namespace

QM_BENCHMARK(BM_S3TCEncode256)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_SimpleDXTEncode256)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_DecodeDXT1_1024)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_DecodeDXT5_1024)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_CopyDecoded1024)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_S3TCEncode256", "BM_SimpleDXTEncode256");
QM_BENCH_RATIO("BM_DecodeDXT1_1024", "BM_CopyDecoded1024");
QM_BENCH_RATIO("BM_DecodeDXT5_1024", "BM_CopyDecoded1024");
} // namespace bench_shapes
