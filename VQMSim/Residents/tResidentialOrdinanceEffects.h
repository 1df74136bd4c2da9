#pragma once
#include "VQMLib/Utility/cVQMResponseCurve.h"

#include <vector>

// What one enacted ordinance does to the schools or the hospitals.
struct tResidentialOrdinanceEffects
{
    tResidentialOrdinanceEffects()
    {
        mDistanceCurve.SetResponseCurveData({{0.0f, 100.0f}, {100.0f, 100.0f}});
        mAgeCurve.SetResponseCurveData({{0.0f, 100.0f}, {100.0f, 100.0f}});
    }

    float mfRadiusMultiplier = 1.0f;
    // Percent factors by distance (percent of the radius) and by age.
    cVQMResponseCurve mDistanceCurve;
    float mfStrengthFactor = 1.0f;
    float mfCapacityFactor = 1.0f;
    cVQMResponseCurve mAgeCurve;
    // Empty: the effect reaches every building of its kind.
    std::vector<uint32> mTargets;
    float mfDecayFactor = 1.0f;
};
