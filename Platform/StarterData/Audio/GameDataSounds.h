#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>
#include <vector>

// The sounds of the starter data: one short tone, as a RIFF/WAVE record and
// again as XA ADPCM, in a package of sound records of its own.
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

// The tone's samples, faded in and out over 10 ms against clicks; a
// frequency other than the tone's must divide the sample rate.
std::vector<int16> ToneSamples(uint32 frequency = kToneFrequency);
std::vector<uint8> ToneWaveRecord(uint32 frequency = kToneFrequency);
std::vector<uint8> ToneXARecord();
bool WriteSounds(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
