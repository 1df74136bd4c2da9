// The city's ties to the region: what its connections to the neighbours
// bring, the unmet demand it sends to the cities it is connected to, and
// the region's populations in the regional demands.
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Demand/cVQMDemandSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <set>
#include <vector>

namespace
{
// Types of the neighbour connections.
constexpr int kRailConnection = 1;
// The type numbers are matched against GetType() of each connection, so they must stay as the
// neighbour connections report them.
constexpr int kRoadConnection = 2;
constexpr int kHighwayConnection = 3;
constexpr int kSubwayConnection = 6;
constexpr int kLightRailConnection = 7;
constexpr int kAvenueConnection = 8;
constexpr int kDirtRoadConnection = 10;
constexpr int kMonorailConnection = 11;
constexpr int kGroundHighwayConnection = 12;
// Subway, light rail and monorail are left out, so trips arriving over them add nothing to the
// freight value.
constexpr std::array<int, 6> kFreightConnections = {kRailConnection,     kRoadConnection,
                                                    kHighwayConnection,  kAvenueConnection,
                                                    kDirtRoadConnection, kGroundHighwayConnection};
constexpr uint32 kFreightTrips = 3;
// The connection weights are indexed by network type.
constexpr size_t kRoadWeight = 0;
// Monorail and ground highway have no weight of their own: the cities they reach are counted under
// the subway and the highway weight.
constexpr size_t kRailWeight = 1;
constexpr size_t kHighwayWeight = 2;
constexpr size_t kAvenueWeight = 6;
constexpr size_t kSubwayWeight = 7;
constexpr size_t kDirtRoadWeight = 11;
// log2(x) = ln(x) x this.
constexpr float kOneOverLn2 = 1.442695f;

constexpr uint32 kOfficeConnectionDemand = 0x3800;
constexpr uint32 kFreightConnectionDemands[] = {0x4800, 0x4900};
// A demand's id plus this is the id of its regional counterpart: 0x1010 becomes 0x11010.
constexpr uint32 kRegionalDemandOffset = 0x10000;
// A developer that built nothing for this many days exports its demand.
constexpr uint32 kDaysWithoutBuildingBeforeExport = 65;
// The limit holds twice: for the excess still to be placed and for the amount a single partner
// would take.
constexpr float kLeastExport = 10.0f;
constexpr int32 kMostExportPerCity = 1000;
// In the order of the developer kinds 1 to 3, which ExportDemand uses as index plus one.
constexpr uint32 kExportHistory[] = {0xAA772F1D, 0x6A774F64, 0xCA774F69};

using tConnections = std::list<cJXAutoRefCount<cIVQMNeighborConnection>>;

// The connections of the types given and the cities they reach that none of
// the sets before has.
struct tConnectionCount
{
    int connections = 0;
    std::set<cIVQMRegionalCity*> cities;
};

// The two type lists are separate because some types only bring cities. The sets in before must
// include every better group, not just the last one, since each set already lacks the cities of
// the groups ahead of it.
tConnectionCount CountConnections(const tConnections& all, std::initializer_list<int> counted,
                                  std::initializer_list<int> reaching,
                                  std::initializer_list<const tConnectionCount*> before)
{
    tConnectionCount count;
    for (const auto& connection : all)
    {
        // Connections are counted one by one, cities once: two roads to the same neighbour give 2
        // connections and 1 city.
        const int type = connection->GetType();
        if (std::find(counted.begin(), counted.end(), type) != counted.end())
            ++count.connections;
        // A connection with no city on the other side still counts as a connection, as the count
        // comes before this test.
        cIVQMRegionalCity* city = connection->GetCityOnOtherSideOfConnection();
        if (!city || std::find(reaching.begin(), reaching.end(), type) == reaching.end())
            continue;
        const bool seen =
            std::any_of(before.begin(), before.end(),
                        [city](const tConnectionCount* set) { return set->cities.contains(city); });
        if (!seen)
            count.cities.insert(city);
    }
    return count;
}

// ln of a count that is at least 1.
float LogOfCount(const tConnectionCount& count)
{
    // An empty group would give ln(0), minus infinity, and spoil the whole sum; raised to 1 it
    // gives 0. A lone connection that reaches no new city also gives ln(1) = 0.
    return std::log(float(std::max<size_t>(1, size_t(count.connections) + count.cities.size())));
}

float SumOfPopulations(const cVQMDemandSimulator::tCities& cities, uint32 key, const cIVQMRegionalCity* own)
{
    // The city itself is left out by comparing pointers, so own must be the same object as the one
    // in the list. With a null own nothing is skipped.
    float sum = 0.0f;
    for (const auto& city : cities)
        if (city != own)
            sum += float(city->GetExtrapolatedPopulation(key));
    return sum;
}

bool IsResidentialType(uint32 type)
{
    // The three types that ExtrapolateResidentialCensus handles. None of them is in the business
    // list below, so at most one of the two census steps acts on an export.
    return type == 0x1010 || type == 0x1020 || type == 0x1030;
}

bool IsBusinessType(uint32 type)
{
    for (const uint32 business :
         {0x3110u, 0x3120u, 0x3130u, 0x3320u, 0x3330u, 0x4100u, 0x4200u, 0x4300u, 0x4400u})
        if (type == business)
            return true;
    return false;
}

// This city's summary in the region, whose reference the application hands
// over.
cJXAutoRefCount<cIVQMRegionalCity> OwnRegionalCity()
{
    cJXAutoRefCount<cIVQMRegionalCity> own;
    cIVQMRegionalCity* city = WL::spVQM ? WL::spVQM->GetRegionalCity() : nullptr;
    // The holder takes the city before the handed-over reference is given back. The other way
    // round, the release could drop the last reference while the city is still needed.
    own = city;
    if (city)
        city->Release();
    return own;
}

// A city's people or jobs per unit of a type's demand, from its own figures.
float CensusRatio(cIVQMRegionalCity& city, uint32 type)
{
    // The id after a type's own holds its people or jobs: 2000 units and 1500 jobs give 0.75.
    // Below one unit the ratio would divide by zero or be meaningless, so 0.8 stands in.
    const float units = float(city.GetPopulation(type));
    return units < 1.0f ? 0.8f : float(city.GetPopulation(type + 1)) / units;
}
} // namespace

// An id without a demand is passed over silently, so callers may add an offset to an id without
// checking that the result exists.
void cVQMDemandSimulator::AddToNewSupply(uint32 id, float amount)
{
    if (cIVQMDemand* demand = FindDemand(id))
        demand->AddToSupplyValue(amount);
}

void cVQMDemandSimulator::AddToNewDemand(uint32 id, float amount)
{
    if (cIVQMDemand* demand = FindDemand(id))
        demand->AddToDemandValue(amount);
}

// The census is started again only once it is done; one still under way keeps its phase and goes
// on.
void cVQMDemandSimulator::DoMonthlySimulation()
{
    EvaluateConnectionUtilization();
    ExportDemand();
    if (mCensusPhase == kCensusDone)
        mCensusPhase = kCensusStart;
}

// The supplies hold the connection values as a running part of their total, so only the change
// since the last call is added. If freight goes from 120 to 150, both freight demands get 30 more;
// if it then falls to 90, they get -60. The members must therefore change nowhere without the
// supplies being changed too.
void cVQMDemandSimulator::EvaluateConnectionUtilization()
{
    // Kept before the members are overwritten below, or the differences would always be 0.
    const float previousOffice = mOfficeConnectionValue;
    const float previousFreight = mFreightConnectionValue;
    // The city's airport and seaport bring no trips of their own here.
    mOfficeConnectionValue = OfficeConnectionValue();
    mFreightConnectionValue = FreightConnectionValue();
    // Each of the two freight demands gets the whole difference; it is not split between them.
    for (const uint32 id : kFreightConnectionDemands)
        AddToNewSupply(id, mFreightConnectionValue - previousFreight);
    AddToNewSupply(kOfficeConnectionDemand, mOfficeConnectionValue - previousOffice);
}

float cVQMDemandSimulator::FreightConnectionValue()
{
    tConnections connections;
    // Without a neighbours simulator the list stays empty and the value is 0, so the caller takes
    // back whatever the connections brought before.
    if (mpNeighborsSimulator)
        mpNeighborsSimulator->GetAllConnections(connections);
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    float arrived = 0.0f;
    // Adds up the freight trips that arrived over each connection of a freight type. Without a
    // traffic simulator nothing is added and the result is 0 as well.
    for (const auto& connection : connections)
        if (traffic && std::find(kFreightConnections.begin(), kFreightConnections.end(),
                                 connection->GetType()) != kFreightConnections.end())
            arrived += float(traffic->GetTrafficArrived(connection->AsIKZPropertyHolder(), kFreightTrips));
    return arrived * mTuning.connectionFreightFactor;
}

// Each group of connections adds its weight times log2 of its connections plus the cities it
// reaches, so every further link brings less than the one before. Highway, avenue, road and dirt
// road are worked out in that order, and a city counts only in the first group that reaches it.
// Rail and transit pass no earlier sets, so a city joined by both a highway and a railway counts
// in both.
float cVQMDemandSimulator::OfficeConnectionValue()
{
    tConnections all;
    if (mpNeighborsSimulator)
        mpNeighborsSimulator->GetAllConnections(all);
    // Ground highways bring their cities to this group but are not counted as connections
    // themselves.
    const tConnectionCount highway =
        CountConnections(all, {kHighwayConnection}, {kHighwayConnection, kGroundHighwayConnection}, {});
    const tConnectionCount avenue =
        CountConnections(all, {kAvenueConnection}, {kAvenueConnection}, {&highway});
    const tConnectionCount road =
        CountConnections(all, {kRoadConnection}, {kRoadConnection}, {&highway, &avenue});
    const tConnectionCount dirt =
        CountConnections(all, {kDirtRoadConnection}, {kDirtRoadConnection}, {&highway, &avenue, &road});
    const tConnectionCount rail = CountConnections(all, {kRailConnection}, {kRailConnection}, {});
    // Monorail likewise adds cities but no connections.
    const tConnectionCount transit =
        CountConnections(all, {kLightRailConnection, kSubwayConnection},
                         {kLightRailConnection, kMonorailConnection, kSubwayConnection}, {});
    const auto& w = mTuning.connectionWeights;
    // Two highways to one city make a count of 3, and log2(3) is about 1.585; with a weight of 10
    // they bring 15.85.
    return kOneOverLn2 * (w[kHighwayWeight] * LogOfCount(highway) + w[kAvenueWeight] * LogOfCount(avenue) +
                          w[kRoadWeight] * LogOfCount(road) + w[kDirtRoadWeight] * LogOfCount(dirt) +
                          w[kRailWeight] * LogOfCount(rail) + w[kSubwayWeight] * LogOfCount(transit));
}

// Goes through the developers and hands the demand of those that have long built nothing to the
// partner cities, then records what was sent by kind of developer.
void cVQMDemandSimulator::ExportDemand()
{
    if (!mpBuildingDevelopmentSimulator)
        return;
    cIVQMSimulator* clock = mpCity ? mpCity->GetSimulator() : nullptr;
    // Without a clock today is 0. Every build day is then at or after it, so nothing is exported
    // and zeros are recorded.
    const uint32 today = clock ? clock->GetSimDateNumber() : 0;
    std::array<float, 3> totals{};
    for (const auto& [key, developer] : mpBuildingDevelopmentSimulator->GetDevelopers())
    {
        const uint32 type = developer->GetSubType();
        const uint32 kind = developer->GetType();
        const uint32 lastBuilt = mpBuildingDevelopmentSimulator->GetDayOfLastSuccessfulBuild(type);
        const cIVQMDemand* source = developer->GetSourceDemand();
        // The first test must come before the subtraction: the days are unsigned, and a build day
        // after today would wrap to a huge gap. With today at 1000, a last build on day 935 is 65
        // days ago and holds the export back; day 934 lets it go ahead.
        if (lastBuilt >= today || today - lastBuilt <= kDaysWithoutBuildingBeforeExport || !source)
            continue;
        const float exported = ExportTo(type, source->QueryDemandValue() - source->QuerySupplyValue());
        // A developer of another kind still exports, but its amount enters no total. Kind 1 goes
        // to index 0.
        if (kind >= 1 && kind <= totals.size())
            totals[kind - 1] += exported;
    }
    // Recorded on every run, zeros included, with fractions cut off.
    if (cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse)
        for (size_t kind = 0; kind < totals.size(); ++kind)
            history->RecordHistoryData(kExportHistory[kind], int32(totals[kind]));
}

// Offers the excess to the partners from the lowest tax rate up, until less than the least export
// is left, and returns what was placed. A supply above the demand gives a negative excess and ends
// at the first test.
float cVQMDemandSimulator::ExportTo(uint32 type, float excess)
{
    if (excess < kLeastExport)
        return 0.0f;
    // A copy is sorted, since the order differs by type and mExportPartners must keep its
    // connection order for the next one.
    std::vector<cJXAutoRefCount<cIVQMRegionalCity>> partners(mExportPartners.begin(), mExportPartners.end());
    // Partners of equal tax rates keep their connection order.
    std::stable_sort(partners.begin(), partners.end(),
                     [type](const auto& a, const auto& b)
                     { return a->GetTaxRate(type) < b->GetTaxRate(type); });
    float exported = 0.0f;
    for (const auto& partner : partners)
    {
        if (excess < kLeastExport)
            break;
        // An excess of 1234.5 with partners that allow 3000 and 500 sends 1000 to the first, by
        // the cap, and 234 to the second. The 0.5 left is under the least export and ends the
        // loop.
        const int32 allowed = std::min(kMostExportPerCity, partner->GetAllowableExtrapolation(type));
        const float amount = float(allowed) <= excess ? float(allowed) : float(int32(excess));
        // Skips a partner with little or no room, also one whose allowance is negative, and goes
        // on to the next.
        if (amount < kLeastExport)
            continue;
        // The amount is booked on both sides: as growth of the partner and as supply of this
        // city's regional demand. Changing one without the other would make the two disagree.
        partner->ExtrapolateGrowth(type, amount);
        AddToNewSupply(type + kRegionalDemandOffset, amount);
        ExtrapolateResidentialCensus(*partner, type, amount);
        ExtrapolateBusinessCensus(*partner, type, amount);
        exported += amount;
        excess -= amount;
    }
    return exported;
}

// Turns exported homes into workforce: units times people per unit times the working share, split
// over four education levels as the partner's workforce is split now. 1000 units at 0.8 people and
// a 0.5 share give 400 workers; levels of 100, 200, 100 and 0 then receive 100, 200, 100 and 0.
void cVQMDemandSimulator::ExtrapolateResidentialCensus(cIVQMRegionalCity& city, uint32 type, float amount)
{
    if (!IsResidentialType(type))
        return;
    const float base = CensusRatio(city, type) * city.GetWorkforcePercentage().GetFraction() * amount;
    std::array<float, 4> educated{};
    float total = 0.0f;
    // The levels' ids follow from the type: 0x1010 leads to 0x2111 up to 0x2114.
    for (uint32 level = 0; level < educated.size(); ++level)
        total += educated[level] = float(city.GetPopulation(type + 0x1101 + level));
    // A city without a workforce yet puts it all at the first level.
    const float none = total == 0.0f ? 1.0f : 0.0f;
    // The same 1 goes into the first level and, below, into the divisor. That avoids dividing by
    // zero and makes the first share 1 / 1 of the base.
    educated[0] += none;
    for (uint32 level = 0; level < educated.size(); ++level)
    {
        const float share = educated[level] * base / (total + none);
        AddToNewSupply(type + kRegionalDemandOffset + 0x1101 + level, share);
        city.ExtrapolateGrowth(type + 0x1101 + level, share);
    }
}

// Turns exported business units into jobs, booked under the type's next id, and the jobs into a
// need for workforce of each wealth. The workforce is added to the regional demand, not to its
// supply, because jobs ask for workers where homes provide them.
void cVQMDemandSimulator::ExtrapolateBusinessCensus(cIVQMRegionalCity& city, uint32 type, float amount)
{
    if (!IsBusinessType(type))
        return;
    const float base = CensusRatio(city, type) * amount;
    AddToNewSupply(type + kRegionalDemandOffset + 1, base);
    city.ExtrapolateGrowth(type + 1, base);
    float jobs[4] = {};
    CalculateJobsPerUnitOfDemand(jobs, type + 1, 0);
    for (uint32 wealth = 1; wealth <= 3; ++wealth)
    {
        // Wealth 1 to 3 gives the ids 0x2010, 0x2020 and 0x2030. The job shares are indexed by
        // wealth as well, so entry 0 is not read.
        const uint32 workforce = 0x2000 + 0x10 * wealth;
        AddToNewDemand(workforce + kRegionalDemandOffset, jobs[wealth] * base);
        city.ExtrapolateGrowth(workforce, jobs[wealth] * base);
    }
}

// Brings each regional demand in line with the cities now connected. With reset it is moved to
// their sum whatever it held: 300 held and 50 pending against a sum of 500 adds 150. Without reset
// only the difference between the present and the previous list is added, which keeps what the
// exports have booked since.
void cVQMDemandSimulator::ResetRegionalDemands(bool reset)
{
    tCities cities;
    mExportPartners.clear();
    if (mpNeighborsSimulator)
    {
        // Two lists with different uses: the first feeds the sums here, the second holds the
        // cities ExportTo may send to. Without a neighbours simulator both are empty, so nothing
        // is exported.
        mpNeighborsSimulator->GetAllConnectedCities(cities, false);
        mpNeighborsSimulator->GetConnectedCities(mExportPartners, false);
    }
    const cJXAutoRefCount<cIVQMRegionalCity> own = OwnRegionalCity();
    for (const auto& [id, demand] : mDemands)
    {
        const cIVQMDemand::RegionUse use = demand->GetRegionUse();
        // A demand with no regional counterpart, or one whose use is neither supply nor demand, is
        // left alone.
        cIVQMDemand* regional = FindDemand(id + kRegionalDemandOffset);
        if (!regional || (use != cIVQMDemand::kRegionUseSupply && use != cIVQMDemand::kRegionUseDemand))
            continue;
        const float now = SumOfPopulations(cities, id, own);
        const bool supply = use == cIVQMDemand::kRegionUseSupply;
        // Both sums read the cities' present figures, so a city found in both lists cancels out
        // and only those that joined or left make a difference.
        const float before = !reset   ? SumOfPopulations(mRegionCities, id, own)
                             : supply ? regional->QuerySupplyValue() + regional->QueryNewSupply()
                                      : regional->QueryDemandValue() + regional->QueryNewDemand();
        if (supply)
            regional->AddToSupplyValue(now - before);
        else
            regional->AddToDemandValue(now - before);
    }
    // Swapped only after the loop, which still needs the previous list for its sums.
    mRegionCities.swap(cities);
}
