// The crime tuning, read from the simulators' tuning exemplar.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Crime/cVQMCrimeSimulator.h"

namespace
{
// The defaults go in first, so an exemplar without the property leaves the curve on them and not
// on data from an earlier read.
void ReadCrimeCurve(const cIKZPropertyHolder* tuning, uint32 property, cVQMResponseCurve& curve,
                    const std::vector<VQMPoint<float>>& defaults)
{
    curve.SetResponseCurveData(defaults);
    if (cIKZProperty* data = tuning->GetProperty(property))
        curve.SetResponseCurveData(data);
}
} // namespace

void cVQMCrimeSimulator::ReadSimulatorTunableValues()
{
    // These three values stand when the exemplar cannot be loaded, because the function then
    // returns before it reads any property.
    mnTractSize = 2;
    mfCrimeDecay = 0.5f;
    mfAtLargeFactor = 1.0f;
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kExemplarType, kTuningGroup, kTuningInstance});
    const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    if (!tuning)
        return;
    cKZPropertyHelp::GetPropertyValue(tuning, kPropTractSize, mnTractSize);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropCrimeDecay, mfCrimeDecay);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropAtLargeFactor, mfAtLargeFactor);
    // No default is set for this curve: without the property it keeps the data it already had.
    if (cIKZProperty* data = tuning->GetProperty(kPropRequestedShareCurve))
        mRequestedShareCurve.SetResponseCurveData(data);
    // The curves of a kind sit at consecutive property IDs, one per wealth class, so class 2 reads
    // kPropEducationCurves + 2.
    for (int wealth = 0; wealth < kWealthClasses; ++wealth)
    {
        // The default falls from 0.1 at input 0 to nothing at 255.
        ReadCrimeCurve(tuning, kPropEducationCurves + uint32(wealth), mEducationCrimeCurves[wealth],
                       {{0.0f, 0.1f}, {255.0f, 0.0f}});
        ReadCrimeCurve(tuning, kPropEconomyCurves + uint32(wealth), mEconomyCrimeCurves[wealth],
                       {{1.0f, 0.0f}, {2.0f, 0.1f}, {5.0f, 0.5f}});
    }
    ReadCrimeCurve(tuning, kPropExcessCrimeCurve, mExcessCrimeCurve, {{0.0f, 0.0f}, {1000000.0f, 50000.0f}});
    ReadCrimeCurve(tuning, kPropPreventionCurve, mPreventionCurve, {{0.0f, 0.0f}, {255.0f, 1.0f}});
}
