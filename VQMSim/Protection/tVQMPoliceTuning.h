#pragma once
#include "VQMLib/Utility/cVQMResponseCurve.h"

// What the police simulator reads from its tuning exemplar, with the values
// a city without one plays by.
struct tVQMPoliceTuning
{
    tVQMPoliceTuning();

    // Custody limit as a multiple of jail capacity.
    float mfJailOvercrowding = 1.1f;
    // Efficiency percent by funding percent.
    cVQMResponseCurve mStationEfficiencyCurve;
    cVQMResponseCurve mJailEfficiencyCurve;
    float mfMaxFunding = 1.2f;
    // Share of criminals in custody released each month.
    float mfRehabilitationRate = 0.01f;
    float mfStrikeEfficiency = 0.5f;
    int32 mnMaxStrikeDays = 10;
    float mfStrikeEndFunding = 0.9f;
    // Monthly strike chance percent by funding percent.
    cVQMResponseCurve mStrikeChanceCurve;
    // Coverage a crime's lot must exceed for an arrest.
    int32 mnArrestThreshold = 16;
    // Monthly jailbreak chance percent by jail fill percent.
    cVQMResponseCurve mJailbreakChanceCurve;
    // Range of the share of a jail's capacity that escapes.
    float mfEscapeLow = 0.01f;
    float mfEscapeHigh = 0.05f;
    // A jailbreak ends when the jails' fill falls below this.
    float mfJailbreakEndFill = 0.5f;
};
