#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The city's ambience in the starter data: the audio tuning that names one
// ambience layer, the layer, which loops its tone over the empty cells
// around the camera, and the fire station's own loop; each tone a frequency
// of its own, so that a recording tells them apart.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kAudioTuningType = 0x6534284A;
constexpr uint32 kAudioTuningGroup = 0xCA25875D;
constexpr uint32 kAudioTuningInstance = 0x6A359C5C;
constexpr float kAmbienceAttentionRadius = 70.0f;
constexpr uint32 kAmbienceLayer = 0x4A0D3E50;
// Each loop is a looping track over a tone record of its own.
constexpr uint32 kAmbienceLoopSound = 0x4A0D3E40;
constexpr uint32 kFireStationLoopSound = 0x4A0D3E41;
constexpr uint32 kAmbienceLoopPatch = 0x4A0D3E42;
constexpr uint32 kFireStationLoopPatch = 0x4A0D3E43;
// 7 and 18 samples a period, far from the other tones.
constexpr uint32 kAmbienceLoopFrequency = 3150;
constexpr uint32 kFireStationLoopFrequency = 1225;

bool WriteAmbience(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
