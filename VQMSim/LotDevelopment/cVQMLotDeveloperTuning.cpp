// The lot developer's tuning, read from its tuning exemplar.
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr float kDefaultDesirabilityThreshold = 0.2f;
constexpr float kDefaultLowOccupancyThreshold = 0.4f;
constexpr float kDefaultMediumOccupancyThreshold = 0.6f;
} // namespace

void cVQMLotDeveloper::ReadSimulatorTunableValues()
{
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kTuningType, kTuningGroup, kTuningInstance});
    if (const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr)
        ReadTuning(tuning);
}

// A missing property keeps the value as it was.
void cVQMLotDeveloper::ReadTuning(const cIKZPropertyHolder* tuning)
{
    cKZPropertyHelp::GetPropertyValue(tuning, kPropAbandonedDecayDays, mAbandonedDecayDays);
    ReadOccupancyThresholds(tuning);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropFlatnessTolerance, mFlatnessTolerance);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropFoundationSlope, mFoundationSlope);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropLotFoundationType, mLotFoundationType);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropBuildingFoundationType, mBuildingFoundationType);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropLevelBeforeFoundation, mbLevelBeforeFoundation);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropCutInterior, mbCutInterior);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropInteriorCutHeight, mInteriorCutHeight);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropLevellingSlopeLimit, mLevellingSlopeLimit);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropNightChangeInterval, mNightChangeElapsedMs);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropNightChangeBatchSize, mNightChangeBatchSize);
    if (cIKZProperty* property = tuning->GetProperty(kPropDevelopmentCostCurve))
        mDevelopmentCostCurve.SetResponseCurveData(property);
}

// The three thresholds start again from their defaults; a shorter array
// gives the first of them, in order.
void cVQMLotDeveloper::ReadOccupancyThresholds(const cIKZPropertyHolder* tuning)
{
    float* const thresholds[] = {&mDesirabilityThreshold, &mLowOccupancyThreshold,
                                 &mMediumOccupancyThreshold};
    *thresholds[0] = kDefaultDesirabilityThreshold;
    *thresholds[1] = kDefaultLowOccupancyThreshold;
    *thresholds[2] = kDefaultMediumOccupancyThreshold;
    std::vector<float> values;
    cKZPropertyHelp::GetPropertyValue(tuning, kPropOccupancyThresholds, values);
    // A single value is no array but still the first threshold.
    if (float single = 0.0f;
        values.empty() && cKZPropertyHelp::GetPropertyValue(tuning, kPropOccupancyThresholds, single))
        values.push_back(single);
    for (size_t i = 0; i < std::min(values.size(), std::size(thresholds)); ++i)
        *thresholds[i] = values[i];
}
