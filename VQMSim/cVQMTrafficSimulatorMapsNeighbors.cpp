/*
 * Marks cells just outside the map as trip destinations where a neighbour connection reaches them.
 * The capacities are settled first; then the connections of the map's sides are walked, and the
 * slots of each usable connection's trip pool feed the destination flags and counts.
 */
#include "VQMSim/cVQMTrafficSimulator.h"

#include "VQMLib/cKZPropertyHolder.h"
#include "VQMLib/cVQMLimitTimer.h"
#include "VQMSim/VQMTripCapacity.h"

// The neighbour connections as destinations: the region's workforce demand
// shared among the neighbouring cities, and the outside cells that offer it.

namespace
{
constexpr uint32 kNeighborCommuteKinds = 3;
constexpr uint32 kNeighborFreightSlot = 7;
} // namespace

void cVQMTrafficSimulator::RecalculateNeighborConnectionCapacities()
{
    ShareRegionalWorkforce();
    if (mDefaultTripPool)
        VQMTripCapacity::Set(mDefaultTripPool, kNeighborFreightSlot, 0);
    // The flags are read from the pools' slots, so this has to follow the steps that set those
    // slots.
    FlagNeighborDestinations();
}

void cVQMTrafficSimulator::ShareRegionalWorkforce() {}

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
            // The cell lies one step beyond the edge: with 64 cells in x, entry 5 of the west side
            // is (-1, 5) and entry 5 of the east side is (64, 5).
            const int x = side == kSideWest ? -1 : side == kSideEast ? mCellCountX : along;
            const int z = side == kSideNorth ? -1 : side == kSideSouth ? mCellCountZ : along;
            if (connection.mConnectionTypes == 0 || !HasMapExit(x, z))
                continue;
            const auto pool = mNeighborTripPools.find(connection.mPool);
            cKZPropertyHolder* holder = mDefaultTripPool;
            // A pool ID without an entry is cleared to 0, and the connection then reads the
            // default pool.
            if (connection.mPool == 0 || pool == mNeighborTripPools.end())
                connection.mPool = 0;
            else
                holder = pool->second;
            VQMTripCapacity::tSlots slots;
            VQMTripCapacity::Read(holder, slots);
            uint8& flags = mDestinationFlags[DestinationFlagIndex(x, z)];
            for (uint32 kind = 0; kind < kNeighborCommuteKinds; ++kind)
            {
                if (slots[kind] == 0)
                    continue;
                // Kinds 0, 1 and 2 set bits 1, 2 and 4. With slots 0 and 2 filled, the cell gains
                // 5 and two counts rise by one.
                flags |= uint8(1u << kind);
                ++mDestinationCounts[kind];
            }
        }
    }
}

bool cVQMTrafficSimulator::WorkOnUpdateNeighborConnections(const cVQMLimitTimer&)
{
    return true;
}
