/*
 * Keeps for each piece the junction path keys of its four entry edges and an index telling which
 * key is set. Adding a piece again rebuilds its record but carries over the settings that still
 * fit. Queries for one edge go through Find, which turns down unknown pieces, edges outside 0 to 3
 * and edges without keys. The map owns one reference a record, and adding, adopting, removing and
 * clearing keep that count in step.
 */
#include "VQM000App/TrafficNetwork/cVQMTrainJunctions.h"

#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

void cVQMTrainJunctions::AddTrainJunction(cIVQMNetworkOccupant* piece)
{
    cIVQMPathInfo* paths = piece ? piece->GetPathInfo() : nullptr;
    if (!paths)
        return;
    TrainJunctionArray junction;
    bool any = false;
    for (uint8 edge = 0; edge < 4; ++edge)
    {
        std::vector<uint32>& keys = junction.keys[edge];
        paths->GetJunctionKeys(kRailTrainPaths, edge, keys);
        if (keys.empty())
            paths->GetJunctionKeys(kOtherTrainPaths, edge, keys);
        any |= !keys.empty();
    }
    // A piece made again, as a loaded map's pieces are, keeps the paths set
    // on its edges whose keys stayed the same.
    auto known = mJunctions.find(piece);
    // current is an index into the key list, so it means the same path only while the whole list
    // is equal, order included.
    if (known != mJunctions.end())
        for (int edge = 0; edge < 4; ++edge)
            if (known->second.keys[edge] == junction.keys[edge])
                junction.current[edge] = known->second.current[edge];
    // emplace would keep an old record, so that one has to go first; this also drops a piece that
    // no longer has keys. The old reference is released before a new one is taken, so the caller
    // must hold its own meanwhile.
    RemoveTrainJunction(piece);
    if (!any)
        return;
    piece->AddRef();
    mJunctions.emplace(piece, std::move(junction));
}

void cVQMTrainJunctions::RemoveTrainJunction(cIVQMNetworkOccupant* piece)
{
    auto found = mJunctions.find(piece);
    if (found == mJunctions.end())
        return;
    mJunctions.erase(found);
    piece->Release();
}

void cVQMTrainJunctions::AdoptTrainJunction(cIVQMNetworkOccupant* piece, TrainJunctionArray&& junction)
{
    // try_emplace leaves an existing record alone, and the reference brought along is then one too
    // many.
    if (!mJunctions.try_emplace(piece, std::move(junction)).second)
        piece->Release();
}

void cVQMTrainJunctions::ClearTrainJunctionMap()
{
    for (auto& [piece, junction] : mJunctions)
        piece->Release();
    mJunctions.clear();
}

const cVQMTrainJunctions::TrainJunctionArray* cVQMTrainJunctions::Find(cIVQMNetworkOccupant* piece,
                                                                       int edge) const
{
    auto found = mJunctions.find(piece);
    if (found == mJunctions.end() || edge < 0 || edge > 3 || found->second.keys[edge].empty())
        return nullptr;
    return &found->second;
}

uint32 cVQMTrainJunctions::GetTrainJunctionPath(cIVQMNetworkOccupant* piece, int edge) const
{
    const TrainJunctionArray* junction = Find(piece, edge);
    if (!junction)
        return 0;
    const std::vector<uint32>& keys = junction->keys[edge];
    const uint16 index = junction->current[edge];
    return index < keys.size() ? keys[index] : 0;
}

uint32 cVQMTrainJunctions::GetTrainJunctionKeys(cIVQMNetworkOccupant* piece, int edge,
                                                std::vector<uint32>& keys, uint16& index) const
{
    keys.clear();
    index = 0;
    const TrainJunctionArray* junction = Find(piece, edge);
    if (!junction)
        return 0;
    keys = junction->keys[edge];
    index = junction->current[edge];
    return uint32(keys.size());
}

bool cVQMTrainJunctions::ToggleTrainJunction(cIVQMNetworkOccupant* piece)
{
    auto found = mJunctions.find(piece);
    if (found == mJunctions.end())
        return false;
    TrainJunctionArray& junction = found->second;
    // With three keys, index 0 goes to 1 and 2 wraps to 0; a single key stays set.
    for (int edge = 0; edge < 4; ++edge)
        if (!junction.keys[edge].empty())
            junction.current[edge] = uint16((junction.current[edge] + 1) % junction.keys[edge].size());
    return true;
}
