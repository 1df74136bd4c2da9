/*
 * Shares out the terminals' berths and waiting places and keeps the ferries in step with the
 * traffic simulator's routes. The state lies in mFerryTerminals, keyed by lot; a route is stored
 * under its first lot, together with its ferry. UpdateFerryRoutes merges the simulator's list into
 * that table and drops routes that have gone unlisted too long, RunFerryCreationPass makes ferries
 * for routes without one, and both rely on CreateFerryStruct for the two stations. A route entry
 * also vouches for its ferry's berth, since CleanUpDockingRights frees places held by boats that
 * no route names.
 */
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"

#include "VQMLib/Utility/cVQMCompressedRouteReader.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
using tFerryRouteInfo = cIVQMTrafficSimulator::FerryRouteInfo;

// A neighbour route is known by its first lot and its connection, any
// other by its two lots.
bool SameRoute(const tFerryRouteInfo& listed, const tFerryRouteInfo& kept)
{
    // Direction counts: a route from lot 1 to lot 2 does not match one from 2 to 1. The listed
    // route's own kind picks the comparison, so the order of the arguments matters.
    if (listed.mpLotA != kept.mpLotA)
        return false;
    if (listed.mbToNeighbor)
        return listed.mConnectionX == kept.mConnectionX && listed.mConnectionZ == kept.mConnectionZ;
    return listed.mpLotB == kept.mpLotB;
}

bool IsBuildingIntact(cIVQMLot* lot)
{
    return lot && lot->GetCondition() == 0;
}

// A berth or waiting place goes to the boat when free or already its own;
// a null boat only asks.
bool ClaimPlace(cJXAutoRefCount<cVQMWatercraft>& holder, cVQMWatercraft* boat)
{
    // A holder that asks again is granted its own place, so a boat may repeat its request.
    if (holder && holder != boat)
        return false;
    if (boat)
        holder = boat;
    return true;
}

void FreePlace(cJXAutoRefCount<cVQMWatercraft>& holder, cVQMWatercraft* boat)
{
    // A boat that is not the holder changes nothing, so it cannot free another ferry's place.
    if (holder == boat)
        holder = nullptr;
}
} // namespace

cVQMWatercraftManager::FerryTerminalInformation* cVQMWatercraftManager::FindTerminal(cIVQMLot* lot)
{
    // The pointer returned leads into the table and stays good until that entry is erased;
    // inserting other terminals does not move it.
    const auto terminal = lot ? mFerryTerminals.find(lot) : mFerryTerminals.end();
    return terminal == mFerryTerminals.end() ? nullptr : &terminal->second;
}

bool cVQMWatercraftManager::RequestPermissionToDock(cIVQMLot* lot, cVQMWatercraft* boat)
{
    FerryTerminalInformation* terminal = FindTerminal(lot);
    return terminal && ClaimPlace(terminal->mDockedFerry, boat);
}

bool cVQMWatercraftManager::RequestPermissionToWait(cIVQMLot* lot, cVQMWatercraft* boat)
{
    FerryTerminalInformation* terminal = FindTerminal(lot);
    return terminal && ClaimPlace(terminal->mWaitingFerry, boat);
}

void cVQMWatercraftManager::DoneDocking(cIVQMLot* lot, cVQMWatercraft* boat)
{
    if (FerryTerminalInformation* terminal = FindTerminal(lot))
        FreePlace(terminal->mDockedFerry, boat);
}

void cVQMWatercraftManager::DoneQueueing(cIVQMLot* lot, cVQMWatercraft* boat)
{
    if (FerryTerminalInformation* terminal = FindTerminal(lot))
        FreePlace(terminal->mWaitingFerry, boat);
}

// Holders that vanished without freeing their place are let go once a
// minute.
void cVQMWatercraftManager::CleanUpDockingRights(float milliseconds)
{
    if (mfDockingRightsCleanupLastCheck < kBerthCleanupIntervalMs)
    {
        mfDockingRightsCleanupLastCheck += milliseconds;
        return;
    }
    mfDockingRightsCleanupLastCheck = 0.0f;
    // The routes of all terminals are searched, because a ferry docked at the far end of its route
    // is named under the route's first lot and not where it lies.
    const auto servesARoute = [this](cVQMWatercraft* boat)
    {
        return std::any_of(mFerryTerminals.begin(), mFerryTerminals.end(),
                           [boat](const auto& entry)
                           {
                               return std::any_of(entry.second.mRoutes.begin(), entry.second.mRoutes.end(),
                                                  [boat](const auto& route) { return route.mFerry == boat; });
                           });
    };
    for (auto& [lot, terminal] : mFerryTerminals)
        for (cJXAutoRefCount<cVQMWatercraft>* holder : {&terminal.mDockedFerry, &terminal.mWaitingFerry})
            if (*holder && !servesARoute(*holder))
                *holder = nullptr;
}

void cVQMWatercraftManager::UpdateFerryRoutes()
{
    mbFerryRoutesChanged = false;
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    if (!traffic)
        return;
    std::list<tFerryRouteInfo> listed;
    traffic->GetFerryRoutesInUse(listed);
    for (const tFerryRouteInfo& route : listed)
        MergeListedRoute(route);
    DropUnlistedRoutes(listed);
}

void cVQMWatercraftManager::MergeListedRoute(const tFerryRouteInfo& listed)
{
    FerryTerminalInformation* terminal = FindTerminal(listed.mpLotA);
    if (!terminal)
        return;
    const auto kept = std::find_if(terminal->mRoutes.begin(), terminal->mRoutes.end(),
                                   [&listed](const FerryRouteInformation& route)
                                   { return SameRoute(listed, route.mRouteInfo); });
    if (kept == terminal->mRoutes.end())
    {
        // The route has no ferry until RunFerryCreationPass makes one. With the flag false, that
        // ferry starts from the second end if there is a station there.
        terminal->mRoutes.push_back({nullptr, listed, false});
        return;
    }
    // Replaces the route bytes but leaves the ferry and the starting end as they are; the next
    // line ends any wait for removal.
    kept->mRouteInfo = listed;
    kept->mfUnlistedSinceMs = -1.0;
    if (!kept->mFerry)
        return;
    FerryStationInformation first, second;
    // The running ferry gets stations built from the new route bytes, set off from the terminals
    // by its own radius.
    CreateFerryStruct(*terminal, *kept, first, second);
    kept->mFerry->Ferry_SetStationInformation(first, second, false);
}

void cVQMWatercraftManager::DropUnlistedRoutes(const std::list<tFerryRouteInfo>& listed)
{
    const auto isListed = [&listed](const FerryRouteInformation& route)
    {
        return std::any_of(listed.begin(), listed.end(),
                           [&route](const tFerryRouteInfo& info)
                           { return SameRoute(info, route.mRouteInfo); });
    };
    for (auto& [lot, terminal] : mFerryTerminals)
        std::erase_if(terminal.mRoutes,
                      [&](FerryRouteInformation& route)
                      {
                          if (isListed(route))
                              return false;
                          // The wait starts on the first update that misses the route. First
                          // missed at 100000 ms, it survives an update at 159999 and goes with one
                          // at 160000. The time is looked at during an update, so the route does
                          // not go the moment its grace ends.
                          if (route.mfUnlistedSinceMs < 0.0)
                              route.mfUnlistedSinceMs = mfFerryRoutesClockMs;
                          if (mfFerryRoutesClockMs - route.mfUnlistedSinceMs < kUnlistedRouteGraceMs)
                              return false;
                          RetireBoat(route.mFerry);
                          return true;
                      });
}

void cVQMWatercraftManager::RunFerryCreationPass(float milliseconds)
{
    if (mfFerryInstantiationLastCheck < kFerryCreationIntervalMs)
    {
        mfFerryInstantiationLastCheck += milliseconds;
        return;
    }
    // Reset before the driving mode test, so a pass that falls in driving mode is lost and the
    // next comes a full interval later.
    mfFerryInstantiationLastCheck = 0.0f;
    if (IsDrivingMode())
        return;
    for (auto& [lot, terminal] : mFerryTerminals)
    {
        // A held berth, or a lot in any condition but 0, keeps all the terminal's routes out of
        // this pass.
        if (terminal.mDockedFerry || !IsBuildingIntact(lot))
            continue;
        for (FerryRouteInformation& route : terminal.mRoutes)
        {
            if (route.mFerry)
                continue;
            FerryTerminalInformation* other = FindTerminal(route.mRouteInfo.mpLotB);
            if (!other || IsBuildingIntact(route.mRouteInfo.mpLotB))
                CreateFerry(terminal, other, route);
        }
    }
}

bool cVQMWatercraftManager::CreateFerry(FerryTerminalInformation& terminal, FerryTerminalInformation* other,
                                        FerryRouteInformation& route)
{
    if (terminal.mTerminalProp)
    {
        cQ3DVector3 position;
        terminal.mTerminalProp->GetPosition(&position.x);
        if (!PositionInsideCity(position, kEdgeMarginCells))
            return false;
    }
    const uint32 group =
        route.mRouteInfo.mFerryType == cIVQMTrafficSimulator::kFerryTypeCar ? kGroupCarFerry : kGroupFerry;
    // Made at a fixed point and moved to its station below. CreateAutomaton refuses occupied
    // points, so a boat left there could block the next ferry.
    cVQMWatercraft* ferry =
        AsWatercraft(CreateAutomaton(group, {1.0f, 1.0f, 1.0f}, kBoatCreationFlags, {}, nullptr, 0, nullptr));
    if (!ferry)
        return false;
    KeepBehaviorBelow(*ferry);
    // Set before CreateFerryStruct, which reads the radius from route.mFerry and would otherwise
    // use an offset of 1.
    route.mFerry = ferry;
    FerryStationInformation first, second;
    CreateFerryStruct(terminal, route, first, second);
    // A ferry never starts from an end that has no station.
    const bool atFirst = route.mStartAtFirstTerminal || !second.valid;
    const FerryStationInformation& start = atFirst ? first : second;
    ferry->MoveTo(&start.position.x, &start.heading.x);
    ferry->Ferry_SetStationInformation(start, atFirst ? second : first, true);
    // The berth at the starting end is taken at once; a second end without a terminal has none to
    // take.
    if (atFirst)
        terminal.mDockedFerry = ferry;
    else if (other)
        other->mDockedFerry = ferry;
    route.mStartAtFirstTerminal = !route.mStartAtFirstTerminal;
    return true;
}

void cVQMWatercraftManager::CreateFerryStruct(FerryTerminalInformation& terminal,
                                              FerryRouteInformation& route, FerryStationInformation& first,
                                              FerryStationInformation& second)
{
    const float radius = route.mFerry ? route.mFerry->GetRadius() : 1.0f;
    const tFerryRouteInfo& info = route.mRouteInfo;
    // Each terminal station carries the route that leaves it: A to B for the first, B to A for the
    // second.
    StationAtTerminal(terminal, info.mRouteAToB, radius, first);
    first.lot = info.mpLotA;
    second = {};
    if (info.mbToNeighbor)
    {
        StationOnOpenWater(info.mRouteBToA, second);
        return;
    }
    FerryTerminalInformation* other = FindTerminal(info.mpLotB);
    if (!other)
    {
        // With no terminal at the far lot, both stations are the same, lot included.
        second = first;
        return;
    }
    StationAtTerminal(*other, info.mRouteBToA, radius, second);
    second.lot = info.mpLotB;
}

// In front of the terminal's prop, a ferry's radius out on the water.
void cVQMWatercraftManager::StationAtTerminal(FerryTerminalInformation& terminal,
                                              const std::vector<uint8>& routeBytes, float offset,
                                              FerryStationInformation& station)
{
    station = {};
    station.route = routeBytes;
    // Without a position for the prop the station keeps its route bytes but is not marked valid.
    if (!GetPropPositionAndOrientation(terminal.mTerminalProp, station.position, station.heading, false))
        return;
    // A prop point at x 100 with heading (1, 0, 0) and an offset of 12 gives x 112.
    station.position = station.position + station.heading * offset;
    station.valid = true;
}

// The first cell of the route with room to launch a boat, heading for the
// cell after it; the index counts the cells passed, from 2.
void cVQMWatercraftManager::StationOnOpenWater(const std::vector<uint8>& routeBytes,
                                               FerryStationInformation& station)
{
    station = {};
    cVQMCompressedRouteReader reader;
    reader.SetData(&routeBytes);
    cVQMCompressedRouteReader::UncompressedData cell, next;
    // If the first cell is clear the index ends as 2; if the third is the first clear one, as 4.
    int32 index = 2;
    bool found = false;
    while (!found && reader.GetNext(cell))
    {
        found = ClearToLaunchBoat(cell.x, cell.z, kLaunchClearance);
        index += found ? 0 : 1;
    }
    // The last cell of a route cannot serve, because the heading needs a cell after it. Then, or
    // with no clear cell, the station stays as it was reset above.
    if (!found || !reader.GetNext(next))
        return;
    station.route = routeBytes;
    station.position = CellCentreAtSeaLevel(cell.x, cell.z);
    station.heading = CellCentreAtSeaLevel(next.x, next.z) - station.position;
    station.heading.y = 0.0f;
    station.routeIndex = index;
    station.valid = true;
}
