// Decoding ten seconds of XA ADPCM and of speech as a sound loads them, in
// one read of the whole data, against copying the same PCM, with the speed
// against real time as the counter "realtime" (seconds of sound a second).
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cHBSndSegmentDataSourceVChat.h"
#include "HBFrame/Sound/cHBSndSegmentDataSourceXA.h"
#include "HBFrame/Sound/tests/SndRecordBytes.h"
#include "HBFrame/Sound/tests/SndRecordPackage.h"
#include "HBFrame/Sound/tests/cVChatStreamWriter.h"
#include "bench/QMBenchmark.h"
#include "bench/cBenchRatio.h"

#include <cstring>
#include <random>
#include <vector>

namespace bench_sounddecoding
{
namespace
{
constexpr uint32 kSeconds = 10;
constexpr uint32 kXARate = 22050;
constexpr uint32 kXABytes = kSeconds * kXARate * 2;
constexpr uint32 kSpeechRate = 11025;
constexpr uint32 kSpeechBytes = kSeconds * kSpeechRate * 2;
constexpr uint32 kSpeechFrames = (kSpeechBytes / 2 + 431) / 432;

std::vector<uint8> XARecord()
{
    SndRecordBytes bytes;
    bytes.Bytes({'X', 'A', 0, 0})
        .Word(kXABytes)
        .Half(1)
        .Half(1)
        .Word(kXARate)
        .Word(2 * kXARate)
        .Half(2)
        .Half(16);
    std::mt19937 random(1);
    std::vector<uint8> frame(15);
    for (uint32 count = 0; count < (kXABytes / 2 + 27) / 28; ++count)
    {
        for (uint8& byte : frame)
            byte = uint8(random());
        // The four filters at shifts that keep the samples in 16 bits.
        frame[0] = uint8((count % 4) << 4 | (6 + count % 4));
        bytes.Bytes(frame);
    }
    return bytes.Get();
}

// Speech with the lattice at work: coefficients of moderate size, sparse
// pulses in the context code, the pitch predictor echoing earlier frames.
std::vector<uint8> SpeechRecord()
{
    std::mt19937 random(2);
    cVChatStreamWriter stream(false, 0, 10);
    cVChatBitWriter& bits = stream.Bits();
    // Small pulses in the context code, each code word from the table of the
    // context the pulse before left.
    const char* pulses[2][5] = {{"00", "01", "10", "1100", "1101"}, {"00", "010", "011", "100", "101"}};
    const int kinds[] = {0, 0, 0, 1, 2, 3, 4};
    for (uint32 frame = 0; frame < kSpeechFrames; ++frame)
    {
        // Voiced frames lean on the first coefficient, near -0.8.
        bits.Value(9 + random() % 8, 6);
        for (int stage = 1; stage < 4; ++stage)
            bits.Value(26 + random() % 12, 6);
        for (int stage = 4; stage < 12; ++stage)
            bits.Value(14 + random() % 5, 5);
        for (int subFrame = 0; subFrame < 4; ++subFrame)
        {
            stream.SubFrame(random() % 200, random() % 4, 24 + random() % 8);
            int context = 0;
            for (int position = 0; position < 108; ++position)
            {
                const int kind = kinds[random() % 7];
                bits.Code(pulses[context][kind]);
                context = kind >= 3 ? 1 : 0;
            }
        }
    }
    SndRecordBytes bytes;
    bytes.Word(cHBSndSegmentDataSourceVChat::kMagic).Word(kSpeechBytes).Word(20);
    bytes.Half(1).Half(1).Word(kSpeechRate).Word(2 * kSpeechRate).Half(2).Half(16).Half(0).Half(0);
    return bytes.Bytes(stream.Bytes()).Get();
}

template <class tKind> void Decode(benchmark::State& state, std::vector<uint8> record, uint32 size)
{
    SndRecordPackage package;
    const cHBPersistResourceKey key = SndRecordPackage::Key(1);
    package.Put(key, std::move(record));
    std::vector<uint8> pcm(size);
    for (auto _ : state)
    {
        cJXAutoRefCount<cIHBSndDataSource> source(new tKind(package.Manager(), key));
        if (!source->Open() || source->ReadPart(pcm.data(), int32(size)) != size)
            state.SkipWithError("the record did not decode whole");
        benchmark::DoNotOptimize(pcm.data());
    }
    state.counters["realtime"] =
        benchmark::Counter(double(kSeconds), benchmark::Counter::kIsIterationInvariantRate);
}

void Copy(benchmark::State& state, uint32 size)
{
    std::vector<uint8> from(size, 0x5A);
    std::vector<uint8> to(size);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), size);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["realtime"] =
        benchmark::Counter(double(kSeconds), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_XATenSeconds(benchmark::State& state)
{
    Decode<cHBSndSegmentDataSourceXA>(state, XARecord(), kXABytes);
}

void BM_CopyOfTenSecondsOfXA(benchmark::State& state)
{
    Copy(state, kXABytes);
}

void BM_SpeechTenSeconds(benchmark::State& state)
{
    Decode<cHBSndSegmentDataSourceVChat>(state, SpeechRecord(), kSpeechBytes);
}

void BM_CopyOfTenSecondsOfSpeech(benchmark::State& state)
{
    Copy(state, kSpeechBytes);
}
} // namespace

QM_BENCHMARK(BM_XATenSeconds)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_CopyOfTenSecondsOfXA)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_SpeechTenSeconds)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_CopyOfTenSecondsOfSpeech)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_XATenSeconds", "BM_CopyOfTenSecondsOfXA");
QM_BENCH_RATIO("BM_SpeechTenSeconds", "BM_CopyOfTenSecondsOfSpeech");
} // namespace bench_sounddecoding
