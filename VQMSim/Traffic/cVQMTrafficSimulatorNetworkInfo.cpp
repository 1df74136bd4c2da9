/*
 * Keeps and looks up the per-cell records the traffic simulator works from. Each city cell has a
 * linked list of network records, and a separate table gives its road record directly; adding and
 * removing update both together. Cells just outside the city have their own records, one list per
 * side, which lead to the trip-capacity pools of the cities across. The remaining functions mark
 * path connections or answer simple queries, mostly with null, zero or an empty entry when nothing
 * is recorded.
 */
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "VQMLib/Utility/VQMRouteEdges.h"

#include "VQMLib/Properties/cKZPropertyHolder.h"

#include <algorithm>

cVQMTrafficSimulator::NetworkInfo* cVQMTrafficSimulator::GetNetworkInfo(int network, int x, int z) const
{
    if (x < 0 || z < 0 || x >= mCellCountX || z >= mCellCountZ || mNetworkInfo.empty())
        return nullptr;
    const size_t cell = size_t(x) * size_t(mCellCountZ) + size_t(z);
    // For roads the table's answer is final, even when it is null; the list is not searched. A
    // road record that is in the list but not in the table would therefore not be found.
    if (network == kTransitNetworkRoad && cell < mRoadNetworkInfo.size())
        return mRoadNetworkInfo[cell];
    for (NetworkInfo* info = mNetworkInfo[cell]; info; info = info->mpNext)
        if (info->mTransitNetwork == network)
            return info;
    return nullptr;
}

// Returns the existing record or appends a new one. The cell must lie in the city: GetNetworkInfo
// gives null both for a cell outside and for a missing record, and the list is then indexed
// without another check.
cVQMTrafficSimulator::NetworkInfo* cVQMTrafficSimulator::AddNetworkInfo(int network, int x, int z)
{
    if (NetworkInfo* found = GetNetworkInfo(network, x, z))
        return found;
    // Appended, so the cell's older records keep their place and their flags.
    NetworkInfo** link = &mNetworkInfo[size_t(x) * size_t(mCellCountZ) + size_t(z)];
    while (*link)
        link = &(*link)->mpNext;
    *link = new NetworkInfo();
    (*link)->mTransitNetwork = uint8(network);
    if (network == kTransitNetworkRoad)
        SetRoadNetworkInfo(x, z, *link);
    return *link;
}

void cVQMTrafficSimulator::SetRoadNetworkInfo(int x, int z, NetworkInfo* info)
{
    // The index matches mNetworkInfo, and each cell owns four consecutive edge numbers: cell 10
    // has entries 40 to 43.
    const size_t cell = size_t(x) * size_t(mCellCountZ) + size_t(z);
    if (cell < mRoadNetworkInfo.size())
        mRoadNetworkInfo[cell] = info;
    // A new record has no numbers yet, and a record gone takes its own.
    if (cell * 4 + 4 <= mRoadSubnetworkEdges.size())
        std::fill_n(mRoadSubnetworkEdges.begin() + std::ptrdiff_t(cell * 4), 4, uint16(0));
}

void cVQMTrafficSimulator::RemoveNetworkInfo(int network, int x, int z)
{
    // link points at the pointer that leads to the record, so the first record of a cell is
    // unlinked the same way as a later one.
    for (NetworkInfo** link = &mNetworkInfo[size_t(x) * size_t(mCellCountZ) + size_t(z)]; *link;
         link = &(*link)->mpNext)
    {
        if ((*link)->mTransitNetwork != network)
            continue;
        NetworkInfo* gone = *link;
        *link = gone->mpNext;
        // The record is freed here, so pointers obtained earlier from GetNetworkInfo must not be
        // used after a removal.
        delete gone;
        if (network == kTransitNetworkRoad)
            SetRoadNetworkInfo(x, z, nullptr);
        return;
    }
}

// Null means only that the array does not exist; x and z are not checked.
cVQMTrafficSimulator::PathNodeInfo* cVQMTrafficSimulator::GetPathNodeInfo(int x, int z) const
{
    return mpPathNodeInfo ? &mpPathNodeInfo[PathNodeIndex(x, z)] : nullptr;
}

cVQMTrafficSimulator::TrafficNeighborConnection* cVQMTrafficSimulator::GetTrafficNeighborConnection(int x,
                                                                                                    int z)
{
    // At a corner such as (-1, -1) both tests fail, so corners have no record and give null. West
    // and east are indexed by z, north and south by x.
    const bool besideColumns = z >= 0 && z < mCellCountZ;
    const bool besideRows = x >= 0 && x < mCellCountX;
    if (x == -1 && besideColumns)
        return &mNeighborConnections[kSideWest][size_t(z)];
    if (x == mCellCountX && besideColumns)
        return &mNeighborConnections[kSideEast][size_t(z)];
    if (z == -1 && besideRows)
        return &mNeighborConnections[kSideNorth][size_t(x)];
    if (z == mCellCountZ && besideRows)
        return &mNeighborConnections[kSideSouth][size_t(x)];
    return nullptr;
}

cKZPropertyHolder* cVQMTrafficSimulator::GetNeighborPoolPropertyHolder(int travelType, int x, int z)
{
    TrafficNeighborConnection* connection = GetTrafficNeighborConnection(x, z);
    if (!connection || travelType >= int(kTravelTypes))
        return nullptr;
    // A negative travel type accepts a connection of any type. Otherwise the mask comes from the
    // network the travel type uses, and 0x200 adds bit 9, which is connection type 9.
    const uint32 served =
        travelType < 0
            ? 0xFFFFFFFFu
            : uint32(kValidNeighborConnectionTypesForTransitNetworkType[kTravelModeToTransitNetwork[size_t(
                  travelType)]]) |
                  0x200u; // ferry connections serve every travel type
    if (!(served & connection->mConnectionTypes))
        return nullptr;
    if (connection->mPool == 0)
        return mDefaultTripPool;
    const auto pool = mNeighborTripPools.find(connection->mPool);
    if (pool != mNeighborTripPools.end())
        return pool->second;
    // The key no longer leads to a pool, so it is reset and later calls go straight to the default
    // pool.
    connection->mPool = 0;
    return mDefaultTripPool;
}

void cVQMTrafficSimulator::FullSetPathNodeConnection(int x, int z, int entry, int exit, int travelType)
{
    // The 16 bits hold each pair of entry and exit edges: entry 1 with exit 2 sets bit 6, 0x0040.
    // Both edges must be 0 to 3.
    mpPathNodeInfo[PathNodeIndex(x, z)].mConnections[travelType] |= uint16(1u << (4 * entry + exit));
    // The turn masks are not split by travel type, so these three types share them. The exit edge
    // of this cell is the opposite edge of the next one, and the mask is stored under that edge.
    const bool roadVehicle =
        travelType == kTravelTypeCar || travelType == kTravelTypeBus || travelType == kTravelTypeFreightTruck;
    const int nx = x + kDX[exit];
    const int nz = z + kDZ[exit];
    // A vehicle that crossed this cell from the entry may leave the next
    // cell by any edge.
    if (roadVehicle && IsInCity(nx, nz))
        mpPathNodeInfo[PathNodeIndex(nx, nz)].mTurnMasks[VQMOppositeEdge(uint8(exit))] |=
            knPriorBitFlags[entry];
}

// Gives the side and the city cell next to a ring cell: (-1, 5) yields kSideWest and (0, 5).
// Corners and city cells return -1 and leave innerX and innerZ untouched.
int cVQMTrafficSimulator::GetNeighborConnectionInnerCell(int x, int z, int& innerX, int& innerZ) const
{
    const bool westOrEast = (x == -1 || x == mCellCountX) && z >= 0 && z < mCellCountZ;
    const bool northOrSouth = (z == -1 || z == mCellCountZ) && x >= 0 && x < mCellCountX;
    if (westOrEast)
    {
        innerX = x < 0 ? 0 : mMaxCellX;
        innerZ = z;
        return x < 0 ? kSideWest : kSideEast;
    }
    if (northOrSouth)
    {
        innerX = x;
        innerZ = z < 0 ? 0 : mMaxCellZ;
        return z < 0 ? kSideNorth : kSideSouth;
    }
    return -1;
}

float cVQMTrafficSimulator::GetCapacity(NetworkType network, int x, int z) const
{
    const NetworkInfo* info = GetNetworkInfo(int(network), x, z);
    // The record stores the reciprocal, so 0.01 comes back as a capacity of 100.
    return info ? 1.0f / info->mInverseCapacity : 0.0f;
}

int cVQMTrafficSimulator::GetConnectionCount(NetworkType network, int x, int z) const
{
    const NetworkInfo* info = GetNetworkInfo(int(network), x, z);
    return info ? int(info->mConnectionCount) : 0;
}

const cIVQMTrafficSimulator::TrafficEdgeDensity&
cVQMTrafficSimulator::GetTrafficEdgeDensity(uint8 x, uint8 z, TravelType type, bool plane) const
{
    // The result is a reference, so a missing entry needs an object that outlives the call.
    static const TrafficEdgeDensity kEmptyEdgeDensityEntry;
    const TrafficEdgeDensity* found = mEdgeDensities.Find(EdgeDensityKey(x, z, type, plane));
    return found ? *found : kEmptyEdgeDensityEntry;
}

bool cVQMTrafficSimulator::IsRoadDamaged(int x, int z) const
{
    return mDamagedRoadCells.count(CellKey(x, z)) != 0;
}

bool cVQMTrafficSimulator::CheckRailAccident(int x, int z) const
{
    // The order matters: a random number is drawn only for a damaged cell, so other cells do not
    // advance the generator.
    return mDamagedRailCells.count(CellKey(x, z)) != 0 && mpRandom &&
           mpRandom->RandomDoubleUniform() < double(mTuning.mfRailAccidentFactor);
}

cVQMSafeListIterator<cIVQMLot*>* cVQMTrafficSimulator::GetDesiredLotInsertionPoint()
{
    return mCyclePhase == 1 ? mpLotIterator : nullptr;
}

void cVQMTrafficSimulator::GetTravelStrategyPercentages(cIVQMBuildingOccupant::WealthType wealth,
                                                        std::vector<VQMPercentage>& shares)
{
    shares.resize(3);
    // The row is clamped to the four in the table, and its whole percentages become fractions: 45
    // gives 0.45.
    const size_t row = size_t(std::clamp<int32>(wealth, 0, 3));
    for (size_t i = 0; i < 3; ++i)
        shares[i] = VQMPercentage(float(mTuning.mTravelStrategies[row][i]) * 0.01f);
}

uint32 cVQMTrafficSimulator::GetFerryTerminalCount(FerryType type) const
{
    // The cast turns a negative type into a huge number, so one comparison rejects both ends of
    // the range.
    return uint32(type) < 2 ? mFerryTerminalCounts[uint32(type)] : 0;
}
