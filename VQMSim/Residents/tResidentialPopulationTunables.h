/*
 * Holds the default tuning values, which stand until something overwrites them; only the three
 * pollution and garbage curves need the constructor, because their points are set by a call.
 */
#pragma once
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"

#include <array>

// The population pass's tuning: decay, newcomers and turnover.
struct tResidentialPopulationTunables
{
    tResidentialPopulationTunables()
    {
        // The list holds pointers so that the members themselves are changed. All three curves
        // start with the same two points, 0 at input 0 and 100 at input 32000.
        for (cVQMResponseCurve* curve : {&mAirPollutionHQCurve, &mWaterPollutionHQCurve, &mGarbageHQCurve})
            curve->SetResponseCurveData({{0.0f, 0.0f}, {32000.0f, 100.0f}});
    }

    float mfEQDecay = 1.0f;
    float mfHQDecay = 1.0f;
    std::array<int16, 3> mnNewcomerAge = {25, 30, 35};
    uint8 mnAgeAfterTurnover = 40;
    VQMPercentage mfEQKeptOnTurnover{0.7f};
    VQMPercentage mfHQKeptOnTurnover{0.7f};
    std::array<float, 3> mfNewcomerEQ = {4.0f, 6.0f, 8.0f};
    std::array<float, 3> mfNewcomerHQ = {4.0f, 6.0f, 8.0f};
    float mfLowHQEffectThreshold = 0.0f;
    float mfLowHQEffectHeight = 0.0f;
    float mfLowHQEffectJitter = 0.0f;
    float mfLowHQEffectChance = 0.0f;
    cVQMResponseCurve mAirPollutionHQCurve;
    cVQMResponseCurve mWaterPollutionHQCurve;
    cVQMResponseCurve mGarbageHQCurve;
};
