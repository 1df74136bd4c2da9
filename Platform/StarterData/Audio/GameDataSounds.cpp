#include "Platform/StarterData/Audio/GameDataSounds.h"

#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "Platform/StarterData/Audio/GameDataAmbience.h"
#include "Platform/StarterData/Audio/GameDataTracks.h"
#include "Platform/StarterData/Audio/GameDataXAEncoder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace GameDataFolder
{
namespace
{
constexpr uint16 kPcmTag = 1;
constexpr uint16 kChannels = 1;
constexpr uint16 kBitsPerSample = 16;
constexpr uint16 kBlockAlign = kChannels * kBitsPerSample / 8;
constexpr uint32 kFadeSamples = kToneSampleRate / 100;
constexpr uint32 kToneBytes = kToneSamples * kBlockAlign;

void WriteFormatFields(cJXMemOStream& stream)
{
    stream.SetUint16(kPcmTag);
    stream.SetUint16(kChannels);
    stream.SetUint32(kToneSampleRate);
    stream.SetUint32(kToneSampleRate * kBlockAlign);
    stream.SetUint16(kBlockAlign);
    stream.SetUint16(kBitsPerSample);
}

void WriteText(cJXMemOStream& stream, std::string_view text)
{
    stream.SetVoid(text.data(), uint32(text.size()));
}

bool WriteRecord(cPackageWriter& package, uint32 instance, const std::vector<uint8>& bytes,
                 std::string& error)
{
    if (package.Raw({kSoundRecordType, kSoundGroup, instance},
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        return true;
    error = "cannot write the starter tone";
    return false;
}
} // namespace

std::vector<int16> ToneSamples(uint32 frequency)
{
    std::vector<int16> samples(kToneSamples);
    for (uint32 index = 0; index < kToneSamples; ++index)
    {
        const double fade =
            std::min({1.0, double(index) / kFadeSamples, double(kToneSamples - 1 - index) / kFadeSamples});
        const double phase = 2.0 * std::numbers::pi * frequency * index / kToneSampleRate;
        samples[index] = int16(std::lround(kTonePeak * fade * std::sin(phase)));
    }
    return samples;
}

std::vector<uint8> ToneWaveRecord(uint32 frequency)
{
    cJXMemOStream stream;
    WriteText(stream, "RIFF");
    stream.SetUint32(36 + kToneBytes);
    WriteText(stream, "WAVEfmt ");
    stream.SetUint32(16);
    WriteFormatFields(stream);
    WriteText(stream, "data");
    stream.SetUint32(kToneBytes);
    for (const int16 sample : ToneSamples(frequency))
        stream.SetSint16(sample);
    return stream.GetBytes();
}

std::vector<uint8> ToneXARecord()
{
    cJXMemOStream stream;
    WriteText(stream, "XA");
    stream.SetUint16(0);
    stream.SetUint32(kToneBytes);
    WriteFormatFields(stream);
    const std::vector<int16> samples = ToneSamples();
    const std::vector<uint8> frames = cGameDataXAEncoder().Encode(samples);
    stream.SetVoid(frames.data(), uint32(frames.size()));
    return stream.GetBytes();
}

bool WriteSounds(cPackageWriter& package, std::string& error)
{
    return WriteRecord(package, kToneWaveInstance, ToneWaveRecord(), error) &&
           WriteRecord(package, kToneXAInstance, ToneXARecord(), error) && WriteTracks(package, error) &&
           WriteAmbience(package, error);
}
} // namespace GameDataFolder
