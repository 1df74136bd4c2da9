/*
 * Sends an automaton along a searched route from a start to a destination. The first Dispatch
 * overload creates the automaton, registers it with the manager and hands it to the second, which
 * finds the path, has it written into the automaton's own route deque and switches the automaton
 * to special-route state. A null result means the dispatch failed, and an automaton created for
 * that call is then removed again. GetDispatchDestinationPoint works from the last cell of such a
 * route.
 */
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/Automaton/tDispatchLocation.h"
#include "VQMAutomata/Catalog/tExemplarData.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Traffic/cIVQMPathFinder.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <cmath>

namespace
{
constexpr float kDispatchCellMetres = 16.0f;
// Special-route flag on; idle, ignore-paths, repathing and stopped off once
// a dispatched automaton has its route.
constexpr uint32 kDispatchClearedFlags = 0x2000 | 0x100 | 0x200 | 0x20;

// The automaton's own cell when it stands in the city.
bool OwnCellRect(cIVQMAutomaton& automaton, VQMRect<int32>& cells)
{
    // The floor matters just below zero: -0.5 / 16 floors to -1 and is rejected, where a plain
    // cast would give cell 0. A position of 40 lies in cell 2. cells is written only on success.
    cIVQMCity* city = WL::City();
    float position[3] = {};
    automaton.GetPosition(position);
    const int32 x = int32(std::floor(position[0] / kDispatchCellMetres));
    const int32 z = int32(std::floor(position[2] / kDispatchCellMetres));
    if (!city || x < 0 || z < 0 || x >= city->CellCountX() || z >= city->CellCountZ())
        return false;
    cells = {x, z, x, z};
    return true;
}

cJXAutoRefCount<cIVQMPathFinder> DispatchPathFinder(cIVQMTrafficSimulator* traffic)
{
    cIVQMPathFinder* created = nullptr;
    if (!traffic || !traffic->CreatePathFinder(&created) || !created)
        return {};
    // The smart pointer holds its own reference, so the one that came with creation is released at
    // once; otherwise the finder would outlive the dispatch.
    cJXAutoRefCount<cIVQMPathFinder> finder(created);
    created->Release();
    return finder;
}
} // namespace

cIVQMAutomaton* cVQMTrafficAutomataManager::Dispatch(uint32 group, const tDispatchLocation& from,
                                                     const tDispatchLocation& to, uint32 flags,
                                                     uint8 minRouteCells, const cHBPersistResourceKey& key,
                                                     uint8 priority)
{
    cHBPersistResourceKey model = key;
    const tExemplarData* exemplar = nullptr;
    VQMRect<int32> start;
    // A key with a zero instance asks for a random model, chosen for the start cell. If the start
    // does not translate or no exemplar is found, the key goes on unchanged with a null exemplar.
    if (model.instance == 0 && TranslateDispatchLocation(from, start))
    {
        exemplar = ChooseRandomExemplar(group, 0, start.x1, start.z1);
        if (exemplar)
            model = exemplar->modelKey;
    }
    cVQMAutomaton* created = CreateAutomatonInternal(group, flags, model, exemplar, priority);
    if (!created)
        return nullptr;
    // Registration comes before routing, so the list's reference keeps the automaton alive after
    // the Release below, also on the failure path that still needs the pointer. The caller gets a
    // borrowed pointer and must not release it.
    AddAutomaton(created);
    cIVQMAutomaton* routed = Dispatch(created, from, to, flags, minRouteCells);
    // The manager's list holds it from here.
    created->Release();
    if (!routed)
    {
        RemoveAutomaton(created, true);
        return nullptr;
    }
    if (!IsActive() && !routed->CheckAutomataFlag(cVQMAutomaton::kFlagEmergency))
        routed->SetVisible(false);
    return routed;
}

cIVQMAutomaton* cVQMTrafficAutomataManager::Dispatch(cIVQMAutomaton* automaton, const tDispatchLocation& from,
                                                     const tDispatchLocation& to, uint32 flags,
                                                     uint8 minRouteCells)
{
    if (!automaton)
        return nullptr;
    VQMRect<int32> start;
    VQMRect<int32> end;
    // An untranslatable start falls back to the cell the automaton stands in; the destination has
    // no such fallback.
    if (!TranslateDispatchLocation(from, start) && !OwnCellRect(*automaton, start))
        return nullptr;
    if (!TranslateDispatchLocation(to, end))
        return nullptr;
    cJXAutoRefCount<cIVQMPathFinder> finder = DispatchPathFinder(mpTrafficSimulator);
    auto* traffic = dynamic_cast<cVQMTrafficAutomaton*>(automaton);
    if (!finder || !IsTrafficAutomaton(automaton) || !traffic)
        return nullptr;
    // Up to here a null return leaves the automaton as it was. From here on its flags change and
    // its old route is cleared, even when the search then finds nothing.
    automaton->SetAutomataFlag(flags, true);
    finder->SetStartRect(start);
    finder->SetTravelTypeFlag(cIVQMPathFinder::TravelTypeFlag(1u << mTravelType), true);
    finder->SetTrafficDensity(0);
    finder->SetFlag(cIVQMPathFinder::TripSettings(1));
    finder->SetFlag(cIVQMPathFinder::TripSettings(2));
    finder->SetFlag(cIVQMPathFinder::TripSettings(16));
    finder->SetTripDestinationFilter(cIVQMPathFinder::TripDestinationFilter(3));
    cVQMTrafficAutomaton::RouteDeque& route = traffic->GetRouteInfo();
    route.clear();
    // The finder fills the automaton's deque directly, so it must be empty first, and its size
    // afterwards is the length of the new route.
    finder->SetRouteInfo(&route);
    finder->SetEndRect(end);
    automaton->SetAutomataFlag(cVQMAutomaton::kFlagReachedDestination, false);
    // The order counts: BeginRoute runs only once a path exists and is long enough. With
    // minRouteCells 5 a route of 4 entries fails; with 0 the length test passes for any route.
    if (finder->FindPath() != 1 || route.size() < minRouteCells || !traffic->BeginRoute(false))
        return nullptr;
    traffic->SetAutomataFlag(cVQMAutomaton::kFlagSpecialRoute, true);
    // Cleared after the caller's flags were set, so any of these bits passed in flags does not
    // survive a successful dispatch.
    traffic->SetAutomataFlag(kDispatchClearedFlags, false);
    traffic->ReturnToDefaultSpeed();
    cQ3DVector3 point;
    // This overload yields a point and may fail although the rectangle was found; the dispatch
    // then still succeeds, without the HandleDispatched call.
    if (TranslateDispatchLocation(to, point))
        traffic->HandleDispatched(point, from.kind == tDispatchLocation::kOccupant ? from.occupant : nullptr);
    return automaton;
}

// Finds the network piece under the route's last cell and asks its path info for the point, with
// the path type taken from the automaton's layer. Without a route, map, piece or path info it
// returns false and leaves point untouched.
bool cVQMTrafficAutomataManager::GetDispatchDestinationPoint(cVQMTrafficAutomaton* automaton,
                                                             cQ3DVector3& point)
{
    if (!automaton || automaton->GetRouteInfo().empty() || !mpTrafficNetworkMap)
        return false;
    const cIVQMPathFinder::RouteData& last = automaton->GetRouteInfo().back();
    cIVQMNetworkOccupant* piece = mpTrafficNetworkMap->FindNetworkOccupant(int(last.x), int(last.z));
    cIVQMPathInfo* paths = piece ? piece->GetPathInfo() : nullptr;
    if (!paths)
        return false;
    uint32 key = 0;
    return paths->GetDispatchDestination(GetPathTypeForLayer(automaton->GetPopulateLayer()),
                                         automaton->GetDispatchDestination(), point, key);
}
