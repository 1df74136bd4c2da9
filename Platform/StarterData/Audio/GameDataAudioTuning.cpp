/*
 * Writes two exemplars of one group, the sound tuning and the radio tuner, from constants.
 * WriteAudioTuning passes each Fill function to the package as a callback that puts the properties
 * into the record.
 */
#include "Platform/StarterData/Audio/GameDataAudioTuning.h"

#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <iterator>
#include <vector>

namespace GameDataFolder
{
namespace
{
// The array's length is deduced, so a curve or table can grow without a count to update here.
template <size_t N> std::vector<float> Floats(const float (&values)[N])
{
    return {std::begin(values), std::end(values)};
}

void FillSoundTuning(cKZResExemplar& exemplar)
{
    exemplar.AddProperty(kExemplarNameProperty, cJXString("Sound tuning"), false);
    exemplar.AddProperty(kMaxInstancesPerSoundProperty, kMaxInstancesPerSound, false);
    exemplar.AddProperty(kMaxPlayingOneOffsProperty, kMaxPlayingOneOffs, false);
    AddFloats(exemplar, kCrowdCurveProperty, Floats(kCrowdCurve));
    // The braces make a list of one, because AddFloats takes a list even for a single number.
    AddFloats(exemplar, kRolloffProperty, {kRolloff});
    AddFloats(exemplar, kZoomDistancesProperty, Floats(kZoomDistances));
    AddFloats(exemplar, kZoomDistanceMultipliersProperty, Floats(kZoomDistanceMultipliers));
    AddFloats(exemplar, kZoomDistanceScaleProperty, {kZoomDistanceScale});
    AddFloats(exemplar, kMovementThresholdsProperty, Floats(kMovementThresholds));
}

// These four settings are single values, so they are added directly and not as float lists.
void FillRadioTuner(cKZResExemplar& exemplar)
{
    exemplar.AddProperty(kExemplarNameProperty, cJXString("Radio tuner"), false);
    exemplar.AddProperty(kMinSoundVolumeProperty, kMinSoundVolume, false);
    exemplar.AddProperty(kMaxMusicVolumeProperty, kMaxMusicVolume, false);
    exemplar.AddProperty(kMaxSoundVolumeProperty, kMaxSoundVolume, false);
    exemplar.AddProperty(kFadeOutTimeProperty, kFadeOutTimeMs, false);
}
} // namespace

bool WriteAudioTuning(cPackageWriter& package, std::string& error)
{
    // The tuner is tried only once the sound tuning is written. Both share one message, so the
    // error does not tell which of them failed.
    if (package.Exemplar({cIKZResExemplar::kType, kAudioTuningGroup, kSoundTuningInstance},
                         FillSoundTuning) &&
        package.Exemplar({cIKZResExemplar::kType, kAudioTuningGroup, kRadioTunerInstance}, FillRadioTuner))
        return true;
    error = "cannot write the audio tuning";
    return false;
}
} // namespace GameDataFolder
