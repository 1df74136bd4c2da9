/*
 * Builds a complete set of riot settings from an exemplar, or from defaults when there is none.
 * Each Read first resets every field, then overlays the properties found, then repairs values the
 * riot could not work with. GetRecruits and PoliceResponse therefore look up their answers without
 * caring where the settings came from.
 */
#include "VQMDisasters/cVQMRiotTuning.h"

#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <algorithm>
#include <cmath>

namespace
{
const std::vector<uint32> kDefaultRecruits = {0, 1, 0, 1, 0, 0};
// Police power of 64 still gives 0, 65 gives 1 and 255 gives 3.
const std::vector<VQMPoint<float>> kDefaultPoliceCurve = {
    {0.0f, 0.0f}, {64.0f, 0.0f}, {65.0f, 1.0f}, {255.0f, 3.0f}};
} // namespace

cVQMRiotTuning::cVQMRiotTuning()
{
    // The recruits and the police curve get their defaults only through Read, so a new object
    // needs this call.
    Read(nullptr);
}

void cVQMRiotTuning::Read()
{
    const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(kKey);
    Read(exemplar ? exemplar->AsIKZPropertyHolder() : nullptr);
}

void cVQMRiotTuning::Read(const cIKZPropertyHolder* tuning)
{
    mLevelCount = kDefaultLevelCount;
    mScorePerLevel = kDefaultScorePerLevel;
    mRecruits = kDefaultRecruits;
    mZoom = kDefaultZoom;
    // A fresh curve drops the points of an earlier Read.
    mPoliceCurve = cVQMResponseCurve();
    if (tuning)
    {
        cKZPropertyHelp::GetPropertyValue(tuning, kPropLevelCount, mLevelCount);
        cKZPropertyHelp::GetPropertyValue(tuning, kPropScorePerLevel, mScorePerLevel);
        cKZPropertyHelp::GetPropertyValue(tuning, kPropRecruitsPerLevel, mRecruits);
        cKZPropertyHelp::GetPropertyValue(tuning, kPropZoom, mZoom);
        if (cIKZProperty* property = tuning->GetProperty(kPropPoliceCurve))
            mPoliceCurve.SetResponseCurveData(property);
    }
    mLevelCount = std::min(mLevelCount, kMostLevels);
    // No level could ever be reached with 0 points a level.
    if (mScorePerLevel == 0)
        mScorePerLevel = kDefaultScorePerLevel;
    std::vector<VQMPoint<float>> points;
    // Checking the points covers both a missing property and one that yielded no points.
    mPoliceCurve.GetResponseCurveData(points);
    if (points.empty())
        mPoliceCurve.SetResponseCurveData(kDefaultPoliceCurve);
}

uint32 cVQMRiotTuning::GetRecruits(int32 level) const
{
    return level >= 0 && size_t(level) < mRecruits.size() ? mRecruits[size_t(level)] : 0;
}

int32 cVQMRiotTuning::PoliceResponse(uint32 policePower) const
{
    const float response = mPoliceCurve.GetOutputValue(float(policePower));
    // A curve of NaN or of huge values loses or gains at most the whole range.
    if (!std::isfinite(response))
        return std::isnan(response) ? 0 : (response > 0 ? 1 << 20 : -(1 << 20));
    // The clamp to 1048576 either way keeps the cast within int32. The cast cuts towards zero, so
    // 2.7 gives 2 and -2.7 gives -2.
    return int32(std::clamp(response, -float(1 << 20), float(1 << 20)));
}
