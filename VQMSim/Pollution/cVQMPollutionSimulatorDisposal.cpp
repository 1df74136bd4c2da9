// The disposal buildings' queries, the sanitation department and the
// funding factor.
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"

#include <cmath>
#include <limits>

namespace
{
// The output is zeroed before the lookup, so a null occupant, or one without a property holder,
// gives false and 0.
template <class T> bool ReadDisposalProperty(cIVQMOccupant* occupant, uint32 id, T& value)
{
    value = T();
    const cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    return holder && cKZPropertyHelp::GetPropertyValue(holder, id, value);
}

// A scaled capacity within uint32: a loaded funding factor or a curve may
// give anything, not a number included.
uint32 ScaledCapacity(double value)
{
    // Written as a negated comparison because one with a NaN is false: NaN, zero and negative
    // values all give 0. Casting a NaN or an oversized double to uint32 would be undefined.
    if (!(value > 0.0))
        return 0;
    return value >= double(std::numeric_limits<uint32>::max()) ? std::numeric_limits<uint32>::max()
                                                               : uint32(value);
}

// The building's condition curve at its age; false without the curve.
bool ConditionAtAge(cIVQMOccupant* occupant, float& condition)
{
    // The curve is evaluated at age 0 for a building that has no age property. On false the
    // caller's condition is left untouched.
    cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    cIKZProperty* property =
        holder ? holder->GetProperty(cVQMPollutionSimulator::kPropConditionCurve) : nullptr;
    cVQMResponseCurve curve;
    if (!property || !curve.SetResponseCurveData(property))
        return false;
    float age = 0.0f;
    cKZPropertyHelp::GetPropertyValue(holder, cVQMPollutionSimulator::kPropAge, age);
    condition = curve.GetOutputValue(age);
    return true;
}

// Pairs each line item's id with the instance of its name in kNameGroup.
constexpr std::array<std::pair<uint32, uint32>, 3> kLineItems = {
    std::pair{cVQMPollutionSimulator::kFacilityLineItem, 0xCA57FE96u},
    std::pair{cVQMPollutionSimulator::kGarbageCostLineItem, 0x4A57FFF0u},
    std::pair{cVQMPollutionSimulator::kLandfillLineItem, 0x0A580005u}};
} // namespace

// May be called again without harm: an existing department or a missing budget simulator ends it
// early. A new department gets its name, its funding ceiling and its line items, and a line that
// cannot be created is skipped.
void cVQMPollutionSimulator::MakeDepartment()
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    if (mpDepartment || !budget)
        return;
    // A city that already has the department (its record was read with the
    // treasury's) keeps it as it is.
    if ((mpDepartment = budget->GetDepartmentBudget(kDepartmentID)))
        return;
    mpDepartment = budget->CreateDepartmentBudget(kDepartmentID, kDepartmentGroup);
    if (!mpDepartment)
        return;
    mpDepartment->SetDepartmentName(kNameGroup, kDepartmentName);
    mpDepartment->SetMaxAllowedFundingPercentage(VQMPercentage(kMaxSanitationFunding));
    for (const auto& [id, name] : kLineItems)
        if (cIVQMLineItem* line = mpDepartment->CreateLineItem(id, false))
            line->SetName(kNameGroup, name);
}

float cVQMPollutionSimulator::DepartmentFunding() const
{
    // Without a treasury the facilities run at full funding.
    return mpDepartment ? mpDepartment->GetFundingPercentage().GetFraction() : 1.0f;
}

// The curve works in percent on both sides while the rest of the code uses fractions. Funding of
// 0.5 goes in as 50, and an output of 80 becomes a factor of 0.8.
void cVQMPollutionSimulator::ComputeFundingFactor()
{
    mfFundingFactor = mCurves[kFundingFactorCurve].GetOutputValue(DepartmentFunding() * 100.0f) * 0.01f;
}

void cVQMPollutionSimulator::SimulationBegin()
{
    ComputeFundingFactor();
}

// Without a power simulator a building counts as powered, so its capacity is not cut to 0.
bool cVQMPollutionSimulator::IsPowered(cIVQMOccupant* occupant) const
{
    cIVQMPowerSimulator* power = WL::spPowerSim;
    return !power || power->IsOccupantPowered(occupant);
}

// The capacity as the property states it, before power, funding and age are taken into account.
bool cVQMPollutionSimulator::GetMaxCapacity(uint32 id, cIVQMOccupant* occupant, uint32& capacity)
{
    return ReadDisposalProperty(occupant, id, capacity);
}

// Reduces the stated capacity by power, then funding, then the condition at the building's age.
// With 1000 stated, a funding factor of 0.8 and a condition of 0.5, it goes to 800 and then 400.
// An unpowered building stays at 0 through both steps, and one without a condition curve skips the
// last.
bool cVQMPollutionSimulator::GetCurrentCapacity(uint32 id, cIVQMOccupant* occupant, uint32& capacity)
{
    if (!ReadDisposalProperty(occupant, id, capacity))
        return false;
    if (!IsPowered(occupant))
        capacity = 0;
    capacity = ScaledCapacity(double(capacity) * mfFundingFactor);
    if (float condition = 0.0f; ConditionAtAge(occupant, condition))
        capacity = ScaledCapacity(std::nearbyint(condition * float(capacity)));
    return true;
}

// What the building can still take: 400 current with 150 used leaves 250. The use builds up over
// the month while power, funding or age can lower the capacity, so a use above the capacity is
// possible and gives 0.
bool cVQMPollutionSimulator::GetUnusedCapacity(uint32 capacity, uint32 used, cIVQMOccupant* occupant,
                                               uint32& unused)
{
    unused = 0;
    int32 usedAmount = 0;
    if (!GetCurrentCapacity(capacity, occupant, unused) || !ReadDisposalProperty(occupant, used, usedAmount))
    {
        unused = 0;
        return false;
    }
    // Done in 64 bits because the use is signed and the capacity unsigned; mixing them in 32 bits
    // would turn a negative use into a huge one.
    unused = int64(usedAmount) > int64(unused) ? 0 : uint32(int64(unused) - usedAmount);
    return true;
}

bool cVQMPollutionSimulator::GetRecyclingCenterMaxCapacity(cIVQMOccupant* occupant, VQMPercentage& capacity)
{
    uint32 percent = 0;
    const bool found = GetMaxCapacity(kPropRecyclingCapacity, occupant, percent);
    capacity = VQMPercentage::FromPercent(float(percent));
    return found;
}

// A centre's capacity is a whole percentage but passes through the same reductions as an amount:
// 40 with a funding factor of 0.8 gives 32 percent.
bool cVQMPollutionSimulator::GetRecyclingCenterCurrentCapacity(cIVQMOccupant* occupant,
                                                               VQMPercentage& capacity)
{
    uint32 percent = 0;
    const bool found = GetCurrentCapacity(kPropRecyclingCapacity, occupant, percent);
    capacity = VQMPercentage::FromPercent(float(percent));
    return found;
}

// A building without a condition curve reports full condition together with false, so a caller
// that ignores the result sees it as new.
bool cVQMPollutionSimulator::GetCurrentOccupantCondition(cIVQMOccupant* occupant, VQMPercentage& condition)
{
    float fraction = 1.0f;
    const bool found = ConditionAtAge(occupant, fraction);
    condition = VQMPercentage(found ? fraction : 1.0f);
    return found;
}

// The product of funding factor and condition, such as 0.8 * 0.5 = 0.4. Unlike the condition
// query, a missing curve here gives the default percentage, as do a null or an unpowered building.
bool cVQMPollutionSimulator::GetCurrentOccupantEfficiency(cIVQMOccupant* occupant, VQMPercentage& efficiency)
{
    VQMPercentage condition;
    if (!occupant || !IsPowered(occupant) || !GetCurrentOccupantCondition(occupant, condition))
    {
        efficiency = VQMPercentage();
        return false;
    }
    efficiency = VQMPercentage(mfFundingFactor * condition.GetFraction());
    return true;
}

bool cVQMPollutionSimulator::GetIncineratorUsedCapacity(cIVQMOccupant* occupant, uint32& used)
{
    return ReadDisposalProperty(occupant, kPropIncineratorUsed, used);
}

bool cVQMPollutionSimulator::GetWasteToEnergyUsedCapacity(cIVQMOccupant* occupant, uint32& used)
{
    return ReadDisposalProperty(occupant, kPropWasteToEnergyUsed, used);
}

bool cVQMPollutionSimulator::GetIncineratorCurrentCapacity(cIVQMOccupant* occupant, uint32& capacity)
{
    return GetCurrentCapacity(kPropIncineratorCapacity, occupant, capacity);
}

bool cVQMPollutionSimulator::GetWasteToEnergyCurrentCapacity(cIVQMOccupant* occupant, uint32& capacity)
{
    return GetCurrentCapacity(kPropWasteToEnergyCapacity, occupant, capacity);
}

bool cVQMPollutionSimulator::GetWaterTreatmentMaxCapacity(cIVQMOccupant* occupant, uint32& capacity)
{
    return GetMaxCapacity(kPropWaterTreatmentCapacity, occupant, capacity);
}

bool cVQMPollutionSimulator::GetWaterTreatmentCurrentCapacity(cIVQMOccupant* occupant, uint32& capacity)
{
    return GetCurrentCapacity(kPropWaterTreatmentCapacity, occupant, capacity);
}

bool cVQMPollutionSimulator::GetWaterTreatmentUsedCapacity(cIVQMOccupant* occupant, uint32& used)
{
    return ReadDisposalProperty(occupant, kPropWaterTreatmentUsed, used);
}

// Scales the base cost by the maintenance curve at the building's age: 200 with a curve value of
// 1.5 costs 300. The base is the property that ChangeFacilityBudget writes. On false the output
// may still hold the unscaled base, so callers have to check the result.
bool cVQMPollutionSimulator::CalcOccupantMaintenanceCost(cIVQMOccupant* occupant, int64& cost)
{
    ReadDisposalProperty(occupant, kPropMaintenanceCost, cost);
    cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    cIKZProperty* property = holder ? holder->GetProperty(kPropMaintenanceCurve) : nullptr;
    float age = 0.0f;
    cVQMResponseCurve curve;
    if (!property || !cKZPropertyHelp::GetPropertyValue(holder, kPropAge, age) ||
        !curve.SetResponseCurveData(property))
        return false;
    cost = VQMTruncateToInt64(double(curve.GetOutputValue(age)) * double(cost));
    return true;
}

// Appends to the caller's list without clearing it and adds a reference for each building, which
// the caller has to release. Water treatment plants are left out.
bool cVQMPollutionSimulator::GetGarbageBuildings(ilist<cIVQMOccupant*>& buildings)
{
    for (DisposalList list : {kIncinerators, kWasteToEnergyPlants, kRecyclingCenters})
        for (cIVQMOccupant* occupant : mDisposalLists[list])
        {
            occupant->AddRef();
            buildings.push_back(occupant);
        }
    return true;
}
