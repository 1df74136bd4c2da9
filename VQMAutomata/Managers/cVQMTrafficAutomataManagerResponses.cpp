/*
 * Queues requests for automata around an occupant and serves them as time passes.
 * DispatchResponseAutomata only appends to mResponseList; UpdateResponseList runs the timers down
 * and passes due entries to ServeResponseRequest, which draws nearby roads at random.
 * SendResponseAutomaton then either spawns on the road or dispatches from it to the occupant. An
 * entry leaves the list once its count is used up or its attempts run out.
 */
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"

#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/Automaton/tDispatchLocation.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <algorithm>

namespace
{
// Every automaton sent in answer to a request counts as attracted.
constexpr uint32 kResponseFlag = 0x2000000;
constexpr float kResponseRetryMs = 1000.0f;
// A request is given up after this many failed attempts and one more.
constexpr uint32 kResponseMaxAttempts = 5;
constexpr uint8 kResponseMinRouteCells = 3;
constexpr uint8 kResponseRingWidth = 2;
} // namespace

// True means that the request was queued, not that an automaton was sent. A count of 0 is queued
// too and is dropped the first time it is served.
bool cVQMTrafficAutomataManager::DispatchResponseAutomata(uint32 group, cIVQMOccupant* occupant, uint32 count,
                                                          bool fromOccupant, uint8 distance, uint32 flags)
{
    if (!occupant)
        return false;
    tResponseAutomataInfo request;
    request.group = group;
    request.occupant = occupant;
    request.count = count;
    request.fromOccupant = fromOccupant;
    request.distance = distance;
    request.flags = flags | kResponseFlag;
    mResponseList.push_back(std::move(request));
    return true;
}

bool cVQMTrafficAutomataManager::UpdateResponseList(float dt)
{
    // Served by index: sending an automaton may reach back into the list.
    for (size_t index = 0; index < mResponseList.size();)
    {
        // Fetched anew on each pass and not used after serving, because a request added meanwhile
        // may move the vector's storage.
        tResponseAutomataInfo& request = mResponseList[index];
        request.timerMs -= dt;
        if (request.timerMs > 0.0f)
        {
            ++index;
            continue;
        }
        // After an erase the next entry slides into this index, so the index must not advance.
        if (ServeResponseRequest(index))
            mResponseList.erase(mResponseList.begin() + std::ptrdiff_t(index));
        else
            ++index;
    }
    return true;
}

// True tells the caller to erase the entry, either because everything was sent or because the
// attempts are used up.
bool cVQMTrafficAutomataManager::ServeResponseRequest(size_t index)
{
    // A copy, so that its values stay valid if sending makes the list reallocate.
    tResponseAutomataInfo request = mResponseList[index];
    cIVQMTrafficNetworkMap::PieceList roads;
    // For a spawning request the distance is a lifespan, so the search uses a fixed ring of 0 to
    // 1. Otherwise a distance of 4 searches from 4 to 6.
    const int outer = request.fromOccupant ? 1 : request.distance + kResponseRingWidth;
    const int inner = request.fromOccupant ? 0 : request.distance;
    if (mpTrafficNetworkMap)
        mpTrafficNetworkMap->GetSurroundingRoads(roads, request.occupant, outer, inner,
                                                 cVQMAutomaton::kRoadLikeNetworkMask);
    // A count of 3 allows three tries in this pass. A road that failed stays in the list and may
    // be drawn again; one that worked is taken out.
    for (uint32 tries = request.count; tries > 0 && !roads.empty() && request.count > 0; --tries)
    {
        const uint32 pick = mRandom.RandomUint32Uniform(uint32(roads.size()));
        // The counted reference holds the road while it is in use, whatever happens to the list
        // entry.
        cJXAutoRefCount<cIVQMNetworkOccupant> road = roads[pick];
        if (!SendResponseAutomaton(request, road))
            continue;
        --request.count;
        roads.erase(roads.begin() + std::ptrdiff_t(pick));
    }
    // Looked up again by index for the same reason as the copy. This relies on sending never
    // removing entries from the list, which would shift the index.
    tResponseAutomataInfo& kept = mResponseList[index];
    kept.count = request.count;
    kept.timerMs = kResponseRetryMs;
    if (kept.count == 0)
        return true;
    // A pass that sent some but not all automata counts as an attempt as well.
    ++kept.attempts;
    return kept.attempts > kResponseMaxAttempts;
}

bool cVQMTrafficAutomataManager::SendResponseAutomaton(const tResponseAutomataInfo& request,
                                                       cIVQMNetworkOccupant* road)
{
    // The request's distance becomes the lifespan in cells, and path type 0 selects the manager's
    // default.
    if (request.fromOccupant)
        return SpawnOccupantAutomaton(road, request.distance, request.group, request.flags, false, 0) !=
               nullptr;
    return Dispatch(request.group, tDispatchLocation::AtOccupant(road->AsOccupant()),
                    tDispatchLocation::AtOccupant(request.occupant), request.flags, kResponseMinRouteCells,
                    cHBPersistResourceKey(), 0) != nullptr;
}

// Starts an automaton on a random path of the piece, with any entry and exit edge. Returns null if
// a step fails, and removes an automaton that was already created.
cVQMTrafficAutomaton* cVQMTrafficAutomataManager::SpawnOccupantAutomaton(cIVQMNetworkOccupant* piece,
                                                                         int lifespan, uint32 group,
                                                                         uint32 flags, bool tripLayer,
                                                                         uint32 pathType)
{
    cIVQMPathInfo* paths = piece ? piece->GetPathInfo() : nullptr;
    if (!paths)
        return nullptr;
    const uint32 type = pathType == 0 ? mDefaultPathType : pathType;
    uint32 key = 0;
    // Finding no path does not end the call here: the start becomes a default vector and it is
    // left to StartTrip to refuse.
    const cIVQMPathInfo::Points* points = paths->GetRandomPathWildcard(
        type, cVQMTrafficAutomaton::kAnyEdge, cVQMTrafficAutomaton::kAnyEdge, mRandom, &key, nullptr);
    const cQ3DVector3 start = points && !points->empty() ? points->front() : cQ3DVector3{};
    cHBPersistResourceKey model;
    // This also acts as a gate for groups whose model is cleared below: without a fitting model
    // they do not spawn either.
    if (!ChooseRandomModel(group, piece, tripLayer ? cVQMTrafficAutomaton::kDefaultPopulateLayer : 0, model))
        return nullptr;
    // Only the groups of ordinary traffic keep the chosen model; the others
    // take theirs from the group.
    if (group != kOrdinaryCarGroup && group != kOrdinaryTruckGroup)
        model = cHBPersistResourceKey();
    cIVQMAutomaton* created = CreateAutomaton(group, start, flags, model, nullptr, 0, nullptr);
    if (!created)
        return nullptr;
    auto* spawned = dynamic_cast<cVQMTrafficAutomaton*>(created);
    if (!spawned)
    {
        RemoveAutomaton(created, true);
        return nullptr;
    }
    spawned->SetPopulateLayer(cVQMTrafficAutomaton::kDefaultPopulateLayer);
    if (!spawned->StartTrip(piece, key, false))
    {
        RemoveAutomaton(spawned, true);
        return nullptr;
    }
    // Narrowed to 8 bits; the distance passed for a response is a uint8 and always fits.
    spawned->SetCellLifespan(uint8(lifespan));
    return spawned;
}
