#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>
#include <vector>

// The sounds of the starter data: one short tone, as a RIFF/WAVE record and
// again as XA ADPCM, in a package of sound records of its own, which also
// holds the game's other sounds and the audio's tuning.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kSoundPackage = "Sounds.dat";
constexpr uint32 kSoundRecordType = 0x2026960B;
constexpr uint32 kSoundGroup = 0x4A0D3E20;
constexpr uint32 kToneWaveInstance = 0x4A0D3E21;
constexpr uint32 kToneXAInstance = 0x4A0D3E22;
// A quarter of a second of 441 Hz, 16-bit mono at 22050 Hz: a whole number
// of periods and of XA frames.
constexpr uint32 kToneSampleRate = 22050;
constexpr uint32 kToneFrequency = 441;
constexpr uint32 kToneSamples = 5600;
constexpr int16 kTonePeak = 12000;

// One tone of the starter data's sounds. A played-once tone fades in and
// out over 10 ms against clicks; a looping one is a whole number of its
// periods at full level, so that it repeats seamlessly, and its frequency
// must divide the sample rate.
struct tTone
{
    uint32 frequency = kToneFrequency;
    uint32 samples = kToneSamples;
    uint32 sampleRate = kToneSampleRate;
    bool looping = false;
};

std::vector<int16> ToneSamples(const tTone& tone);
// The starter tone's length and rate; a frequency other than the tone's
// must divide the sample rate.
std::vector<int16> ToneSamples(uint32 frequency = kToneFrequency);
// 16-bit mono samples as a RIFF/WAVE image.
std::vector<uint8> WaveImage(const std::vector<int16>& samples, uint32 sampleRate = kToneSampleRate);
std::vector<uint8> ToneWaveRecord(uint32 frequency = kToneFrequency);
std::vector<uint8> ToneWaveRecord(const tTone& tone);
std::vector<uint8> ToneXARecord();
// A record of the sound group.
bool WriteSoundRecord(cPackageWriter& package, uint32 instance, const std::vector<uint8>& bytes,
                      std::string& error);
// The sounds, the sequencing engine's data and tracks, the audio tuning and
// the radio's playlists.
bool WriteSounds(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
