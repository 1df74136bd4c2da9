/*
 * Loads the settings for fires and turns a fire's counter into its stage. A read writes the
 * defaults first and then replaces what the properties supply, so a partial exemplar gives a
 * complete set. Stage widths are kept only as running sums, which StageOfCounter searches.
 */
#include "VQMDisasters/cVQMFireTuning.h"

#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr uint32 kDefaultStageWidth = 10;
constexpr uint32 kDefaultSpreadOdds = 10;
constexpr uint32 kDefaultSpreadDistances[cVQMFireTuning::kStageCount] = {0, 3, 5, 7, 9};
} // namespace

cVQMFireTuning::cVQMFireTuning()
{
    Read(nullptr);
}

void cVQMFireTuning::Read()
{
    // Held while its properties are read; without an exemplar the defaults remain.
    const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(kKey);
    Read(exemplar ? exemplar->AsIKZPropertyHolder() : nullptr);
}

void cVQMFireTuning::Read(const cIKZPropertyHolder* tuning)
{
    tStageList widths;
    widths.fill(kDefaultStageWidth);
    mSpreadOdds.fill(kDefaultSpreadOdds);
    std::copy(std::begin(kDefaultSpreadDistances), std::end(kDefaultSpreadDistances),
              mSpreadDistances.begin());
    // A list of 4 and 6 gives the widths 4, 6, 10, 10, 10 and so the thresholds 4, 10, 20, 30, 40.
    ReadList(tuning, kPropStageWidths, widths);
    ReadList(tuning, kPropSpreadOdds, mSpreadOdds);
    ReadList(tuning, kPropSpreadDistances, mSpreadDistances);
    // Thresholds add up the widths; a sum past the range stays at its top.
    uint64 sum = 0;
    for (uint32 stage = 0; stage < kStageCount; ++stage)
    {
        // The 64-bit sum cannot wrap before it is capped, so the thresholds never fall from one
        // stage to the next.
        sum = std::min<uint64>(sum + widths[stage], 0xFFFFFFFFu);
        mThresholds[stage] = uint32(sum);
    }
    mWindFactor = 0.0f;
    // The property is read as a uint8, while the member is an int32, hence the local.
    uint8 zoom = 4;
    for (cVQMResponseCurve* curve : {&mTopFlameCurve, &mSideFlameCurve, &mProtectionCurve, &mIgnitionCurve})
        *curve = cVQMResponseCurve();
    if (!tuning)
    {
        mZoom = zoom;
        return;
    }
    cKZPropertyHelp::GetPropertyValue(tuning, kPropWindFactor, mWindFactor);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropZoom, zoom);
    mZoom = zoom;
    const std::pair<cVQMResponseCurve*, uint32> curves[] = {{&mTopFlameCurve, kPropTopFlameCurve},
                                                            {&mSideFlameCurve, kPropSideFlameCurve},
                                                            {&mProtectionCurve, kPropProtectionCurve},
                                                            {&mIgnitionCurve, kPropIgnitionCurve}};
    for (const auto& [curve, id] : curves)
        if (cIKZProperty* property = tuning->GetProperty(id))
            curve->SetResponseCurveData(property);
}

// With the default thresholds 10 to 50, counter 9 is stage 0, 10 is stage 1 and 50 gives
// kStageCount. A stage of width 0 is skipped, as its threshold equals the one before.
uint32 cVQMFireTuning::StageOfCounter(uint32 counter) const
{
    for (uint32 stage = 0; stage < kStageCount; ++stage)
        if (mThresholds[stage] > counter)
            return stage;
    return kStageCount;
}

// A shorter list keeps the defaults of its missing entries.
void cVQMFireTuning::ReadList(const cIKZPropertyHolder* tuning, uint32 id, tStageList& list)
{
    std::vector<uint32> values;
    if (!tuning || !cKZPropertyHelp::GetPropertyValue(tuning, id, values))
        return;
    // Entries past the fifth are ignored.
    std::copy_n(values.begin(), std::min<size_t>(values.size(), kStageCount), list.begin());
}
