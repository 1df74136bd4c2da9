/*
 * Makes the neighbouring cities available as trip destinations.
 * RecalculateNeighborConnectionCapacities first splits the region's workforce demand among the
 * trip pools by each city's workforce, then flags the outside cells whose pool has capacity left.
 * The flags depend on the capacities, so that order matters. WorkOnUpdateNeighborConnections
 * separately closes a period by moving the arrival counts of each connection to the previous
 * period's properties.
 */
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Utility/cIVQMDemand.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Demand/cIVQMDemandSimulator.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"

#include <algorithm>
#include <list>
#include <vector>

// The neighbour connections as destinations: the region's workforce demand
// shared among the neighbouring cities, and the outside cells that offer it.

namespace
{
constexpr uint32 kNeighborCommuteKinds = 3;
constexpr uint32 kNeighborFreightSlot = 7;
// First of the used counters: adding wealth index 0 to 2 gives slots 4 to 6, beside the offered
// capacities in slots 0 to 2.
constexpr uint32 kNeighborUsedSlot = 4;
// Workforce of wealth 1 to 3: 0x2010, 0x2020, 0x2030; the region's demand
// is the regional counterpart of each.
constexpr uint32 kWorkforceKey = 0x2010;
constexpr uint32 kWorkforceKeyStep = 0x10;
constexpr uint32 kRegionalDemandOffset = 0x10000;
// Arrivals per travel type of this period (k = 0..2) and, 3 on, the last.
constexpr uint32 kPropArrivals = 0xAA9EA81A;
constexpr uint32 kArrivalKinds = 3;

using tCityList = std::list<cJXAutoRefCount<cIVQMRegionalCity>>;

// The region's workforce demand of wealth 1 to 3; 0 where it is missing.
void ReadRegionalWorkforceDemand(double (&demand)[kNeighborCommuteKinds])
{
    cIVQMDemandSimulator* demands = WL::spDemandSim;
    for (uint32 w = 0; w < kNeighborCommuteKinds; ++w)
    {
        cIVQMDemand* found =
            demands ? demands->GetDemand(kWorkforceKey + kWorkforceKeyStep * w, kRegionalDemandOffset)
                    : nullptr;
        demand[w] = found ? double(found->QueryDemandValue()) : 0.0;
    }
}

uint32 WorkforceOf(cIVQMRegionalCity* city, uint32 w)
{
    return uint32(city->GetExtrapolatedPopulation(kWorkforceKey + kWorkforceKeyStep * w));
}

// share of total times demand, truncated; clamped before it becomes an
// integer, so that a negative demand gives 0.
uint32 WorkforceShare(uint32 share, uint32 total, double demand)
{
    if (total == 0)
        return 0;
    const double value = double(share) / double(total) * demand;
    if (!(value > 0.0))
        return 0;
    // Converting a double beyond the range of uint32 is undefined in C++, hence the cap.
    return value >= 4294967295.0 ? 0xFFFFFFFFu : uint32(value);
}

// Both coordinates must be present. A pool lacking one is no match, even for a city at 0, 0, where
// the defaults would fit.
bool PoolIsAt(const cKZPropertyHolder* pool, int x, int z)
{
    int32 poolX = 0;
    int32 poolZ = 0;
    return cKZPropertyHelp::GetPropertyValue(pool, cVQMTrafficSimulator::kPropPoolRegionX, poolX) &&
           cKZPropertyHelp::GetPropertyValue(pool, cVQMTrafficSimulator::kPropPoolRegionZ, poolZ) &&
           poolX == x && poolZ == z;
}
} // namespace

void cVQMTrafficSimulator::RecalculateNeighborConnectionCapacities()
{
    ShareRegionalWorkforce();
    if (mDefaultTripPool)
        SetTripCapacity(mDefaultTripPool, kNeighborFreightSlot, 0);
    FlagNeighborDestinations();
}

// Needs two rounds over the cities, because a share can be worked out only when the total is
// known.
void cVQMTrafficSimulator::ShareRegionalWorkforce()
{
    cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim;
    if (!neighbors)
        return;
    double demand[kNeighborCommuteKinds];
    ReadRegionalWorkforceDemand(demand);
    tCityList cities;
    neighbors->GetConnectedCities(cities, false);
    uint32 total[kNeighborCommuteKinds] = {};
    // Cities without a trip pool count here as well, so their part of the demand is not passed on
    // to the others.
    for (cIVQMRegionalCity* city : cities)
        for (uint32 w = 0; w < kNeighborCommuteKinds; ++w)
            total[w] += WorkforceOf(city, w);
    for (cIVQMRegionalCity* city : cities)
    {
        int x = 0;
        int z = 0;
        city->GetPosition(x, z);
        const auto pool = std::find_if(mNeighborTripPools.begin(), mNeighborTripPools.end(),
                                       [&](const auto& entry) { return PoolIsAt(entry.second, x, z); });
        if (pool == mNeighborTripPools.end())
            continue;
        cKZPropertyHolder* holder = pool->second;
        for (uint32 w = 0; w < kNeighborCommuteKinds; ++w)
        {
            // The new capacity replaces the old one, and the used counter beside it goes back to
            // 0.
            SetTripCapacity(holder, w, WorkforceShare(WorkforceOf(city, w), total[w], demand[w]));
            SetTripCapacity(holder, kNeighborUsedSlot + w, 0);
        }
        SetTripCapacity(holder, kFreightDestinationKind, kUnlimitedTripCapacity);
        SetTripCapacity(holder, kNeighborFreightSlot, 0);
    }
}

// Marks the outside cell of each connection with the workforce kinds its pool can still take, and
// counts it as a destination for each of them.
void cVQMTrafficSimulator::FlagNeighborDestinations()
{
    if (mDestinationFlags.empty())
        return;
    for (int side = kSideWest; side <= kSideSouth; ++side)
    {
        std::vector<TrafficNeighborConnection>& connections = mNeighborConnections[size_t(side)];
        for (size_t i = 0; i < connections.size(); ++i)
        {
            TrafficNeighborConnection& connection = connections[i];
            const int along = int(i);
            // Outside cells lie one step beyond the edge: entry 5 of the west side is cell (-1,
            // 5), and on the east side it is (mCellCountX, 5).
            const int x = side == kSideWest ? -1 : side == kSideEast ? mCellCountX : along;
            const int z = side == kSideNorth ? -1 : side == kSideSouth ? mCellCountZ : along;
            if (connection.mConnectionTypes == 0 || !HasMapExit(x, z))
                continue;
            const auto pool = mNeighborTripPools.find(connection.mPool);
            cKZPropertyHolder* holder = mDefaultTripPool;
            // A connection whose pool no longer exists is reset to 0 and uses the default pool
            // from then on.
            if (connection.mPool == 0 || pool == mNeighborTripPools.end())
                connection.mPool = 0;
            else
                holder = pool->second;
            uint8& flags = mDestinationFlags[DestinationFlagIndex(x, z)];
            for (uint32 kind = 0; kind < kNeighborCommuteKinds; ++kind)
            {
                if (GetTripCapacity(holder, kind) == 0)
                    continue;
                // Added to the bits already there, so flags set earlier on this cell survive.
                flags |= uint8(1u << kind);
                ++mDestinationCounts[kind];
            }
        }
    }
}

// Handles all connections in a single call and does not use the timer, so it returns true every
// time.
bool cVQMTrafficSimulator::WorkOnUpdateNeighborConnections(const cVQMLimitTimer&)
{
    cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim;
    if (!neighbors)
        return true;
    std::list<cJXAutoRefCount<cIVQMNeighborConnection>> connections;
    neighbors->GetAllConnections(connections);
    for (cIVQMNeighborConnection* connection : connections)
    {
        cIKZPropertyHolder* holder = connection->AsIKZPropertyHolder();
        if (!holder)
            continue;
        for (uint32 k = 0; k < kArrivalKinds; ++k)
        {
            std::vector<uint32> arrivals;
            // The copy has to precede the reset below, or the period's counts would be lost. For k
            // = 0 it goes from property 0xAA9EA81A to 0xAA9EA81D.
            if (cKZPropertyHelp::GetPropertyValue(holder, kPropArrivals + k, arrivals))
                cKZPropertyHelp::SetPropertyValue(holder, kPropArrivals + kArrivalKinds + k, arrivals);
            // Also done when no counts were found, so that each connection starts the period with
            // a zero for every travel type.
            cKZPropertyHelp::SetPropertyValue(holder, kPropArrivals + k,
                                              std::vector<uint32>(kTravelTypes, 0));
        }
        RollTripCapacitiesOver(holder);
    }
    return true;
}
