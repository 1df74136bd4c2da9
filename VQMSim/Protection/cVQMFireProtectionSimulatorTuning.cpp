// The fire service's tuning exemplar.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"

namespace
{
constexpr uint32 kPropFireEfficiencyCurve = 0x29233E8D;
constexpr uint32 kPropFireMaxFunding = 0x29233E8F;
constexpr uint32 kPropFireStrikeEfficiency = 0x29233E94;
constexpr uint32 kPropFireMaxStrikeDays = 0x29233E95;
constexpr uint32 kPropFireStrikeEndFunding = 0x29233E96;
constexpr uint32 kPropFireStrikeChanceCurve = 0x29233E98;
constexpr uint32 kPropFireNoRoadAccessEfficiency = 0x69B425DB;

// The property is in percent: 120 becomes the fraction 1.2. An absent property leaves the default
// in place.
void ReadFirePercent(const cIKZPropertyHolder* tuning, uint32 id, VQMPercentage& value)
{
    float percent = 0.0f;
    if (cKZPropertyHelp::GetPropertyValue(tuning, id, percent))
        value = VQMPercentage::FromPercent(percent);
}

void ReadFireCurve(const cIKZPropertyHolder* tuning, uint32 id, cVQMResponseCurve& curve)
{
    // Read into a curve of its own, so that data the curve refuses cannot damage the default
    // already in place.
    cVQMResponseCurve read;
    if (cIKZProperty* property = tuning->GetProperty(id); property && read.SetResponseCurveData(property))
        curve = read;
}
} // namespace

// Sets the defaults first and lets the exemplar override them one by one, so a missing exemplar or
// property falls back to the default, also when the tuning is read again.
void cVQMFireProtectionSimulator::ReadTuning()
{
    mnTractSize = kTractSize;
    mnDaysPerCycle = kDaysPerCycle;
    // Pairs of funding and efficiency, both in percent.
    mStationEfficiencyCurve.SetResponseCurveData({{0.0f, 0.0f}, {100.0f, 100.0f}, {120.0f, 110.0f}});
    // The constructor takes a fraction, whereas the exemplar holds percent and goes through
    // FromPercent.
    mMaxFunding = VQMPercentage(1.2f);
    mfStrikeEfficiency = 0.5f;
    mnMaxStrikeDays = 60;
    mfStrikeEndFunding = VQMPercentage(0.9f);
    // Unfunded stations strike one month in five, funded ones never.
    mStrikeChanceCurve.SetResponseCurveData({{0.0f, 20.0f}, {100.0f, 0.0f}});
    mfNoRoadAccessEfficiency = 0.8f;

    // Has to outlive the reads below, because tuning is a plain pointer obtained from this object.
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kTuningType, kTuningGroup, kTuningInstance});
    const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    if (!tuning)
        return;
    ReadFireCurve(tuning, kPropFireEfficiencyCurve, mStationEfficiencyCurve);
    ReadFirePercent(tuning, kPropFireMaxFunding, mMaxFunding);
    // Read as a plain factor, unlike the percentages around it: 0.5 in the exemplar halves the
    // efficiency.
    cKZPropertyHelp::GetPropertyValue(tuning, kPropFireStrikeEfficiency, mfStrikeEfficiency);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropFireMaxStrikeDays, mnMaxStrikeDays);
    ReadFirePercent(tuning, kPropFireStrikeEndFunding, mfStrikeEndFunding);
    ReadFireCurve(tuning, kPropFireStrikeChanceCurve, mStrikeChanceCurve);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropFireNoRoadAccessEfficiency, mfNoRoadAccessEfficiency);
}
