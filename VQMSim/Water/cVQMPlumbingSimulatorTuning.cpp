// The water tuning, read from the utilities' tuning exemplar.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Water/cVQMPlumbingSimulator.h"

#include <algorithm>

namespace
{
// A missing property leaves the curve as it was, which is how the defaults set in
// ReadSimulatorTunableValues survive an incomplete exemplar.
void ReadWaterCurve(const cIKZPropertyHolder* tuning, uint32 id, cVQMResponseCurve& curve)
{
    if (cIKZProperty* property = tuning->GetProperty(id))
        curve.SetResponseCurveData(property);
}

// A curve a malformed property emptied answers as a straight percentage.
void FallBackToIdentity(cVQMResponseCurve& curve)
{
    // The points are read back from the curve because the result of SetResponseCurveData is not
    // looked at when the property is loaded.
    std::vector<VQMPoint<float>> points;
    curve.GetResponseCurveData(points);
    if (points.empty())
        curve.SetResponseCurveData({{0.0f, 0.0f}, {100.0f, 100.0f}});
}
} // namespace

// The default curves are set first and then overwritten one by one, so a missing exemplar or
// property still leaves each curve with points.
void cVQMPlumbingSimulator::ReadSimulatorTunableValues()
{
    mProductionByFunding.SetResponseCurveData({{0.0f, 0.0f}, {100.0f, 100.0f}});
    mWearByFunding.SetResponseCurveData({{0.0f, 1.0f}, {1.0f, 1.0f}});
    mWearByLoad.SetResponseCurveData({{0.0f, 1.0f}, {1.0f, 1.0f}});
    // The output is signed: a straight line between these points is negative below 80, zero at 80
    // and positive above it.
    mPipeRepairByFunding.SetResponseCurveData({{0.0f, -0.02f}, {120.0f, 0.01f}});

    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kTuningType, kTuningGroup, kTuningInstance});
    // The property holder is a plain pointer into the exemplar, which the reference above keeps
    // alive for the whole block.
    if (const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr)
    {
        cKZPropertyHelp::GetPropertyValue(tuning, kPropSpillRings, mnSpillRings);
        // A radius past the largest city reaches as far as the city.
        if (cKZPropertyHelp::GetPropertyValue(tuning, kPropNearWaterRadius, mnNearWaterRadius))
            mnNearWaterRadius = std::min(mnNearWaterRadius, kMaxCityCells);
        if (cKZPropertyHelp::GetPropertyValue(tuning, kPropAdjacentWaterRadius, mnAdjacentWaterRadius))
            mnAdjacentWaterRadius = std::min(mnAdjacentWaterRadius, kMaxCityCells);
        cKZPropertyHelp::GetPropertyValue(tuning, kPropFarWaterPercent, mnFarWaterPercent);
        cKZPropertyHelp::GetPropertyValue(tuning, kPropPollutionShutdown, mnPollutionShutdown);
        cKZPropertyHelp::GetPropertyValue(tuning, kPropBurstFactor, mfBurstFactor);
        // Read into a local first, so a missing property leaves the maximum funding untouched
        // instead of turning it into 0 percent.
        float percent = 0.0f;
        if (cKZPropertyHelp::GetPropertyValue(tuning, kPropMaxDepartmentFunding, percent))
            mMaxDepartmentFunding = VQMPercentage::FromPercent(percent);
        cKZPropertyHelp::GetPropertyValue(tuning, kPropPipeUnitCost, mfPipeUnitCost);
        ReadWaterCurve(tuning, kPropProductionByFunding, mProductionByFunding);
        ReadWaterCurve(tuning, kPropWearByFunding, mWearByFunding);
        ReadWaterCurve(tuning, kPropWearByLoad, mWearByLoad);
        ReadWaterCurve(tuning, kPropPipeRepairByFunding, mPipeRepairByFunding);
    }
    // The pipe repair curve is not in this list, so it keeps whatever its property left in it.
    for (cVQMResponseCurve* curve : {&mProductionByFunding, &mWearByFunding, &mWearByLoad})
        FallBackToIdentity(*curve);
}
