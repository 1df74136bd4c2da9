/*
 * Answers the road questions of an emergency vehicle: whether it has arrived, which piece it
 * stands on and how to extend a route that ends where it cannot stop. Positions in metres are
 * turned into cells of 16 metres and looked up in the traffic network map. Extending a route takes
 * the roads around the destination and runs a path search to the promising ones. Without a city,
 * map or path finder the helpers answer false or empty and the route stays unchanged.
 */
#include "VQMAutomata/Emergency/cVQMEmergencyVehicle.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Traffic/cIVQMPathFinder.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <cfloat>
#include <cmath>

namespace
{
int CellOfMetres(float metres)
{
    return int(std::floor(metres / cVQMEmergencyVehicle::kCellSize));
}

cJXAutoRefCount<cIVQMPathFinder> NewPathFinder()
{
    cIVQMCity* city = WL::City();
    cIVQMTrafficSimulator* traffic = city ? city->GetTrafficSimulator() : nullptr;
    cIVQMPathFinder* created = nullptr;
    if (!traffic || !traffic->CreatePathFinder(&created) || !created)
        return {};
    // The smart pointer takes its own reference before the one from creation is released; in the
    // other order the finder could be freed in between.
    cJXAutoRefCount<cIVQMPathFinder> finder(created);
    created->Release();
    return finder;
}

// Road trips by car between single cells, as emergency routes are planned.
void PrepareNearbyRoadSearch(cIVQMPathFinder& finder, int cellX, int cellZ,
                             cVQMTrafficAutomaton::RouteDeque* route)
{
    finder.SetStartRect(VQMRect<int>{cellX, cellZ, cellX, cellZ});
    finder.SetTravelTypeFlag(cIVQMPathFinder::TravelTypeFlag(2), true);
    finder.SetTrafficDensity(0);
    finder.SetFlag(cIVQMPathFinder::TripSettings(1));
    finder.SetFlag(cIVQMPathFinder::TripSettings(2));
    finder.SetTripDestinationFilter(cIVQMPathFinder::TripDestinationFilter(3));
    // The finder keeps writing to this deque, so it must outlive the searches.
    finder.SetRouteInfo(route);
}
} // namespace

bool cVQMEmergencyVehicle::CellHasNetworkType(int cellX, int cellZ, uint32 mask)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    // One cell can hold several tiles in a linked list; a single match is enough.
    for (tVQMTrafficTileInfo* tile = map ? map->SafeGetTileInfoAtCell(cellX, cellZ) : nullptr; tile;
         tile = tile->next)
        if (tile->piece && tile->piece->HasAnyNetworkFlag(mask))
            return true;
    return false;
}

bool cVQMEmergencyVehicle::CloseEnoughToDispatchDestination()
{
    if ((mPosition - mDispatchDestination).GetLength() > ArrivalRadius())
        return false;
    // Being near is not enough: on a highway or rail cell the vehicle has to drive on.
    return !CellHasNetworkType(CellOfMetres(mPosition.x), CellOfMetres(mPosition.z), kNoArrivalNetworkMask);
}

void cVQMEmergencyVehicle::AppendRouteToNearbyRoad(int cellX, int cellZ, const cQ3DVector3& destination)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    const int dx = CellOfMetres(destination.x);
    const int dz = CellOfMetres(destination.z);
    cIVQMTrafficNetworkMap::PieceList pieces;
    // The same tuning value that ArrivalRadius turns into metres, used here as cells.
    const int radius = int(cVQMAutomataManager::sTuningParams.mRepathCountArrival);
    if (!map ||
        !map->GetSurroundingRoads(pieces, VQMRect<int>{dx, dz, dx, dz}, radius, 0, kNearbyRoadNetworkMask) ||
        pieces.empty())
        return;
    cJXAutoRefCount<cIVQMPathFinder> finder = NewPathFinder();
    if (!finder)
        return;
    RouteDeque scratch;
    RouteDeque best;
    PrepareNearbyRoadSearch(*finder, cellX, cellZ, &scratch);
    float bestDistance = FLT_MAX;
    bool found = false;
    for (const auto& piece : pieces)
    {
        uint32 px = 0;
        uint32 pz = 0;
        piece->GetOccupiedCell(px, pz);
        // Converted to float before subtracting, since unsigned cells would wrap: 3 - 5 must give
        // -2.
        const float ox = float(dx) - float(px);
        const float oz = float(dz) - float(pz);
        const float distance = ox * ox + oz * oz;
        // Roads no nearer than the best reachable one are skipped without a path search. For a
        // destination at cell (10, 10), a reachable road at (13, 14) scores 9 + 16 = 25; one at
        // (10, 14) scores 16 and is tried, and a later one at (14, 10), also 16, is skipped.
        if (distance >= bestDistance)
            continue;
        scratch.clear();
        finder->SetEndRect(VQMRect<int>{int(px), int(pz), int(px), int(pz)});
        if (finder->FindPath() == 1)
        {
            best = scratch;
            // Lowered only after a path is found, so a near road that cannot be reached does not
            // rule out a farther one.
            bestDistance = distance;
            found = true;
        }
    }
    if (found)
        mRoute.insert(mRoute.end(), best.begin(), best.end());
}

bool cVQMEmergencyVehicle::ValidateNetworkOccupant()
{
    if (mpNetworkOccupant)
        return true;
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    cIVQMNetworkOccupant* piece =
        map ? map->FindNetworkOccupant(CellOfMetres(mPosition.x), CellOfMetres(mPosition.z)) : nullptr;
    if (piece)
        SetPath(piece, 0, nullptr, false);
    // Tests the member again instead of assuming that SetPath took the piece.
    return mpNetworkOccupant != nullptr;
}

cQ3DVector3 cVQMEmergencyVehicle::SourcePosition() const
{
    cQ3DVector3 position;
    if (mpSourceOccupant)
        mpSourceOccupant->GetPosition(&position.x);
    return position;
}
