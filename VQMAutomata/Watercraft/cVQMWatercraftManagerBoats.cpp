/*
 * Puts boats on the water from two places: the props listed as boat sources, and the edges of the
 * visible cell rectangle. Both paths make the boat with CreateAutomaton, which may refuse, and
 * then move it to its final place and heading. CreateMarinaBoats tries to fill the sources that
 * have no boat whenever it is called, while PopulateVisibleArea is held back by a timer, a cap and
 * a random draw. The cell helpers turn cells into positions at sea level and decide what counts as
 * inside the city.
 */
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQM000App/Water/cITRNSurfaceWater.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"

#include <algorithm>

namespace
{
constexpr float kMooredMinMs = 30000.0f;
constexpr float kMooredSpreadMs = 30000.0f;
// Marina boats other than the plain kind are made this far beside their
// prop and then placed a radius beside it.
constexpr float kSideCreationDistance = 32.0f;
constexpr float kDriveModeLaunchChance = 0.05f;
constexpr float kTowableChance = 0.5f;
constexpr float kLaunchChance = 0.1f;

// The horizontal unit vector a quarter turn from the heading.
cQ3DVector3 SideOf(const cQ3DVector3& heading)
{
    // Height is dropped before normalising, so that the result has length 1 even for a tilted
    // heading. Heading (0, 0, 1) gives (1, 0, 0).
    cQ3DVector3 flat{heading.x, 0.0f, heading.z};
    flat.Normalize();
    return {flat.z, 0.0f, -flat.x};
}

// A connection cell one outside the city is moved onto its edge.
void ClampOntoCity(int& x, int& z, const cIVQMCity& city)
{
    // In a city 64 cells wide, -1 becomes 0 and 64 becomes 63. The outer bound is kept from
    // falling below 0, as std::clamp needs ordered bounds.
    x = std::clamp(x, 0, std::max(city.CellCountX() - 1, 0));
    z = std::clamp(z, 0, std::max(city.CellCountZ() - 1, 0));
}
} // namespace

float cVQMWatercraftManager::SeaLevel()
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    return terrain ? terrain->GetSeaLevel() : 0.0f;
}

cQ3DVector3 cVQMWatercraftManager::CellCentreAtSeaLevel(int32 x, int32 z)
{
    cQ3DVector3 centre{0.0f, SeaLevel(), 0.0f};
    if (cIVQMCity* city = WL::City())
        city->CellCenterToPosition(x, z, centre.x, centre.z);
    return centre;
}

// Inside the city with margin cells to spare on every side; a margin of 0
// asks only that the cell lies in the city.
bool cVQMWatercraftManager::CellInsideCity(int32 x, int32 z, int32 margin)
{
    // Without a city no cell is inside, which makes CreateAutomaton refuse every position.
    const cIVQMCity* city = WL::City();
    if (!city)
        return false;
    const int32 lastX = margin == 0 ? city->CellCountX() - 1 : city->CellCountX() - margin;
    const int32 lastZ = margin == 0 ? city->CellCountZ() - 1 : city->CellCountZ() - margin;
    return x >= margin && z >= margin && x <= lastX && z <= lastZ;
}

bool cVQMWatercraftManager::PositionInsideCity(const cQ3DVector3& position, int32 margin) const
{
    const cIVQMCity* city = WL::City();
    if (!city)
        return false;
    int x = 0, z = 0;
    city->PositionToCell(position.x, position.z, x, z);
    return CellInsideCity(x, z, margin);
}

// The cell is checked before the water is asked, so that a cell read from
// route bytes never reaches a lookup outside the city.
bool cVQMWatercraftManager::ClearToLaunchBoat(int32 x, int32 z, int32 radius)
{
    const cITRNSurfaceWater* water = WL::spSurfaceWater;
    if (!CellInsideCity(x, z, 0) || !water || !water->IsNavigable(x, z, radius, nullptr))
        return false;
    const cQ3DVector3 centre = CellCentreAtSeaLevel(x, z);
    // Tests the distance against the radius of the boat already there: one of radius 10 blocks a
    // centre 9 away but not one 10 away.
    return std::none_of(mAutomata.begin(), mAutomata.end(),
                        [&centre](cIVQMAutomaton* automaton)
                        {
                            cQ3DVector3 position;
                            automaton->GetPosition(&position.x);
                            return (position - centre).GetLength() < automaton->GetRadius();
                        });
}

void cVQMWatercraftManager::CreateMarinaBoats()
{
    // A source that fails stays empty and is tried again on the next call.
    for (auto& source : mMarinaBoats)
    {
        if (source.second)
            continue;
        // The neighbour property is asked first, so a source with both properties gets the
        // neighbour group.
        const uint32 group = HasProperty(source.first, kPropertyNeighborBoatSource) ? kGroupNeighborSourceBoat
                             : HasProperty(source.first, kPropertyLargeBoatSource)  ? kGroupLargeSourceBoat
                                                                                    : kGroupSourceBoat;
        CreateMarinaBoat(source, group);
    }
}

bool cVQMWatercraftManager::CreateMarinaBoat(tMarinaBoats::value_type& source, uint32 group)
{
    cQ3DVector3 point, heading;
    if (!GetPropPositionAndOrientation(source.first, point, heading, false) ||
        !PositionInsideCity(point, kEdgeMarginCells))
        return false;
    point = point + heading * 0.5f;
    const bool plain = group == kGroupSourceBoat;
    const cQ3DVector3 side = SideOf(heading);
    const cQ3DVector3 creation = plain ? point : point + side * kSideCreationDistance;
    cVQMWatercraft* boat =
        AsWatercraft(CreateAutomaton(group, creation, kBoatCreationFlags, {}, nullptr, 0, nullptr));
    if (!boat)
        return false;
    // The radius is known once the boat exists, hence the second placing. With a radius of 10, a
    // plain boat lies 15 in front of the point and any other 10 to its side.
    const float radius = boat->GetRadius();
    const cQ3DVector3 place = plain ? point + heading * (radius * 1.5f) : point + side * radius;
    boat->MoveTo(&place.x, &heading.x);
    source.second = boat;
    if (boat->IsNeighborTravelBoat())
    {
        KeepBehaviorBelow(*boat);
        // Pushed in reverse: the moored state lies on top and runs first, and undocking comes up
        // when its wait ends. A draw of 0.5 gives a wait of 45000 ms.
        PushPlainState(*boat, cVQMWatercraft::kStateUndocking);
        const float wait =
            mpRandom ? kMooredMinMs + kMooredSpreadMs * float(mpRandom->RandomDoubleUniform()) : kMooredMinMs;
        PushPlainState(*boat, cVQMWatercraft::kStateMoored, wait);
        // A boat with a route leaves here without the moored lifetime limit set below; with no
        // route it stays on as a moored boat.
        if (SendToNeighbor(*boat, source.first))
            return true;
    }
    if (boat->GetBehavior() != cVQMWatercraft::kStateMoored)
        PushPlainState(*boat, cVQMWatercraft::kStateMoored);
    // Moored, the boat counts as not having moved.
    boat->mLifetimeLimit = kMooredBoatLifetimeMs;
    boat->mPreviousPosition = boat->mPosition;
    boat->mPreviousHeading = boat->mHeading;
    return true;
}

// The first water connection of the city a route reaches from the source.
bool cVQMWatercraftManager::SendToNeighbor(cVQMWatercraft& boat, cIVQMOccupant* source)
{
    cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim;
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    const cIVQMCity* city = WL::City();
    if (!neighbors || !traffic || !city)
        return false;
    cQ3DVector3 position;
    source->GetPosition(&position.x);
    int fromX = 0, fromZ = 0;
    city->PositionToCell(position.x, position.z, fromX, fromZ);
    cIVQMNeighborsSimulator::tConnectionList connections;
    neighbors->GetConnectionsOfType(cIVQMNeighborsSimulator::kFerry, connections);
    // The list order decides, not the distance: the search ends at the first connection whose
    // route is not empty.
    for (const cJXAutoRefCount<cIVQMNeighborConnection>& connection : connections)
    {
        int toX = 0, toZ = 0;
        connection->GetConnectionCell(toX, toZ);
        ClampOntoCity(toX, toZ, *city);
        std::vector<uint8> route;
        traffic->GetWaterRoute(fromX, fromZ, toX, toZ, route);
        if (!route.empty())
        {
            boat.SetNbrRouteData(route, source);
            return true;
        }
    }
    return false;
}

void cVQMWatercraftManager::PopulateVisibleArea(float milliseconds)
{
    // The tick that reaches the interval still returns; the next one may launch. LaunchEdgeBoat
    // resets the time when it makes a boat, so after a failed draw or a blocked edge the next tick
    // tries again.
    if (mfTimeSinceLastLaunch < kEdgeLaunchIntervalMs)
    {
        mfTimeSinceLastLaunch += milliseconds;
        return;
    }
    if (mEdgeBoats.size() >= kMaxEdgeBoats || mLaunchProps.empty())
        return;
    bool towable = false;
    // A towable boat needs two draws, 0.05 times 0.5, or about 1 tick in 40. Without a random
    // source there is no draw, and the launch of a boat that is not towable is tried at once.
    if (mpRandom && IsDrivingMode())
    {
        if (mpRandom->RandomDoubleUniform() > kDriveModeLaunchChance)
            return;
        towable = mpRandom->RandomDoubleUniform() <= kTowableChance;
    }
    else if (mpRandom && mpRandom->RandomDoubleUniform() > kLaunchChance)
        return;
    LaunchEdgeBoat(towable);
}

bool cVQMWatercraftManager::LaunchEdgeBoat(bool towable)
{
    cIVQMTrafficNetworkMap* network = WL::spTrafficNetworkMap;
    if (!network)
        return false;
    const VQMRect<int>& visible = network->GetVisibleCellRect();
    const cQ3DVector3 centre =
        CellCentreAtSeaLevel((visible.x1 + visible.x2) / 2, (visible.z1 + visible.z2) / 2);
    std::vector<tCell> cells;
    // GetEdgeCells brings the counter back into 0 to 3. It moves on even when no boat is made, so
    // that a blocked edge does not hold up the others.
    GetEdgeCells(miLastEdgeChecked, cells);
    ++miLastEdgeChecked;
    for (const auto& [x, z] : cells)
    {
        if (!ClearToLaunchBoat(x, z, kLaunchClearance))
            continue;
        const cQ3DVector3 start = CellCentreAtSeaLevel(x, z);
        cVQMWatercraft* boat =
            AsWatercraft(CreateAutomaton(towable ? kGroupTowableEdgeBoat : kGroupEdgeBoat, start,
                                         kBoatCreationFlags, {}, nullptr, 0, nullptr));
        // CreateAutomaton can still refuse a cell that ClearToLaunchBoat passed, because it makes
        // its own check for boats nearby.
        if (!boat)
            continue;
        mfTimeSinceLastLaunch = 0.0f;
        cQ3DVector3 heading = centre - start;
        heading.Normalize();
        boat->MoveTo(&start.x, &heading.x);
        boat->mLifetimeLimit = kEdgeBoatLifetimeMs;
        boat->mbTowable = towable;
        mEdgeBoats.push_back(boat);
        return true;
    }
    return false;
}

void cVQMWatercraftManager::GetEdgeCells(int32& edge, std::vector<tCell>& cells)
{
    cells.clear();
    // Written back to the caller, so 4 becomes 0. An edge of -1 stays -1 under % and yields no
    // cells.
    edge %= 4;
    cIVQMTrafficNetworkMap* network = WL::spTrafficNetworkMap;
    if (edge < 0 || !network)
        return;
    const VQMRect<int>& visible = network->GetVisibleCellRect();
    const bool alongX = edge == 0 || edge == 2;
    const int32 fixed = edge == 0 ? visible.z1 : edge == 1 ? visible.x2 : edge == 2 ? visible.z2 : visible.x1;
    const int32 from = alongX ? visible.x1 : visible.z1;
    const int32 to = alongX ? visible.x2 : visible.z2;
    // The end is left out: a side from 10 to 14 gives 10, 11, 12 and 13, and one with equal ends
    // gives none.
    for (int32 step = from; step < to; ++step)
        cells.push_back(alongX ? tCell{step, fixed} : tCell{fixed, step});
}
