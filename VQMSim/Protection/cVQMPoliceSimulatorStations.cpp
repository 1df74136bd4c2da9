// The police simulator's stations: their coverage, funding and efficiency,
// their cars and their monthly statistics.
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Protection/VQMDispatchUnits.h"
#include "VQMSim/Protection/cVQMPoliceSimulator.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <cmath>

namespace
{
// Turns properties read off police buildings and funding read from the budget simulator into
// efficiency and coverage. FindItem looks up a building's budget item, and FundingFor makes of it
// the fraction that the efficiency curves work from. GetStationEfficiency then scales both a
// station's own effect and that of its cars, with a strike already counted in. Crime and arrest
// counts live in a property on each station, not in the simulator, so each change reads the list,
// alters it and writes it back.
constexpr uint32 kPoliceAutomatonFlags = 0x11882;
constexpr uint32 kPoliceCarGroup = 0x4228;
constexpr uint32 kRiotPoliceGroup = 0x4207;

const cIKZPropertyHolder* PoliceHolder(const cIVQMOccupant* occupant)
{
    // AsPropertyHolder is called on a non-const occupant here, hence the cast; the result goes
    // back to const at once.
    return occupant ? const_cast<cIVQMOccupant*>(occupant)->AsPropertyHolder() : nullptr;
}

// Callers may pass a null occupant: value then stays as they set it and the result is false.
template <class T> bool PoliceProperty(const cIVQMOccupant* occupant, uint32 id, T& value)
{
    const cIKZPropertyHolder* holder = PoliceHolder(occupant);
    return holder && cKZPropertyHelp::GetPropertyValue(holder, id, value);
}
} // namespace

// Success means that an item was found, not that its department was: callers that need the
// department test it for null themselves. On false none of the three outputs has been written.
bool cVQMPoliceSimulator::FindItem(cIVQMOccupant* occupant, uint32 purpose, int64& cost,
                                   VQMPercentage& funding, cIVQMDepartmentBudget** department) const
{
    cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    cIVQMBudgetSimulator::BudgetItem item;
    if (!holder || !mpBudgetSimulator || !mpBudgetSimulator->GetBudgetItemForPurpose(holder, purpose, item))
        return false;
    cost = item.monthlyCost;
    funding = item.localFunding;
    *department = mpBudgetSimulator->GetDepartmentBudget(item.departmentID);
    return true;
}

// The funding a building works at: its own when it is funded locally, else
// its department's; full when its department is gone.
float cVQMPoliceSimulator::FundingFor(cIVQMOccupant* occupant, uint32 purpose, float withoutItem) const
{
    int64 cost = 0;
    VQMPercentage funding;
    cIVQMDepartmentBudget* department = nullptr;
    // The caller decides what a missing item means. Stations pass 0 and so count as unfunded,
    // jails pass 1 and so count as fully funded.
    if (!FindItem(occupant, purpose, cost, funding, &department))
        return withoutItem;
    if (!department)
        return 1.0f;
    cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    // With the department at 80 percent, a station funded locally at 50 works at 0.5 and any other
    // at 0.8.
    return department->IsLocallyFundedObjectInDepartment(holder, purpose)
               ? department->GetLocalFundingPercent(holder, purpose).GetFraction()
               : department->GetFundingPercentage().GetFraction();
}

// The funding a strike looks at: the item's own, full without an item.
float cVQMPoliceSimulator::ItemFunding(cIVQMOccupant* station) const
{
    int64 cost = 0;
    VQMPercentage funding = kVQMPercentageOneHundred;
    cIVQMDepartmentBudget* department = nullptr;
    // Unlike FundingFor this takes the item's own figure and never asks the department. The
    // department is fetched only because FindItem writes through that pointer.
    return FindItem(station, kPurpose, cost, funding, &department) ? funding.GetFraction() : 1.0f;
}

float cVQMPoliceSimulator::GetStationEfficiency(cIVQMOccupant* station)
{
    const float funding = FundingFor(station, kPurpose, 0.0f);
    // The curve takes and gives percent, so the fraction is scaled on the way in and out. On the
    // default curve a funding of 1.2 is looked up as 120, gives 110 and ends as 1.1: efficiency
    // can exceed 1.
    float efficiency = mTuning.mStationEfficiencyCurve.GetOutputValue(funding * 100.0f) * 0.01f;
    if (IsStationOnStrike(station))
        efficiency *= mTuning.mfStrikeEfficiency;
    return efficiency;
}

float cVQMPoliceSimulator::JailEfficiency(cIVQMOccupant* jail) const
{
    // Jails have a budget purpose of their own and no strike factor.
    return mTuning.mJailEfficiencyCurve.GetOutputValue(FundingFor(jail, kJailPurpose, 1.0f) * 100.0f) * 0.01f;
}

bool cVQMPoliceSimulator::GetStationFunding(cIVQMOccupant* station, int32* cost, VQMPercentage* funding) const
{
    // Both outputs are optional, so the item is read into locals first and copied only where the
    // caller gave a pointer.
    int64 itemCost = 0;
    VQMPercentage itemFunding;
    cIVQMDepartmentBudget* department = nullptr;
    if (!FindItem(station, kPurpose, itemCost, itemFunding, &department))
        return false;
    // Costs are held in 64 bits and reported in 32. Clamping first reports 3,000,000,000 as
    // 2,147,483,647, where a bare cast would wrap to a negative cost.
    if (cost)
        *cost = int32(std::clamp<int64>(itemCost, INT32_MIN, INT32_MAX));
    if (funding)
        *funding = itemFunding;
    return true;
}

bool cVQMPoliceSimulator::SetStationFunding(cIVQMOccupant* station, const VQMPercentage& funding)
{
    int64 cost = 0;
    VQMPercentage itemFunding;
    cIVQMDepartmentBudget* department = nullptr;
    // The local percentage is stored with the department, so an item without one cannot be
    // changed. Once FindItem succeeds the station is known to be non-null and to have a property
    // holder.
    if (!FindItem(station, kPurpose, cost, itemFunding, &department) || !department)
        return false;
    department->SetLocalFundingPercent(station->AsPropertyHolder(), funding, kPurpose);
    return true;
}

bool cVQMPoliceSimulator::ProtectionGetStationFunding(cIVQMOccupant* station, int32* cost) const
{
    return GetStationFunding(station, cost, nullptr);
}

bool cVQMPoliceSimulator::ProtectionGetStationEffect(cIVQMOccupant* station, ProtectionEffect* effect)
{
    int32 strength = 0;
    // A strength of 0 counts as no effect at all. The test comes before the effect is reset, so on
    // false the caller's effect is untouched.
    if (!PoliceProperty(station, kPropStrength, strength) || strength == 0)
        return false;
    *effect = ProtectionEffect{};
    PoliceProperty(station, kPropEdgeStrength, effect->edgeStrength);
    PoliceProperty(station, kPropRadius, effect->radius);
    float position[3] = {};
    station->GetPosition(position);
    // Coverage is flat: only x and z are taken, and the height in position[1] is dropped.
    effect->x = position[0];
    effect->z = position[2];
    effect->strength = effect->baseStrength = strength;
    float factor = 0.0f;
    // A prop is scaled by the department's overall funding, or by full funding without a
    // department. Neither a local percentage nor a strike changes its factor.
    if (VQMSimNumbers::Face<cIVQMPropOccupant>(station))
    {
        const float funding =
            mpDepartmentBudget ? mpDepartmentBudget->GetFundingPercentage().GetFraction() : 1.0f;
        factor = mTuning.mStationEfficiencyCurve.GetOutputValue(funding * 100.0f) / 100.0f;
    }
    else
        factor = GetStationEfficiency(station);
    AdjustProtectionEffect(effect, factor);
    return true;
}

// A car covers where it works; the base places it there.
bool cVQMPoliceSimulator::ProtectionGetDispatchEffect(cIVQMOccupant* station, ProtectionEffect* effect)
{
    int32 strength = 0;
    if (!PoliceProperty(station, kPropCarStrength, strength) || strength == 0)
        return false;
    *effect = ProtectionEffect{};
    PoliceProperty(station, kPropCarEdgeStrength, effect->edgeStrength);
    PoliceProperty(station, kPropCarRadius, effect->radius);
    effect->strength = effect->baseStrength = strength;
    // Cars take the efficiency of their home station, so poor funding or a strike there weakens
    // them wherever they work.
    AdjustProtectionEffect(effect, GetStationEfficiency(station));
    return true;
}

float cVQMPoliceSimulator::GetStationDispatchRadius(cIVQMOccupant* station)
{
    return GetDispatchRadius(station);
}

void cVQMPoliceSimulator::ProtectionSetStationBaseCallNumber(cIVQMOccupant* station, uint32 base)
{
    // The station must not be null here, unlike in the readers that go through PoliceProperty.
    // GetDispatchesAtStation reads this property back.
    cKZPropertyHelp::SetPropertyValue(station->AsPropertyHolder(), kPropBaseCallNumber, base);
}

void cVQMPoliceSimulator::ProtectionSetStationAvailabilityFlags(cIVQMOccupant* station, uint32 flags)
{
    cKZPropertyHelp::SetPropertyValue(station->AsPropertyHolder(), kPropAvailability, flags);
}

bool cVQMPoliceSimulator::GetDispatchesAtStation(cIVQMOccupant* station, uint32* flags, uint32* base,
                                                 uint32* count)
{
    uint32 cars = 0;
    // Without a car count the station has no dispatches to tell of, and none of the outputs is
    // written.
    if (!PoliceProperty(station, kPropCarCount, cars))
        return false;
    if (count)
        *count = cars;
    bool complete = true;
    if (flags)
    {
        // The read stands left of the && so that it runs even when complete is already false. The
        // flags are then cut down to the bits AllHomeFlags gives for this number of cars.
        complete = PoliceProperty(station, kPropAvailability, *flags) && complete;
        *flags &= VQMDispatchUnits::AllHomeFlags(VQMDispatchUnits::UnitCount(cars));
    }
    if (base)
        complete = PoliceProperty(station, kPropBaseCallNumber, *base) && complete;
    return complete;
}

// While a disaster is going on the riot police go out instead of the cars.
bool cVQMPoliceSimulator::GetDispatchAutomataProperties(const cIVQMOccupant*, uint32& automataGroup,
                                                        cHBPersistResourceKey& key, uint32& automatonFlags,
                                                        const cQ3DVector3&)
{
    cIVQMDisasterLayer* disasters = WL::spDisasterLayer;
    // Without a disaster layer the ordinary cars go out.
    automataGroup = disasters && disasters->IsADisasterOngoing() ? kRiotPoliceGroup : kPoliceCarGroup;
    key = cHBPersistResourceKey();
    automatonFlags = kPoliceAutomatonFlags;
    return true;
}

bool cVQMPoliceSimulator::GetOccupantCoverage(cIVQMOccupant* station, float level, float& levelRadius,
                                              float& radius)
{
    return GetEffectCoverage(station, level, levelRadius, radius);
}

void cVQMPoliceSimulator::GetPoliceStations(ilist<cIVQMOccupant*>& stations)
{
    stations.clear();
    CopyOccupantList(stations, mStations);
}

bool cVQMPoliceSimulator::IsPoliceStation(cIVQMOccupant* occupant)
{
    // Having the radius property is what makes a station; its value is not looked at, so a radius
    // of 0 still counts.
    return PoliceHolder(occupant) && PoliceHolder(occupant)->GetProperty(kPropRadius) != nullptr;
}

uint32 cVQMPoliceSimulator::GetPoliceStationCount()
{
    return uint32(mStations.size());
}

uint32 cVQMPoliceSimulator::GetTotalDispatchCount()
{
    uint32 total = 0;
    for (cIVQMOccupant* station : mStations)
    {
        uint32 cars = 0;
        // A station without the car count property adds nothing to the total.
        if (PoliceProperty(station, kPropCarCount, cars))
            total += cars;
    }
    return total;
}

// Crimes last month, arrests last month, crimes this month, arrests this
// month.
void cVQMPoliceSimulator::AddToStatistics(cIVQMOccupant* station, bool arrest)
{
    std::vector<uint32> statistics;
    PoliceProperty(station, kPropStationStatistics, statistics);
    // Pads a missing or short list with zeros so that entries 2 and 3 exist. The first crime at a
    // new station gives {0, 0, 1, 0}, or {0, 0, 1, 1} with an arrest.
    statistics.resize(4, 0);
    statistics[2] += 1;
    if (arrest)
        statistics[3] += 1;
    cKZPropertyHelp::SetPropertyValue(station->AsPropertyHolder(), kPropStationStatistics, statistics);
}

void cVQMPoliceSimulator::CloseStatisticsMonth(cIVQMOccupant* station)
{
    std::vector<uint32> statistics;
    PoliceProperty(station, kPropStationStatistics, statistics);
    statistics.resize(4, 0);
    // This month's pair moves to the front and counting restarts: {5, 2, 7, 3} becomes {7, 3, 0,
    // 0}. Run it once a month, as a second run would push the zeros forward and lose last month's
    // counts.
    statistics = {statistics[2], statistics[3], 0, 0};
    cKZPropertyHelp::SetPropertyValue(station->AsPropertyHolder(), kPropStationStatistics, statistics);
}

uint32 cVQMPoliceSimulator::StatisticsEntry(cIVQMOccupant* station, size_t entry)
{
    std::vector<uint32> statistics;
    PoliceProperty(station, kPropStationStatistics, statistics);
    // A short or missing list reads as 0, so a station that has recorded nothing needs no special
    // case.
    return entry < statistics.size() ? statistics[entry] : 0;
}

uint32 cVQMPoliceSimulator::GetPoliceStationArrestCount(cIVQMOccupant* station)
{
    // Entry 1 holds last month's arrests, so the answer stays steady while the current month is
    // still being counted.
    return StatisticsEntry(station, 1);
}

uint32 cVQMPoliceSimulator::GetPoliceStationCrimeCount(cIVQMOccupant* station)
{
    return StatisticsEntry(station, 0);
}
