// The protection base's stations: taking them in with a block of call
// numbers and local funding, letting them go, and their changes.
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Protection/VQMDispatchUnits.h"
#include "VQMSim/Protection/cVQMProtectionSimulator.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>

// The type is tested first, so the service is asked only about buildings. The effect is filled in
// on the way, and the caller uses it to place the grid update.
bool cVQMProtectionSimulator::IsStation(cIVQMOccupant* occupant, ProtectionEffect& effect)
{
    return occupant->GetType() == cIVQMOccupant::kTypeBuilding &&
           ProtectionGetStationEffect(occupant, &effect);
}

void cVQMProtectionSimulator::DoOccupantInserted(cIVQMOccupant* occupant)
{
    ProtectionEffect effect;
    // A station already in the list is passed over, which keeps one entry and one reference for
    // each.
    if (!IsStation(occupant, effect) || std::ranges::find(mStations, occupant) != mStations.end())
        return;
    // This reference belongs to the list; DoOccupantRemoved gives it back, or AdoptRecord when a
    // loaded list replaces this one.
    occupant->AddRef();
    mStations.push_back(occupant);
    uint32 unitCount = 0;
    // A failed query may have left anything in the count, so it is set back to zero.
    if (!GetDispatchesAtStation(occupant, nullptr, nullptr, &unitCount))
        unitCount = 0;
    unitCount = VQMDispatchUnits::UnitCount(unitCount);
    ProtectionSetStationAvailabilityFlags(occupant, VQMDispatchUnits::AllHomeFlags(unitCount));
    GiveCallNumbers(occupant, unitCount);
    FundLocally(occupant, true);
    // This needs the station in the list already, since the rebuild walks mStations and asks the
    // service for each effect again. The effect from above only places the square.
    UpdateBothGridsByPosition(effect.x, effect.z, effect.radius);
}

void cVQMProtectionSimulator::GiveCallNumbers(cIVQMOccupant* station, uint32 unitCount)
{
    ProtectionSetStationBaseCallNumber(
        station, VQMDispatchUnits::GiveBlock(*this, mStations, station, unitCount, mnCallNumberLimit));
}

void cVQMProtectionSimulator::FundLocally(cIVQMOccupant* station, bool funded)
{
    cIKZPropertyHolder* holder = station->AsPropertyHolder();
    cIVQMBudgetSimulator::BudgetItem item;
    // Without a property holder, a budget simulator or a budget item for this purpose, funding is
    // skipped quietly and the station stays in the list.
    if (!holder || !mpBudgetSimulator ||
        !mpBudgetSimulator->GetBudgetItemForPurpose(holder, mnBudgetPurpose, item))
        return;
    cIVQMDepartmentBudget* department = mpBudgetSimulator->GetDepartmentBudget(item.departmentID);
    if (!department)
        return;
    if (funded)
        department->AddLocallyFundedObject(holder, mnBudgetPurpose);
    else
        department->RemoveLocallyFundedObject(holder, mnBudgetPurpose);
}

void cVQMProtectionSimulator::DoOccupantRemoved(cIVQMOccupant* occupant)
{
    const auto found = std::ranges::find(mStations, occupant);
    if (occupant->GetType() != cIVQMOccupant::kTypeBuilding || found == mStations.end())
        return;
    // The station leaves the list before the rebuild, so the new sum no longer contains it. Its
    // effect is still asked for below, only to find the square to renew.
    mStations.erase(found);
    FundLocally(occupant, false);
    ProtectionEffect effect;
    if (ProtectionGetStationEffect(occupant, &effect))
        UpdateBothGridsByPosition(effect.x, effect.z, effect.radius);
    // The list's reference is given back last because the occupant is used up to this point.
    occupant->Release();
}

// A change neither adds nor drops a station; it only renews the grids around one already listed.
void cVQMProtectionSimulator::DoOccupantChanged(cIVQMOccupant* occupant)
{
    ProtectionEffect effect;
    if (occupant->GetType() == cIVQMOccupant::kTypeBuilding &&
        std::ranges::find(mStations, occupant) != mStations.end() &&
        ProtectionGetStationEffect(occupant, &effect))
        UpdateBothGridsByPosition(effect.x, effect.z, effect.radius);
}

bool cVQMProtectionSimulator::GetEffectCoverage(cIVQMOccupant* station, float level, float& levelRadius,
                                                float& radius)
{
    levelRadius = radius = 0.0f;
    ProtectionEffect effect;
    if (!ProtectionGetStationEffect(station, &effect))
        return false;
    radius = effect.radius;
    // The level is a share of the base strength, and the effect falls in a straight line from
    // centre to edge. With base 100, strength 80, edge 20 and radius 60, level 0.5 gives 50 and a
    // radius of 30. Level 0.9 asks for 90, more than the centre has, and gives 0; level 0.1 asks
    // for 10, less than the edge, and gives the full 60. The flat case is taken before the
    // division, whose divisor would be zero.
    const int32 value = VQMSimNumbers::Truncate<int32>(float(effect.baseStrength) * level);
    if (value > effect.strength)
        levelRadius = 0.0f;
    // A flat effect reaches the level wherever it reaches at all.
    else if (value < effect.edgeStrength || effect.strength == effect.edgeStrength)
        levelRadius = radius;
    else
        levelRadius = float(effect.strength - value) * radius / float(effect.strength - effect.edgeStrength);
    // True says that the station has an effect; the level radius may still be 0.
    return true;
}

float cVQMProtectionSimulator::GetDispatchRadius(cIVQMOccupant* station)
{
    ProtectionEffect effect;
    return ProtectionGetDispatchEffect(station, &effect) ? effect.radius : 0.0f;
}

uint32 cVQMProtectionSimulator::StrikeDay(cIVQMOccupant* station)
{
    // Starting from 0 makes a null station, or one without a property holder, read as working.
    uint32 day = 0;
    if (const cIKZPropertyHolder* holder = station ? station->AsPropertyHolder() : nullptr)
        cKZPropertyHelp::GetPropertyValue(holder, kPropStrikeDay, day);
    return day;
}

uint32 cVQMProtectionSimulator::Today() const
{
    cIVQMSimulator* clock = mpCity ? mpCity->GetSimulator() : nullptr;
    // Zero is also what StrikeDay gives for a working station, so a caller must not take it for a
    // date.
    return clock ? clock->GetSimDateNumber() : 0;
}
