/*
 * Adds the traffic part of the debug text for a cell: each transit network's capacity, volume and
 * congestion, the trips of each travel type, and then the trip length and jobs of the lot there.
 * DescribeTraffic and DescribeLotTrips each check their own sources, so either can add text
 * without the other. Volumes come from TrafficVolume, which adds up both planes of the edge
 * densities.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryDebugTexts.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <array>
#include <vector>

namespace
{
using Traffic = cIVQMTrafficSimulator;

constexpr uint32 kTrafficAnyNetwork = 0xFFFFFFFF;
constexpr float kTrafficLongestTrip = 255.0f;
// The simulator keys a cell's edge densities by its x and z as bytes.
constexpr int kTrafficLastDensityCell = 255;

// Indexed by travel type, so it must keep the order of the enum. If the enum grew, the entries
// left out would be null pointers and unfit for %s.
constexpr std::array<const char*, Traffic::kTravelTypeCount> kTrafficTravelNames = {
    "Wk", "Ca", "Bu", "Pt", "Tr", "Ft", "Su", "El", "Mo"};

// The transit networks 1 to 5 with the travel types that make their volume.
struct TrafficNetworkVolume
{
    Traffic::NetworkType network;
    const char* name;
    std::vector<Traffic::TravelType> types;
};
// A travel type may count toward a network's volume here and is still listed by itself in the
// second loop of DescribeTraffic.
const std::array<TrafficNetworkVolume, 5> kTrafficNetworkVolumes = {{
    {Traffic::kTransitNetworkRoad, "Rd", {Traffic::kTravelTypeCar, Traffic::kTravelTypeFreightTruck}},
    {Traffic::kTransitNetworkRail,
     "Rl",
     {Traffic::kTravelTypePassengerTrain, Traffic::kTravelTypeFreightTrain}},
    {Traffic::kTransitNetworkSubway, "Su", {Traffic::kTravelTypeSubway}},
    {Traffic::kTransitNetworkLightRail, "El", {Traffic::kTravelTypeLightRail}},
    {Traffic::kTransitNetworkMonorail, "Mo", {Traffic::kTravelTypeMonorail}},
}};

// Trips of a travel type through the cell in both planes; a cell beyond the
// keys has none, rather than another cell's.
float TrafficVolume(const Traffic& traffic, int x, int z, Traffic::TravelType type)
{
    // The byte casts below would turn cell 256 into cell 0, so the range is tested first.
    if (x < 0 || x > kTrafficLastDensityCell || z < 0 || z > kTrafficLastDensityCell)
        return 0.0f;
    return float(traffic.GetTrafficEdgeDensity(uint8(x), uint8(z), type, false).mTotal) +
           float(traffic.GetTrafficEdgeDensity(uint8(x), uint8(z), type, true).mTotal);
}
} // namespace

void cVQMQueryDebugTexts::DescribeTraffic(int x, int z, cIHBString& text) const
{
    const Traffic* traffic = mSources.traffic;
    // A cell without any network occupant adds nothing, not even the closing space.
    if (!traffic || !mSources.networks ||
        !mSources.networks->FindNetworkOccupant(x, z, kTrafficAnyNetwork, false))
        return;
    cJXString part;
    for (const TrafficNetworkVolume& network : kTrafficNetworkVolumes)
    {
        const float capacity = traffic->GetCapacity(network.network, x, z);
        // Skips networks the cell can't carry and keeps the congestion below from dividing by
        // zero.
        if (capacity == 0.0f)
            continue;
        float volume = 0.0f;
        for (Traffic::TravelType type : network.types)
            volume += TrafficVolume(*traffic, x, z, type);
        // With a capacity of 2000, 500 cars and 250 freight trucks, the road entry shows vol(750)
        // and cong(0.4), rounded from 0.375.
        part.Sprintf(" %s: cap(%.0f) vol(%.0f) cong(%.1f)", network.name, double(capacity), double(volume),
                     double(volume / capacity));
        text.Append(part);
    }
    // Lists travel types on their own, including those like walking and buses that no network
    // above counts. Types without trips are left out.
    for (uint32 type = 0; type < Traffic::kTravelTypeCount; ++type)
        if (const float volume = TrafficVolume(*traffic, x, z, Traffic::TravelType(type)); volume != 0.0f)
        {
            part.Sprintf(" %s: %.0f", kTrafficTravelNames[type], double(volume));
            text.Append(part);
        }
    text.Append(" ", 1);
}

void cVQMQueryDebugTexts::DescribeLotTrips(int x, int z, cIHBString& text) const
{
    cIVQMLot* lot = mSources.lots ? mSources.lots->GetLot(x, z, false) : nullptr;
    Traffic* traffic = mSources.traffic;
    if (!lot || !traffic)
        return;
    cJXString part;
    cIVQMSimGrid<uint8>* lengths = traffic->GetTripLengthMap();
    // A missing map and a stored 0 both end as "n/a".
    const uint8 length = lengths ? lengths->GetCellValue(x, z) : 0;
    // The stored byte is a share of the longest trip: 51 / 255 is 0.2, which the simulator's trip
    // scale then stretches.
    if (length != 0)
        part.Sprintf("Trip length(%.2f) ",
                     double(float(length) / kTrafficLongestTrip * traffic->GetTripScale()));
    else
        part.FromChar("Trip length(n/a) ");
    text.Append(part);
    // A lot whose trips another lot makes has no jobs of its own to list.
    cIVQMLot* designate = lot->GetTravelDesignate();
    // No designate, or the lot itself as designate, means the lot answers for its own trips.
    if (designate && designate != lot)
        return;
    cIKZPropertyHolder* holder = lot->AsPropertyHolder();
    part.Sprintf("Jobs %d:%d:%d", int(traffic->GetMaxTripCapacity(holder, 0)),
                 int(traffic->GetMaxTripCapacity(holder, 1)), int(traffic->GetMaxTripCapacity(holder, 2)));
    text.Append(part);
}
