/*
 * Publishes fire, police, crime and strike figures and turns incoming messages into advisor
 * events. Init subscribes and Shutdown unsubscribes; DoMessage first offers each standard message
 * to on_own_message, and only what that refuses goes on to the stale check and the base. Disaster
 * messages keep state between calls: mbFireStarted and mbRiotStarted choose the figures raised at
 * the end, and mbGenericDisaster holds back pipe burst news and alters the begin events until
 * on_disaster_ended clears it. The polled figures come from update_variables, which finishes with
 * update_occupant_variables for stations and funding.
 */
#include "VQMAdvisors/Departments/cVQMAdvisorSafety.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQMAdvisors/Departments/AdvisorValues.h"
#include "VQMAdvisors/Scripting/AdviceText.h"
#include "VQMAdvisors/System/cIVQMAdvisorSystem.h"
#include "VQMDisasters/cIVQMDisasterInstance.h"
#include "VQMDisasters/cIVQMDisasterInstanceFire.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"
#include "VQMSim/Flammability/cIVQMFlammabilitySimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Protection/cIVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"

#include <functional>

using namespace nsAdvisorValues;

namespace
{
constexpr uint32 kMsgPipeBurst = 0xEA1F0DCD;
constexpr uint32 kMsgSchoolStrike = 0x077ACCD0;
constexpr uint32 kMsgHealthStrike = 0x077ACCD2;
constexpr uint32 kMsgVehicleBlocked = 0xCA8DCDB4;
constexpr uint32 kFireDepartment = 0x28F55A9F;
constexpr uint32 kPoliceDepartment = 0xA2963983;
// A blocked emergency vehicle is news from its third blocked attempt.
constexpr uint64 kBlockedAttemptsToTell = 3;
// Published when no station was picked. It equals tStationScan's starting fraction of 100 put into
// percent: 100 * 100 = 10000.
constexpr uint32 kNoStationFunding = 10000;

// A message that sets a strike or event figure and raises one event.
struct tEventMessage
{
    uint32 type;
    const char* name; // null: no figure
    double value;
    int32 event;
    bool withObject;  // the message's object is the event's subject
    bool needsObject; // without an object the message is ignored
};

// Searched by type in on_own_message. For 0xA8DAF511 it publishes g_police_strike as 1 and then
// pushes event 0x6A31A2FE with the message's object as subject. A type listed here never reaches
// kStrikeMessages or the switch, because the first match returns.
constexpr tEventMessage kEventMessages[] = {
    {0xA8DAF511, "g_police_strike", 1, int32(0x6A31A2FE), true, false},
    {0xA8DAF512, "g_police_strike", 0, int32(0x8A31A303), false, false},
    {0x68F54CE1, "g_fire_strike", 1, int32(0x0A31A314), true, false},
    {0x68F54CE2, "g_fire_strike", 0, int32(0x6A31A319), false, false},
    {0x69247DC4, "g_transit_strike", 1, int32(0x69247DC4), false, false},
    {0x69247DC5, "g_transit_strike", 0, int32(0x69247DC5), false, false},
    {0x2A614891, "g_jailbreak", 1, int32(0xCA616650), true, true},
    {0x2A614892, "g_jailbreak", 0, int32(0x6A61665A), true, true},
    {0xAA667CE2, nullptr, 0, int32(0x2A667FC3), true, true},
    {0xAA552F77, nullptr, 0, int32(0xAA552F77), true, false}};

// The sixteen messages it follows, in the order it subscribes.
constexpr uint32 kSubscriptions[] = {kMsgPipeBurst,
                                     0xA8DAF511,
                                     0xA8DAF512,
                                     0x2A614891,
                                     0x2A614892,
                                     0xAA667CE2,
                                     0x68F54CE1,
                                     0x68F54CE2,
                                     cIVQMDisasterLayer::kMsgDisasterBegun,
                                     cIVQMDisasterLayer::kMsgDisasterEnded,
                                     0x69247DC4,
                                     0x69247DC5,
                                     kMsgSchoolStrike,
                                     kMsgHealthStrike,
                                     kMsgVehicleBlocked,
                                     0xAA552F77};

// A department strike that begins or ends by data word 2.
struct tStrikeMessage
{
    // Unlike tEventMessage, one type covers both the start and the end, and a nonzero data word 2
    // means begun.
    uint32 type;
    const char* name;
    int32 begun;
    int32 ended;
};

constexpr tStrikeMessage kStrikeMessages[] = {
    {kMsgSchoolStrike, "g_school_strike", int32(0xEA60FABF), int32(0x2A60FAC7)},
    {kMsgHealthStrike, "g_health_strike", int32(0xAA60FACA), int32(0x2A60FACF)}};

// The lowest-funded station, and the first with a lot but no road.
struct tStationScan
{
    // A fraction, not a percentage: 0.8 stands for 80 percent. Starting at 100 lets ordinary
    // fractions replace it.
    float lowest = 100.0f;
    cIVQMOccupant* lowestStation = nullptr;
    cIVQMOccupant* withoutRoad = nullptr;
};

tStationScan ScanStations(ilist<cIVQMOccupant*>& stations,
                          const std::function<bool(cIVQMOccupant*, VQMPercentage&)>& funding)
{
    tStationScan scan;
    cIVQMLotManager* lots = WL::spLotManager;
    for (cIVQMOccupant* station : stations)
    {
        // A station whose funding call fails is left out of the comparison but is still checked
        // for road access.
        VQMPercentage fraction;
        if (funding(station, fraction) && fraction.GetFraction() < scan.lowest)
        {
            scan.lowest = fraction.GetFraction();
            scan.lowestStation = station;
        }
        // The lot is looked up only until one station without road access is found, so the first
        // in list order stays. A station with no lot is not reported.
        cIVQMLot* lot = scan.withoutRoad || !lots ? nullptr : lots->GetOccupantLot(station);
        if (lot && !lot->HasRoadAccess())
            scan.withoutRoad = station;
    }
    return scan;
}

void PublishStationScan(const tStationScan& scan, const char* fundingName, const char* roadName)
{
    if (scan.lowestStation)
        Local(fundingName, double(scan.lowest * 100.0f), SubjectOf(scan.lowestStation));
    else
        Local(fundingName, kNoStationFunding, nullptr);
    if (scan.withoutRoad)
        Local(roadName, 1, SubjectOf(scan.withoutRoad));
    else
        Local(roadName, 0, nullptr);
}

cIHBUnknown* ObjectOf(cIHBMessage2Standard* message)
{
    return message->GetHasIHBUnknown() ? message->GetIHBUnknown() : nullptr;
}
} // namespace

void cVQMAdvisorSafety::subscribe(bool on)
{
    follow(kSubscriptions, on, mbSubscribed);
}

bool cVQMAdvisorSafety::Init(int32 tableIndex)
{
    // Subscribes only once the base has succeeded, so a failed Init leaves no subscription behind.
    if (!cVQMAdvisorBase::Init(tableIndex))
        return false;
    mbUpdateNeeded = true;
    subscribe(true);
    return true;
}

bool cVQMAdvisorSafety::Shutdown()
{
    subscribe(false);
    return cVQMAdvisorBase::Shutdown();
}

void cVQMAdvisorSafety::push(int32 event, cIVQMAdviceSubject* subject)
{
    if (cIVQMAdvisorSystem* system = System())
        system->PushEvent(event, subject);
}

// Tries kEventMessages, then kStrikeMessages, then the single cases. True means handled, even
// where nothing was published or pushed, and keeps DoMessage from passing the message to the base.
bool cVQMAdvisorSafety::on_own_message(uint32 type, cIHBMessage2Standard* message)
{
    cIHBUnknown* object = ObjectOf(message);
    for (const tEventMessage& known : kEventMessages)
    {
        if (known.type != type)
            continue;
        // The message is still its own, so it is swallowed and not handed on.
        if (known.needsObject && !object)
            return true;
        // The figure goes out before the event, so anything the event sets off finds the new
        // value.
        if (known.name)
            Global(known.name, known.value);
        push(known.event, known.withObject ? SubjectOf(object) : cJXAutoRefCount<cIVQMAdviceSubject>());
        return true;
    }
    for (const tStrikeMessage& strike : kStrikeMessages)
    {
        if (strike.type != type)
            continue;
        const bool begun = message->GetData2() != 0;
        Global(strike.name, begun ? 1 : 0);
        push(begun ? strike.begun : strike.ended,
             begun ? SubjectOf(object) : cJXAutoRefCount<cIVQMAdviceSubject>());
        return true;
    }
    switch (type)
    {
    case kMsgVehicleBlocked:
        // With data word 1 at 1 and data word 2 at 3, 0xCA3FCEF4 is pushed; at 2 attempts nothing
        // is. The object must be present although the event names no subject.
        if (object && message->GetData2() >= kBlockedAttemptsToTell && message->GetData1() <= 1)
            push(message->GetData1() == 0 ? int32(0xCA3FCEFA) : int32(0xCA3FCEF4), nullptr);
        return true;
    case kMsgPipeBurst:
        // Data words 1 and 2 are the place of the burst. While mbGenericDisaster is set no event
        // is pushed, yet the message still counts as handled.
        if (!mbGenericDisaster)
            push(int32(0x4A31CF15),
                 SubjectAt(float(uint32(message->GetData1())), float(uint32(message->GetData2()))));
        return true;
    case cIVQMDisasterLayer::kMsgDisasterBegun:
        on_disaster_begun(message);
        return true;
    case cIVQMDisasterLayer::kMsgDisasterEnded:
        on_disaster_ended();
        return true;
    default:
        return false;
    }
}

// Runs inside on_disaster_begun before that method tests mbGenericDisaster, because the cause
// found here can set the flag and so decide which event is pushed.
void cVQMAdvisorSafety::on_fire_begun(cIHBUnknown* instance)
{
    mbFireStarted = true;
    // Cleared first, so the cause of an earlier fire does not stay set beside the new one.
    for (const char* name : {"g_disasters_fire_cause_arson", "g_disasters_fire_cause_effects",
                             "g_disasters_fire_cause_flammability"})
        Global(name, 0);
    cJXAutoRefCount<cIVQMDisasterInstanceFire> fire;
    // An instance without the fire interface counts as cause 0, which falls to the default and
    // leaves all three figures at 0.
    const uint32 cause = instance->QueryInterface(cIVQMDisasterInstanceFire::kIID, fire.AsPPVoidParam())
                             ? fire->GetCause()
                             : 0;
    // Causes 1, 3 and 4 mark the fire as part of a generic disaster; 2 and 5 leave the flag as it
    // was. Causes 1 and 3 have no figure of their own.
    switch (cause)
    {
    case 2:
        Global("g_disasters_fire_cause_arson", 1);
        break;
    case 5:
        Global("g_disasters_fire_cause_flammability", 1);
        break;
    case 4:
        Global("g_disasters_fire_cause_effects", 1);
        mbGenericDisaster = true;
        break;
    case 1:
    case 3:
        mbGenericDisaster = true;
        break;
    default:
        break;
    }
    Global("g_disasters_riot_started", 0);
}

void cVQMAdvisorSafety::on_disaster_begun(cIHBMessage2Standard* message)
{
    cIHBUnknown* object = ObjectOf(message);
    cJXAutoRefCount<cIVQMDisasterInstance> instance;
    if (object && object->QueryInterface(cIVQMDisasterInstance::kIID, instance.AsPPVoidParam()))
    {
        Global("g_disasters_in_progress", 1);
        const cJXAutoRefCount<cIVQMAdviceSubject> subject =
            SubjectAt(float(uint32(message->GetData2())), float(uint32(message->GetData3())));
        cIVQMDisasterManager* manager = instance->GetManager();
        // A missing manager gives kind 0, which matches none of the known disasters and so counts
        // as generic.
        const uint32 kind = manager ? manager->GetID() : 0;
        Global("g_disasters_fire_started", kind == kFireDisaster ? 1 : 0);
        Global("g_disasters_fire_ended", 0);
        if (kind == kFireDisaster)
            on_fire_begun(object);
        if (kind == kRiotDisaster)
            mbRiotStarted = true;
        // The figure follows the newest disaster, whereas mbRiotStarted stays set: a fire begun
        // after a riot clears the figure, and the end still reports the riot.
        Global("g_disasters_riot_started", kind == kRiotDisaster ? 1 : 0);
        Global("g_disasters_riot_ended", 0);
        // Never cleared here: a riot begun during a generic disaster is still pushed with
        // 0xCC3298DC below. The flag lasts until on_disaster_ended.
        if (kind != kFireDisaster && kind != kRiotDisaster && kind != kPipeBurstDisaster)
            mbGenericDisaster = true;
        push(gCombineGUIDs(mbGenericDisaster ? int32(0xCC3298DC) : int32(0xCA1B1E64), int32(kind)), subject);
    }
    // A fire of cause 2, for instance, pushes two events when no generic disaster is running.
    if (!mbGenericDisaster)
        push(int32(0xCA3C0412), nullptr);
}

void cVQMAdvisorSafety::on_disaster_ended()
{
    cIVQMDisasterLayer* layer = WL::spDisasterLayer;
    // The layer's cost record supplies the figures. Without a layer or record they are skipped,
    // but the closing event is still pushed and the generic flag cleared.
    if (const cIVQMDisasterLayer::tDisasterCost* cost = layer ? layer->GetDisasterCost() : nullptr)
    {
        Global("g_disasters_in_progress", 0);
        Global("g_disasters_damage_building_count", cost->damagedBuildings);
        Global("g_disasters_damage_cost", double(cost->cost));
        Global("g_disasters_police_dispatch_effectiveness", Percent(cost->policeDispatchEffectiveness));
        Global("g_disasters_fire_dispatch_effectiveness", Percent(cost->fireDispatchEffectiveness));
        // Only what was seen to begin is reported as ended, and the started figure falls back to 0
        // with it.
        if (mbFireStarted)
        {
            Global("g_disasters_fire_ended", 1);
            Global("g_disasters_fire_started", 0);
        }
        if (mbRiotStarted)
        {
            Global("g_disasters_riot_ended", 1);
            Global("g_disasters_riot_started", 0);
        }
        mbFireStarted = false;
        mbRiotStarted = false;
    }
    push(int32(0xAA31A2F7), nullptr);
    mbGenericDisaster = false;
}

bool cVQMAdvisorSafety::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    // A message without the standard interface is answered with true and goes neither to
    // on_own_message nor to the base.
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return true;
    const uint32 type = message->GetType();
    if (on_own_message(type, standard))
        return true;
    if (take_stale_bits(message, {kBuildingType}, 1))
        update_occupant_variables();
    cVQMAdvisorBase::DoMessage(message);
    return true;
}

void cVQMAdvisorSafety::update_variables()
{
    cIVQMFireProtectionSimulator* fire = WL::spFireProtectionSim;
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    cIVQMFlammabilitySimulator* flammability = WL::spFlammabilitySim;
    cIVQMCrimeSimulator* crime = WL::spCrimeSim;
    cIVQMPoliceSimulator* police = WL::spPoliceSim;
    Global("g_fire_strike_chance", fire ? Percent(fire->GetChanceOfStrike()) : 0.0);
    Global("g_population", residents ? residents->GetPopulation() : 0);
    // Start at 0 so that without the simulator a hotspot of 0 at cell 0, 0 is published.
    uint8 value = 0;
    int32 x = 0, z = 0;
    if (flammability)
        flammability->GetFlammabilityHotspot(&value, &x, &z);
    Local("l_flammability_h", value, SubjectAt(float(x), float(z)));
    const uint8 averageCrime = crime ? crime->GetAverageCrime() : 0;
    Global("ga_crime", averageCrime);
    // The same average goes into the history under kCrimeHistory on each full pass; without a
    // crime simulator that entry is 0.
    if (cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse)
        history->RecordHistoryData(kCrimeHistory, averageCrime);
    // Reset because the flammability hotspot used the same variables; without this a missing crime
    // simulator would publish that value as crime.
    value = 0;
    x = z = 0;
    if (crime)
        crime->GetCrimeHotspot(&value, &x, &z);
    Local("l_crime_h", value, SubjectAt(float(x), float(z)));
    Global("g_inmate_count", police ? police->GetJailPopulation() : 0);
    Global("g_criminal_count", police ? police->GetCriminalCount() : 0);
    Global("g_crime_commited_count", crime ? crime->GetMonthlyCrimeCount() : 0);
    Global("g_arrest_count", police ? police->GetArrestCount() : 0);
    Global("g_police_strike_chance", police ? Percent(police->GetChanceOfStrike()) : 0.0);
    Global("g_school_strike_chance", residents ? Percent(residents->ChanceOfSchoolStrike()) : 0.0);
    Global("g_health_strike_chance", residents ? Percent(residents->ChanceOfHealthStrike()) : 0.0);
    update_occupant_variables();
}

void cVQMAdvisorSafety::update_occupant_variables()
{
    cIVQMFireProtectionSimulator* fire = WL::spFireProtectionSim;
    cIVQMFlammabilitySimulator* flammability = WL::spFlammabilitySim;
    cIVQMPoliceSimulator* police = WL::spPoliceSim;
    Global("g_fire_funding_p", DepartmentPercent(kFireDepartment));
    Global("g_fire_station_count", fire ? fire->GetFireStationCount() : 0);
    Global("ga_flammability", flammability ? flammability->GetAverageFlammability() : 0);
    Global("ga_fire_coverage", fire ? fire->GetAverageCoverage() : 0.0f);
    Global("g_fire_coverage_p", fire ? Percent(fire->GetPercentCoverage().GetFraction()) : 0.0);
    ilist<cIVQMOccupant*> stations;
    if (fire)
        fire->GetFireStations(stations);
    // The lambda uses fire without a test. That holds because the list stays empty without a
    // simulator, so ScanStations never calls it.
    PublishStationScan(ScanStations(stations, [fire](cIVQMOccupant* station, VQMPercentage& fraction)
                                    { return fire->GetStationFunding(station, nullptr, &fraction); }),
                       "l_fire_funding_p", "l_fire_station_no_roads");
    // After the scan has been published, since SubjectOf needs the station pointers; the list then
    // serves for the police.
    ReleaseOccupants(stations);
    Global("g_police_funding_p", DepartmentPercent(kPoliceDepartment));
    Global("g_jail_capacity", police ? police->GetJailCapacity() : 0);
    Global("g_police_station_count", police ? police->GetPoliceStationCount() : 0);
    Global("g_jail_count", police ? police->GetJailCount() : 0);
    Global("ga_police_coverage", police ? police->GetAverageCoverage() : 0.0f);
    Global("g_police_coverage_p", police ? Percent(police->GetPercentCoverage().GetFraction()) : 0.0);
    if (police)
        police->GetPoliceStations(stations);
    PublishStationScan(ScanStations(stations, [police](cIVQMOccupant* station, VQMPercentage& fraction)
                                    { return police->GetStationFunding(station, nullptr, &fraction); }),
                       "l_police_funding_p", "l_police_no_roads");
    ReleaseOccupants(stations);
}

uint32 cVQMAdvisorSafety::GetHBCLSID() const
{
    return kCLSID;
}

cIHBUnknown* ZADID_CreatecVQMAdvisorSafety()
{
    return static_cast<cIVQMAdvisor*>(new cVQMAdvisorSafety);
}
