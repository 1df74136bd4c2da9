/*
 * Publishes the city's utility figures through Global and Local and hands queued events to the
 * advices that answer them. Messages enter at DoMessage: strikes are handled on the spot, deal
 * reports mark the deal figures stale and may queue an event, and the rest can trigger a refresh
 * of whatever is stale. simulate_day_events later drains the queue through offer_deal, offer_other
 * and add_copy. Both halves rest on state held in the base class: mUpdateBits for stale figures,
 * and mAdvices, mEventMap and mCurrentAdvices, which must agree on an advice's index.
 */
#include "VQMAdvisors/Departments/cVQMAdvisorUtility.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMAdvisors/Departments/AdvisorValues.h"
#include "VQMAdvisors/Departments/cVQMAdviceNeghborDeal.h"
#include "VQMAdvisors/System/cIVQMAdvisorSystem.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZStringDetokenizer.h"
#include "VQMLib/Utility/VQMOpenRegionalCity.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Landfill/cIVQMLandfillDeveloper.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cIVQMNeighborDeal.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"

#include <algorithm>
#include <vector>

using namespace nsAdvisorValues;

namespace
{
constexpr uint32 kWaterDepartment = 0xAA4014B4;
constexpr uint32 kPollutionDepartment = 0x6A42A8F5;
// These two masks must not overlap, because the update functions clear them separately: with 0x7
// stale, update_occupant_variables leaves 0x4, and the deal figures still count as stale.
constexpr uint32 kOccupantBits = 0x3;
constexpr uint32 kDealBits = 0x4;
// Regional commodities.
constexpr uint32 kPower = 1, kWater = 2, kGarbage = 3;
// The daily capacity from the simulator's monthly one.
constexpr uint32 kDaysPerMonth = 30;
constexpr int32 kPowerStrikeBegun = int32(0xEA31A30A);
constexpr int32 kPowerStrikeEnded = int32(0x2A31A30F);
// Deal statuses 3 to 6 and their events.
constexpr int32 kDealEvents[] = {int32(0x3A383059), int32(0x0A383053), int32(0xAA383052), int32(0x4A383049)};
// Index 0 of kDealEvents belongs to this status, so the table's order is the order of the
// statuses.
constexpr uint64 kFirstDealEventStatus = 3;

constexpr uint32 kBuyPower = 0x4773FFE0, kSellPower = 0x4773FFE1, kBuyWater = 0x4773FFE2,
                 kSellWater = 0x4773FFE3, kExportGarbage = 0x4773FFE4, kImportGarbage = 0x4773FFE5;

// simulate_day_events asks this to choose between the two ways of offering: one taker for a deal
// event, all listeners for any other.
bool IsDealEvent(int32 event)
{
    return std::find(std::begin(kDealEvents), std::end(kDealEvents), event) != std::end(kDealEvents);
}

// A figure that goes out as 0 when the simulator reports less.
double NotNegative(double value)
{
    return value < 0.0 ? 0.0 : value;
}

// Shared by the power and water simulators, whose finders have the same signature; the caller
// passes the finder as a member pointer. The finder's return value is ignored, so what gets
// published depends on the out parameters alone.
template <class tSimulator>
void PublishBuildings(tSimulator* simulator,
                      bool (tSimulator::*find)(cIVQMOccupant**, VQMPercentage&, cIVQMOccupant**, int&),
                      const char* fundingName, const char* ageName)
{
    cIVQMOccupant* lowest = nullptr;
    cIVQMOccupant* oldest = nullptr;
    // These starting values are what goes out when there is no simulator or the finder leaves them
    // untouched: full funding and age 0, both with an empty subject.
    VQMPercentage funding = kVQMPercentageOneHundred;
    int age = 0;
    if (simulator)
        (simulator->*find)(&lowest, funding, &oldest, age);
    cJXAutoRefCount<cIVQMAdviceSubject> lowestSubject, oldestSubject;
    if (lowest)
        lowestSubject = SubjectOf(lowest);
    if (oldest)
        oldestSubject = SubjectOf(oldest);
    Local(fundingName, Percent(funding.GetFraction()), lowestSubject);
    Local(ageName, int32(age), oldestSubject);
    // The references handed out by the finder are given back here, after the subjects have been
    // made from them. If one building is both the worst funded and the oldest, it is released
    // twice, once for each pointer.
    for (cIVQMOccupant* found : {lowest, oldest})
        if (found)
            found->Release();
}

// Publishes the worst value with the tract's position as its subject, so an advice can point to
// the place. Without a simulator the value is 0 and the position (0, 0).
void PublishWorstTract(cIVQMPollutionSimulator* pollution,
                       bool (cIVQMPollutionSimulator::*worst)(int&, int&, int&), const char* name)
{
    int x = 0, z = 0, value = 0;
    if (pollution)
        (pollution->*worst)(x, z, value);
    Local(name, NotNegative(value), SubjectAt(float(x), float(z)));
}

double Imported(cIVQMRegionalCity* region, uint32 commodity)
{
    return region ? region->GetImported(commodity) : 0.0;
}

double Exported(cIVQMRegionalCity* region, uint32 commodity)
{
    return region ? region->GetExported(commodity) : 0.0;
}
} // namespace

cVQMAdvisorUtility::~cVQMAdvisorUtility() = default;

// Switches the message subscriptions and the deal token function on or off together. Calling it
// again with the same value does nothing, so nothing is registered twice.
void cVQMAdvisorUtility::subscribe(bool on)
{
    static constexpr uint32 kTypes[] = {kMsgDealStatus, kMsgPowerStrikeBegun, kMsgPowerStrikeEnded};
    if (mbSubscribed == on)
        return;
    bool following = mbSubscribed;
    follow(kTypes, on, following);
    // The name is handed over only when switching on; switching off leaves the region's copy as it
    // is.
    if (on)
        if (const cJXAutoRefCount<cIVQMRegionalCity> region = VQMOpenRegionalCity())
            region->SetUtilityAdvisorName(GetPersonalName());
    // Init and Shutdown make this same call with the same function and System(), differing only in
    // the last argument, so the two must be kept alike.
    if (cIKZStringDetokenizer* detokenizer = WL::spStringDetokenizer)
        detokenizer->AddUnknownTokenReplacementMethod(&gNeighborDealAdviceDetokenizerFunction, System(), on);
    mbSubscribed = on;
}

bool cVQMAdvisorUtility::Init(int32 tableIndex)
{
    // The base goes first, and if it fails nothing has been subscribed that would need undoing.
    if (!cVQMAdvisorBase::Init(tableIndex))
        return false;
    mbUpdateNeeded = true;
    subscribe(true);
    return true;
}

bool cVQMAdvisorUtility::Shutdown()
{
    // Goes before the base's shutdown because subscribe still calls System() and follow.
    subscribe(false);
    return cVQMAdvisorBase::Shutdown();
}

void cVQMAdvisorUtility::on_deal_status(cIHBMessage2Standard* message)
{
    // Done before the status is looked at, since a status without an event can still change the
    // deal counts.
    mark_stale(kDealBits);
    const uint64 status = message->GetData1();
    // Four events starting at status 3 let 3 to 6 through. Status 5, for example, becomes index 2,
    // the third event; status 7 is turned away before it can read past the table.
    if (status < kFirstDealEventStatus || status >= kFirstDealEventStatus + std::size(kDealEvents))
        return;
    const cJXAutoRefCount<cIVQMAdviceSubject> subject =
        SubjectOf(message->GetHasIHBUnknown() ? message->GetIHBUnknown() : nullptr);
    PushEvent(kDealEvents[status - kFirstDealEventStatus], subject);
}

bool cVQMAdvisorUtility::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return true;
    switch (message->GetType())
    {
    case kMsgPowerStrikeBegun:
    case kMsgPowerStrikeEnded:
    {
        const bool begun = message->GetType() == kMsgPowerStrikeBegun;
        // Published at once so that the variable already matches when the strike event is handled;
        // update_variables later sets it again from the simulator.
        Global("g_power_strike", begun ? 1 : 0);
        if (cIVQMAdvisorSystem* system = System())
            system->PushEvent(begun ? kPowerStrikeBegun : kPowerStrikeEnded, nullptr);
        return true;
    }
    case kMsgDealStatus:
        on_deal_status(standard);
        return true;
    default:
        // Any other message is a chance to catch up: the bits that come back say which groups to
        // recompute. They are tested separately, so one message can refresh both groups.
        if (const uint32 stale = take_stale_bits(message, {kBuildingType, kNetworkType}, kOccupantBits))
        {
            if (stale & kOccupantBits)
                update_occupant_variables();
            if (stale & kDealBits)
                update_neighbor_deal_variables();
        }
        break;
    }
    // Only messages that reach the default case get here; strikes and deal reports have returned
    // already.
    return cVQMAdvisorBase::DoMessage(message);
}

// Tries one advice for one deal report. It refuses when the advice is not a deal advice, the
// subject carries no deal, or the deal types differ. The result tells simulate_day_events whether
// to go on looking.
bool cVQMAdvisorUtility::offer_deal(int32 index, cIVQMAdviceSubject* subject,
                                    cJXAutoRefCount<cIVQMAdvice>& copyFrom)
{
    cAdviceInfo& info = mAdvices[size_t(index)];
    cIVQMAdvice* advice = info.advice;
    auto* dealAdvice = dynamic_cast<cVQMAdviceNeghborDeal*>(advice);
    cIHBUnknown* object = subject ? subject->GetObjectA() : nullptr;
    cJXAutoRefCount<cIVQMNeighborDeal> deal;
    if (!dealAdvice || !object || !object->QueryInterface(cIVQMNeighborDeal::kIID, deal.AsPPVoidParam()) ||
        deal->GetType() != uint32(dealAdvice->GetDealType()))
        return false;
    if (advice->CheckFlags(cIVQMAdvice::kAdviceFlagActive))
    {
        cIVQMAdviceSubject* current = advice->GetEventSubject();
        // The same deal is recognised by the identity of its object, not by its type: two deals
        // that both buy power are different objects and so need an advice each.
        if (!current || current->GetObjectA() != object)
        {
            // A later busy advice of the same type replaces an earlier one here, so the last one
            // tried becomes the template.
            copyFrom = advice;
            return false;
        }
        // The advice already speaks of this deal, so it stays active without asking its trigger
        // again; only its subject and text are renewed.
        advice->SetFlags(cIVQMAdvice::kAdviceFlagTextStale, true);
        advice->SetEventSubject(subject);
        return true;
    }
    info.lastEvaluatedMonth = mMonthCounter;
    if (advice->GetTrigger())
    {
        mCurrentAdvices[info.advice] = index;
        advice->SetEventSubject(subject);
        on_advice_activation(index);
    }
    // An idle advice of the right type ends the search even if its trigger declined, so no copy is
    // made in that case.
    return true;
}

// Offers an event that is not about a deal. An active advice is moved to the new subject instead
// of being copied, and an idle one is activated if its trigger agrees.
void cVQMAdvisorUtility::offer_other(int32 index, cIVQMAdviceSubject* subject)
{
    cAdviceInfo& info = mAdvices[size_t(index)];
    cIVQMAdvice* advice = info.advice;
    if (advice->CheckFlags(cIVQMAdvice::kAdviceFlagActive))
    {
        // The old subject is remembered because the trigger is asked with the new one in place; if
        // it declines, the advice goes back to what it spoke of before.
        const cJXAutoRefCount<cIVQMAdviceSubject> kept = advice->GetEventSubject();
        advice->SetFlags(cIVQMAdvice::kAdviceFlagTextStale, true);
        advice->SetEventSubject(subject);
        if (!advice->GetTrigger())
            advice->SetEventSubject(kept);
        return;
    }
    info.lastEvaluatedMonth = mMonthCounter;
    if (advice->GetTrigger())
    {
        // The advice is entered as current and given its subject before on_advice_activation runs,
        // so the activation finds both in place.
        mCurrentAdvices[info.advice] = index;
        advice->SetEventSubject(subject);
        on_advice_activation(index);
    }
}

// Adds a further advice for a deal whose type has only busy ones. A clone that fails, whose
// trigger declines or that is not a deal advice is dropped before any table has changed.
void cVQMAdvisorUtility::add_copy(cIVQMAdvice* from, cIVQMAdviceSubject* subject)
{
    cJXAutoRefCount<cIVQMAdvice> copy;
    cJXAutoRefCount<cIVQMAdvice> dealCopy;
    if (!from->Clone(reinterpret_cast<cIVQMAdvice**>(copy.AsPPVoidParam())) || !copy || !copy->GetTrigger() ||
        !copy->QueryInterface(cVQMAdviceNeghborDeal::kIID, dealCopy.AsPPVoidParam()))
        return;
    // Taken before the push, so it is the copy's own position: with 12 advices in the table the
    // copy gets index 12. The event map and the current advices must both store this number.
    const int32 index = int32(mAdvices.size());
    mAdvices.push_back({copy, 0, 0, 0});
    // Lets later reports for the same event find the copy too, so a second report on its deal
    // renews it instead of making another.
    mEventMap.emplace(copy->GetEventID(), index);
    mAdvices.back().lastEvaluatedMonth = mMonthCounter;
    mCurrentAdvices[copy] = index;
    copy->SetEventSubject(subject);
    on_advice_activation(index);
}

void cVQMAdvisorUtility::simulate_day_events()
{
    // The count is fixed at the start, so events appended while this runs wait for the next call:
    // with two queued and a third added meanwhile, the third stays. The empty test covers a queue
    // that shrinks on the way.
    for (size_t pending = mPendingEvents.size(); pending > 0 && !mPendingEvents.empty(); --pending)
    {
        // Copied out of the queue, so both values stay good whatever the handlers do to it.
        const auto [eventID, subject] = mPendingEvents.front();
        const bool dealEvent = IsDealEvent(eventID);
        std::vector<int32> indexes;
        // Gathered before any advice is offered the event, so the loop below does not depend on
        // the map staying unchanged. Sorting makes the offers follow the order of the advice
        // table.
        for (auto [entry, last] = mEventMap.equal_range(eventID); entry != last; ++entry)
            indexes.push_back(entry->second);
        std::sort(indexes.begin(), indexes.end());
        bool handled = false;
        cJXAutoRefCount<cIVQMAdvice> copyFrom;
        for (const int32 index : indexes)
        {
            if (!dealEvent)
                offer_other(index, subject);
            else if (!handled)
                handled = offer_deal(index, subject, copyFrom);
        }
        // Say deals A and B of one type are reported and one advice fits. A activates it; B then
        // finds it busy with another object, nobody takes B, and the copy made here speaks of B.
        if (dealEvent && !handled && copyFrom)
            add_copy(copyFrom, subject);
        mPendingEvents.pop_front();
    }
}

// The full refresh. A missing simulator or region gives 0 instead of skipping the name, so no
// figure from an earlier state lingers. It ends with the two partial updates, which also clear
// their stale bits.
void cVQMAdvisorUtility::update_variables()
{
    cIVQMPowerSimulator* power = WL::spPowerSim;
    cIVQMPlumbingSimulator* water = WL::spPlumbingSim;
    cIVQMPollutionSimulator* pollution = WL::spPollutionSim;
    const cJXAutoRefCount<cIVQMRegionalCity> region = VQMOpenRegionalCity();
    Global("g_power_funding_p", power ? Percent(power->GetFundingPercent()) : 0.0);
    Global("g_power_production_capacity", power ? power->GetMonthlyProduction() : 0);
    Global("g_power_consumed", power ? power->GetMonthlyConsumption() : 0);
    Global("g_power_imported", Imported(region, kPower));
    Global("g_power_exported", Exported(region, kPower));
    Global("g_overworked_power_plant_count", power ? power->GetOverworkedPowerPlantCount() : 0);
    Global("g_unpowered_building_count", power ? power->GetUnpoweredConsumerCount() : 0);
    Global("g_power_strike", power && power->IsOnStrike() ? 1 : 0);
    Global("g_power_strike_chance", power ? Percent(power->GetChanceOfStrike()) : 0.0);
    Global("g_water_funding_p", DepartmentPercent(kWaterDepartment));
    Global("g_water_production_capacity", water ? water->GetWaterProductionCapacity() : 0);
    Global("g_water_consumed", water ? water->GetWaterConsumed() : 0);
    Global("g_water_imported", Imported(region, kWater));
    Global("g_water_exported", Exported(region, kWater));
    Global("g_pollution_funding_p", DepartmentPercent(kPollutionDepartment));
    Global("g_incinerator_capacity_daily",
           pollution ? uint32(pollution->GetMonthlyIncineratorCapacity() * kDaysPerMonth) : 0);
    Global("g_waste_to_energy_capacity_daily",
           pollution ? uint32(pollution->GetMonthlyWasteToEnergyCapacity() * kDaysPerMonth) : 0);
    Global("g_recycling_center_effect_p",
           pollution ? Percent(pollution->GetRecyclingCenterEffect().GetFraction()) : 0.0);
    Global("ga_air_pollution", pollution ? NotNegative(pollution->GetAverageAirValue()) : 0.0);
    Global("ga_water_pollution", pollution ? NotNegative(pollution->GetAverageWaterValue()) : 0.0);
    Global("ga_garbage_pollution", pollution ? NotNegative(pollution->GetAverageGarbageValue()) : 0.0);
    Global("g_uncollected_garbage", pollution ? pollution->GetTotalGarbageUncollected() : 0);
    // Both stay 0 without a landfill developer, and so do the two figures made from them.
    uint32 used = 0, capacity = 0;
    if (cIVQMLandfillDeveloper* landfill = WL::spLandfillDeveloper)
        landfill->GetLandfillUsage(used, capacity);
    Global("g_landfill_capacity", capacity);
    Global("g_available_landfill_capacity", uint32(capacity - used));
    Global("g_garbage_produced", pollution ? double(pollution->GetGarbageProducedPrevMonth()) : 0.0);
    // Garbage goes the other way from power and water.
    Global("g_garbage_imported", Exported(region, kGarbage));
    Global("g_garbage_exported", Imported(region, kGarbage));
    Global("g_garbage_recycled", pollution ? double(pollution->GetGarbageRecycledPrevMonth()) : 0.0);
    Global("g_garbage_to_energy",
           pollution ? double(pollution->GetGarbageConvertedToEnergyPrevMonth()) : 0.0);
    Global("g_garbage_to_landfill", pollution ? double(pollution->GetGarbageLandfilledPrevMonth()) : 0.0);
    PublishWorstTract(pollution, &cIVQMPollutionSimulator::GetWorstAirTract, "l_air_pollution_h");
    PublishWorstTract(pollution, &cIVQMPollutionSimulator::GetWorstWaterTract, "l_water_pollution_h");
    PublishWorstTract(pollution, &cIVQMPollutionSimulator::GetWorstGarbageTract, "l_uncollected_garbage_h");
    update_occupant_variables();
    update_neighbor_deal_variables();
}

// Holds the figures that change when buildings or networks come and go, so DoMessage can refresh
// them without the full update.
void cVQMAdvisorUtility::update_occupant_variables()
{
    cIVQMPowerSimulator* power = WL::spPowerSim;
    cIVQMPlumbingSimulator* water = WL::spPlumbingSim;
    cIVQMPollutionSimulator* pollution = WL::spPollutionSim;
    Global("g_power_plant_count", power ? power->GetPowerPlantCount() : 0);
    using tSource = cIVQMPowerSimulator::PowerSourceType;
    constexpr std::pair<const char*, int32> kSources[] = {
        {"g_power_plant_count_coal", 1},  {"g_power_plant_count_gas", 3},
        {"g_power_plant_count_oil", 6},   {"g_power_plant_count_wind", 9},
        {"g_power_plant_count_solar", 7}, {"g_power_plant_count_nuclear", 5},
        {"g_power_plant_count_waste", 8}, {"g_power_plant_count_fusion", 2}};
    for (const auto& [name, source] : kSources)
        Global(name, power ? power->GetPowerPlantCount(tSource(source)) : 0);
    Global("g_aged_power_plant_count", power ? power->GetAgedPowerPlantCount() : 0);
    Global("g_power_pole_count", power ? power->GetPowerPoleCount() : 0);
    PublishBuildings(power, &cIVQMPowerSimulator::FindPowerPlants, "l_power_plant_funding_pl",
                     "l_power_plant_age_h");
    Global("g_water_source_count", water ? water->GetNumWaterSources() : 0);
    Global("g_water_pipe_count", water ? water->GetNumPipes() : 0);
    Global("g_water_distressed_pipe_count", water ? water->GetNumDistressedPipes() : 0);
    Global("g_water_burst_pipe_count", water ? water->GetNumBurstPipes() : 0);
    Global("g_watered_building_count", water ? water->GetNumWateredBuildings() : 0);
    Global("g_unwatered_building_count", water ? water->GetNumUnwateredBuildings() : 0);
    Global("g_water_pollution_pump_shutdown_count", water ? water->GetNumPollutedWaterSources() : 0);
    PublishBuildings(water, &cIVQMPlumbingSimulator::FindWaterBuildings, "l_water_building_funding_pl",
                     "l_water_building_age_h");
    Global("g_incinerator_count", pollution ? pollution->GetIncineratorCount() : 0);
    Global("g_waste_to_energy_building_count", pollution ? pollution->GetWasteToEnergyBuildingCount() : 0);
    Global("g_water_treatment_plant_count", pollution ? pollution->GetWaterTreatmentPlantCount() : 0);
    Global("g_recycling_center_count", pollution ? pollution->GetRecyclingCenterCount() : 0);
    // Cleared last, once the whole group has been published.
    mUpdateBits &= ~kOccupantBits;
}

void cVQMAdvisorUtility::update_neighbor_deal_variables()
{
    cIVQMNeighborsSimulator* neighbours = WL::spNeighborsSim;
    constexpr std::pair<uint32, const char*> kInForce[] = {
        {kBuyWater, "g_nd_count_buy_water"},           {kSellWater, "g_nd_count_sell_water"},
        {kBuyPower, "g_nd_count_buy_power"},           {kSellPower, "g_nd_count_sell_power"},
        {kExportGarbage, "g_nd_count_export_garbage"}, {kImportGarbage, "g_nd_count_import_garbage"}};
    for (const auto& [type, name] : kInForce)
    {
        // Declared inside the loop so that the count for one type starts from an empty list and
        // cannot include deals of the type before.
        cIVQMNeighborsSimulator::tDealList deals;
        if (neighbours)
            neighbours->FindDeals(type, deals);
        Global(name, double(deals.size()));
    }
    bool water = false, power = false, garbage = false;
    cIVQMNeighborsSimulator::tConnectionList connections;
    if (neighbours)
        neighbours->GetAllConnections(connections);
    // Only the presence of a connection matters, so the walk stops once all three kinds have been
    // seen.
    for (auto connection = connections.rbegin();
         connection != connections.rend() && !(water && power && garbage); ++connection)
    {
        // An empty entry counts as type 0, which matches none of the tests below.
        const int type = *connection ? (*connection)->GetType() : 0;
        water |= type == 5;
        power |= type == 4;
        garbage |= type == 1 || type == 2;
    }
    Global("g_nd_connection_present_water", water ? 1 : 0);
    Global("g_nd_connection_present_power", power ? 1 : 0);
    Global("g_nd_connection_present_garbage", garbage ? 1 : 0);
    constexpr std::pair<uint32, const char*> kProposals[] = {
        {kBuyWater, "g_nd_can_buy_water"},           {kBuyPower, "g_nd_can_buy_power"},
        {kExportGarbage, "g_nd_can_export_garbage"}, {kSellWater, "g_nd_can_sell_water"},
        {kSellPower, "g_nd_can_sell_power"},         {kImportGarbage, "g_nd_can_import_garbage"}};
    cIVQMNeighborsSimulator::tDealList proposed;
    if (neighbours)
        neighbours->ProposeDeals(proposed, false);
    std::vector<uint32> possible;
    const auto known = [&kProposals](uint32 type)
    {
        return std::any_of(std::begin(kProposals), std::end(kProposals),
                           [type](const auto& p) { return p.first == type; });
    };
    // Collects the distinct proposed types and stops when all six are found. Two proposals to buy
    // power and one to sell water leave two entries, so those two flags become 1 and the other
    // four 0.
    for (auto deal = proposed.rbegin(); deal != proposed.rend() && possible.size() < std::size(kProposals);
         ++deal)
        if (*deal && known((*deal)->GetType()) &&
            std::find(possible.begin(), possible.end(), (*deal)->GetType()) == possible.end())
            possible.push_back((*deal)->GetType());
    // All six names are written, zeros included, so a type that is no longer proposed falls back
    // to 0.
    for (const auto& [type, name] : kProposals)
        Global(name, std::find(possible.begin(), possible.end(), type) != possible.end() ? 1 : 0);
    mUpdateBits &= ~kDealBits;
}

uint32 cVQMAdvisorUtility::GetHBCLSID() const
{
    return kCLSID;
}

cIHBUnknown* ZADID_CreatecVQMAdvisorUtility()
{
    // The cast picks the interface through which the new object becomes a cIHBUnknown; no
    // reference is added here.
    return static_cast<cIVQMAdvisor*>(new cVQMAdvisorUtility);
}
