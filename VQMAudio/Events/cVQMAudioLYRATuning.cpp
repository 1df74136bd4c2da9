/*
 * Reads the engine's loudness settings from an exemplar and works out the library's master volume
 * from them. Every read starts from SetDefaults, so nothing of an earlier read lingers and a
 * missing exemplar gives the defaults.
 */
#include "VQMAudio/Events/cVQMAudioLYRATuning.h"

#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Zoom levels 0 to 2 are silent, level 3 plays at half and level 4 in full.
constexpr std::array<float, cVQMAudioLYRATuning::kZoomLevels> kDefaultZoomVolumes = {0.0f, 0.0f, 0.0f, 0.5f,
                                                                                     1.0f};
constexpr uint32 kDefaultBusLevel = 37;
} // namespace

cVQMAudioLYRATuning::cVQMAudioLYRATuning()
{
    SetDefaults();
}

void cVQMAudioLYRATuning::SetDefaults()
{
    mVolumeScale = 1.0f;
    mBusSetting = 1.0f;
    mBusLevel = kDefaultBusLevel;
    // A straight line from 0 to 1, which leaves the volume unchanged.
    mCurve.SetResponseCurveData(std::vector<VQMPoint<float>>{{0.0f, 0.0f}, {1.0f, 1.0f}});
    mZoomVolumes = kDefaultZoomVolumes;
}

bool cVQMAudioLYRATuning::Read()
{
    const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(kKey);
    Read(exemplar ? exemplar->AsIKZPropertyHolder() : nullptr);
    return exemplar != nullptr;
}

void cVQMAudioLYRATuning::Read(const cIKZPropertyHolder* tuning)
{
    SetDefaults();
    if (!tuning)
        return;
    cKZPropertyHelp::GetPropertyValue(tuning, kPropVolumeScale, mVolumeScale);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropBusSetting, mBusSetting);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropBusLevel, mBusLevel);
    // Read into a local first, so that a property that makes no curve leaves the default line in
    // mCurve.
    cVQMResponseCurve curve;
    if (curve.SetResponseCurveData(tuning->GetProperty(kPropVolumeCurve)))
        mCurve = curve;
    // A short list keeps the defaults of the levels it leaves out.
    std::vector<float> zoomVolumes;
    if (cKZPropertyHelp::GetPropertyValue(tuning, kPropZoomVolumes, zoomVolumes))
        std::copy_n(zoomVolumes.begin(), std::min<size_t>(zoomVolumes.size(), kZoomLevels),
                    mZoomVolumes.begin());
}

int32 cVQMAudioLYRATuning::MasterVolume(float preferencesFactor, float zoomFactor) const
{
    // With the defaults, a preference of 0.5 at zoom level 3 gives 0.5 * 0.5 * 1 = 0.25 on the
    // curve, then 31.75, which is cut to 31.
    const float volume = mCurve.GetOutputValue(preferencesFactor * zoomFactor * mVolumeScale) * kMaxVolume;
    // NaN fails this test too and becomes 0 before the conversion to an integer.
    if (!(volume > 0.0f))
        return 0;
    return volume >= kMaxVolume ? kMaxVolume : static_cast<int32>(volume);
}

float cVQMAudioLYRATuning::ZoomVolume(int32 zoomLevel) const
{
    return mZoomVolumes[std::clamp(zoomLevel, 0, kZoomLevels - 1)];
}
