/*
 * Publishes growth, demand, zoning and neighbour figures as script globals, and keeps running
 * tallies of buildings, parks and landmarks. The tallies move with the occupant inserted and
 * removed messages and are replaced by a loaded record; nothing here recounts the city, so a
 * missed message would leave them off. A full update publishes all the groups and ends with the
 * occupant figures, which a message can also refresh alone. The other figures are looked up anew
 * at each update, and an absent simulator yields 0.
 */
#include "VQMAdvisors/Departments/cVQMAdvisorCityPlanning.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMAdvisors/Departments/AdvisorValues.h"
#include "VQMAdvisors/System/tSavedAdvisor.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/VQMOpenRegionalCity.h"
#include "VQMLib/Utility/cIVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Aura/cIVQMAuraSimulator.h"
#include "VQMSim/Demand/cIVQMDemandSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Ports/cIVQMSeaportDeveloper.h"

#include <initializer_list>
#include <utility>

using namespace nsAdvisorValues;

namespace
{
constexpr uint32 kParkGroup = 0x1006;
constexpr uint32 kLandmarkGroup = 0x150A;
// Goes in as the second argument of GetDemand to select the region's figure; 0 there selects the
// city's.
constexpr uint32 kRegionalDemand = 0x20000;
constexpr uint32 kParksDepartment = 0x8A4260A6;
constexpr uint32 kLandmarksDepartment = 0x8A416368;
// The airport and seaport developers' advisor messages.
constexpr uint32 kPortMessages[] = {0xEA394B74, 0xCB3BE815, 0xEB3BE415, 0x2B3BE44A,
                                    0x6B3BE6D8, 0x0B3BE81A, 0x8A394DC4, 0x4A490D33};
// A saved landmark entry: its ID and its count.
constexpr uint64 kSavedLandmarkBytes = 8;

using tNamedKey = std::pair<const char*, uint32>;

// Returns a borrowed pointer, null without a simulator. The readers below turn that null into 0.
cIVQMDemand* Demand(uint32 id, uint32 offset)
{
    cIVQMDemandSimulator* demand = WL::spDemandSim;
    return demand ? demand->GetDemand(id, offset) : nullptr;
}

float Supply(uint32 id, uint32 offset)
{
    const cIVQMDemand* demand = Demand(id, offset);
    return demand ? demand->QuerySupplyValue() : 0.0f;
}

float DemandValue(uint32 id)
{
    const cIVQMDemand* demand = Demand(id, kRegionalDemand);
    return demand ? demand->QueryDemandValue() : 0.0f;
}

float ActiveDemand(uint32 id)
{
    const cIVQMDemand* demand = Demand(id, kRegionalDemand);
    return demand ? demand->QueryActiveDemandValue() : 0.0f;
}

float Cap(uint32 id)
{
    const cIVQMDemand* demand = Demand(id, kRegionalDemand);
    return demand ? demand->GetDemandCap().GetFraction() : 0.0f;
}

// The sum of the three populations, formed in double.
double PublishPopulations(const char* const (&names)[4], uint32 offset)
{
    double sum = 0.0;
    // Keys and names pair up by position, so both must keep the order r, c, i; the fourth name
    // takes the sum. Supplies of 1000, 500 and 250 publish those three values and then 1750.
    const uint32 keys[] = {0x1001, 0x3001, 0x4001};
    for (size_t i = 0; i < 3; ++i)
    {
        const float value = Supply(keys[i], offset);
        Global(names[i], value);
        sum += double(value);
    }
    Global(names[3], sum);
    return sum;
}

void PublishJobs(std::initializer_list<tNamedKey> jobs)
{
    cIVQMDemandSimulator* demand = WL::spDemandSim;
    // The cast to uint32 means the scripts get a whole number of jobs.
    for (const auto& [name, key] : jobs)
        Global(name, demand ? double(uint32(demand->GetJobsBySensus(key))) : 0.0);
}

// The growth the region expects beyond the population of a group; 0
// without a regional city.
int32 Extrapolation(cIVQMRegionalCity* region, uint32 key)
{
    // An extrapolated population of 1200 against a present 1000 gives 200. The result is negative
    // when the region expects the group to shrink.
    return region ? region->GetExtrapolatedPopulation(key) - region->GetPopulation(key) : 0;
}

void PublishExtrapolations(cIVQMRegionalCity* region, std::initializer_list<tNamedKey> groups,
                           const char* sumName)
{
    int32 sum = 0;
    for (const auto& [name, key] : groups)
    {
        const int32 value = Extrapolation(region, key);
        Global(name, value);
        sum += value;
    }
    Global(sumName, sum);
}

// The list type is deduced from the method passed in, so one helper serves each listing method of
// this shape. Without a simulator the list stays empty and the count is 0.
template <class tList> size_t ListedCount(void (cIVQMNeighborsSimulator::*list)(tList&, bool))
{
    cIVQMNeighborsSimulator* neighbours = WL::spNeighborsSim;
    tList items;
    if (neighbours)
        (neighbours->*list)(items, false);
    return items.size();
}
} // namespace

cVQMAdvisorCityPlanning::~cVQMAdvisorCityPlanning()
{
    mLandmarkCounts.clear();
}

bool cVQMAdvisorCityPlanning::QueryInterface(uint32 iid, void** out)
{
    // The class ID doubles as the interface ID here, and the caller gets a pointer to this very
    // class, with a reference to release.
    if (iid != kCLSID)
        return cVQMAdvisorBase::QueryInterface(iid, out);
    *out = this;
    AddRef();
    return true;
}

// Init and Shutdown both come through here, so the same list of messages is followed and dropped.
void cVQMAdvisorCityPlanning::subscribe(bool on)
{
    follow(kPortMessages, on, mbSubscribed);
}

bool cVQMAdvisorCityPlanning::Init(int32 tableIndex)
{
    if (!cVQMAdvisorBase::Init(tableIndex))
        return false;
    // Reached only when the base class has loaded; a failed Init leaves the advisor unsubscribed.
    mbUpdateNeeded = true;
    subscribe(true);
    return true;
}

bool cVQMAdvisorCityPlanning::Shutdown()
{
    // Undone in the reverse order of Init: the messages stop before the base class shuts down.
    subscribe(false);
    return cVQMAdvisorBase::Shutdown();
}

void cVQMAdvisorCityPlanning::count_landmark(cIHBUnknown* occupant, int32 change)
{
    cJXAutoRefCount<cIVQMBuildingOccupant> building;
    cIVQMBuildingDevelopmentSimulator* buildings = WL::spBuildingDevelopmentSim;
    cHBPersistResourceKey key;
    // The order of the tests matters: building is filled by the query, and only then may its type
    // be asked for.
    if (!buildings || !occupant->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()) ||
        !buildings->GetBuildingKeyFromType(building->GetBuildingType(), key))
        return;
    // Landmarks are counted under the instance of the building's resource key, not under its
    // building type. GetLandmarkCount, HasLandmark and the saved record use this same ID.
    const int32 id = int32(key.instance);
    // An insertion creates the entry when needed. A removal only lowers an entry that exists and
    // never erases it: a landmark built once and removed once keeps an entry of 0, so its count is
    // 0 while HasLandmark stays true.
    if (change > 0)
        ++mLandmarkCounts[id];
    else if (const auto found = mLandmarkCounts.find(id); found != mLandmarkCounts.end())
        --found->second;
}

void cVQMAdvisorCityPlanning::count_occupant(void* pointer, int32 change)
{
    // The cast from void is unchecked, so only a message whose first pointer is an occupant may
    // lead here.
    cIVQMOccupant* occupant = static_cast<cIVQMOccupant*>(pointer);
    if (!occupant || occupant->GetType() != kBuildingType)
        return;
    mBuildingCount += change;
    if (occupant->IsOccupantGroup(kParkGroup))
    {
        mParkCount += change;
        mRecreationCount += change;
    }
    if (occupant->IsOccupantGroup(kLandmarkGroup))
        count_landmark(occupant, change);
}

bool cVQMAdvisorCityPlanning::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    // A null message gets type 0, so that the type tests below fail before the message is used.
    const uint32 type = message ? message->GetType() : 0;
    if ((type == kMsgOccupantInserted || type == kMsgOccupantRemoved) &&
        message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        count_occupant(standard->GetVoid1(), type == kMsgOccupantInserted ? 1 : -1);
    // Comes after the tally, so figures published now already include the occupant of this
    // message.
    if (take_stale_bits(message, {kBuildingType}, 1))
        update_occupant_variables();
    // The base class sees each message, also those counted above.
    return cVQMAdvisorBase::DoMessage(message);
}

void cVQMAdvisorCityPlanning::publish_population()
{
    cIVQMAuraSimulator* aura = WL::spAuraSim;
    // The rating calls take these points to fill in the cells of the extremes, so they have to run
    // before the subjects are made. Without an aura simulator both subjects sit at cell 0, 0 with
    // a rating of 0.
    VQMPoint<int> low{}, high{};
    // Ratings are read as signed bytes, which keeps negative ones negative: a byte of 246 means
    // -10.
    const int32 lowest = aura ? int8(aura->GetMinMayorRating(low)) : 0;
    const int32 highest = aura ? int8(aura->GetMaxMayorRating(high)) : 0;
    Global("ga_mayor_rating", aura ? int8(aura->GetMayorRating()) : 0);
    Local("l_mayor_rating_l", lowest, SubjectAt(float(low.x), float(low.z)));
    Local("l_mayor_rating_h", highest, SubjectAt(float(high.x), float(high.z)));
    PublishPopulations(
        {"g_city_r_population", "g_city_c_population", "g_city_i_population", "g_city_rci_population"}, 0);
    for (const auto& [name, key] :
         {tNamedKey{"g_city_r1_population", 0x1011}, tNamedKey{"g_city_r2_population", 0x1021},
          tNamedKey{"g_city_r3_population", 0x1031}})
        Global(name, Supply(key, 0));
    // Despite their names, these figures are job counts, whereas the populations above are supply
    // values.
    PublishJobs({{"g_city_ir_population", 0x4101},
                 {"g_city_id_population", 0x4201},
                 {"g_city_im_population", 0x4301},
                 {"g_city_iht_population", 0x4401},
                 {"g_city_co3_population", 0x3331},
                 {"g_city_co2_population", 0x3321},
                 {"g_city_cs1_population", 0x3111},
                 {"g_city_cs2_population", 0x3121},
                 {"g_city_cs3_population", 0x3131}});
    PublishPopulations({"g_region_r_population", "g_region_c_population", "g_region_i_population",
                        "g_region_rci_population"},
                       kRegionalDemand);
    Global("g_city_workforce_population", Supply(0x2100, 0));
    Global("g_region_workforce_population", Supply(0x2100, kRegionalDemand));
}

void cVQMAdvisorCityPlanning::publish_demand()
{
    // The demands, active demands and caps in this method are the region's, although the names do
    // not say so: their helpers pass kRegionalDemand.
    for (const auto& [name, key] : {tNamedKey{"g_r1_demand", 0x1010}, tNamedKey{"g_r2_demand", 0x1020},
                                    tNamedKey{"g_r3_demand", 0x1030}, tNamedKey{"g_co2_demand", 0x3320},
                                    tNamedKey{"g_co3_demand", 0x3330}})
        Global(name, DemandValue(key));
    for (const auto& [name, key] :
         {tNamedKey{"g_r1_active_demand", 0x1010}, tNamedKey{"g_r2_active_demand", 0x1020},
          tNamedKey{"g_r3_active_demand", 0x1030}, tNamedKey{"g_co2_active_demand", 0x3320},
          tNamedKey{"g_co3_active_demand", 0x3330}, tNamedKey{"g_id_active_demand", 0x4200},
          tNamedKey{"g_im_active_demand", 0x4300}, tNamedKey{"g_iht_active_demand", 0x4400}})
        Global(name, ActiveDemand(key));
    Global("g_workforce_demand", DemandValue(0x2000));
    Global("g_workforce_active_demand", ActiveDemand(0x2000));
    // Caps arrive as fractions and are published as percentages, so 0.25 becomes 25.
    for (const auto& [name, key] :
         {tNamedKey{"g_current_id_cap", 0x4200}, tNamedKey{"g_current_im_cap", 0x4300},
          tNamedKey{"g_current_iht_cap", 0x4400}, tNamedKey{"g_current_co2_cap", 0x3320},
          tNamedKey{"g_current_co3_cap", 0x3330}, tNamedKey{"g_current_r1_cap", 0x1010},
          tNamedKey{"g_current_r2_cap", 0x1020}, tNamedKey{"g_current_r3_cap", 0x1030}})
        Global(name, Percent(Cap(key)));
    cIVQMDemandSimulator* demand = WL::spDemandSim;
    Global("g_tax_rate_neutral", demand ? demand->GetNeutralTaxRate() : 0.0f);
}

void cVQMAdvisorCityPlanning::publish_zones_and_neighbours()
{
    // Indexed by zone type less one: type 1 is the first name, g_num_rzone_ld_tiles, and type 9
    // the last, g_num_izone_h_tiles. Moving a name would publish another zone's count under it.
    static constexpr const char* kZoneNames[] = {
        "g_num_rzone_ld_tiles", "g_num_rzone_md_tiles", "g_num_rzone_hd_tiles",
        "g_num_czone_ld_tiles", "g_num_czone_md_tiles", "g_num_czone_hd_tiles",
        "g_num_izone_r_tiles",  "g_num_izone_l_tiles",  "g_num_izone_h_tiles"};
    cIVQMZoneManager* zones = WL::spZoneManager;
    for (int32 type = 1; type <= 9; ++type)
        Global(kZoneNames[type - 1], zones ? zones->GetZoneCount(type) : 0);
    cIVQMNeighborsSimulator* neighbours = WL::spNeighborsSim;
    // The number in each pair is a connection type here, not a demand key.
    for (const auto& [name, type] :
         {tNamedKey{"g_num_rail_neighbors", 1}, tNamedKey{"g_num_road_neighbors", 2},
          tNamedKey{"g_num_avenue_neighbors", 8}})
    {
        // Made anew for each type, so that no connections of the previous type are left in the
        // count.
        cIVQMNeighborsSimulator::tConnectionList connections;
        if (neighbours)
            neighbours->GetConnectionsOfType(int(type), connections);
        Global(name, double(connections.size()));
    }
    Global("g_num_cities_connected", double(ListedCount(&cIVQMNeighborsSimulator::GetConnectedCities)));
    Global("g_num_cities_adjacent", double(ListedCount(&cIVQMNeighborsSimulator::GetAdjacentCities)));
    Global("g_num_cities_connected_indirectly",
           double(ListedCount(&cIVQMNeighborsSimulator::GetAllConnectedCities)));
    cIVQMSeaportDeveloper* seaport = WL::spSeaportDeveloper;
    Global("g_city_has_sea", seaport && seaport->CityHasSea() ? 1.0 : 0.0);
}

void cVQMAdvisorCityPlanning::publish_extrapolations()
{
    // Opened once and held until all three groups are published. If there is no regional city,
    // each figure and each sum is 0.
    const cJXAutoRefCount<cIVQMRegionalCity> region = VQMOpenRegionalCity();
    PublishExtrapolations(
        region,
        {{"g_r1_demand_extrap", 0x1010}, {"g_r2_demand_extrap", 0x1020}, {"g_r3_demand_extrap", 0x1030}},
        "g_r_demand_extrap");
    PublishExtrapolations(region,
                          {{"g_cs1_demand_extrap", 0x3110},
                           {"g_cs2_demand_extrap", 0x3120},
                           {"g_cs3_demand_extrap", 0x3130},
                           {"g_co2_demand_extrap", 0x3320},
                           {"g_co3_demand_extrap", 0x3330}},
                          "g_c_demand_extrap");
    PublishExtrapolations(region,
                          {{"g_ir_demand_extrap", 0x4100},
                           {"g_id_demand_extrap", 0x4200},
                           {"g_im_demand_extrap", 0x4300},
                           {"g_ih_demand_extrap", 0x4400}},
                          "g_i_demand_extrap");
}

void cVQMAdvisorCityPlanning::update_variables()
{
    publish_population();
    publish_demand();
    publish_zones_and_neighbours();
    publish_extrapolations();
    cIVQMCity* city = WL::spCity;
    // A city of 64 by 64 gives 4096.
    Global("g_city_tile_size", city ? double(city->SizeX() * city->SizeZ()) : 0.0);
    cITRNTerrain* terrain = WL::spTerrain;
    // The figure counts water vertices of the terrain, although its name speaks of tiles.
    Global("g_water_tile_count", terrain ? terrain->NumberOfWaterVertices() : 0);
    update_occupant_variables();
}

// Kept apart from the full update so that DoMessage can publish these few figures without querying
// the demand, zone and neighbour simulators. The department funding is refreshed along with the
// counts.
void cVQMAdvisorCityPlanning::update_occupant_variables()
{
    Global("g_parks_funding_p", DepartmentPercent(kParksDepartment));
    Global("g_landmarks_funding_p", DepartmentPercent(kLandmarksDepartment));
    Global("g_num_buildings", mBuildingCount);
    Global("g_num_parks", mParkCount);
    Global("g_num_recreation", mRecreationCount);
}

int32 cVQMAdvisorCityPlanning::GetLandmarkCount(int32 id) const
{
    // Looks the ID up without creating an entry; a new entry would make HasLandmark true for a
    // landmark that was never built.
    const auto found = mLandmarkCounts.find(id);
    return found == mLandmarkCounts.end() ? 0 : found->second;
}

bool cVQMAdvisorCityPlanning::HasLandmark(int32 id) const
{
    return mLandmarkCounts.count(id) != 0;
}

bool cVQMAdvisorCityPlanning::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kPlanningRecordVersion);
    if (!cVQMAdvisorBase::Write(stream))
        return false;
    // The record holds the version, the base part, the three tallies, the number of landmarks and
    // then the pairs of ID and count. Read depends on this order.
    for (const int32 count : {mBuildingCount, mParkCount, mRecreationCount, int32(mLandmarkCounts.size())})
        stream.SetSint32(count);
    // Entries with a count of 0 are saved too, so HasLandmark gives the same answer after loading.
    for (const auto& [id, count] : mLandmarkCounts)
    {
        stream.SetSint32(id);
        stream.SetSint32(count);
    }
    return !stream.GetError();
}

bool cVQMAdvisorCityPlanning::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    tSavedAdvisor base;
    // Version 0 and versions above 3 are refused. The base part goes into a separate structure, so
    // a failure further on leaves the advisor's own state alone.
    if (!stream.GetUint16(version) || version == 0 || version > kPlanningRecordVersion ||
        !ReadSavedAdvisor(stream, base))
        return false;
    int32 counts[3] = {};
    for (int32& count : counts)
        stream.GetSint32(count);
    // One test after the loop covers all three reads.
    if (stream.GetError())
        return false;
    // Starts from the present counts, so a record of version 1 or 2, which holds no landmarks,
    // leaves them as they are.
    std::map<int32, int32> landmarks = mLandmarkCounts;
    if (version >= kFirstVersionWithLandmarks)
    {
        uint32 entries = 0;
        if (!VQMReadBoundedCount(stream, kSavedLandmarkBytes, entries))
            return false;
        landmarks.clear();
        for (uint32 i = 0; i < entries; ++i)
        {
            int32 id = 0, count = 0;
            stream.GetSint32(id);
            // A stream that ends early stops the load here, while only locals have been changed.
            if (!stream.GetSint32(count))
                return false;
            // If an ID occurs twice, the first entry wins: 5 with 2 followed by 5 with 7 leaves a
            // count of 2.
            landmarks.emplace(id, count);
        }
    }
    // Only a record read whole is taken, its base part with it.
    AdoptSavedAdvisor(base);
    mBuildingCount = counts[0];
    mParkCount = counts[1];
    mRecreationCount = counts[2];
    mLandmarkCounts = std::move(landmarks);
    return true;
}

uint32 cVQMAdvisorCityPlanning::GetHBCLSID() const
{
    return kCLSID;
}

cIHBUnknown* ZADID_CreatecVQMAdvisorCityPlanning()
{
    return static_cast<cIVQMAdvisor*>(new cVQMAdvisorCityPlanning);
}
