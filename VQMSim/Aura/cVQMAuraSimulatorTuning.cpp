// The aura tuning: response curves, blending, base auras, transient effects
// and hotspot limits, read from the simulators' tuning exemplar.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Aura/cVQMAuraSimulator.h"

#include <vector>

namespace
{
// A curve follows its property: made when the property is there, dropped
// when it is not.
void ReadCurveProperty(const cIKZPropertyHolder* holder, uint32 property,
                       std::unique_ptr<cVQMResponseCurve>& curve)
{
    cIKZProperty* points = holder->GetProperty(property);
    if (!points)
    {
        curve.reset();
        return;
    }
    // A curve that exists is refilled in place, so reading the tuning again keeps the same object.
    // A null curve is a valid state that users must test for, as CheckForStartingRiot does.
    if (!curve)
        curve = std::make_unique<cVQMResponseCurve>();
    curve->SetResponseCurveData(points);
}
} // namespace

void cVQMAuraSimulator::ReadSimulatorTunableValues()
{
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kTuningType, kTuningGroup, kTuningInstance});
    // The holder is borrowed from the exemplar, which therefore has to live until both readers are
    // done.
    const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    // Without the exemplar nothing is touched, not even to set defaults: curves and values stay as
    // they were.
    if (!tuning)
        return;
    ReadCurves(tuning);
    ReadEffectTuning(tuning);
}

void cVQMAuraSimulator::ReadCurves(const cIKZPropertyHolder* tuning)
{
    ReadCurveProperty(tuning, kPropParkCurve, mpParkCurve);
    mPollutionCurves.resize(kPollutionTypeCount);
    // The pollution curves have consecutive property IDs, one for each type, counted from
    // kPropPollutionCurve.
    for (int32 type = 0; type < kPollutionTypeCount; ++type)
        ReadCurveProperty(tuning, kPropPollutionCurve + uint32(type), mPollutionCurves[size_t(type)]);
    ReadCurveProperty(tuning, kPropSchoolCurve, mpSchoolCurve);
    ReadCurveProperty(tuning, kPropHospitalCurve, mpHospitalCurve);
    ReadCurveProperty(tuning, kPropCrimeCurve, mpCrimeCurve);
    ReadCurveProperty(tuning, kPropTripLengthCurve, mpTripLengthCurve);
    ReadCurveProperty(tuning, kPropTrafficCurve, mpTrafficCurve);
    ReadCurveProperty(tuning, kPropTaxChangeCurve, mpTaxChangeCurve);
    ReadCurveProperty(tuning, kPropLandValueCurve, mpLandValueCurve);
    ReadCurveProperty(tuning, kPropRiotCurve, mpRiotCurve);
}

// Unlike the base auras, the other values are set to a default or cleared before each lookup, so a
// property missing now does not leave a value from an earlier reading.
void cVQMAuraSimulator::ReadEffectTuning(const cIKZPropertyHolder* tuning)
{
    mfKeepShare = kDefaultKeepShare;
    cKZPropertyHelp::GetPropertyValue(tuning, kPropKeepShare, mfKeepShare);
    mfTransientDecay = kDefaultTransientDecay;
    cKZPropertyHelp::GetPropertyValue(tuning, kPropTransientDecay, mfTransientDecay);
    // A base aura missing from the tuning keeps the value it had.
    for (tBaseAuraRow& row : mDeveloperTypeToBaseAura)
        cKZPropertyHelp::GetPropertyValue(tuning, kPropBaseAura + row.wealthIndex, row.baseAura);
    for (uint32 kind = 0; kind < kTransientAuraKindCount; ++kind)
    {
        // A pair short of its radius means no effect.
        std::vector<float> pair;
        // Cleared for each kind first, so a missing or short pair switches off an effect that was
        // set before.
        mTransientEffects[kind] = {};
        if (cKZPropertyHelp::GetPropertyValue(tuning, kPropTransientEffect + kind, pair) && pair.size() >= 2)
            mTransientEffects[kind] = {pair[0], pair[1]};
    }
    mnHotspotThreshold = kDefaultHotspotThreshold;
    mnClusterDistance = kDefaultClusterDistance;
    mnMinClusterSize = kDefaultMinClusterSize;
    std::vector<uint32> limits;
    // The limits are taken together or not at all: a list of any length but three leaves all three
    // defaults. Their order is threshold, cluster distance, then smallest cluster size.
    if (cKZPropertyHelp::GetPropertyValue(tuning, kPropHotspotLimits, limits) && limits.size() == 3)
    {
        mnHotspotThreshold = limits[0];
        mnClusterDistance = limits[1];
        mnMinClusterSize = limits[2];
    }
}
