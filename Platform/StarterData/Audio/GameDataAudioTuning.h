#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMAudio/Listener/cVQMAudioListenerTuning.h"
#include "VQMAudio/Manager/cVQMAudioSoundTuning.h"
#include "VQMAudio/Preferences/cVQMAudioPreferencesWinProc.h"

#include <string>

// The game audio's tuning: the exemplar of the game sound manager's limits
// and crowd curve, of the audio listener's heights, rolloff and movement
// thresholds by zoom level and of the ambience's radii and layers, and the
// radio's tuner of volume limits and fade.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kAudioTuningGroup = cVQMAudioSoundTuning::kKey.group;
constexpr uint32 kSoundTuningInstance = cVQMAudioSoundTuning::kKey.instance;
constexpr uint32 kRadioTunerInstance = cVQMAudioPreferencesWinProc::kTunerInstance;

// The sound manager's.
constexpr uint32 kMaxInstancesPerSoundProperty = cVQMAudioSoundTuning::kPropMaxInstancesPerSound;
constexpr uint32 kMaxPlayingOneOffsProperty = cVQMAudioSoundTuning::kPropMaxPlayingOneOffs;
constexpr uint32 kCrowdCurveProperty = cVQMAudioSoundTuning::kPropCrowdCurve;
constexpr uint32 kMaxInstancesPerSound = 3;
constexpr uint32 kMaxPlayingOneOffs = 10;
// Earlier instances of a sound against its volume (1024 full): a crowd of
// one sound grows quieter, never silent.
constexpr float kCrowdCurve[] = {0.0f, 1024.0f, 4.0f, 768.0f, 10.0f, 512.0f};

// The listener's, by zoom level from the farthest.
constexpr uint32 kRolloffProperty = cVQMAudioListenerTuning::kPropRolloff;
constexpr uint32 kZoomDistancesProperty = cVQMAudioListenerTuning::kPropZoomDistances;
constexpr uint32 kZoomDistanceMultipliersProperty = cVQMAudioListenerTuning::kPropZoomMultipliers;
constexpr uint32 kZoomDistanceScaleProperty = cVQMAudioListenerTuning::kPropZoomScale;
constexpr uint32 kMovementThresholdsProperty = cVQMAudioListenerTuning::kPropMoveThresholds;
constexpr float kRolloff = 4.0f;
constexpr float kZoomDistances[] = {1336.0f, 667.0f, 333.0f, 145.0f, 73.0f};
constexpr float kZoomDistanceMultipliers[] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kZoomDistanceScale = 1.0f;
// In city cells.
constexpr float kMovementThresholds[] = {26.0f, 13.0f, 6.5f, 3.25f, 1.625f};

// The radio tuner's.
constexpr uint32 kMinSoundVolumeProperty = cVQMAudioPreferencesWinProc::kPropMinSoundVolume;
constexpr uint32 kMaxMusicVolumeProperty = cVQMAudioPreferencesWinProc::kPropMaxMusicVolume;
constexpr uint32 kMaxSoundVolumeProperty = cVQMAudioPreferencesWinProc::kPropMaxSoundVolume;
constexpr uint32 kFadeOutTimeProperty = cVQMAudioPreferencesWinProc::kPropFadeOutTimeMs;
constexpr uint32 kMinSoundVolume = 0;
constexpr uint32 kMaxMusicVolume = 1024;
constexpr uint32 kMaxSoundVolume = 1024;
constexpr uint32 kFadeOutTimeMs = 4000;

bool WriteAudioTuning(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
