/*
 * Finds which trips touch a rectangle of cells and passes them on to be drawn. ForEachSource walks
 * lots and then neighbour connections, giving a start point and an inside flag for each source;
 * ShowAllRoutesThatIntersectCityRect drops trips that are not counted or do not meet the cells,
 * and MakeRoutePath draws the rest into the view. ChosenRoute decides which stored route is read,
 * so the crossing test and the travel type mask look at the same one. The route filter narrows the
 * crossing test only, not the mask or the drawing.
 */
#include "VQM000App/CityView/QueryRoutes/cVQMQueryRoutes.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/QueryRoutes/VQMQueryTravelTypes.h"
#include "VQM000App/Overlays/cVQMPathView.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSource.h"
#include "VQMSim/Traffic/cVQMTripData.h"

#include <algorithm>

namespace
{
// Both ends are inclusive, so a single cell has x1 equal to x2, and a rectangle with x1 above x2
// holds nothing.
bool RouteCellInside(const VQMRect<int>& cells, int x, int z)
{
    return x >= cells.x1 && x <= cells.x2 && z >= cells.z1 && z <= cells.z2;
}

// Inclusive on both sides: spans 2 to 4 and 4 to 6 meet in cell 4, while 2 to 4 and 5 to 6 do not.
bool SpansMeet(const VQMRect<int>& a, const VQMRect<int>& b)
{
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.z1 <= b.z2 && b.z1 <= a.z2;
}
} // namespace

cVQMQueryRoutes::Sources cVQMQueryRoutes::CitySources()
{
    return {WL::spLotManager,        WL::spNeighborsSim, WL::spTrafficSim,
            WL::spTrafficNetworkMap, WL::spTerrainMap,   WL::City()};
}

bool cVQMQueryRoutes::IsTripCounted(const cVQMTripData& trip)
{
    // Masking two bits and comparing with one tests both at once: the routed bit must be set and
    // the placeholder bit clear.
    const uint8 bits = cVQMTripData::kFlagPlaceholder | cVQMTripData::kFlagRoutedInFullSearch;
    return (trip.mFlags & bits) == cVQMTripData::kFlagRoutedInFullSearch;
}

float cVQMQueryRoutes::SafeGetAltitude(cITRNTerrainMap* terrain, float x, float z)
{
    if (!terrain)
        return 0.0f;
    const float width = terrain->CellWidth();
    // The upper limit is the far edge of the last cell, not its centre: 64 cells of width 16 clamp
    // to 1024.
    x = std::clamp(x, 0.0f, width * float(terrain->CellCountX()));
    z = std::clamp(z, 0.0f, width * float(terrain->CellCountZ()));
    return terrain->GetAltitude(x, z);
}

cQ3DVector3 cVQMQueryRoutes::CellCenter(int x, int z) const
{
    cQ3DVector3 point;
    if (mSources.city)
        mSources.city->CellCenterToPosition(x, z, point.x, point.z);
    point.y = SafeGetAltitude(mSources.terrain, point.x, point.z);
    return point;
}

void cVQMQueryRoutes::ForEachSource(const VQMRect<int>& cells, const tSourceVisitor& visit) const
{
    auto visitSource = [&](cIVQMTrafficSource* source)
    {
        if (!source)
            return;
        const VQMRect<int> span = source->GetSourceCells();
        const cQ3DVector3 first = CellCenter(span.x1, span.z1);
        const cQ3DVector3 last = CellCenter(span.x2, span.z2);
        // Midway between the first and last cell centres: cells 2 to 4 give the centre of cell 3,
        // cells 2 to 3 their shared edge. The altitude is then sampled at that point, since the
        // mean of the two ends could miss the ground between.
        cQ3DVector3 start{(first.x + last.x) * 0.5f, 0.0f, (first.z + last.z) * 0.5f};
        start.y = SafeGetAltitude(mSources.terrain, start.x, start.z);
        visit(*source, start, SpansMeet(span, cells));
    };
    if (cVQMSafeListIterator<cIVQMLot*>* lots = mSources.lots ? mSources.lots->GetSafeLotIterator() : nullptr)
    {
        for (cIVQMLot* lot = nullptr; lots->GetNext(lot);)
            visitSource(lot ? lot->AsTrafficSource() : nullptr);
        // Code that leaves the loop early must still reach this release.
        lots->Release();
    }
    if (!mSources.neighbors)
        return;
    cIVQMNeighborsSimulator::tConnectionList connections;
    mSources.neighbors->GetAllConnections(connections);
    for (const auto& connection : connections)
        visitSource(connection ? connection->AsTrafficSource() : nullptr);
}

void cVQMQueryRoutes::ShowAllRoutesThatIntersectCityRect(const VQMRect<int>& cells, bool secondRoute,
                                                         uint32 mask, cVQMPathView& view) const
{
    ForEachSource(cells,
                  [&](cIVQMTrafficSource& source, const cQ3DVector3& start, bool inside)
                  {
                      // A source inside the cells settles the test before any route has to be
                      // decoded.
                      for (const cVQMTripData& trip : source.GetTripDataList())
                          if (IsTripCounted(trip) && (inside || DoesRouteCrossCell(trip, cells, secondRoute)))
                              MakeRoutePath(source, trip, start, secondRoute, mask, view);
                  });
}

const std::vector<uint8>& cVQMQueryRoutes::ChosenRoute(const cVQMTripData& trip, bool secondRoute)
{
    // A reversible trip uses mRoute both ways, so mReturnRoute is read only for the others.
    // MakeRoutePath repeats this condition and must change with it.
    const bool useSecond = secondRoute && !(trip.mFlags & cVQMTripData::kFlagReversible);
    return useSecond ? trip.mReturnRoute : trip.mRoute;
}

bool cVQMQueryRoutes::IsStepAdmitted(uint8 travelType) const
{
    const bool subway = travelType == kVQMQuerySubwayTravelType;
    // The filter is a plain int, and any value but the two named here admits every step.
    switch (mRouteFilter)
    {
    case kStepsButSubway:
        return !subway;
    case kSubwayStepsOnly:
        return subway;
    default:
        return true;
    }
}

bool cVQMQueryRoutes::DoesRouteCrossCell(const cVQMTripData& trip, const VQMRect<int>& cells,
                                         bool secondRoute) const
{
    // The destination counts whatever the route filter is, even when the route has no steps.
    if (RouteCellInside(cells, trip.mDestinationX, trip.mDestinationZ))
        return true;
    cVQMCompressedRouteReader reader;
    reader.SetData(&ChosenRoute(trip, secondRoute));
    for (tStep step; reader.GetNext(step);)
        if (IsStepAdmitted(step.travelType) && RouteCellInside(cells, step.x, step.z))
            return true;
    return false;
}

uint32 cVQMQueryRoutes::GetRouteTravelTypes(const cVQMTripData& trip, bool secondRoute) const
{
    // Walking and car steps give bits 0 and 1, so 3. The bound below also keeps the shift within
    // the 32 bits of the mask.
    uint32 types = 0;
    cVQMCompressedRouteReader reader;
    reader.SetData(&ChosenRoute(trip, secondRoute));
    // Saved routes may carry travel types up to 63, which no display knows.
    for (tStep step; reader.GetNext(step);)
        if (step.travelType < kVQMQueryTravelTypeCount)
            types |= 1u << step.travelType;
    return types;
}
