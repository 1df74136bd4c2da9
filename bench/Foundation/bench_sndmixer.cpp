/*
 * Times one second of 24-voice mixing with reverb, and one second of XA decoding, each paired with
 * a memcpy of the same number of output bytes. The mixer lives in global state that sMixer sets up
 * on its own pool and tears down again, so two fixtures must not overlap. Input bytes come from
 * generators with fixed seeds, which makes runs comparable.
 */
#include "HBFrame/Package/VEVaz/coda/COVXABLKDecf.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndmix.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndreverb.h"

#include "bench/QMBenchmark.h"
#include "bench/cBenchRatio.h"

#include <cstring>
#include <random>
#include <vector>

namespace bench_sndmixer
{
// A second of the sound library's software mix, 24 voices and the game's
// reverb into 22050 Hz stereo, against copying the same bytes; a second of
// XA decoding against copying what it writes.
namespace
{
constexpr int32 kRate = 22050;
constexpr int32 kVoices = 24;
constexpr int32 kSampleFrames = 4000;

struct sMixer
{
    std::vector<uint8> pool = std::vector<uint8>(400000);
    std::vector<uint8> sample = std::vector<uint8>(kSampleFrames * 2);

    // The pool is handed over before the mixer is created, and the sample is filled before a voice
    // starts on it.
    sMixer()
    {
        SNDMEMI_init(pool.data(), static_cast<int32>(pool.size()));
        MIX_create({kRate, kVoices, 2, 1, nullptr});
        MIX_initreverb(kRate, fxdefault, sizeof(fxdefault));
        std::mt19937 random(5);
        for (uint8& byte : sample)
            byte = static_cast<uint8>(random());
        for (int32 voice = 0; voice < kVoices; ++voice)
            Start(voice);
    }

    ~sMixer()
    {
        MIX_destroy();
        // sndgs outlives this object while the pool is freed right after this body, so the heap
        // pointer is cleared once MIX_destroy is done with it.
        sndgs.heap = nullptr;
    }

    void Start(int32 voice)
    {
        // The sample has two bytes a frame, 8000 in total. The range ends at kSampleFrames - 1
        // because that is the index of the last frame, 3999, not a count.
        const MIXPLAYPARAMS params{7,
                                   SNDFEED_MEMORY,
                                   sample.data(),
                                   static_cast<uint32>(sample.size()),
                                   0,
                                   nullptr,
                                   0,
                                   kSampleFrames,
                                   0,
                                   kSampleFrames - 1,
                                   0};
        MIX_playinit(voice, params);
        // Over 24 voices the dry gains add up to 0.72 on each of the two channels.
        SNDMIX_setdrygain(voice, 0, 0.03f);
        SNDMIX_setdrygain(voice, 1, 0.03f);
        SNDMIX_setwetgain(voice, 0, 0.02f);
        MIX_play(voice);
        MIX_setpitch(voice, 0x18000);
        // Even voices get both filters, so 12 of the 24 take the filtered path.
        if (voice % 2 == 0)
        {
            MIX_setlowpass(voice, 0.5f);
            MIX_sethighpass(voice, 200);
        }
    }
};

void BM_MixSecond(benchmark::State& state)
{
    sMixer mixer;
    std::vector<int16> out(static_cast<size_t>(kRate) * 2);
    // One interleaved stereo buffer of 44100 samples goes in the first slot; the remaining slots
    // are null.
    int16* regions[SND_MAXCHANNELS] = {out.data()};
    for (auto _ : state)
    {
        MIX_audio(regions, kRate);
        benchmark::DoNotOptimize(out.data());
    }
    // Seconds of audio per second of work: above 50 is under 2 % of a core.
    state.counters["audio_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MemcpyMixBytes(benchmark::State& state)
{
    std::vector<int16> in(static_cast<size_t>(kRate) * 2, 3);
    std::vector<int16> out(in.size());
    for (auto _ : state)
    {
        std::memcpy(out.data(), in.data(), in.size() * sizeof(int16));
        benchmark::DoNotOptimize(out.data());
    }
}

std::vector<uint8> XaSecond()
{
    std::mt19937 random(9);
    // A block of 15 bytes yields 28 samples. 22050 / 28 is 787 in whole numbers, and the extra
    // block makes 788, or 22064 samples, enough for the full second.
    std::vector<uint8> bytes((kRate / 28 + 1) * 15);
    for (size_t block = 0; block < bytes.size(); block += 15)
    {
        // The high four bits pick 0 to 3 and the low four 8 to 12: 2 and 11 give 0x2B.
        bytes[block] = static_cast<uint8>((random() % 4) << 4 | (8 + random() % 5));
        for (size_t index = 1; index < 15; ++index)
            bytes[block + index] = static_cast<uint8>(random());
    }
    return bytes;
}

void BM_XADecodeSecond(benchmark::State& state)
{
    const std::vector<uint8> bytes = XaSecond();
    std::vector<float> out(kRate);
    for (auto _ : state)
    {
        // A new decoder each time keeps the state left by one pass out of the next; its
        // construction is part of the measured time.
        SND::COVXABLKDecf decoder;
        decoder.Feed(bytes.data(), static_cast<uint32>(bytes.size()), kRate);
        float* at = out.data();
        decoder.Decode(&at, kRate);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_MemcpyXAOutput(benchmark::State& state)
{
    std::vector<float> in(kRate, 1.0f);
    std::vector<float> out(kRate);
    for (auto _ : state)
    {
        std::memcpy(out.data(), in.data(), in.size() * sizeof(float));
        benchmark::DoNotOptimize(out.data());
    }
}
} // namespace

QM_BENCHMARK(BM_MixSecond)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_MemcpyMixBytes)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_XADecodeSecond)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_MemcpyXAOutput)->Unit(benchmark::kMicrosecond);
// The names are plain strings and must match the registered functions, so rename both together.
QM_BENCH_RATIO("BM_MixSecond", "BM_MemcpyMixBytes");
QM_BENCH_RATIO("BM_XADecodeSecond", "BM_MemcpyXAOutput");
} // namespace bench_sndmixer
