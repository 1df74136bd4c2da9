/*
 * Decides, source by source, which trips keep their route from before and which must be searched
 * again. ConfirmTrips walks a source's trips and hands the routed ones to ConfirmRoutedTrip, which
 * tests the room left at the destination and then replays the stored route cell by cell against
 * the current path nodes. A trip that passes puts its traffic on the networks again through
 * ApplyTripRoutes. One that fails is marked either for a search to the same destination or for a
 * full search, and the two kinds are tallied for the searches to come.
 */
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Utility/VQMRouteEdges.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

// State 16's confirmation of the routes found before: each routed trip keeps
// its route while the destination has room and the networks still carry it.

namespace
{
constexpr int kTripConfirmStrikeOn = 1;
constexpr uint32 kMergePassPeriod = 4;
// Bits 0, 4, 8 and 12: exit edge 0 combined with each of the four entry edges. Shifted left by an
// exit edge it selects that exit instead, for example 0x2222 for edge 1.
constexpr uint16 kAnyEntryOfExit0 = 0x1111;
} // namespace

// A destination outside the city is represented by the neighbour pool's holder, one inside by its
// lot. Null means that no lot stands on the cell, which callers have to expect.
cIKZPropertyHolder* cVQMTrafficSimulator::DestinationHolder(int x, int z)
{
    if (!IsInCity(x, z))
        return GetNeighborPoolPropertyHolder(-1, x, z);
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = lots ? lots->GetLot(x, z, false) : nullptr;
    return lot ? lot->AsPropertyHolder() : nullptr;
}

VQMRect<int> cVQMTrafficSimulator::LotRectOrCell(int x, int z)
{
    // Stays a single cell when the position is outside the city or carries no lot.
    VQMRect<int> cells{x, z, x, z};
    cIVQMLotManager* lots = WL::spLotManager;
    if (cIVQMLot* lot = lots && IsInCity(x, z) ? lots->GetLot(x, z, false) : nullptr)
        lot->GetBoundingRect(cells);
    return cells;
}

bool cVQMTrafficSimulator::CapacityStillAvailable(cVQMTripData& trip)
{
    cIKZPropertyHolder* holder = DestinationHolder(trip.mDestinationX, trip.mDestinationZ);
    const uint32 kind = trip.mDestinationKind;
    uint32 available = 0;
    if (holder && kind < kDestinationKinds)
    {
        const uint32 most = GetMaxTripCapacity(holder, kind);
        const uint32 used = GetUsedTripCapacity(holder, kind);
        // Use above the maximum counts as no room, since the unsigned difference would wrap to a
        // huge value. With a maximum of 100 and 80 used, a trip of 20 still fits and one of 21
        // does not.
        available = used < most ? most - used : 0;
    }
    return trip.mCount <= available;
}

bool cVQMTrafficSimulator::IsRouteCellKnown(const cVQMCompressedRouteReader::UncompressedData& cell) const
{
    // The travel types index the node's arrays, so they are checked before CellAllowsExit uses
    // them. Coordinates may lie one cell beyond the city on each side, from -1 to the cell count.
    return cell.travelType < kTravelTypes && cell.nextTravelType < kTravelTypes && cell.x >= -1 &&
           cell.x <= mCellCountX && cell.z >= -1 && cell.z <= mCellCountZ;
}

bool cVQMTrafficSimulator::CellAllowsExit(const cVQMCompressedRouteReader::UncompressedData& cell,
                                          bool firstCell) const
{
    const PathNodeInfo& node = mpPathNodeInfo[PathNodeIndex(cell.x, cell.z)];
    const bool onStrike = mTransitStrikeState == kTripConfirmStrikeOn;
    const uint8 t = cell.travelType;
    // A change of travel type is looked up in mTransfers, which holds four bits for each exit
    // edge: edge 2 reads bits 8 to 11. During a strike only the route's first cell may change
    // type.
    if (t != cell.nextTravelType)
        return !(onStrike && !firstCell) &&
               ((node.mTransfers[t] >> (4 * cell.exitEdge)) & 0xF) == cell.nextTravelType;
    if (!firstCell && (node.mFlags & PathNodeInfo::kFlagTunnelEntrance))
        return true;
    if (!firstCell && !onStrike && (node.mFlags & PathNodeInfo::kFlagFerryTerminal))
        return true;
    // The first cell, or one reached by a jump without a clear direction,
    // may have been entered through any edge.
    if (firstCell || cell.entryEdge >= 4)
        return (node.mConnections[t] & (kAnyEntryOfExit0 << cell.exitEdge)) != 0;
    // One bit for each pair of edges: entering by edge 2 and leaving by edge 1 tests bit 9.
    return (node.mConnections[t] >> (4 * cell.entryEdge + cell.exitEdge)) & 1;
}

bool cVQMTrafficSimulator::ConfirmRoute(std::vector<uint8>& route)
{
    cVQMCompressedRouteReader reader;
    reader.SetData(&route);
    cVQMCompressedRouteReader::UncompressedData cell;
    bool any = false;
    for (; reader.GetNext(cell); any = true)
    {
        // A record no search writes: the route is searched again.
        if (!IsRouteCellKnown(cell))
            return false;
        // Cells outside the city and cells without an exit edge have nothing to test here.
        if (IsInCity(cell.x, cell.z) && cell.exitEdge != kNoEdge && !CellAllowsExit(cell, !any))
            return false;
    }
    // An empty route is not confirmed, so its trip is searched again.
    return any;
}

void cVQMTrafficSimulator::ApplyTripRoutes(cVQMTripData& trip, uint32 volume, const VQMRect<int>& origin,
                                           TripRoutes routes)
{
    // Placeholder trips leave no traffic on the networks.
    if (trip.mFlags & cVQMTripData::kFlagPlaceholder)
        return;
    using Finder = cIVQMPathFinder;
    const uint8 kind = trip.mDestinationKind;
    const int16 x = trip.mDestinationX;
    const int16 z = trip.mDestinationZ;
    if (routes == TripRoutes::kReversible)
    {
        ApplyRoute(trip.mRoute, volume, origin, x, z, Finder::kTrafficRoundTrip, kind);
        return;
    }
    // The two ways are separate routes, so each is applied one way, the return on the second
    // plane.
    ApplyRoute(trip.mRoute, volume, origin, x, z, Finder::kTrafficOneWay, kind);
    if (routes == TripRoutes::kWithReturn)
        ApplyRoute(trip.mReturnRoute, volume, origin, x, z, Finder::kTrafficOneWaySecondPlane, kind);
}

void cVQMTrafficSimulator::ConfirmRoutedTrip(cVQMTripData& trip, const VQMRect<int>& origin, bool mergePass)
{
    const bool freight = trip.mDestinationKind == kFreightDestinationKind;
    if (!CapacityStillAvailable(trip))
    {
        trip.mTripState = cVQMTripData::kStateNeedsFullSearch;
        ++mTripCounters[kCounterCapacityLost];
        return;
    }
    // The state is set for a failed confirmation first, so that each early return below leaves the
    // trip queued for a search. On a merge pass every trip that has room takes this way, its route
    // unchecked.
    trip.mTripState = freight ? cVQMTripData::kStateNeedsFullSearch : cVQMTripData::kStateNeedsReRoute;
    if (mergePass || !ConfirmRoute(trip.mRoute))
        return;
    // Freight has only the way there and a reversible commute uses the same route for both, so
    // mReturnRoute is checked just for the remaining commutes.
    TripRoutes routes = TripRoutes::kWithReturn;
    if (freight)
        routes = TripRoutes::kOneWay;
    else if (trip.mFlags & cVQMTripData::kFlagReversible)
        routes = TripRoutes::kReversible;
    else if (!ConfirmRoute(trip.mReturnRoute))
    {
        ++mTripCounters[kCounterReturnRouteInvalid];
        return;
    }
    trip.mTripState = cVQMTripData::kStateRouted;
    ApplyTripRoutes(trip, trip.mCount, origin, routes);
    ++mConfirmedTrips;
}

void cVQMTrafficSimulator::ConfirmTrips(cIVQMTrafficSource* source)
{
    if (!source)
        return;
    std::list<cVQMTripData>& trips = source->GetTripDataList();
    // The counter is raised before it is used, so the first source has number 1. With mPassCounter
    // at 2, sources 2, 6 and 10 are merged.
    const uint32 confirmed = ++mTripCounters[kCounterSourcesConfirmed];
    for (const cVQMTripData& trip : trips)
        if (trip.mTripState == cVQMTripData::kStateNeedsFullSearch)
            ++mTripCounters[kCounterUnroutedAtConfirmation];
    // Each source is merged once every four passes, the sources staggered.
    const bool mergePass = confirmed % kMergePassPeriod == mPassCounter;
    if (mergePass)
        for (auto trip = trips.begin(); trip != trips.end(); ++trip)
            if (trip->mTripState == cVQMTripData::kStateRouted && MergeLaterTrips(trips, trip))
            {
                trip->mTripState = cVQMTripData::kStateNeedsFullSearch;
                ++mTripCounters[kCounterMerged];
            }
    const VQMRect<int> origin = source->GetSourceCells();
    for (cVQMTripData& trip : trips)
    {
        ++mProcessedCount;
        if (trip.mTripState == cVQMTripData::kStateFailed)
        {
            trip.mTripState = cVQMTripData::kStateNeedsFullSearch;
            ++mTripCounters[kCounterFailed];
        }
        else if (trip.mTripState == cVQMTripData::kStateRouted)
            ConfirmRoutedTrip(trip, origin, mergePass);
        // Counted after the state changes above, so merged and previously failed trips are
        // included.
        if (trip.mTripState == cVQMTripData::kStateNeedsFullSearch)
            ++mTripsNeedingFullSearch;
        else if (trip.mTripState == cVQMTripData::kStateNeedsReRoute)
            ++mTripsToReRoute;
    }
}
