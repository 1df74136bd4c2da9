/*
 * Loads the sound limits and the crowd curve from an exemplar on top of built-in defaults. Both
 * forms of Read start from the defaults, so nothing from an earlier read lingers. CrowdFactor
 * later turns the curve's output into a share of full volume.
 */
#include "VQMAudio/Manager/cVQMAudioSoundTuning.h"

#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZProperty.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <cmath>
#include <vector>

namespace
{
constexpr float kFullVolume = 1024.0f;
} // namespace

cVQMAudioSoundTuning::cVQMAudioSoundTuning()
{
    SetDefaults();
}

void cVQMAudioSoundTuning::SetDefaults()
{
    mMaxInstancesPerSound = kDefaultMaxInstancesPerSound;
    mMaxPlayingOneOffs = kDefaultMaxPlayingOneOffs;
    mCrowdCurve.SetResponseCurveData(std::vector<VQMPoint<float>>{{0.0f, kFullVolume}});
}

bool cVQMAudioSoundTuning::Read()
{
    const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(kKey);
    Read(exemplar ? exemplar->AsIKZPropertyHolder() : nullptr);
    return exemplar != nullptr;
}

void cVQMAudioSoundTuning::Read(const cIKZPropertyHolder* tuning)
{
    SetDefaults();
    if (!tuning)
        return;
    cKZPropertyHelp::GetPropertyValue(tuning, kPropMaxInstancesPerSound, mMaxInstancesPerSound);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropMaxPlayingOneOffs, mMaxPlayingOneOffs);
    // A curve property with fewer than two numbers keeps the default curve.
    cVQMResponseCurve curve;
    // Parsed into a local curve first, so a rejected property cannot spoil the default already in
    // mCrowdCurve.
    if (curve.SetResponseCurveData(tuning->GetProperty(kPropCrowdCurve)))
        mCrowdCurve = curve;
}

float cVQMAudioSoundTuning::CrowdFactor(uint32 earlierInstances) const
{
    // An output of 512 gives 0.5. An infinite or NaN result must not get out, because the factor
    // multiplies a volume that is then converted to an integer.
    const float factor = mCrowdCurve.GetOutputValue(float(earlierInstances)) / kFullVolume;
    return std::isfinite(factor) ? factor : 1.0f;
}
