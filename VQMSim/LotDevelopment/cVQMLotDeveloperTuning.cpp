// The lot developer's tuning, read from its tuning exemplar.
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/tagJXVariant.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZProperty.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr float kDefaultDesirabilityThreshold = 0.2f;
constexpr float kDefaultLowOccupancyThreshold = 0.4f;
constexpr float kDefaultMediumOccupancyThreshold = 0.6f;

const cIHBVariant* TuningValue(const cIKZPropertyHolder* tuning, uint32 id)
{
    const cIKZProperty* property = tuning->GetProperty(id);
    return property ? property->GetPropertyValue() : nullptr;
}

bool IsFloatArray(const cIHBVariant* value)
{
    return value->GetType() == (tagJXVariant::kVoid | tagJXVariant::kFloat32);
}

bool IsArray(const cIHBVariant* value)
{
    return (value->GetType() & tagJXVariant::kVoid) != 0;
}

// The property's floats: those of a float array, or a single value. An
// array of another type holds none: its bits are no floats.
std::vector<float> ReadFloats(const cIKZPropertyHolder* tuning, uint32 id)
{
    std::vector<float> values;
    const cIHBVariant* value = TuningValue(tuning, id);
    if (value && IsFloatArray(value))
        cKZPropertyHelp::GetPropertyValue(tuning, id, values);
    else if (float single = 0.0f;
             value && !IsArray(value) && cKZPropertyHelp::GetPropertyValue(tuning, id, single))
        values.push_back(single);
    return values;
}

// A single value, or the first of a float array read as it is stored;
// other arrays convert as the property helper converts them.
bool ReadFirstFloat(const cIKZPropertyHolder* tuning, uint32 id, float& out)
{
    const cIHBVariant* value = TuningValue(tuning, id);
    if (!value || !IsFloatArray(value))
        return cKZPropertyHelp::GetPropertyValue(tuning, id, out);
    const std::vector<float> values = ReadFloats(tuning, id);
    if (values.empty())
        return false;
    out = values.front();
    return true;
}

// A value that is no number or endless would turn every comparison made
// with it one way, so it keeps the value as it was.
void ReadFiniteValue(const cIKZPropertyHolder* tuning, uint32 id, float& value)
{
    float read = 0.0f;
    if (ReadFirstFloat(tuning, id, read) && std::isfinite(read))
        value = read;
}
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
    ReadFiniteValue(tuning, kPropFlatnessTolerance, mFlatnessTolerance);
    ReadFiniteValue(tuning, kPropFoundationSlope, mFoundationSlope);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropLotFoundationType, mLotFoundationType);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropBuildingFoundationType, mBuildingFoundationType);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropLevelBeforeFoundation, mbLevelBeforeFoundation);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropCutInterior, mbCutInterior);
    ReadFiniteValue(tuning, kPropInteriorCutHeight, mInteriorCutHeight);
    ReadFiniteValue(tuning, kPropLevellingSlopeLimit, mLevellingSlopeLimit);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropNightChangeInterval, mNightChangeElapsedMs);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropNightChangeBatchSize, mNightChangeBatchSize);
    if (cIKZProperty* property = tuning->GetProperty(kPropDevelopmentCostCurve))
        mDevelopmentCostCurve.SetResponseCurveData(property);
}

// The three thresholds start again from their defaults; a shorter array
// gives the first of them, in order, and a value that is no finite number
// leaves its default.
void cVQMLotDeveloper::ReadOccupancyThresholds(const cIKZPropertyHolder* tuning)
{
    float* const thresholds[] = {&mDesirabilityThreshold, &mLowOccupancyThreshold,
                                 &mMediumOccupancyThreshold};
    *thresholds[0] = kDefaultDesirabilityThreshold;
    *thresholds[1] = kDefaultLowOccupancyThreshold;
    *thresholds[2] = kDefaultMediumOccupancyThreshold;
    const std::vector<float> values = ReadFloats(tuning, kPropOccupancyThresholds);
    for (size_t i = 0; i < std::min(values.size(), std::size(thresholds)); ++i)
        if (std::isfinite(values[i]))
            *thresholds[i] = values[i];
}
