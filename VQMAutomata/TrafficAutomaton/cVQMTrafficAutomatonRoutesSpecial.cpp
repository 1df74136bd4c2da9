// Special routes: cells a path finder chose, followed piece by piece, with
// the start of such a route, its arrival test, leaving the network by any
// path, and the search for the nearest connection to a neighbouring city.
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Traffic/cIVQMPathFinder.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <algorithm>
#include <climits>

namespace
{
constexpr float kCellMetres = 16.0f;
constexpr float kMinimumHeadingLength = 1e-5f;
// Highway, ground highway, avenue, road and dirt road, in the order tried.
constexpr int kDrivableConnectionTypes[] = {
    cIVQMNeighborsSimulator::kHighway, cIVQMNeighborsSimulator::kGroundHighway,
    cIVQMNeighborsSimulator::kAvenue, cIVQMNeighborsSimulator::kRoad, cIVQMNeighborsSimulator::kDirtRoad};

// The edge of a route cell that leads to the next one.
uint8 EdgeTowardCell(const cIVQMPathFinder::RouteData& from, const cIVQMPathFinder::RouteData& to)
{
    if (to.z < from.z)
        return 1;
    if (to.z > from.z)
        return 3;
    return to.x < from.x ? 0 : 2;
}

// The tiles of a route cell; none outside the city, so that a route read
// from a saved city never reaches past the map's grid.
tVQMTrafficTileInfo* TilesOfRouteCell(const cIVQMPathFinder::RouteData& cell)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    const cIVQMCity* city = WL::City();
    if (!map ||
        (city && (cell.x < 0 || cell.z < 0 || cell.x >= city->CellCountX() || cell.z >= city->CellCountZ())))
        return nullptr;
    return map->SafeGetTileInfoAtCell(cell.x, cell.z);
}

// From the first to the last point; straight ahead along z when they meet.
cQ3DVector3 HeadingAlongPath(const cIVQMPathInfo::Points& points)
{
    cQ3DVector3 heading = points.back() - points.front();
    if (heading.GetLength() < kMinimumHeadingLength)
        return {0.0f, 0.0f, 1.0f};
    heading.Normalize();
    return heading;
}

// The connection's cell, kept inside the city.
VQMRect<int> ClampedConnectionCell(cIVQMNeighborConnection& connection, const cIVQMCity& city)
{
    int x = 0;
    int z = 0;
    connection.GetConnectionCell(x, z);
    x = std::clamp(x, 0, std::max(city.CellCountX() - 1, 0));
    z = std::clamp(z, 0, std::max(city.CellCountZ() - 1, 0));
    return {x, z, x, z};
}

// The number of route cells from the start to the cell, or -1 without a
// route.
int RouteLengthTo(cIVQMPathFinder& finder, const VQMRect<int>& start, const VQMRect<int>& end)
{
    std::deque<cIVQMPathFinder::RouteData> route;
    finder.SetStartRect(start);
    finder.SetTravelTypeFlag(2, true);
    finder.SetTrafficDensity(0);
    finder.SetFlag(cIVQMPathFinder::kTripSettingIgnoreCostLimit);
    finder.SetTripDestinationFilter(cIVQMPathFinder::kDestinationRect);
    finder.SetRouteInfo(&route);
    finder.SetEndRect(end);
    const int found = finder.FindPath();
    finder.SetRouteInfo(nullptr);
    finder.Reset();
    return found == 1 ? int(route.size()) : -1;
}

// The piece becomes the route's next node when it has a path of the type
// between the edges.
bool TakeRoutePiece(cIVQMNetworkOccupant* piece, uint32 type, uint8 entry, uint8 exit, bool leaves,
                    cVQMTrafficAutomaton::tLookaheadNode& to)
{
    if (!piece || !piece->PathConnectionExists(int(type), entry, exit))
        return false;
    to.piece = piece;
    to.pathKey = VQMPathKey::Make(VQMPathKey::kKindPath, type, 0, entry, exit);
    to.exit = leaves;
    return true;
}

// The route's last piece is the one across the exit edge; the automaton
// leaves by the first edge from there on that the piece has a path to.
bool ChooseLastRoutePiece(const cVQMTrafficAutomaton::tLookaheadNode& from, uint32 type, uint8 entry,
                          cVQMTrafficAutomaton::tLookaheadNode& to)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    const uint8 fromExit = VQMPathKey::Exit(from.pathKey);
    tVQMTrafficTileInfo* tile =
        map ? map->GetTileInfoAtNeighborEdge(from.piece, fromExit, true, type) : nullptr;
    if (!tile || !tile->piece)
        return false;
    for (uint8 tries = 0, exit = fromExit; tries < 4; ++tries, exit = uint8((exit + 1) % 4))
        if (TakeRoutePiece(tile->piece, type, entry, exit, true, to))
            return true;
    return false;
}

// A random path of the piece towards the exit edge becomes current; a route
// of this one cell ends where it began, at the path's midpoint.
bool StartRouteOnPiece(cVQMTrafficAutomaton& automaton, cIVQMNetworkOccupant* piece, uint32 type, uint8 exit,
                       bool onlyCell)
{
    cIVQMPathInfo* paths = piece ? piece->GetPathInfo() : nullptr;
    uint32 key = 0;
    const cIVQMPathInfo::Points* points =
        paths ? paths->GetRandomPathWildcard(type, VQMPathKey::kNoEdge, exit, cVQMAutomaton::sRandom, &key,
                                             nullptr)
              : nullptr;
    if (!points || points->empty())
        return false;
    automaton.SetPath(piece, key, points, true);
    const cQ3DVector3 heading = HeadingAlongPath(*points);
    cQ3DVector3 start = points->front();
    if (onlyCell)
    {
        paths->GetPathMidpoint(points, start);
        automaton.SetAutomataFlag(cVQMAutomaton::kFlagReachedDestination, true);
    }
    automaton.MoveTo(&start.x, &heading.x);
    return true;
}

} // namespace

bool cVQMTrafficAutomaton::ChooseLookaheadTileByRoute(const tLookaheadNode& from, tLookaheadNode& to)
{
    if (mRoute.empty())
        return false;
    const cIVQMPathFinder::RouteData cell = mRoute.front();
    mRoute.pop_front();
    const uint32 type = VQMPathKey::Type(from.pathKey);
    const uint8 fromExit = VQMPathKey::Exit(from.pathKey);
    const uint8 entry = uint8((fromExit + 2) % 4);
    if (mRoute.empty())
        return ChooseLastRoutePiece(from, type, entry, to);
    const uint8 exit = EdgeTowardCell(cell, mRoute.front());
    for (tVQMTrafficTileInfo* tile = TilesOfRouteCell(cell); tile; tile = tile->next)
        if (TakeRoutePiece(tile->piece, type, entry, exit, false, to))
            return true;
    return false;
}

bool cVQMTrafficAutomaton::SetRouteInfo(const RouteDeque& route, bool begin, bool keepCurrentPath)
{
    if (route.empty())
        return false;
    mRoute = route;
    if (begin && !BeginRoute(keepCurrentPath))
        return false;
    ReturnToDefaultSpeed();
    return true;
}

bool cVQMTrafficAutomaton::BeginRoute(bool keepCurrentPath)
{
    cVQMTrafficAutomataManager* manager = GetTrafficAutomataManager();
    if (!manager)
        return false;
    ClearLookaheadDeque();
    SetAutomataFlag(kFlagSpecialRoute, true);
    SetAutomataFlag(kFlagIgnorePaths, false);
    if (keepCurrentPath)
        return true;
    if (mRoute.empty())
        return false;
    const cIVQMPathFinder::RouteData cell = mRoute.front();
    mRoute.pop_front();
    const uint8 exit = mRoute.empty() ? VQMPathKey::kNoEdge : EdgeTowardCell(cell, mRoute.front());
    const uint32 type = manager->GetDefaultPathType(this);
    for (tVQMTrafficTileInfo* tile = TilesOfRouteCell(cell); tile; tile = tile->next)
        if (StartRouteOnPiece(*this, tile->piece, type, exit, mRoute.empty()))
            return true;
    return false;
}

bool cVQMTrafficAutomaton::ChooseRandomPath(cIVQMNetworkOccupant* piece, uint32 key)
{
    cIVQMPathInfo* paths = piece ? piece->GetPathInfo() : nullptr;
    if (!paths)
        return false;
    uint32 chosen = 0;
    const cIVQMPathInfo::Points* points = paths->GetRandomPathWildcard(
        VQMPathKey::Type(key), VQMPathKey::Entry(key), VQMPathKey::kNoEdge, sRandom, &chosen, nullptr);
    if (!points)
        return false;
    SetPath(piece, chosen, points, true);
    return true;
}

bool cVQMTrafficAutomaton::HandleExitNetwork(cIVQMNetworkOccupant* piece, uint32 key, cIVQMLot*,
                                             const VQMRect<int>&)
{
    ChooseRandomPath(piece, key);
    Remove(false);
    return false;
}

bool cVQMTrafficAutomaton::CloseEnoughToDispatchDestination()
{
    const float radius = float(cVQMAutomataManager::sTuningParams.mRepathCountArrival) * kCellMetres;
    return (mPosition - GetDispatchDestination()).GetLength() <= radius;
}

cIVQMNetworkOccupant* cVQMTrafficAutomaton::FindBestNeighborConnection()
{
    cIVQMCity* city = WL::City();
    cIVQMNeighborsSimulator* neighbors = city ? city->GetNeighborsSimulator() : nullptr;
    cIVQMTrafficSimulator* traffic = city ? city->GetTrafficSimulator() : nullptr;
    cIVQMPathFinder* created = nullptr;
    if (!neighbors || !traffic || !traffic->CreatePathFinder(&created) || !created)
        return nullptr;
    cJXAutoRefCount<cIVQMPathFinder> finder(created);
    created->Release();
    int startX = 0;
    int startZ = 0;
    city->PositionToCell(mPosition.x, mPosition.z, startX, startZ);
    const VQMRect<int> start{startX, startZ, startX, startZ};
    int bestCost = INT_MAX;
    VQMRect<int> bestCell;
    for (int type : kDrivableConnectionTypes)
    {
        cIVQMNeighborsSimulator::tConnectionList connections;
        neighbors->GetConnectionsOfType(type, connections);
        for (const auto& connection : connections)
        {
            const VQMRect<int> cell = ClampedConnectionCell(*connection, *city);
            const int cost = RouteLengthTo(*finder, start, cell);
            if (cost >= 0 && cost < bestCost)
                bestCost = cost, bestCell = cell;
        }
    }
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    tVQMTrafficTileInfo* tile =
        bestCost != INT_MAX && map ? map->SafeGetTileInfoAtCell(bestCell.x1, bestCell.z1) : nullptr;
    return tile ? tile->piece : nullptr;
}
