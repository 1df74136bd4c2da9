// The neighbour connections as the traffic simulator keeps them: the
// connection types of each outside-ring cell and the trip-capacity pools of
// the cities across the edges.
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Simulator/VQMRegionalCityEstablished.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <set>

namespace
{
// Accepted types run from 0 to 12, so each one has its own bit in the 16-bit mConnectionTypes
// mask.
constexpr int kNeighborConnectionTypes = 13;

// The pool's region tile, when it has one.
bool PoolTile(const cKZPropertyHolder* pool, int32& x, int32& z)
{
    // The tile counts only when both properties are read, so callers use x and z only on true.
    return cKZPropertyHelp::GetPropertyValue(pool, cVQMTrafficSimulator::kPropPoolRegionX, x) &&
           cKZPropertyHelp::GetPropertyValue(pool, cVQMTrafficSimulator::kPropPoolRegionZ, z);
}
} // namespace

// Records one connection in its ring cell: the type bit, the longest extra trip length and the
// pool of the city across. An unknown connection, a cell off the ring or a type out of range
// changes nothing. A cell has a single mPool, so with several connections the last one added
// decides it.
void cVQMTrafficSimulator::AddNeighborConnection(int connectionType, int x, int z)
{
    cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim;
    cIVQMNeighborConnection* connection =
        neighbors ? neighbors->FindConnection(connectionType, x, z) : nullptr;
    TrafficNeighborConnection* entry = GetTrafficNeighborConnection(x, z);
    if (!connection || !entry || connectionType < 0 || connectionType >= kNeighborConnectionTypes)
        return;
    // Bits are only added, so adding a connection twice is harmless: type 9 on a mask of 0x0001
    // gives 0x0201.
    entry->mConnectionTypes = uint16(entry->mConnectionTypes | (1u << connectionType));
    // The trip scale is the starting value, and it stands when there is no connection on the other
    // side. The cell keeps the largest value it has been given.
    float extra = mTuning.mfTripScale;
    if (cIVQMNeighborConnection* other = neighbors->FindConnectionOnOtherSide(connection))
        cKZPropertyHelp::GetPropertyValue(other->AsIKZPropertyHolder(), kPropNeighborExtraTripLength, extra);
    if (extra > entry->mExtraTripLength)
        entry->mExtraTripLength = extra;
    cIVQMRegionalCity* city = connection->GetCityOnOtherSideOfConnection();
    if (!VQMRegionalCityEstablished(city))
    {
        // Key 0 means the cell has no pool of its own; GetNeighborPoolPropertyHolder then answers
        // with mDefaultTripPool.
        entry->mPool = 0;
        return;
    }
    int32 cityX = 0, cityZ = 0;
    city->GetPosition(cityX, cityZ);
    // Cells that lead to the same city share one pool, found by the city's region tile.
    for (const auto& [key, pool] : mNeighborTripPools)
    {
        int32 poolX = 0, poolZ = 0;
        if (PoolTile(pool, poolX, poolZ) && poolX == cityX && poolZ == cityZ)
        {
            entry->mPool = key;
            return;
        }
    }
    // The smallest free key: the map is ordered, so the first gap.
    uint16 key = 1;
    // Counting starts at 1 because 0 is taken as "no pool". With keys 1, 2 and 4 in use the walk
    // stops at 4 with key at 3.
    for (auto pool = mNeighborTripPools.lower_bound(1);
         pool != mNeighborTripPools.end() && pool->first == key; ++pool)
        ++key;
    cJXAutoRefCount<cKZPropertyHolder> pool(new cKZPropertyHolder());
    cKZPropertyHelp::SetPropertyValue(pool, kPropPoolRegionX, cityX);
    cKZPropertyHelp::SetPropertyValue(pool, kPropPoolRegionZ, cityZ);
    mNeighborTripPools[key] = pool;
    entry->mPool = key;
}

void cVQMTrafficSimulator::RemoveNeighborConnection(int connectionType, int x, int z)
{
    TrafficNeighborConnection* entry = GetTrafficNeighborConnection(x, z);
    if (!entry || connectionType < 0 || connectionType >= kNeighborConnectionTypes)
        return;
    entry->mConnectionTypes = uint16(entry->mConnectionTypes & ~(1u << connectionType));
    // While another type remains, the cell keeps its pool and its destination flags: 0x0201
    // without type 9 is still 0x0001.
    if (entry->mConnectionTypes != 0)
        return;
    // Must be zero before RemoveUnusedPools runs, or this cell would still count as a user and
    // keep the pool alive.
    entry->mPool = 0;
    RemoveUnusedPools();
    if (mDestinationFlags.empty())
        return;
    uint8& flags = mDestinationFlags[DestinationFlagIndex(x, z)];
    // Takes the cell out of the count of each kind it was flagged for, so the flags are cleared
    // only afterwards. The test against zero keeps the unsigned counts from wrapping.
    for (size_t kind = 0; kind < kDestinationKinds; ++kind)
        if ((flags & (1u << kind)) && mDestinationCounts[kind] > 0)
            --mDestinationCounts[kind];
    flags = 0;
}

void cVQMTrafficSimulator::RemoveUnusedPools()
{
    // Gathers the keys the four sides still refer to and erases the other pools. Surviving pools
    // keep their keys, so the cells' mPool values stay valid.
    std::set<uint16> used;
    for (const std::vector<TrafficNeighborConnection>& side : mNeighborConnections)
        for (const TrafficNeighborConnection& entry : side)
            if (entry.mPool != 0)
                used.insert(entry.mPool);
    std::erase_if(mNeighborTripPools, [&used](const auto& pool) { return !used.contains(pool.first); });
}

void cVQMTrafficSimulator::DoNeighborConnectionMessage(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    // The cells travel as 32-bit words: -1 stands for the ring before the
    // first row or column.
    const int type = int32(uint32(standard->GetData1()));
    const int x = int32(uint32(standard->GetData2()));
    const int z = int32(uint32(standard->GetData3()));
    // Whatever is not a "made" message is handled as a removal, so only these two kinds may be
    // passed in.
    if (message->GetType() == kMessageNeighborConnectionMade)
        AddNeighborConnection(type, x, z);
    else
        RemoveNeighborConnection(type, x, z);
}

void cVQMTrafficSimulator::AddAllNeighborConnections()
{
    cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim;
    if (!neighbors)
        return;
    cIVQMNeighborsSimulator::tConnectionList connections;
    neighbors->GetAllConnections(connections);
    for (cIVQMNeighborConnection* connection : connections)
    {
        int x = 0, z = 0;
        connection->GetConnectionCell(x, z);
        AddNeighborConnection(connection->GetType(), x, z);
    }
    // AddNeighborConnection can move a cell to another pool or to none without dropping the old
    // one, so the leftovers go once all cells are set.
    RemoveUnusedPools();
}

void cVQMTrafficSimulator::TakeNeighborTrafficSources(
    std::vector<cJXAutoRefCount<cIVQMTrafficSource>>& sources)
{
    // Cleared first, so the caller gets an empty list rather than old sources when there is no
    // neighbours simulator.
    sources.clear();
    cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim;
    if (!neighbors)
        return;
    cIVQMNeighborsSimulator::tConnectionList connections;
    neighbors->GetAllConnections(connections);
    for (cIVQMNeighborConnection* connection : connections)
        if (cIVQMTrafficSource* source = connection->AsTrafficSource())
            sources.emplace_back(source);
}
