/*
 * Sets the power simulator's tunable values in layers: built-in defaults first, then whatever the
 * tuning exemplar holds, then the ordinance factor. A missing exemplar or property leaves the
 * default standing. ReadPowerPercent and ReadPowerCurve keep to the same rule for single
 * properties, so they have to be handed values that are already set.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"

#include <algorithm>

namespace
{
constexpr uint32 kPropConductRadius = 0xA911E2F1;
constexpr uint32 kPropMaxDepartmentFunding = 0xE911E2D1;
constexpr uint32 kPropStrikeEfficiency = 0x09122027;
constexpr uint32 kPropFundingEfficiency = 0x6911E2DF;
constexpr uint32 kPropFundingWearSpeed = 0x0911E2E8;
constexpr uint32 kPropLoadWearSpeed = 0x0911E2E9;
constexpr uint32 kPropPoleRepair = 0xAA713782;

// Percent values held as fractions.
void ReadPowerPercent(const cIKZPropertyHolder* tuning, uint32 id, float& fraction)
{
    float percent = 0.0f;
    // A stored 120 becomes 1.2; without the property the fraction keeps its value.
    if (cKZPropertyHelp::GetPropertyValue(tuning, id, percent))
        fraction = percent * 0.01f;
}

void ReadPowerCurve(const cIKZPropertyHolder* tuning, uint32 id, cVQMResponseCurve& curve)
{
    if (cIKZProperty* property = tuning->GetProperty(id))
        curve.SetResponseCurveData(property);
}
} // namespace

void cVQMPowerSimulator::ReadSimulatorTunableValues()
{
    // Starting over from the defaults keeps a second call from leaving values of the first behind
    // where the exemplar has no property.
    mTuning = tTuning();
    mTuning.fundingEfficiency.SetResponseCurveData({{0.0f, 0.0f}, {100.0f, 100.0f}, {120.0f, 110.0f}});
    mTuning.fundingWearSpeed.SetResponseCurveData({{0.0f, 1.0f}, {1.0f, 1.0f}});
    mTuning.loadWearSpeed.SetResponseCurveData({{0.0f, 1.0f}, {1.0f, 1.0f}});
    mTuning.poleRepair.SetResponseCurveData({{0.0f, -0.02f}, {120.0f, 0.01f}});
    mnConductRadius = 2;

    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kTuningType, kTuningGroup, kTuningInstance});
    if (const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr)
    {
        // Read as unsigned and cut down before the cast, so a stored 0xFFFFFFFF becomes
        // kMaxCityCells and not -1.
        uint32 radius = 0;
        // A radius past the largest city reaches as far as the city.
        if (cKZPropertyHelp::GetPropertyValue(tuning, kPropConductRadius, radius))
            mnConductRadius = int32(std::min(radius, kMaxCityCells));
        ReadPowerPercent(tuning, kPropMaxDepartmentFunding, mTuning.maxDepartmentFunding);
        ReadPowerPercent(tuning, kPropStrikeEfficiency, mTuning.strikeEfficiency);
        ReadPowerCurve(tuning, kPropFundingEfficiency, mTuning.fundingEfficiency);
        ReadPowerCurve(tuning, kPropFundingWearSpeed, mTuning.fundingWearSpeed);
        ReadPowerCurve(tuning, kPropLoadWearSpeed, mTuning.loadWearSpeed);
        ReadPowerCurve(tuning, kPropPoleRepair, mTuning.poleRepair);
    }
    // Stands outside the exemplar block, since the factor comes from the ordinance simulator and
    // is needed without an exemplar too.
    mfOrdinanceFactor = ReadOrdinanceFactor();
}

// Gives 1.0, which leaves consumption as it is, when there is no ordinance simulator or its factor
// is 0, negative or not a number.
float cVQMPowerSimulator::ReadOrdinanceFactor() const
{
    cIVQMOrdinanceSimulator* ordinances = WL::spOrdinanceSim;
    const float factor = ordinances ? ordinances->GetCumulativeFactor(kOrdinanceConsumptionFactor, 0) : 1.0f;
    // Consumption is divided by the factor: one of 0 or less would make
    // every budget unlimited or negative.
    return factor > 0.0f ? factor : 1.0f;
}
