/*
 * Keeps the traffic statistics of each piece's tile and the list of automata now on it. Figures
 * are held twice: per layer and lane key, and per path type alone. EnterNetwork and ExitNetwork
 * maintain the list, the references it holds and both counts together, through CountOnce. The
 * getters hand out references into the tile's containers and create missing entries on first
 * access, so even a read can make a tile grow.
 */
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"

#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"

#include <algorithm>

namespace
{
// These bits of a path key are masked out before a count is looked up, so paths that differ only
// there share one entry.
constexpr uint32 kNetworkMapLaneBits = 0x00FF0000;

uint32 LaneStatisticsKey(uint32 pathType, uint8 entryEdge, uint8 exitEdge)
{
    // Type goes in the top byte, entry edge in bits 8 to 15 and exit edge in bits 0 to 7, with
    // bits 16 to 23 left zero. Type 2 from edge 1 to edge 3 gives 0x02000103.
    return pathType << 24 | uint32(entryEdge) << 8 | exitEdge;
}

// Layers 1 to 12 each have their vector; every other layer shares the first.
size_t LayerIndex(uint32 layer)
{
    return layer >= 1 && layer <= VQMTrafficNetworkMapTypes::kLaneTickLayers ? layer - 1 : 0;
}
} // namespace

cIVQMTrafficNetworkMap::LaneTickEntry& cVQMTrafficNetworkMap::LaneEntry(tVQMTrafficTileInfo& tile,
                                                                        uint32 layer, uint32 key)
{
    const size_t index = LayerIndex(layer);
    // Storage grows only as far as the highest layer used: a first access to layer 5 makes five
    // slots, four of them possibly empty.
    if (index >= tile.laneTicks.size())
        tile.laneTicks.resize(index + 1);
    auto& entries = tile.laneTicks[index];
    auto found =
        std::find_if(entries.begin(), entries.end(), [key](const LaneTickEntry& e) { return e.key == key; });
    if (found != entries.end())
        return *found;
    // A new entry starts with zero figures. Adding one may move the others, so a reference from an
    // earlier call should not be kept across calls that can add entries.
    entries.push_back({key, 0.0f, 0.0f, 0});
    return entries.back();
}

cIVQMTrafficNetworkMap::FrequencyEntry& cVQMTrafficNetworkMap::FrequencyOf(tVQMTrafficTileInfo& tile,
                                                                           uint32 pathType)
{
    auto found = std::find_if(tile.frequencies.begin(), tile.frequencies.end(),
                              [pathType](const FrequencyEntry& e) { return e.type == int32(pathType); });
    if (found != tile.frequencies.end())
        return *found;
    tile.frequencies.push_back({int32(pathType), 0.0f, 0});
    return tile.frequencies.back();
}

float& cVQMTrafficNetworkMap::GetLaneTick(cIVQMNetworkOccupant* piece, uint32 layer, uint32 pathType,
                                          uint8 entryEdge, uint8 exitEdge)
{
    tVQMTrafficTileInfo* tile = GetTileInfoByNetwork(piece);
    // The scratch value is zeroed on each miss, so nothing an earlier caller wrote through the
    // reference shows up here.
    if (!tile)
        return mScratchLaneTick = 0.0f;
    return LaneEntry(*tile, layer, LaneStatisticsKey(pathType, entryEdge, exitEdge)).laneTick;
}

float& cVQMTrafficNetworkMap::GetAutosPerSecond(cIVQMNetworkOccupant* piece, uint32 layer, uint32 pathType,
                                                uint8 entryEdge, uint8 exitEdge)
{
    tVQMTrafficTileInfo* tile = GetTileInfoByNetwork(piece);
    if (!tile)
        return mScratchAutosPerSecond;
    return LaneEntry(*tile, layer, LaneStatisticsKey(pathType, entryEdge, exitEdge)).autosPerSecond;
}

uint16& cVQMTrafficNetworkMap::GetAutomataCount(cIVQMNetworkOccupant* piece, uint32 layer, uint32 pathType,
                                                uint8 entryEdge, uint8 exitEdge)
{
    return GetAutomataCount(piece, layer, LaneStatisticsKey(pathType, entryEdge, exitEdge));
}

uint16& cVQMTrafficNetworkMap::GetAutomataCount(cIVQMNetworkOccupant* piece, uint32 layer, uint32 pathKey)
{
    tVQMTrafficTileInfo* tile = GetTileInfoByNetwork(piece);
    if (!tile)
        return mScratchCount = 0;
    // Takes a full path key as well as a statistics key: 0x02050103 is reduced to 0x02000103 and
    // finds the same entry as the edge form.
    return LaneEntry(*tile, layer, pathKey & ~kNetworkMapLaneBits).count;
}

// A piece the map does not hold answers a scratch entry, as the layer forms
// do, so that callers may write through the result.
float& cVQMTrafficNetworkMap::GetAutosPerSecond(cIVQMNetworkOccupant* piece, uint32 pathType)
{
    tVQMTrafficTileInfo* tile = GetTileInfoByNetwork(piece);
    if (!tile)
        return mScratchFrequency.autosPerSecond;
    return FrequencyOf(*tile, pathType).autosPerSecond;
}

uint16& cVQMTrafficNetworkMap::GetAutomataCount(cIVQMNetworkOccupant* piece, uint32 pathType)
{
    tVQMTrafficTileInfo* tile = GetTileInfoByNetwork(piece);
    if (!tile)
        return mScratchFrequency.count = 0;
    return FrequencyOf(*tile, pathType).count;
}

uint32 cVQMTrafficNetworkMap::GetAutomataCountForLane(cIVQMNetworkOccupant* piece, uint32 pathKey)
{
    tVQMTrafficTileInfo* tile = GetTileInfoByNetwork(piece);
    if (!tile)
        return 0;
    // Counted from the list itself, with the whole key compared, bits 16 to 23 included. The
    // result can therefore be smaller than the stored lane count, which merges those bits and also
    // covers automata marked for removal.
    return uint32(std::count_if(tile->automata.begin(), tile->automata.end(),
                                [pathKey](cVQMTrafficAutomaton* automaton) {
                                    return automaton->GetPathKey() == pathKey &&
                                           !automaton->GetMarkedForRemove();
                                }));
}

// Counts stop at their ends rather than wrap.
void cVQMTrafficNetworkMap::CountOnce(cIVQMNetworkOccupant* piece, uint32 layer, uint32 key, int step)
{
    // Both pointers are taken before either count changes. That works because the two entries live
    // in different containers, so creating the second cannot move the first.
    for (uint16* count :
         {&GetAutomataCount(piece, layer, key), &GetAutomataCount(piece, VQMPathKey::Type(key))})
    {
        if (step > 0 && *count < VQMTrafficNetworkMapTypes::kMaxAutomataCount)
            ++*count;
        else if (step < 0 && *count > 0)
            --*count;
    }
}

bool cVQMTrafficNetworkMap::EnterNetwork(cVQMTrafficAutomaton* automaton, cIVQMNetworkOccupant* piece)
{
    tVQMTrafficTileInfo* tile = automaton ? GetTileInfoByNetwork(piece) : nullptr;
    // An automaton is listed at most once per tile; a second entry is refused before any reference
    // or count is touched.
    if (!tile || std::find(tile->automata.begin(), tile->automata.end(), automaton) != tile->automata.end())
        return false;
    // The list owns one reference per entry, which ExitNetwork gives back.
    automaton->AddRef();
    tile->automata.push_front(automaton);
    CountOnce(piece, automaton->GetPopulateLayer(), automaton->GetPathKey(), +1);
    return true;
}

// The key the automaton left by, not the one it follows now, picks the
// counts.
bool cVQMTrafficNetworkMap::ExitNetwork(cVQMTrafficAutomaton* automaton, cIVQMNetworkOccupant* piece,
                                        uint32 pathKey)
{
    tVQMTrafficTileInfo* tile = automaton ? GetTileInfoByNetwork(piece) : nullptr;
    if (!tile)
        return false;
    // Read before the loop, because the Release below may drop the last reference and the
    // automaton must not be used after it.
    const uint32 layer = automaton->GetPopulateLayer();
    bool removed = false;
    for (auto at = tile->automata.begin(); at != tile->automata.end();)
    {
        // Only the pointer is compared, so the loop may go on to the end of the list even after
        // the automaton has been released.
        if (*at != automaton)
        {
            ++at;
            continue;
        }
        at = tile->automata.erase(at);
        // Takes back what EnterNetwork added, provided pathKey agrees with the key at entry in all
        // but the masked bits.
        CountOnce(piece, layer, pathKey, -1);
        automaton->Release();
        removed = true;
    }
    return removed;
}
