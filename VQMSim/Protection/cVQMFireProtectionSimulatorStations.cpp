// What a fire station covers, what funding, road access and a strike leave
// of it, and its trucks as dispatchable units.
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/VQMItemFunding.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Protection/VQMDispatchUnits.h"
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr VQMDispatchUnits::tUnitProperties kFireTruckProperties = {
    cVQMFireProtectionSimulator::kPropTrucks, cVQMFireProtectionSimulator::kPropAvailability,
    cVQMFireProtectionSimulator::kPropBaseCallNumber};

// The effect as the properties give it, before any scaling; false when the
// strength is missing.
bool ReadFireEffect(cIVQMOccupant* station, uint32 strengthID, uint32 edgeID, uint32 radiusID,
                    cVQMProtectionSimulator::ProtectionEffect& effect)
{
    const cIKZPropertyHolder* holder = station ? station->AsPropertyHolder() : nullptr;
    if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, strengthID, effect.strength))
        return false;
    // Edge strength and radius are optional: their absence does not fail the read, as only a
    // missing strength does.
    cKZPropertyHelp::GetPropertyValue(holder, edgeID, effect.edgeStrength);
    cKZPropertyHelp::GetPropertyValue(holder, radiusID, effect.radius);
    effect.baseStrength = effect.strength;
    return true;
}

bool IsPropOccupant(cIVQMOccupant* occupant)
{
    return bool(VQMSimNumbers::Face<cIVQMPropOccupant>(occupant));
}
} // namespace

// Builds the station's coverage in three steps: strength, edge and radius from its properties,
// then its place on the map, then a factor for AdjustProtectionEffect. False means that this is no
// fire station or that it has no strength, and the effect must then not be used.
bool cVQMFireProtectionSimulator::ProtectionGetStationEffect(cIVQMOccupant* station, ProtectionEffect* effect)
{
    if (!IsFireStation(station) ||
        !ReadFireEffect(station, kPropStrength, kPropEdgeStrength, kPropRadius, *effect))
        return false;
    float position[3] = {};
    station->GetPosition(position);
    effect->x = position[0];
    effect->z = position[2];
    float factor = 0.0f;
    // A prop takes the department's overall funding instead of a budget item of its own, and is
    // spared the road access and strike factors that GetStationEfficiency applies.
    if (IsPropOccupant(station))
    {
        const float funding =
            mpDepartmentBudget ? mpDepartmentBudget->GetFundingPercentage().GetFraction() : 1.0f;
        // The curve works in percent on both sides, hence the 100 going in and the 0.01 coming
        // out: on the default curve, funding of 1.2 goes in as 120, gives 110 and makes a factor
        // of 1.1.
        factor = mStationEfficiencyCurve.GetOutputValue(funding * 100.0f) * 0.01f;
    }
    else
        factor = GetStationEfficiency(station);
    AdjustProtectionEffect(effect, factor);
    return true;
}

bool cVQMFireProtectionSimulator::ProtectionGetDispatchEffect(cIVQMOccupant* station,
                                                              ProtectionEffect* effect)
{
    effect->x = effect->z = 0.0f;
    if (!ReadFireEffect(station, kPropDispatchStrength, kPropDispatchEdgeStrength, kPropDispatchRadius,
                        *effect))
    {
        // Zeroed so that a caller that ignores the result still sees an effect without strength.
        effect->strength = effect->baseStrength = 0;
        return false;
    }
    AdjustProtectionEffect(effect, GetStationEfficiency(station));
    return true;
}

bool cVQMFireProtectionSimulator::GetStationItemFunding(cIVQMOccupant* station, VQMPercentage& funding) const
{
    // An item whose department is gone counts as funded in full.
    funding = kVQMPercentageOneHundred;
    return station && VQMGetItemFunding(mpBudgetSimulator, station->AsPropertyHolder(), kPurpose, funding);
}

// Funding, road access and a strike multiply. With the default tuning a fully funded station gives
// 1.0, without a road 0.8, and on strike as well 0.4.
float cVQMFireProtectionSimulator::GetStationEfficiency(cIVQMOccupant* station)
{
    VQMPercentage funding;
    // No budget item means no funding here, which the default curve turns into zero efficiency.
    // StrikeFundingPercent takes the opposite view and reads a missing item as 100 percent, so a
    // station without an item is idle rather than likely to strike.
    if (!GetStationItemFunding(station, funding))
        funding = kVQMPercentageZero;
    float efficiency = mStationEfficiencyCurve.GetOutputValue(funding.GetFraction() * 100.0f) * 0.01f;
    cIVQMLotManager* lots = WL::spLotManager;
    // The road penalty needs a lot that reports no access; with no lot manager or no lot found,
    // the efficiency stays as it is.
    if (cIVQMLot* lot = lots && station ? lots->GetOccupantLot(station) : nullptr;
        lot && !lot->HasRoadAccess())
        efficiency *= mfNoRoadAccessEfficiency;
    if (IsStationOnStrike(station))
        efficiency *= mfStrikeEfficiency;
    return efficiency;
}

bool cVQMFireProtectionSimulator::GetStationFunding(cIVQMOccupant* station, int32* cost,
                                                    VQMPercentage* funding)
{
    return ReadStationItem(station, cost, funding);
}

// The outputs are optional and are written only after the lookup has succeeded.
// StrikeFundingPercent relies on this to keep its preset 100 percent when there is no item.
bool cVQMFireProtectionSimulator::ReadStationItem(cIVQMOccupant* station, int32* cost,
                                                  VQMPercentage* funding) const
{
    cIVQMBudgetSimulator::BudgetItem item;
    if (!station || !mpBudgetSimulator ||
        !mpBudgetSimulator->GetBudgetItemForPurpose(station->AsPropertyHolder(), kPurpose, item))
        return false;
    // The figure is clamped rather than cut off: 3,000,000,000 becomes 2,147,483,647, where a bare
    // cast would turn it negative.
    if (cost)
        *cost = int32(std::clamp<int64>(item.monthlyCost, INT32_MIN, INT32_MAX));
    if (funding)
        *funding = item.localFunding;
    return true;
}

// The item found is a local copy that only names the department; the new percentage goes to that
// department, keyed by the station's properties and the fire purpose.
bool cVQMFireProtectionSimulator::SetStationFunding(cIVQMOccupant* station, const VQMPercentage& funding)
{
    cIVQMBudgetSimulator::BudgetItem item;
    cIKZPropertyHolder* holder = station ? station->AsPropertyHolder() : nullptr;
    if (!holder || !mpBudgetSimulator || !mpBudgetSimulator->GetBudgetItemForPurpose(holder, kPurpose, item))
        return false;
    cIVQMDepartmentBudget* department = mpBudgetSimulator->GetDepartmentBudget(item.departmentID);
    if (!department)
        return false;
    department->SetLocalFundingPercent(holder, funding, kPurpose);
    return true;
}

bool cVQMFireProtectionSimulator::ProtectionGetStationFunding(cIVQMOccupant* station, int32* cost) const
{
    // With no cost to fill in nothing is looked up, and the answer is true even for a station
    // without a budget item.
    if (!cost)
        return true;
    return ReadStationItem(station, cost, nullptr);
}

bool cVQMFireProtectionSimulator::GetOccupantCoverage(cIVQMOccupant* station, float level, float& first,
                                                      float& radius)
{
    return GetEffectCoverage(station, level, first, radius);
}

float cVQMFireProtectionSimulator::GetStationDispatchRadius(cIVQMOccupant* station)
{
    return GetDispatchRadius(station);
}

bool cVQMFireProtectionSimulator::CanHandleDispatchType(uint32 type) const
{
    return type == kDispatchType;
}

bool cVQMFireProtectionSimulator::GetDispatchesAtStation(cIVQMOccupant* station, uint32* flags, uint32* base,
                                                         uint32* count)
{
    return VQMDispatchUnits::GetStationUnits(station, kFireTruckProperties, flags, base, count);
}

bool cVQMFireProtectionSimulator::GetDispatchAutomataProperties(const cIVQMOccupant*, uint32& group,
                                                                cHBPersistResourceKey& key, uint32& flags,
                                                                const cQ3DVector3&)
{
    group = kAutomataGroup;
    key = cHBPersistResourceKey();
    flags = kAutomatonFlags;
    return true;
}

// Kept on the station itself, under the property that kFireTruckProperties names for
// GetDispatchesAtStation. A null station or one without properties is passed over silently.
void cVQMFireProtectionSimulator::ProtectionSetStationAvailabilityFlags(cIVQMOccupant* station, uint32 flags)
{
    if (cIKZPropertyHolder* holder = station ? station->AsPropertyHolder() : nullptr)
        cKZPropertyHelp::SetPropertyValue(holder, kPropAvailability, flags);
}

void cVQMFireProtectionSimulator::ProtectionSetStationBaseCallNumber(cIVQMOccupant* station, uint32 base)
{
    if (cIKZPropertyHolder* holder = station ? station->AsPropertyHolder() : nullptr)
        cKZPropertyHelp::SetPropertyValue(holder, kPropBaseCallNumber, base);
}
