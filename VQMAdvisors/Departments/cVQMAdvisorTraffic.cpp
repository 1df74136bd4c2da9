/*
 * Publishes funding, congestion, station, port and neighbour connection figures from the traffic
 * simulator and the port developers. update_variables does the full pass and ends in
 * update_occupant_variables, which counts stations, tiles and ports and can also run alone from
 * DoMessage when take_stale_bits says so. The one figure kept by messages is g_car_zot_count: Init
 * subscribes to kMsgZot, and on_zot keeps mZotLots current and publishes its size. Many names are
 * built from a pattern and a kind, so the index tables decide which of those variables exist.
 */
#include "VQMAdvisors/Departments/cVQMAdvisorTraffic.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMAdvisors/Departments/AdvisorValues.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Ports/cIVQMAirportDeveloper.h"
#include "VQMSim/Ports/cIVQMPortDeveloper.h"
#include "VQMSim/Ports/cIVQMSeaportDeveloper.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace nsAdvisorValues;

namespace
{
using tStats = cIVQMTrafficSimulator::TrafficStats;
using tNetwork = cIVQMTrafficSimulator::NetworkStatistics;

constexpr uint64 kZotAdded = 1;
constexpr uint64 kZotRemoved = 2;
constexpr int kRailConnection = 1;
constexpr int kRoadConnection = 2;
constexpr int kAvenueConnection = 8;
// The statistics record's bucket for bridges, after the network types.
constexpr size_t kBridgeBucket = cIVQMTrafficSimulator::kNetworkManagerTypeCount;
// Transit switch kinds of the statistics record.
constexpr size_t kBusStations = 0, kTrainStations = 1, kSubwayStations = 2, kElevatedStations = 3,
                 kMonorailStations = 4, kFreightDepots = 5, kRapidTransitTransitions = 6;

// Bridge figures live in mFlaggedPieces, so their bucket is caught here before it can index
// mNetworks.
const tNetwork& Network(const tStats& stats, size_t bucket)
{
    return bucket == kBridgeBucket ? stats.mFlaggedPieces : stats.mNetworks[bucket];
}

struct tNamedIndex
{
    const char* name;
    size_t index;
};

// Station kinds in the order their figures go out.
constexpr tNamedIndex kStationKinds[] = {{"monorail", kMonorailStations},
                                         {"elevated", kElevatedStations},
                                         {"bus", kBusStations},
                                         {"train", kTrainStations},
                                         {"subway", kSubwayStations}};

std::string Named(const char* format, const char* kind)
{
    // Holds 95 characters and the terminator; snprintf cuts a longer name short instead of
    // overrunning. The result is a temporary, so callers use its c_str() only within the same
    // call.
    char name[96];
    std::snprintf(name, sizeof name, format, kind);
    return name;
}

void PublishStations(const tStats& stats)
{
    for (const auto& [kind, index] : kStationKinds)
        Global(Named("ga_%s_station_utilization_p", kind).c_str(),
               Percent(stats.mTransitSwitches[index].mAverageUsageRatio));
    for (const auto& [kind, index] : kStationKinds)
    {
        // The record's extreme station is the busiest one.
        const cIVQMTrafficSimulator::TransitSwitchStatistics& station = stats.mTransitSwitches[index];
        // The cast cuts the fraction off: a ratio of 0.875 becomes 87.5 and is published as 87,
        // whereas the averages above go through Percent.
        Local(Named("l_%s_station_utilization_pl", kind).c_str(),
              double(int32(station.mLeastUsedRatio * 100.0)),
              SubjectAt(float(station.mLeastUsedX), float(station.mLeastUsedZ)));
    }
}

void PublishCongestion(const tStats& stats)
{
    // Each number is an index into mNetworks and must match the simulator's network order; kWorst
    // repeats the same pairs in another order of output.
    constexpr tNamedIndex kAverages[] = {
        {"road", 0},     {"rail", 1},   {"subway", 7}, {"elevated", 8},
        {"monorail", 9}, {"street", 3}, {"avenue", 6}, {"bridge", kBridgeBucket}};
    for (const auto& [kind, bucket] : kAverages)
        Global(Named("ga_%s_congestion", kind).c_str(), Percent(Network(stats, bucket).mAverageCongestion));
    for (const auto& [kind, bucket] : kAverages)
        Global(Named("g_%s_congestion_tile_count", kind).c_str(), Network(stats, bucket).mCellsOverCapacity);
    constexpr tNamedIndex kWorst[] = {
        {"road", 0},   {"rail", 1},     {"subway", 7},   {"street", 3},
        {"avenue", 6}, {"elevated", 8}, {"monorail", 9}, {"bridge", kBridgeBucket}};
    for (const auto& [kind, bucket] : kWorst)
    {
        const tNetwork& network = Network(stats, bucket);
        Local(Named("l_%s_congestion_h", kind).c_str(), Percent(network.mMostCongestedValue),
              SubjectAt(float(network.mMostCongestedX), float(network.mMostCongestedZ)));
    }
}

cIVQMPortDeveloper* AirportPorts()
{
    // Airports and seaports are read through the shared cIVQMPortDeveloper interface, which lets
    // one set of helpers serve both; null stands for no developer.
    cIVQMAirportDeveloper* airports = WL::spAirportDeveloper;
    return airports ? airports->AsIVQMPortDeveloper() : nullptr;
}

cIVQMPortDeveloper* SeaportPorts()
{
    cIVQMSeaportDeveloper* seaports = WL::spSeaportDeveloper;
    return seaports ? seaports->AsIVQMPortDeveloper() : nullptr;
}

// The port nearest the end of the list whose lot has no road access.
void PublishNoRoadAccess(cIVQMPortDeveloper* ports, const char* name)
{
    std::vector<cIVQMLot*> lots;
    if (ports)
        ports->GetAllPortLots(lots);
    cJXAutoRefCount<cIVQMAdviceSubject> subject;
    // Walks from the back and stops once a subject is set; null entries are skipped.
    for (auto lot = lots.rbegin(); lot != lots.rend() && !subject; ++lot)
        if (*lot && !(*lot)->HasRoadAccess())
        {
            int x = 0, z = 0;
            (*lot)->GetLocation(x, z);
            subject = SubjectAt(float(x), float(z));
        }
    Local(name, subject ? 1 : 0, subject);
    // Each lot from GetAllPortLots is released once. This waits until after the walk, which still
    // calls the lots.
    for (cIVQMLot* lot : lots)
        if (lot)
            lot->Release();
}

// The most congested connection of a type, the first of equals.
void PublishConnectionCongestion(int type, const char* name)
{
    cIVQMNeighborsSimulator* neighbours = WL::spNeighborsSim;
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    // Without a congestion map the loop skips each connection and the result is 0 at cell 0, 0.
    cIVQMSimGrid<uint8>* congestion = traffic ? traffic->GetCongestionMap() : nullptr;
    cIVQMNeighborsSimulator::tConnectionList connections;
    if (neighbours)
        neighbours->GetConnectionsOfType(type, connections);
    uint8 highest = 0;
    int highestX = 0, highestZ = 0;
    for (cIVQMNeighborConnection* connection : connections)
    {
        // The tests run left to right, so x and z are examined only after GetConnectionInnerCell
        // has succeeded. The bounds check works in tracts: with a shift of 2, cell 13 falls in
        // tract 3.
        int x = 0, z = 0;
        // A connection outside the map has no congestion to read.
        if (!congestion || !connection || !connection->GetConnectionInnerCell(x, z) || x < 0 || z < 0 ||
            !congestion->TractIsInBounds(x >> congestion->GetTractShift(), z >> congestion->GetTractShift()))
            continue;
        const uint8 value = congestion->GetCellValue(x, z);
        // Strictly greater keeps the first of equals and never picks a connection whose value is
        // 0.
        if (value > highest)
        {
            highest = value;
            highestX = x;
            highestZ = z;
        }
    }
    Local(name, highest, SubjectAt(float(highestX), float(highestZ)));
}

// The ports of the size and stage masks; 0 without a developer.
uint32 Ports(cIVQMPortDeveloper* ports, uint32 sizeMask, uint32 stageMask)
{
    return ports ? ports->GetNumPorts(sizeMask, stageMask) : 0;
}
} // namespace

cVQMAdvisorTraffic::~cVQMAdvisorTraffic()
{
    mZotLots.clear();
}

void cVQMAdvisorTraffic::subscribe(bool on)
{
    static constexpr uint32 kTypes[] = {kMsgZot};
    follow(kTypes, on, mbSubscribed);
}

bool cVQMAdvisorTraffic::Init(int32 tableIndex)
{
    subscribe(true);
    mbUpdateNeeded = true;
    return cVQMAdvisorBase::Init(tableIndex);
}

bool cVQMAdvisorTraffic::Shutdown()
{
    subscribe(false);
    return cVQMAdvisorBase::Shutdown();
}

void cVQMAdvisorTraffic::on_zot(uint64 change, cIHBUnknown* object)
{
    // A change other than added or removed leaves mZotLots as it is but still republishes the
    // count.
    if (change == kZotRemoved)
        mZotLots.erase(object);
    else if (change == kZotAdded)
        mZotLots.insert(object);
    // The lots are tracked even without an advisor system; only publishing needs one.
    if (System())
        Global("g_car_zot_count", double(mZotLots.size()));
}

bool cVQMAdvisorTraffic::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return true;
    const uint32 type = message->GetType();
    // Handled completely here: the base does not see it, and no stale bit is taken for it.
    if (type == kMsgZot)
    {
        on_zot(standard->GetData1(), standard->GetHasIHBUnknown() ? standard->GetIHBUnknown() : nullptr);
        return true;
    }
    // Network changes count here as well as building changes, because update_occupant_variables
    // also publishes tile counts.
    if (take_stale_bits(message, {kBuildingType, kNetworkType}, 3))
        update_occupant_variables();
    cVQMAdvisorBase::DoMessage(message);
    return true;
}

void cVQMAdvisorTraffic::update_variables()
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    // Takes the place of a missing simulator's record, so the names are still published, from
    // default values. It is declared in this scope because stats may refer to it until the end.
    const tStats none;
    const tStats& stats = traffic ? traffic->GetTrafficStats() : none;
    Global("g_road_funding_p", Percent(stats.mRoadFunding));
    Global("g_masstransit_funding_p", Percent(stats.mTransitFunding));
    // cVQMAdvisorSafety publishes the same name when a transit strike message arrives; this pass
    // sets it from the simulator's record.
    Global("g_transit_strike", stats.mOnStrike ? 1 : 0);
    Global("ga_freight_trip_length", stats.mFreightTripByte);
    Global("ga_rail_congestion", Percent(stats.mNetworks[1].mAverageCongestion));
    PublishStations(stats);
    PublishCongestion(stats);
    cIVQMPortDeveloper* airports = AirportPorts();
    cIVQMPortDeveloper* seaports = SeaportPorts();
    Global("ga_airport_efficiency", airports ? Percent(airports->GetAvgEfficiency()) : 0.0);
    Global("ga_seaport_efficiency", seaports ? Percent(seaports->GetAvgEfficiency()) : 0.0);
    PublishNoRoadAccess(airports, "l_airport_no_road_access");
    PublishNoRoadAccess(seaports, "l_seaport_no_road_access");
    PublishConnectionCongestion(kRoadConnection, "l_road_connection_congestion_h");
    PublishConnectionCongestion(kAvenueConnection, "l_avenue_connection_congestion_h");
    cIVQMNeighborsSimulator* neighbours = WL::spNeighborsSim;
    cIVQMNeighborsSimulator::tConnectionList rail;
    if (neighbours)
        neighbours->GetConnectionsOfType(kRailConnection, rail);
    Global("g_rail_neighbor_connection_count", double(rail.size()));
    update_occupant_variables();
}

void cVQMAdvisorTraffic::update_occupant_variables()
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    const tStats none;
    const tStats& stats = traffic ? traffic->GetTrafficStats() : none;
    for (const auto& [kind, index] : kStationKinds)
        Global(Named("g_%s_station_count", kind).c_str(), stats.mTransitSwitches[index].mSwitchCount);
    Global("g_train_freight_depot_count", stats.mTransitSwitches[kFreightDepots].mSwitchCount);
    Global("g_num_rapidtransit_transitions", stats.mTransitSwitches[kRapidTransitTransitions].mSwitchCount);
    Global("g_pothole_count", stats.mDamagedRoads);
    // The index is the network type in mCellCounts, so the pairs, not their order, carry the
    // meaning: avenue is 6 and subway 7.
    constexpr tNamedIndex kTiles[] = {
        {"road", 0},   {"rail", 1},          {"subway", 7},   {"highway", 2},   {"street", 3},
        {"avenue", 6}, {"elevated_rail", 8}, {"monorail", 9}, {"dirtroad", 11}, {"groundhighway", 12}};
    for (const auto& [kind, type] : kTiles)
        Global(Named("g_%s_tile_count", kind).c_str(), stats.mCellCounts[type]);
    // Bit masks: 14 is 2 + 4 + 8, the three sizes in kSizes, and 31 is the five lowest stage bits.
    constexpr uint32 kAllSizes = 14, kAnyStage = 31;
    constexpr tNamedIndex kSizes[] = {{"small", 2}, {"medium", 4}, {"large", 8}};
    cIVQMPortDeveloper* airports = AirportPorts();
    Global("g_airport_count", Ports(airports, kAllSizes, kAnyStage));
    for (const auto& [size, mask] : kSizes)
        Global(Named("g_%s_airport_count", size).c_str(), Ports(airports, uint32(mask), kAnyStage));
    // Stage n is bit n - 1: g_medium_airport_s2_count asks for size mask 4 and stage mask 2. Stage
    // bits 8 and 16 are in the total but get no figure here, so the three stages need not add up
    // to it.
    for (const auto& [size, mask] : kSizes)
        for (uint32 stage = 1; stage <= 3; ++stage)
            Global((Named("g_%s_airport_s", size) + std::to_string(stage) + "_count").c_str(),
                   Ports(airports, uint32(mask), 1u << (stage - 1)));
    cIVQMPortDeveloper* seaports = SeaportPorts();
    Global("g_seaport_count", Ports(seaports, kAllSizes, kAnyStage));
    // Seaports are split by stage only, with all sizes counted together.
    for (uint32 stage = 1; stage <= 3; ++stage)
        Global(("g_seaport_s" + std::to_string(stage) + "_count").c_str(),
               Ports(seaports, kAllSizes, 1u << (stage - 1)));
    cIVQMSeaportDeveloper* seaportDeveloper = WL::spSeaportDeveloper;
    Global("g_seaport_volume", seaportDeveloper ? seaportDeveloper->GetNumSeaportTrips() : 0);
}

uint32 cVQMAdvisorTraffic::GetHBCLSID() const
{
    return kCLSID;
}

cIHBUnknown* ZADID_CreatecVQMAdvisorTraffic()
{
    return static_cast<cIVQMAdvisor*>(new cVQMAdvisorTraffic);
}
