/*
 * Builds sixteen one-second sine images, plays them on one mixer and times the mixing of a single
 * device buffer. Even sounds are mono at 22050 Hz and odd ones stereo at 44100 Hz. The counters
 * relate the work to the length of sound a buffer holds.
 */
#include "Platform/Sound/SndOutputFormat.h"
#include "Platform/Sound/SndWaveImage.h"
#include "Platform/Sound/cSndAudioMixer.h"
#include "Platform/Sound/cSndAudioPlayer.h"

#include "bench/QMBenchmark.h"

#include <cmath>
#include <memory>
#include <vector>

namespace bench_soundmix
{
// One audio device callback's mix of sixteen looping sounds, half of them
// resampled from 22050 Hz mono, against the real time the callback covers.
namespace
{
constexpr int kSounds = 16;

// Makes one second, since the frame count equals the rate. The callers pass whole frequencies, so
// the image holds whole cycles and loops without a jump.
std::vector<uint8> ToneImage(uint16 channels, uint32 rate, double hz)
{
    std::vector<uint8> samples;
    const uint32 frames = rate;
    for (uint32 frame = 0; frame < frames; ++frame)
    {
        // At 220 Hz and 22050 Hz, frame 25 is close to the peak and gives 7999, 0x1F3F, stored low
        // byte first as 0x3F, 0x1F.
        const auto value = static_cast<int16>(8000.0 * std::sin(frame * hz * 2.0 * M_PI / rate));
        for (uint16 channel = 0; channel < channels; ++channel)
        {
            samples.push_back(static_cast<uint8>(value & 0xFF));
            samples.push_back(static_cast<uint8>((value >> 8) & 0xFF));
        }
    }
    return SndWaveImage::Build(channels, 16, rate, samples.data(), static_cast<uint32>(samples.size()));
}

void BM_MixSixteenSounds(benchmark::State& state)
{
    cSndAudioMixer mixer;
    // Declared after the mixer, so the players are destroyed before the mixer they were built on.
    std::vector<std::unique_ptr<cSndAudioPlayer>> players;
    for (int index = 0; index < kSounds; ++index)
    {
        const bool resampled = index % 2 == 0;
        const std::vector<uint8> image =
            ToneImage(resampled ? 1 : 2, resampled ? 22050 : 44100, 220.0 + 40.0 * index);
        auto player = std::make_unique<cSndAudioPlayer>(mixer);
        player->OpenImage(image.data(), image.size());
        player->SetLoops(-1);
        player->SetVolume(0.5f);
        // Spreads the sounds from -1 at index 0 through 0 at index 8 to 0.875 at index 15.
        player->SetPan(index / 8.0f - 1.0f);
        player->Play();
        players.push_back(std::move(player));
    }
    std::vector<float> out(static_cast<size_t>(SndOutputFormat::kDeviceFrames) * SndOutputFormat::kChannels);
    for (auto _ : state)
    {
        mixer.Mix(out.data(), SndOutputFormat::kDeviceFrames);
        benchmark::DoNotOptimize(out.data());
    }
    const double seconds = double(SndOutputFormat::kDeviceFrames) / SndOutputFormat::kRate;
    // Seconds of sound mixed per second of work: how many times faster than
    // the device asks.
    state.counters["x_realtime"] =
        benchmark::Counter(double(state.iterations()) * seconds, benchmark::Counter::kIsRate);
    state.counters["callback_ms"] = seconds * 1000.0;
}
} // namespace

QM_BENCHMARK(BM_MixSixteenSounds)->Unit(benchmark::kMicrosecond);
} // namespace bench_soundmix
