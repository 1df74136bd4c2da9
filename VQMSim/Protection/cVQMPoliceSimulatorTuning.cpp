// The police simulator's tuning exemplar.
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Protection/cVQMPoliceSimulator.h"

#include <vector>

namespace
{
// Fills the police tuning from an exemplar, one property at a time, over the defaults that the
// tVQMPoliceTuning constructor sets. ReadTuning works on a fresh local set and assigns it to
// mTuning at the end, so without an exemplar the defaults apply and nothing is left over from an
// earlier read. Percent properties become fractions on the way in, while curves keep percent on
// both axes, which is why their users scale by 100 before a lookup and by 0.01 after it.
constexpr uint32 kPropJailOvercrowding = 0x68DDAE92;
constexpr uint32 kPropStationEfficiencyCurve = 0x68DDAE93;
constexpr uint32 kPropJailEfficiencyCurve = 0x68DDAEA0;
constexpr uint32 kPropMaxFunding = 0x68DDAE95;
constexpr uint32 kPropRehabilitationRate = 0x68DDAE97;
constexpr uint32 kPropPoliceStrikeEfficiency = 0x68DDAE9A;
constexpr uint32 kPropMaxStrikeDays = 0x68DDAE9B;
constexpr uint32 kPropStrikeEndFunding = 0x68DDAE9C;
constexpr uint32 kPropStrikeChanceCurve = 0x68DDAE9E;
constexpr uint32 kPropArrestThreshold = 0x68DDAE9F;
constexpr uint32 kPropJailbreakChanceCurve = 0xEA614F63;
constexpr uint32 kPropEscapeRange = 0xEA614F64;
constexpr uint32 kPropJailbreakEndFill = 0xEA614F65;

// Percent values held as fractions.
void ReadPolicePercent(const cIKZPropertyHolder* tuning, uint32 id, float& fraction)
{
    float percent = 0.0f;
    // A property of 45 is held as 0.45; when it cannot be read, the default in fraction stays.
    if (cKZPropertyHelp::GetPropertyValue(tuning, id, percent))
        fraction = percent * 0.01f;
}

// A curve the property cannot make keeps the default.
void ReadPoliceCurve(const cIKZPropertyHolder* tuning, uint32 id, cVQMResponseCurve& curve)
{
    // Built apart from the target, so that data the curve refuses cannot spoil the default.
    cVQMResponseCurve read;
    if (cIKZProperty* property = tuning->GetProperty(id); property && read.SetResponseCurveData(property))
        curve = read;
}

void ReadEscapeRange(const cIKZPropertyHolder* tuning, tVQMPoliceTuning& values)
{
    std::vector<float> range;
    // Both ends are needed, so a list with fewer than two entries keeps both defaults. A list of
    // {10, 30} lets between 0.1 and 0.3 of a jail's capacity escape.
    if (!cKZPropertyHelp::GetPropertyValue(tuning, kPropEscapeRange, range) || range.size() < 2)
        return;
    values.mfEscapeLow = range[0] * 0.01f;
    values.mfEscapeHigh = range[1] * 0.01f;
}
} // namespace

tVQMPoliceTuning::tVQMPoliceTuning()
{
    // Points pair funding with efficiency, both in percent. Funding beyond 100 pays back half: 20
    // more gives 10 more.
    mStationEfficiencyCurve.SetResponseCurveData({{0.0f, 0.0f}, {100.0f, 100.0f}, {120.0f, 110.0f}});
    // Copies the curve just set, so it has to come after it.
    mJailEfficiencyCurve = mStationEfficiencyCurve;
    // Unfunded stations strike one month in five, funded ones never; full
    // jails break out far more often than empty ones.
    mStrikeChanceCurve.SetResponseCurveData({{0.0f, 20.0f}, {100.0f, 0.0f}});
    mJailbreakChanceCurve.SetResponseCurveData({{0.0f, 20.0f}, {100.0f, 100.0f}});
}

void cVQMPoliceSimulator::ReadTuning()
{
    tVQMPoliceTuning values;
    // Holds the exemplar for as long as the raw tuning pointer taken from it is in use.
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kTuningType, kTuningGroup, kTuningInstance});
    if (const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr)
    {
        ReadPolicePercent(tuning, kPropJailOvercrowding, values.mfJailOvercrowding);
        ReadPoliceCurve(tuning, kPropStationEfficiencyCurve, values.mStationEfficiencyCurve);
        ReadPoliceCurve(tuning, kPropJailEfficiencyCurve, values.mJailEfficiencyCurve);
        ReadPolicePercent(tuning, kPropMaxFunding, values.mfMaxFunding);
        ReadPolicePercent(tuning, kPropRehabilitationRate, values.mfRehabilitationRate);
        ReadPolicePercent(tuning, kPropPoliceStrikeEfficiency, values.mfStrikeEfficiency);
        // Strike days and the arrest threshold are plain numbers, so they skip the percent
        // conversion. MaxStrikeDays deals with a negative number of days.
        cKZPropertyHelp::GetPropertyValue(tuning, kPropMaxStrikeDays, values.mnMaxStrikeDays);
        ReadPolicePercent(tuning, kPropStrikeEndFunding, values.mfStrikeEndFunding);
        ReadPoliceCurve(tuning, kPropStrikeChanceCurve, values.mStrikeChanceCurve);
        cKZPropertyHelp::GetPropertyValue(tuning, kPropArrestThreshold, values.mnArrestThreshold);
        ReadPoliceCurve(tuning, kPropJailbreakChanceCurve, values.mJailbreakChanceCurve);
        ReadEscapeRange(tuning, values);
        ReadPolicePercent(tuning, kPropJailbreakEndFill, values.mfJailbreakEndFill);
    }
    mTuning = values;
}
