/*
 * Synthesises sine tones, wraps them as RIFF/WAVE or XA records and fills the sound package.
 * ToneSamples is the source of the samples; WaveImage and ToneXARecord add headers around them,
 * sharing WriteFormatFields. WriteSounds is the entry point that also calls the writers of the
 * tracks, looping sounds, engine, tuning and playlists. The track cue file, station folders and
 * radio texts have writers of their own, which it does not call.
 */
#include "Platform/StarterData/Audio/GameDataSounds.h"

#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "Platform/StarterData/Audio/GameDataAudioTuning.h"
#include "Platform/StarterData/Audio/GameDataEngineSound.h"
#include "Platform/StarterData/Audio/GameDataLoopingSounds.h"
#include "Platform/StarterData/Audio/GameDataRadioStations.h"
#include "Platform/StarterData/Audio/GameDataTracks.h"
#include "Platform/StarterData/Audio/GameDataXAEncoder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

namespace GameDataFolder
{
namespace
{
constexpr uint16 kPcmTag = 1;
constexpr uint16 kChannels = 1;
constexpr uint16 kBitsPerSample = 16;
constexpr uint16 kBlockAlign = kChannels * kBitsPerSample / 8;
constexpr uint32 kToneBytes = kToneSamples * kBlockAlign;

// The order and widths are those of the 16-byte body of a WAVE "fmt " chunk. For 22050 Hz the byte
// rate is 22050 * 2 = 44100.
void WriteFormatFields(cJXMemOStream& stream, uint32 sampleRate)
{
    stream.SetUint16(kPcmTag);
    stream.SetUint16(kChannels);
    stream.SetUint32(sampleRate);
    stream.SetUint32(sampleRate * kBlockAlign);
    stream.SetUint16(kBlockAlign);
    stream.SetUint16(kBitsPerSample);
}

void WriteText(cJXMemOStream& stream, std::string_view text)
{
    stream.SetVoid(text.data(), uint32(text.size()));
}
} // namespace

std::vector<int16> ToneSamples(const tTone& tone)
{
    uint32 count = tone.samples;
    // Cuts the tail to whole periods: 5600 samples at 1050 Hz lose 14, leaving 5586. The inner max
    // avoids a division by zero frequency, the outer one a remainder by zero when the frequency
    // exceeds the sample rate.
    if (tone.looping)
        count -= count % std::max(1u, tone.sampleRate / std::max(1u, tone.frequency));
    // At 22050 Hz the fade is 220 samples. A rate below 100 gives zero, which the test in the loop
    // turns into full level instead of a division by zero.
    const double fadeSamples = tone.looping ? 0.0 : double(tone.sampleRate / 100);
    std::vector<int16> samples(count);
    for (uint32 index = 0; index < count; ++index)
    {
        // The smallest of full level, rise and fall wins, so the first and last samples are zero
        // and a tone too short for both fades just peaks lower.
        const double fade =
            fadeSamples > 0.0 ? std::min({1.0, index / fadeSamples, (count - 1 - index) / fadeSamples}) : 1.0;
        const double phase = 2.0 * std::numbers::pi * tone.frequency * index / tone.sampleRate;
        samples[index] = int16(std::lround(kTonePeak * fade * std::sin(phase)));
    }
    return samples;
}

std::vector<int16> ToneSamples(uint32 frequency)
{
    return ToneSamples(tTone{frequency});
}

std::vector<uint8> WaveImage(const std::vector<int16>& samples, uint32 sampleRate)
{
    const uint32 bytes = uint32(samples.size()) * kBlockAlign;
    cJXMemOStream stream;
    WriteText(stream, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. The starter tone adds 11200 bytes, giving 11236.
    stream.SetUint32(36 + bytes);
    WriteText(stream, "WAVEfmt ");
    stream.SetUint32(16);
    WriteFormatFields(stream, sampleRate);
    WriteText(stream, "data");
    stream.SetUint32(bytes);
    for (const int16 sample : samples)
        stream.SetSint16(sample);
    return stream.GetBytes();
}

std::vector<uint8> ToneWaveRecord(const tTone& tone)
{
    return WaveImage(ToneSamples(tone), tone.sampleRate);
}

std::vector<uint8> ToneWaveRecord(uint32 frequency)
{
    return ToneWaveRecord(tTone{frequency});
}

std::vector<uint8> ToneXARecord()
{
    cJXMemOStream stream;
    WriteText(stream, "XA");
    stream.SetUint16(0);
    // The size is that of the decoded PCM, 5600 * 2 = 11200 bytes, not of the frames. It holds
    // because the default tone is not looping and so keeps all its samples.
    stream.SetUint32(kToneBytes);
    WriteFormatFields(stream, kToneSampleRate);
    const std::vector<int16> samples = ToneSamples();
    // A fresh encoder starts with an empty history. The 5600 samples fill exactly 200 frames, so
    // no padding is added.
    const std::vector<uint8> frames = cGameDataXAEncoder().Encode(samples);
    stream.SetVoid(frames.data(), uint32(frames.size()));
    return stream.GetBytes();
}

bool WriteSoundRecord(cPackageWriter& package, uint32 instance, const std::vector<uint8>& bytes,
                      std::string& error)
{
    if (package.Raw({kSoundRecordType, kSoundGroup, instance},
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        return true;
    error = "cannot write the sound record " + Hex(instance);
    return false;
}

bool WriteSounds(cPackageWriter& package, std::string& error)
{
    return WriteSoundRecord(package, kToneWaveInstance, ToneWaveRecord(), error) &&
           WriteSoundRecord(package, kToneXAInstance, ToneXARecord(), error) && WriteTracks(package, error) &&
           WriteLoopingSounds(package, error) && WriteEngineSound(package, error) &&
           WriteAudioTuning(package, error) && WritePlaylists(package, error);
}
} // namespace GameDataFolder
