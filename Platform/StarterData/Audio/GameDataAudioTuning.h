#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The game audio's tuning: the exemplar of the game sound manager's limits
// and crowd curve and of the audio listener's heights, rolloff and movement
// thresholds by zoom level, and the radio's tuner of volume limits and fade.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kAudioTuningGroup = 0xCA25875D;
constexpr uint32 kSoundTuningInstance = 0x6A359C5C;
constexpr uint32 kRadioTunerInstance = 0x6A359C5D;

// The sound manager's.
constexpr uint32 kMaxInstancesPerSoundProperty = 0xAABAA0D3;
constexpr uint32 kMaxPlayingOneOffsProperty = 0x0A946A57;
constexpr uint32 kCrowdCurveProperty = 0x6A946A50;
constexpr uint32 kMaxInstancesPerSound = 3;
constexpr uint32 kMaxPlayingOneOffs = 10;
// Earlier instances of a sound against its volume (1024 full): a crowd of
// one sound grows quieter, never silent.
constexpr float kCrowdCurve[] = {0.0f, 1024.0f, 4.0f, 768.0f, 10.0f, 512.0f};

// The listener's, by zoom level from the farthest.
constexpr uint32 kRolloffProperty = 0x2A36E3CB;
constexpr uint32 kZoomDistancesProperty = 0xCA359F17;
constexpr uint32 kZoomDistanceMultipliersProperty = 0x6A359F22;
constexpr uint32 kZoomDistanceScaleProperty = 0x2A35A25F;
constexpr uint32 kMovementThresholdsProperty = 0x2AA40CCC;
constexpr float kRolloff = 4.0f;
constexpr float kZoomDistances[] = {1336.0f, 667.0f, 333.0f, 145.0f, 73.0f};
constexpr float kZoomDistanceMultipliers[] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kZoomDistanceScale = 1.0f;
// In city cells.
constexpr float kMovementThresholds[] = {26.0f, 13.0f, 6.5f, 3.25f, 1.625f};

// The radio tuner's.
constexpr uint32 kMinSoundVolumeProperty = 0x4A7CB3BB;
constexpr uint32 kMaxMusicVolumeProperty = 0x4A7CB3BC;
constexpr uint32 kMaxSoundVolumeProperty = 0x4A7CB3BD;
constexpr uint32 kFadeOutTimeProperty = 0x4A7CB3BF;
constexpr uint32 kMinSoundVolume = 0;
constexpr uint32 kMaxMusicVolume = 1024;
constexpr uint32 kMaxSoundVolume = 1024;
constexpr uint32 kFadeOutTimeMs = 4000;

bool WriteAudioTuning(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
