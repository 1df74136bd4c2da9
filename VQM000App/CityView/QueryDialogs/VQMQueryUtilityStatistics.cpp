/*
 * Supplies the utility rows of the query dialogs and the slot list that binds them to control IDs.
 * Garbage rows ask the pollution simulator, plant rows the power simulator and water rows the
 * plumbing simulator; the results pass through shared helpers that scale and truncate before a
 * control is filled. Several water rows go through Producer, which reads one tWaterProducer record
 * and lets a small function show the part it needs. Only PlantFunding acts when set is false,
 * writing the player's choice back; the others then return false.
 */
#include "VQM000App/CityView/QueryDialogs/VQMQueryNumbers.h"
#include "VQM000App/CityView/QueryDialogs/VQMQueryStatistics.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"

#include <algorithm>
#include <vector>

// Garbage, water and the plants' condition and funding: what the
// pollution, plumbing and power simulators report of one building.
namespace VQMQueryUtilityRows
{
using cQuery = cVQMViewInputControlQuery;
using namespace VQMQueryStatistics;

constexpr uint32 kPumpFlagSetText = 0x0A5D4F43;
constexpr uint32 kPumpFlagClearText = 0x2A5D4F3B;
constexpr double kPercent = 100.0;

// Takes a fraction, not a percentage: 0.75 shows as 75 %, and 0.579 loses its decimals and shows
// as 57 %.
bool ShowPercentOf(cIHBWin* dialog, uint32 id, double fraction)
{
    return cQuery::SetStaticControlNumericPercent(dialog, id,
                                                  uint32(VQMQueryTruncate<int32>(fraction * kPercent)));
}

bool ShowWhole(cIHBWin* dialog, uint32 id, double value)
{
    // Large values stop at the int32 maximum before the cast to uint32.
    return cQuery::SetStaticControlNumeric(dialog, id, uint32(VQMQueryTruncate<int32>(value)));
}

float GarbageScale(cIVQMPollutionSimulator* pollution)
{
    // No null check is made here; callers test the simulator first.
    return pollution->GetGarbageScalingFactor();
}

// Element 0 (air) or 1 (water) of what the building gives off.
template <size_t kElement> bool Pollution(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    std::vector<int32> amounts;
    // The array may be absent or shorter than the element wanted; the size test has to precede the
    // indexing below, and a failure leaves the control as it was.
    if (!set ||
        !cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), kPollutionProperty, amounts) ||
        amounts.size() <= kElement)
        return false;
    return cQuery::SetStaticControlNumeric(dialog, id, uint32(amounts[kElement]));
}

bool IncineratorEfficiency(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMPollutionSimulator* pollution = WL::spPollutionSim;
    if (!set || !pollution)
        return false;
    VQMPercentage efficiency(0.0f);
    pollution->GetCurrentOccupantEfficiency(occupant, efficiency);
    // Whole percent only: 57.9 % shows as 57 %.
    const auto percent = VQMQueryTruncate<int32>(double(efficiency.GetFraction()) * kPercent);
    // The truncated percentage is turned back into a fraction for the meter, so 57 goes out as
    // 0.57.
    return cQuery::SetPerformanceMeterValue(dialog, id, float(percent) / float(kPercent));
}

bool IncineratorPercentCapacity(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMPollutionSimulator* pollution = WL::spPollutionSim;
    if (!set || !pollution)
        return false;
    // Both start at 0 because the getters' results are ignored; VQMQueryPercent turns a capacity
    // of 0 into 0 %.
    uint32 used = 0;
    uint32 capacity = 0;
    pollution->GetIncineratorUsedCapacity(occupant, used);
    pollution->GetIncineratorCurrentCapacity(occupant, capacity);
    return cQuery::SetStaticControlNumericPercent(dialog, id, VQMQueryPercent(used, capacity));
}

// Garbage burnt this month, in the city's garbage units.
template <bool (cIVQMPollutionSimulator::*Used)(cIVQMOccupant*, uint32&)>
bool TrashBurnt(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMPollutionSimulator* pollution = WL::spPollutionSim;
    if (!set || !pollution)
        return false;
    // The template argument selects the getter, so the incinerator and the waste-to-energy plant
    // share this body and differ only in whose usage is scaled.
    uint32 used = 0;
    (pollution->*Used)(occupant, used);
    return ShowWhole(dialog, id, double(used) * GarbageScale(pollution));
}

bool RecyclingEfficiency(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMPollutionSimulator* pollution = WL::spPollutionSim;
    if (!set || !pollution)
        return false;
    VQMPercentage current(0.0f);
    VQMPercentage most(0.0f);
    pollution->GetRecyclingCenterCurrentCapacity(occupant, current);
    pollution->GetRecyclingCenterMaxCapacity(occupant, most);
    const float k = current.GetFraction();
    const float m = most.GetFraction();
    // Current over maximum, capped at full: 0.25 of 0.5 fills half the meter. Testing k first
    // shows an idle centre as 0 and avoids dividing 0 by 0.
    return cQuery::SetPerformanceMeterValue(dialog, id, k > 0.0f ? std::min(1.0f, k / m) : 0.0f);
}

bool RecyclingPercentCapacity(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMPollutionSimulator* pollution = WL::spPollutionSim;
    if (!set || !pollution)
        return false;
    VQMPercentage current(0.0f);
    pollution->GetRecyclingCenterCurrentCapacity(occupant, current);
    const int64 produced = pollution->GetGarbageProducedPrevMonth();
    // The share of last month's garbage that was recycled across the city, taken as 0 when none
    // was produced.
    const double recycled =
        produced == 0 ? 0.0 : double(pollution->GetGarbageRecycledPrevMonth()) / double(produced);
    const double k = current.GetFraction();
    // That share is measured against this centre's current capacity fraction. With 125 recycled of
    // 1000 produced the share is 0.125, and a capacity of 0.25 shows 50 %. The result is capped at
    // 100 %.
    return ShowPercentOf(dialog, id, k > 0.0 ? std::min(1.0, recycled / k) : 0.0);
}

// The city's recycled garbage shared evenly among its centres.
bool RecyclingTrash(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant*)
{
    cIVQMPollutionSimulator* pollution = WL::spPollutionSim;
    if (!set || !pollution)
        return false;
    const uint32 centres = pollution->GetRecyclingCenterCount();
    // Scaling comes before the division among the centres, and both steps truncate: 1000 at a
    // scale of 0.5 is 500, which three centres show as 166 each.
    const auto recycled =
        VQMQueryTruncate<int64>(double(pollution->GetGarbageRecycledPrevMonth()) * GarbageScale(pollution));
    return cQuery::SetStaticControlNumeric(dialog, id, centres == 0 ? 0 : uint32(recycled / int64(centres)));
}

bool PlantCondition(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMPowerSimulator* power = WL::spPowerSim;
    // The getter's value is treated as a fraction in spite of its name, since ShowPercentOf
    // multiplies it by 100.
    return set && power && ShowPercentOf(dialog, id, power->GetCurrentPlantConditionPercent(occupant));
}

bool PlantFunding(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMPowerSimulator* power = WL::spPowerSim;
    VQMPercentage funding(1.0f);
    int64 cost = 0;
    // Both figures are fetched even when the slider is being read, so a plant that can't report
    // them returns false and a moved slider isn't applied.
    if (!power || !power->GetPowerPlantFundingPercentage(occupant, funding) ||
        !power->GetMonthlyPowerGenerationCost(occupant, cost))
        return false;
    // The amount beside the slider is the plant's monthly generation cost. The captured references
    // stay valid because FundingSlider calls the function before it returns.
    return FundingSlider(dialog, id, set, {funding.GetFraction(), cost},
                         [&](float chosen)
                         { power->SetPowerPlantFundingPercentage(occupant, VQMPercentage(chosen)); });
}

// What the plumbing simulator lists of a water producer; each statistic
// asks for what it shows.
struct tWaterProducer
{
    // The base of the usage percentage; a value of 0 makes that row show 0 %.
    uint32 current = 0;
    uint32 most = 0;
    VQMPercentage efficiency{0.0f};
    // Chooses between the two pump texts in PumpCondition.
    bool pumpFlag = false;
    uint32 used = 0;
};

bool ReadProducer(cIVQMOccupant* occupant, tWaterProducer& producer)
{
    cIVQMPlumbingSimulator* plumbing = WL::spPlumbingSim;
    // False, from a missing simulator or a failed call, means the record must not be shown.
    return plumbing &&
           plumbing->GetWaterProducerInfo(occupant, &producer.current, &producer.most, &producer.efficiency,
                                          &producer.pumpFlag, &producer.used);
}

template <class tShow>
bool Producer(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant, tShow show)
{
    tWaterProducer producer;
    // The order keeps a read request from querying the simulator, and show runs only on a record
    // that was filled successfully.
    return set && ReadProducer(occupant, producer) && show(dialog, id, producer);
}

bool WaterEfficiency(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    return Producer(dialog, id, set, occupant,
                    [](cIHBWin* d, uint32 i, const tWaterProducer& p)
                    { return cQuery::SetPerformanceMeterValue(d, i, p.efficiency.GetFraction()); });
}

bool WaterUsagePercent(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    return Producer(
        dialog, id, set, occupant,
        [](cIHBWin* d, uint32 i, const tWaterProducer& p)
        { return cQuery::SetStaticControlNumericPercent(d, i, VQMQueryPercent(p.used, p.current)); });
}

// The pointer to member picks the field at compile time, so the maximum, current and used rows are
// one function instantiated three times.
template <uint32 tWaterProducer::*kFigure>
bool WaterFigure(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    return Producer(dialog, id, set, occupant,
                    [](cIHBWin* d, uint32 i, const tWaterProducer& p)
                    { return cQuery::SetStaticControlNumeric(d, i, p.*kFigure); });
}

bool WaterCostPerUnit(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMPlumbingSimulator* plumbing = WL::spPlumbingSim;
    uint32 current = 0;
    int64 cost = 0;
    // Only the current figure is wanted, so the other outputs are passed as null. The row fails
    // unless both the figure and the upkeep cost can be read.
    if (!set || !plumbing ||
        !plumbing->GetWaterProducerInfo(occupant, &current, nullptr, nullptr, nullptr, nullptr) ||
        !plumbing->GetOccupantMonthlyUpkeepCost(occupant, cost))
        return false;
    // An upkeep of 300 over a current figure of 120 shows 2.5; a figure of 0 shows 0 instead of
    // dividing by it.
    return cQuery::SetStaticControlCrendalsFloat(dialog, id,
                                                 current == 0 ? 0.0 : double(cost) / double(current));
}

bool PumpCondition(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    return Producer(
        dialog, id, set, occupant,
        [](cIHBWin* d, uint32 i, const tWaterProducer& p)
        { return SetLoadedText(d, i, kTextGroup, p.pumpFlag ? kPumpFlagSetText : kPumpFlagClearText); });
}

bool WaterCondition(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMPlumbingSimulator* plumbing = WL::spPlumbingSim;
    VQMPercentage condition(0.0f);
    if (!set || !plumbing)
        return false;
    // A failed read is shown as 0 %, and the reset discards whatever the call may have left in
    // condition. Only a missing simulator leaves the control alone.
    if (!plumbing->GetWaterProducerConditionPercent(occupant, condition))
        condition = VQMPercentage(0.0f);
    return ShowPercentOf(dialog, id, condition.GetFraction());
}

// IDs may share a function, as 0x103A and 0x106D do, but an ID listed again in a family bound
// later would lose its entry here.
constexpr tStatisticSlot kSlots[] = {
    {0x1016, Pollution<1>},
    {0x1029, IncineratorEfficiency},
    {0x102A, IncineratorPercentCapacity},
    {0x102B, TrashBurnt<&cIVQMPollutionSimulator::GetIncineratorUsedCapacity>},
    {0x102C, Pollution<0>},
    {0x1033, TrashBurnt<&cIVQMPollutionSimulator::GetWasteToEnergyUsedCapacity>},
    {0x103A, WaterEfficiency},
    {0x103B, WaterUsagePercent},
    {0x103C, WaterFigure<&tWaterProducer::most>},
    {0x103D, WaterFigure<&tWaterProducer::current>},
    {0x103E, WaterFigure<&tWaterProducer::used>},
    {0x103F, WaterCostPerUnit},
    {0x1040, PumpCondition},
    {0x105E, RecyclingEfficiency},
    {0x105F, RecyclingPercentCapacity},
    {0x1060, RecyclingTrash},
    {0x1061, PlantCondition},
    {0x1062, PlantCondition},
    {0x1063, PlantFunding},
    {0x106D, WaterEfficiency},
    {0x1073, WaterCondition},
};
} // namespace VQMQueryUtilityRows

std::span<const VQMQueryStatistics::tStatisticSlot> VQMQueryStatistics::UtilityStatistics()
{
    // The returned span doesn't own the slots. It stays valid because kSlots has static storage,
    // and being constexpr the array is ready even when another file's static initializer asks for
    // it.
    return VQMQueryUtilityRows::kSlots;
}
