/*
 * Replays a compressed route cell by cell and books its effect on the city. ApplyRoute reads the
 * cells in order and hands each one to the helpers, which add to the traffic maps, the per-edge
 * density counts and the usage of transit switches. Fares and tolls are summed on the way and
 * reach the city's income members at the end. Unless the trip is a return, the travellers then use
 * up capacity at the destination, and a destination that fills up loses its flag for that kind.
 */
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Utility/VQMRouteEdges.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <algorithm>

// Replaying a stored route: what it lays on the networks, what it earns, and
// the room it takes at its destination.

namespace
{
using RouteCell = cVQMCompressedRouteReader::UncompressedData;

constexpr uint32 kCarpoolOrdinance = 0xA2BF1DDC;
constexpr uint32 kMostEdgeDensityCount = 0xFFFF;
// Used capacity of a kind lies this many slots further on, so kind 1 is written to slot 5.
constexpr uint32 kUsedTripCapacitySlot = 4;

// The edge through which a cell outside a rectangle faces it.
uint8 EdgeFacingRect(int x, int z, const VQMRect<int>& rect)
{
    // The x sides are tested first, so a cell diagonal to the rectangle gets an x edge. With x1 =
    // 5, a cell at x = 4 gives edge 2 whatever its z is.
    if (x < rect.x1)
        return 2;
    if (x > rect.x2)
        return 0;
    if (z < rect.z1)
        return 3;
    // Also the answer for a cell inside the rectangle, since no test above matches it.
    return 1;
}

// The edge towards a neighbouring cell; none for any other cell.
uint8 EdgeTowardsNeighbor(int x, int z, int toX, int toZ)
{
    for (uint8 edge = 0; edge < 4; ++edge)
        if (x + kDX[edge] == toX && z + kDZ[edge] == toZ)
            return edge;
    return kNoEdge;
}
} // namespace

uint32 cVQMTrafficSimulator::CarVolume(uint32 travellers)
{
    // Carpools fill four cars in five, rounded up: ceil(0.8 v) exactly.
    if (!IsOrdinanceOn(kCarpoolOrdinance))
        return travellers;
    // Adding 4 before the division rounds up: 6 travellers give 28 / 5 = 5 cars, and 1 traveller
    // still gives 1. The 64-bit product keeps large volumes from wrapping.
    return uint32((uint64(travellers) * 4 + 4) / 5);
}

void cVQMTrafficSimulator::AddEdgeDensityCount(int x, int z, uint8 travelType, bool plane, uint8 from,
                                               uint8 to, uint32 count)
{
    uint16& counting = mEdgeDensities[EdgeDensityKey(x, z, travelType, plane)].mCounting[from][to];
    // The sum is made in 64 bits and stops at the top of the 16-bit counter: 65000 + 1000 is
    // stored as 65535 instead of wrapping to a small number.
    counting = uint16(std::min<uint64>(uint64(counting) + count, kMostEdgeDensityCount));
}

void cVQMTrafficSimulator::AddTransitTraffic(int x, int z, uint8 travelType, float weight)
{
    const uint8 network = kTravelModeToTransitNetwork[travelType];
    cIVQMSimGrid<float>* traffic = mpTransitNetworkTrafficMaps[network];
    // The weight is dropped where the cell has no piece of that network, where tuning excludes the
    // travel type, or where the map does not cover the city.
    if (GetNetworkInfo(network, x, z) && mTuning.mbTravelTypeCountsAsTraffic[travelType] &&
        GridCoversCity(traffic))
        traffic->GetGridData()[x][z] += weight;
}

void cVQMTrafficSimulator::LoseDestinationKindInArea(const VQMRect<int>& area, uint8 kind)
{
    if (mDestinationFlags.empty() || kind >= kDestinationKinds)
        return;
    // The flag table has a border one cell wide around the city, hence -1 and the cell counts as
    // limits; connections to neighbours lie there.
    for (int x = std::max(area.x1, -1); x <= std::min(area.x2, mCellCountX); ++x)
        for (int z = std::max(area.z1, -1); z <= std::min(area.z2, mCellCountZ); ++z)
            mDestinationFlags[DestinationFlagIndex(x, z)] &= uint8(~(1u << kind));
    // Falls by one for a call, however many cells the area has, and stops at 0 because the count
    // must not wrap.
    if (mDestinationCounts[kind] > 0)
        --mDestinationCounts[kind];
}

void cVQMTrafficSimulator::ApplyTrafficToDestination(uint32 volume, int16 x, int16 z, uint8 travelType,
                                                     uint8 destinationKind)
{
    if (destinationKind >= kDestinationKinds)
        return;
    cIKZPropertyHolder* holder = nullptr;
    VQMRect<int> area{x, z, x, z};
    if (!IsInCity(x, z))
        // The connection's own arrival counts come with the neighbour
        // connections; the pool takes the capacity meanwhile.
        holder = GetNeighborPoolPropertyHolder(travelType, x, z);
    else
    {
        cIVQMLotManager* lots = WL::spLotManager;
        cIVQMLot* lot = lots ? lots->GetLot(x, z, false) : nullptr;
        if (!lot)
            return;
        // The rectangle grows from the arrival cell to the whole lot, so that a full lot loses its
        // flag on each of its cells.
        holder = lot->AsPropertyHolder();
        lot->GetBoundingRect(area);
    }
    if (!holder)
        return;
    const uint64 used = uint64(GetUsedTripCapacity(holder, destinationKind)) + volume;
    const uint32 stored = uint32(std::min<uint64>(used, UINT32_MAX));
    SetTripCapacity(holder, kUsedTripCapacitySlot + destinationKind, stored);
    // Reaching the maximum is enough: with 90 of 100 used, a volume of 10 closes the destination.
    // The volume itself is not cut to the room left.
    if (stored >= GetMaxTripCapacity(holder, destinationKind))
        LoseDestinationKindInArea(area, destinationKind);
}

void cVQMTrafficSimulator::ApplyRoute(std::vector<uint8>& route, uint32 volume, VQMRect<int> origin,
                                      int16 destX, int16 destZ,
                                      cIVQMPathFinder::TrafficApplicationStyle style, uint8 destinationKind)
{
    cVQMCompressedRouteReader reader;
    reader.SetData(&route);
    RouteCell cell;
    // A record no search writes ends the replay before anything is booked.
    if (!reader.GetNext(cell) || !IsRouteCellKnown(cell))
        return;
    const bool returning = style == cIVQMPathFinder::kTrafficOneWaySecondPlane;
    const bool bothWays = style == cIVQMPathFinder::kTrafficRoundTrip;
    const VQMRect<int> from = returning ? LotRectOrCell(destX, destZ) : origin;
    const uint32 carVolume = CarVolume(volume);
    // Only car cells use the reduced car count; other modes, and the capacity taken at the
    // destination, use the full number of travellers.
    const auto volumeOf = [&](uint8 travelType) { return travelType == kTravelTypeCar ? carVolume : volume; };
    double fares = CountFerryFromOrigin(cell, from, volumeOf(cell.travelType), style);
    cell.entryEdge = EdgeFacingRect(cell.x, cell.z, from);
    double tolls = 0.0;
    uint32 previousSwitch = 0;
    RouteCell next;
    // Reads one cell ahead, because the subway test, the ferry crossing and the last cell's exit
    // depend on what follows. After the loop, cell still holds the last cell, whose travel type is
    // the mode of arrival.
    for (bool hasNext = reader.GetNext(next);; cell = next, hasNext = reader.GetNext(next))
    {
        // A record no search writes ends the replay before anything is booked.
        if (!IsRouteCellKnown(cell))
            return;
        const uint8 t = cell.travelType;
        const uint32 w = volumeOf(t);
        const double income = double(w) * double(mTuning.mfIncomePerCell[t]);
        fares += income;
        if (IsInCity(cell.x, cell.z))
        {
            // A round trip loads the cell twice, so 300 travellers add 600; the doubling is done
            // in 64 bits.
            AddTransitTraffic(cell.x, cell.z, t, float(bothWays ? 2 * uint64(w) : w));
            const uint32 id = TransitSwitchIdAt(cell.x, cell.z);
            const bool subwayThrough =
                t == kTravelTypeSubway && hasNext && next.travelType == kTravelTypeSubway;
            // A switch spanning several cells is charged once on entry: ids 7, 7, 0, 7 charge
            // twice, as the gap resets previousSwitch. Subway riders who continue by subway pay
            // nothing here.
            if (id != 0 && id != previousSwitch && !subwayThrough)
                if (auto found = mTransitSwitches.find(id); found != mTransitSwitches.end())
                {
                    found->second.mUsage += float(w);
                    tolls += double(w) * double(found->second.mFare);
                }
            previousSwitch = id;
            uint8 to = cell.exitEdge;
            if (!hasNext)
                to = returning ? EdgeFacingRect(cell.x, cell.z, from)
                               : EdgeTowardsNeighbor(cell.x, cell.z, destX, destZ);
            const bool edgesKnown = cell.entryEdge < 4 && to < 4;
            // A route that cannot be followed cell to cell books nothing.
            if (hasNext && !edgesKnown)
                return;
            if (edgesKnown)
            {
                AddEdgeDensityCount(cell.x, cell.z, t, returning, cell.entryEdge, to, w);
                // The way back goes on the second plane with the edges swapped: in by 0 and out by
                // 2 becomes in by 2 and out by 0.
                if (bothWays)
                    AddEdgeDensityCount(cell.x, cell.z, t, true, to, cell.entryEdge, w);
            }
            if (hasNext)
                fares += CountFerryCrossing(cell, next, w, style);
        }
        if (!hasNext)
            break;
    }
    if (!returning)
        ApplyTrafficToDestination(volume, destX, destZ, cell.travelType, destinationKind);
    // Income is held in locals until here, so a replay that returns early earns nothing.
    mTransitIncome += fares;
    mRoadIncome += tolls;
}
