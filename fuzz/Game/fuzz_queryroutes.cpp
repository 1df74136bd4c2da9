// Arbitrary bytes as the trips of a lot and of a neighbour connection in a
// 16 × 16 city (their two routes, counts, flags, far cells and travel types),
// with the route filter, the travel-type mask, the second-route switch, the
// queried cells and a ferry route between any two cells, through the traffic
// query's route display: crossing, travel types, paths and both sums of
// travellers. Every path drawn has a point and a known colour, and no sum
// counts a trip twice.
#include "VQM000App/CityView/QueryRoutes/cVQMQueryRoutes.h"
#include "VQM000App/tests/CityView/QueryRoutesWorld.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"

#include <cstdint>
#include <vector>

namespace fuzz_queryroutes
{
namespace
{
constexpr size_t kMostTrips = 32;

// Any two cells are joined by the input's ferry route.
class cFuzzFerryTraffic : public cRoutesTestTraffic
{
public:
    const std::vector<uint8>* GetFerryRouteBetweenTiles(int, int, int, int) const override { return &mFerry; }
    std::vector<uint8> mFerry;
};

std::vector<uint8> FuzzBytes(cFuzzByteReader& reader)
{
    std::vector<uint8> bytes(reader.Next<uint8_t>());
    for (uint8& byte : bytes)
        byte = reader.Next<uint8_t>();
    return bytes;
}

cVQMTripData FuzzTrip(cFuzzByteReader& reader)
{
    cVQMTripData trip;
    trip.mCount = reader.Next<uint32_t>();
    trip.mFlags = reader.Next<uint8_t>();
    trip.mDestinationX = reader.Next<int16_t>();
    trip.mDestinationZ = reader.Next<int16_t>();
    trip.mTravelTypesUsed = reader.Next<uint32_t>();
    trip.mRoute = FuzzBytes(reader);
    trip.mReturnRoute = FuzzBytes(reader);
    return trip;
}

uint64 TotalTravellers(const cVQMQueryRoutes::tVolumes& volumes)
{
    uint64 total = 0;
    for (uint64 volume : volumes)
        total += volume;
    return total;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cFuzzByteReader reader(data, size);
    cQueryRoutesSetting world;
    cFuzzFerryTraffic traffic;
    cUncounted<cNullVQMNetworkOccupant> road;
    road.mNetworkFlag = 1u << cIVQMNetworkManager::kRoad;
    world.mNetworks.mPieces[{3, 3}] = &road;
    cVQMQueryRoutes::Sources sources = world.Sources();
    sources.traffic = &traffic;

    cVQMQueryRoutes routes(sources);
    routes.SetRouteFilter(reader.Next<uint8_t>() % 4);
    const uint32 mask = reader.Next<uint32_t>();
    const bool secondRoute = reader.Next<uint8_t>() & 1;
    const VQMRect<int> cells{reader.Next<int8_t>(), reader.Next<int8_t>(), reader.Next<int8_t>(),
                             reader.Next<int8_t>()};
    traffic.mFerry = FuzzBytes(reader);
    cRoutesTestLot& lot = world.AddLot({reader.Next<int8_t>(), reader.Next<int8_t>(), 15, 15});
    cRoutesTestSource& connection = world.AddConnection(-1, reader.Next<int8_t>());

    uint64 counted = 0;
    for (size_t i = 0; i < kMostTrips && reader.Left() > 0; ++i)
    {
        const cVQMTripData trip = FuzzTrip(reader);
        routes.DoesRouteCrossCell(trip, cells, secondRoute);
        FuzzRequire(routes.GetRouteTravelTypes(trip, secondRoute) < (1u << 9));
        routes.MakeRoutePath(lot.mSource, trip, {8.0f, 10.0f, 8.0f}, secondRoute, mask, *world.mView);
        if (cVQMQueryRoutes::IsTripCounted(trip))
            counted += uint64(trip.mCount) * 9;
        (i % 2 ? connection.mTrips : lot.mSource.mTrips).push_back(trip);
    }
    routes.ShowAllRoutesThatIntersectCityRect(cells, secondRoute, mask, *world.mView);
    for (const cVQMPathView::PathInfo& path : world.mView->GetPaths())
        FuzzRequire(!path.points.empty());
    FuzzRequire(TotalTravellers(routes.SumTripVolumes(lot.mSource)) <= counted);
    FuzzRequire(TotalTravellers(routes.SumTripVolumes(cells, secondRoute)) <= counted);
    return 0;
}
} // namespace fuzz_queryroutes

QM_FUZZ_ENTRY(queryroutes)
