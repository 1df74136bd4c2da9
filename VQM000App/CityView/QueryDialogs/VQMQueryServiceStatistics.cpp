/*
 * Moves figures between the dialog controls and the fire, police, power and plumbing simulators
 * for stations, jails and plants, and holds the text and slider helpers other statistics share. A
 * statistic fetches its simulator anew on each call and hands the figure to a
 * cVQMViewInputControlQuery setter. With set false only the name and the two station funding rows
 * do work, reading their control and writing back; the others return false. A missing simulator
 * makes some rows return false and leave the control alone, while others go on and show 0 or the
 * negative text.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/QueryDialogs/VQMQueryNumbers.h"
#include "VQM000App/CityView/QueryDialogs/VQMQueryStatistics.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryBuildingTip.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLString.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"
#include "VQMSim/Protection/cIVQMDispatchSource.h"
#include "VQMSim/Protection/cIVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"

#include <cmath>
#include <cstring>

namespace
{
using cQuery = cVQMViewInputControlQuery;
using namespace VQMQueryStatistics;

constexpr float kJailCellsPerCapacity = 0.8f;
constexpr float kPercentPerFraction = 100.0f;
constexpr float kFundingStep = 0.01f;

// The slider value of a funding fraction: whole percent, ties to even.
int32 SliderValue(float fraction)
{
    // Rounding instead of truncating keeps a percentage stable: 0.57 held as a float is slightly
    // below 0.57, and truncation would show 56. Under the default rounding mode 0.125 gives 12.5
    // and becomes 12, while 0.375 gives 37.5 and becomes 38.
    return VQMQueryTruncate<int32>(std::nearbyint(double(fraction) * kPercentPerFraction));
}

// A station's funding slider over its simulator's budget item.
template <class Simulator>
bool StationFunding(Simulator* simulator, cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    if (!simulator)
        return false;
    // These defaults go unused when the slider is read, because FundingSlider looks at the funding
    // record only when it shows one.
    int32 amount = 0;
    VQMPercentage funding(1.0f);
    if (set)
        simulator->GetStationFunding(occupant, &amount, &funding);
    // The lambda may capture locals by reference, as FundingSlider calls it before returning and
    // doesn't keep it.
    return FundingSlider(dialog, id, set, {funding.GetFraction(), amount},
                         [&](float chosen)
                         { simulator->SetStationFunding(occupant, VQMPercentage(chosen)); });
}

template <class Simulator>
bool StationCost(Simulator* simulator, cIHBWin* dialog, uint32 id, cIVQMOccupant* occupant)
{
    int32 amount = 0;
    if (!simulator)
        return false;
    // The same budget item as the funding slider's, with null for the percentage this row doesn't
    // show.
    simulator->GetStationFunding(occupant, &amount, nullptr);
    return cQuery::SetStaticControlCrendals(dialog, id, amount);
}

// The station's count of dispatch units.
bool UnitCount(cIHBUnknown* simulator, cIHBWin* dialog, uint32 id, cIVQMOccupant* occupant)
{
    // Taking the simulator as cIHBUnknown lets the fire and police rows share this: whichever is
    // passed is asked for its dispatch interface, and the row fails if it has none.
    cJXAutoRefCount<cIVQMDispatchSource> source;
    if (!simulator || !simulator->QueryInterface(cIVQMDispatchSource::kIID, source.AsPPVoidParam()))
        return false;
    uint32 units = 0;
    source->GetDispatchesAtStation(occupant, nullptr, nullptr, &units);
    return cQuery::SetStaticControlNumeric(dialog, id, units);
}

int32 JailCapacity(cIVQMOccupant* occupant)
{
    cIVQMPoliceSimulator* police = WL::spPoliceSim;
    // Without the simulator the capacity is 0, which makes the cell and inmate counts 0 too.
    return police ? police->GetJailCapacity(occupant) : 0;
}

float JailedFraction()
{
    cIVQMPoliceSimulator* police = WL::spPoliceSim;
    // One figure for the whole city: the call names no occupant, so each jail is shown as equally
    // full.
    return police ? police->GetJailedPercentage() : 0.0f;
}

// Output capacity O and power used P of a plant.
bool PlantOutput(cIVQMOccupant* occupant, uint32& output, uint32& used)
{
    cIVQMPowerSimulator* power = WL::spPowerSim;
    // Cleared before the simulator is checked, so that without one both figures are 0. The callers
    // ignore the result and go on with the figures.
    output = 0;
    used = 0;
    return power && power->GetOccupantPowerProduced(occupant, output, used);
}

bool YesNo(cIHBWin* dialog, uint32 id, bool yes)
{
    return SetLoadedText(dialog, id, kTextGroup, yes ? kAffirmativeText : kNegativeText);
}

bool SameText(const cIHBString& a, const cIHBString& b)
{
    // Lengths are compared first so that memcmp never runs past the shorter text. The comparison
    // is bytewise, so a change of case counts as a change.
    return a.Strlen() == b.Strlen() && std::memcmp(a.Data(), b.Data(), a.Strlen()) == 0;
}
} // namespace

namespace VQMQueryStatistics
{
bool FundingSlider(cIHBWin* dialog, uint32 id, bool set, const tFunding& funding,
                   const std::function<void(float)>& apply)
{
    if (set)
        return cQuery::SetSliderControlValue(dialog, id, 1, 0, SliderValue(funding.fraction), funding.amount,
                                             nullptr, id & cQuery::kStatisticSlotMask, funding.dependents,
                                             funding.count);
    int32 value = 0;
    // If the slider can't be read, apply isn't called and the simulator keeps its funding.
    if (!cQuery::GetSliderControlValue(dialog, id, value))
        return false;
    // The inverse of SliderValue: a slider at 85 hands about 0.85 to apply.
    apply(float(value) * kFundingStep);
    return true;
}

bool SetLoadedText(cIHBWin* dialog, uint32 id, uint32 group, uint32 instance)
{
    return cQuery::SetStaticControlText(dialog, id, cWLString(group, instance, true));
}

bool SetOrGetName(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    // The current name is fetched in both directions: to show it, or to tell whether the player
    // changed it.
    cJXString name;
    cVQMQueryBuildingTip::GetOccupantName(occupant, name);
    if (set)
        return cQuery::SetEditControlText(dialog, id, name);
    cJXString typed;
    uint32 length = 0;
    if (!cQuery::GetEditControlText(dialog, id, typed, length))
        return false;
    cJXAutoRefCount<cIVQMBuildingOccupant> building;
    // SetName runs only for a changed text, so closing an unedited dialog doesn't write the shown
    // name back. An emptied field counts as changed. The occupant must not be null here.
    if (!SameText(typed, name) &&
        occupant->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()))
        building->SetName(typed);
    // True means the control was read, even if the name was the same or the occupant is no
    // building.
    return true;
}

bool SetOrGetFireStationEffectiveness(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMFireProtectionSimulator* fire = WL::spFireProtectionSim;
    // Display only, and the order of the tests matters: the simulator pointer is checked before it
    // is used.
    return set && fire && cQuery::SetPerformanceMeterValue(dialog, id, fire->GetStationEfficiency(occupant));
}

bool SetOrGetFireStationLocalFunding(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    return StationFunding<cIVQMFireProtectionSimulator>(WL::spFireProtectionSim, dialog, id, set, occupant);
}

bool SetOrGetFireStationEngineCount(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    // A null simulator needs no test here because UnitCount makes it.
    return set && UnitCount(WL::spFireProtectionSim, dialog, id, occupant);
}

bool SetOrGetFireStationMaintenanceCost(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    return set && StationCost<cIVQMFireProtectionSimulator>(WL::spFireProtectionSim, dialog, id, occupant);
}

bool SetOrGetPoliceStationEffectiveness(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMPoliceSimulator* police = WL::spPoliceSim;
    return set && police &&
           cQuery::SetPerformanceMeterValue(dialog, id, police->GetStationEfficiency(occupant));
}

bool SetOrGetPoliceStationArrestCount(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMPoliceSimulator* police = WL::spPoliceSim;
    return set && police &&
           cQuery::SetStaticControlNumeric(dialog, id, police->GetPoliceStationArrestCount(occupant));
}

bool SetOrGetPoliceStationCrimeCount(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMPoliceSimulator* police = WL::spPoliceSim;
    return set && police &&
           cQuery::SetStaticControlNumeric(dialog, id, police->GetPoliceStationCrimeCount(occupant));
}

bool SetOrGetPoliceStationLocalFunding(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    return StationFunding<cIVQMPoliceSimulator>(WL::spPoliceSim, dialog, id, set, occupant);
}

bool SetOrGetPoliceStationPatrolCarCount(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    return set && UnitCount(WL::spPoliceSim, dialog, id, occupant);
}

bool SetOrGetPoliceStationMaintenanceCost(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    return set && StationCost<cIVQMPoliceSimulator>(WL::spPoliceSim, dialog, id, occupant);
}

bool SetOrGetJailCondition(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    // Fullness is citywide while capacity is the jail's own; JailMeter combines the two into the
    // meter value.
    return set && cQuery::SetPerformanceMeterValue(
                      dialog, id, cVQMQueryBuildingTip::JailMeter(JailedFraction(), JailCapacity(occupant)));
}

bool SetOrGetJailCellCount(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    // The cell count is derived from the capacity and truncated: a capacity of 52 gives 41.6 and
    // shows 41 cells.
    const float cells = float(JailCapacity(occupant)) * kJailCellsPerCapacity;
    return set && cQuery::SetStaticControlNumeric(dialog, id, uint32(VQMQueryTruncate<int32>(cells)));
}

bool SetOrGetJailInmateCount(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    // An estimate from the citywide fraction, not a count kept per jail: at 0.5, jails with
    // capacities of 100 and 200 show 50 and 100 inmates.
    const float inmates = float(JailCapacity(occupant)) * JailedFraction();
    return set && cQuery::SetStaticControlNumeric(dialog, id, uint32(VQMQueryTruncate<int32>(inmates)));
}

bool SetOrGetJailMaintenanceCost(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMPoliceSimulator* police = WL::spPoliceSim;
    return set && police &&
           cQuery::SetStaticControlCrendals(dialog, id, police->GetJailCurrentUpkeepCost(occupant));
}

bool SetOrGetPowerPlantEfficiency(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMPowerSimulator* power = WL::spPowerSim;
    return set && power &&
           cQuery::SetPerformanceMeterValue(dialog, id, power->GetCurrentPlantEfficiencyPercent(occupant));
}

bool SetOrGetPowerPlantPercentCapacity(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    uint32 output = 0;
    uint32 used = 0;
    PlantOutput(occupant, output, used);
    // With 30 used of an output of 120 this shows 25 %; an output of 0 shows 0 % instead of
    // dividing by it.
    return set && cQuery::SetStaticControlNumericPercent(dialog, id, VQMQueryPercent(used, output));
}

bool SetOrGetPowerPlantMaxPowerOutputCapacity(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMPowerSimulator* power = WL::spPowerSim;
    uint32 capacity = 0;
    // Without the simulator this row shows 0, unlike the efficiency row, which returns false.
    if (power)
        power->GetOccupantMaxPowerProduced(occupant, capacity);
    return set && cQuery::SetStaticControlNumeric(dialog, id, capacity);
}

bool SetOrGetPowerPlantCurrentPowerOutputCapacity(cIHBWin* dialog, uint32 id, bool set,
                                                  cIVQMOccupant* occupant)
{
    uint32 output = 0;
    uint32 used = 0;
    PlantOutput(occupant, output, used);
    return set && cQuery::SetStaticControlNumeric(dialog, id, output);
}

bool SetOrGetPowerPlantPowerUsed(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    uint32 output = 0;
    uint32 used = 0;
    PlantOutput(occupant, output, used);
    return set && cQuery::SetStaticControlNumeric(dialog, id, used);
}

bool SetOrGetPowerPlantCostPerUnit(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    uint32 output = 0;
    uint32 used = 0;
    PlantOutput(occupant, output, used);
    int64 cost = 0;
    cIVQMPowerSimulator* power = WL::spPowerSim;
    // The cost is needed only when there is output to divide it by. A cost of 500 over an output
    // of 200 shows 2.5 per unit, and a plant without output shows 0.
    if (output != 0 && power)
        power->GetMonthlyPowerGenerationCost(occupant, cost);
    const double perUnit = output == 0 ? 0.0 : double(cost) / double(output);
    return set && cQuery::SetStaticControlCrendalsFloat(dialog, id, perUnit);
}

bool SetOrGetOccupantIsPowered(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMPowerSimulator* power = WL::spPowerSim;
    // A missing simulator counts as not powered, so the negative text appears instead of an
    // untouched control.
    return set && YesNo(dialog, id, power && power->IsOccupantPowered(occupant));
}

bool SetOrGetOccupantIsWatered(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMPlumbingSimulator* plumbing = WL::spPlumbingSim;
    return set && YesNo(dialog, id, plumbing && plumbing->IsBuildingWatered(occupant));
}
} // namespace VQMQueryStatistics
