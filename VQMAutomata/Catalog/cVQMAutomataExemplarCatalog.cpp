/*
 * Turns automaton exemplars into plain selection records and picks among them at random.
 * ScanExemplars empties the catalogue and passes each resource key to EnumAutomatonExemplar, which
 * appends an entry and files its index under the entry's occupant groups. The random choosers
 * share ChooseAmong: it looks the group up in that index, filters the entries with the caller's
 * test and draws one. The pointers they return lead into mEntries, so they hold only until an
 * entry is added or the catalogue is cleared. Parent groups come from the city's script system, so
 * a scan without a city yields entries with their listed groups alone.
 */
#include "VQMAutomata/Catalog/cVQMAutomataExemplarCatalog.h"

#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/TrafficNetwork/VQMTrafficNetworkMapTypes.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Helpers/VQMAutomataMask.h"
#include "VQMAutomata/Scripts/cIVQMAutomataScriptSystem.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
constexpr uint32 kPropExemplarType = 0x10;
constexpr uint32 kPropExemplarName = 0x20;
constexpr uint32 kPropMask1 = 0x696E88DB;
constexpr uint32 kPropMask2 = 0x296E88E9;
constexpr uint32 kPropMask3 = 0x496E88F1;
constexpr uint32 kPropNoLighting = 0xAA5A9633;
constexpr uint32 kPropCrimeType = 0x2A62D9F3;
constexpr uint32 kCatalogAllOnes = 0xFFFFFFFF;
constexpr uint32 kLayerBits = 32;

// An absent list selects everywhere.
uint32 ReadOneBasedMask(const cIKZPropertyHolder& holder, uint32 id)
{
    std::vector<uint8> values;
    if (!cKZPropertyHelp::GetPropertyValue(&holder, id, values))
        return kCatalogAllOnes;
    return VQMAutomataMask(values, 1, true);
}

// Layer 0 is no layer: its entries set no bit.
uint32 ReadLayerMask(const cIKZPropertyHolder& holder)
{
    // Without the property the mask is 0, and such an entry can be chosen only by a request that
    // ignores layers.
    std::vector<uint8> values;
    if (!cKZPropertyHelp::GetPropertyValue(&holder, cVQMAutomataExemplarCatalog::kPropLayerMask, values))
        return 0;
    // With base 0 a value is its own bit number, so zeros have to go first or they would claim bit
    // 0.
    std::erase(values, uint8(0));
    return VQMAutomataMask(values, 0, false);
}

bool ServesLayer(uint32 layerMask, uint32 layer)
{
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined. Layer
    // 5 tests 0x20; layer 40 is served by no entry.
    return layer < kLayerBits && (layerMask & (1u << layer)) != 0;
}

bool ListsGroup(const cIVQMAutomataManager::tExemplarData& entry, uint32 group)
{
    // Only the filled part of the array counts; the slots behind it hold 0 and must not match a
    // search for group 0.
    const uint32* end = entry.occupantGroups + entry.occupantGroupCount;
    return std::find(entry.occupantGroups, end, group) != end;
}

// Calls visit on the template and its parents, at most the catalogue's
// number of steps, until visit answers true.
template <class tVisit> void WalkGroupParents(const cVQMOccupantGroupTemplate* group, tVisit&& visit)
{
    for (int step = 0; group && step < cVQMAutomataExemplarCatalog::kMaxGroupParentSteps; ++step)
    {
        if (visit(*group))
            return;
        group = group->GetParent();
    }
}
} // namespace

cVQMAutomataExemplarCatalog::cVQMAutomataExemplarCatalog(uint32 exemplarType, uint32 defaultGroup)
    : mExemplarType(exemplarType), mDefaultGroup(defaultGroup)
{
}

cIVQMAutomataScriptSystem* cVQMAutomataExemplarCatalog::ScriptSystem()
{
    return WL::City() ? WL::City()->GetAutomataScriptSystem() : nullptr;
}

void cVQMAutomataExemplarCatalog::ScanExemplars()
{
    // Clearing before the early return means a failed listing leaves an empty catalogue rather
    // than the previous one.
    Clear();
    cIHBPersistResourceManager* resources = WL::spRM;
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys;
    if (!resources ||
        !resources->GetAvailableResourceListForType(
            reinterpret_cast<cIHBPersistResourceKeyList**>(keys.AsPPVoidParam()), kExemplarResourceType) ||
        !keys)
        return;
    for (uint32 index = 0; index < keys->Size(); ++index)
        EnumAutomatonExemplar(keys->GetKey(index));
}

void cVQMAutomataExemplarCatalog::EnumAutomatonExemplar(const cHBPersistResourceKey& key)
{
    cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(key);
    if (!exemplar)
        return;
    const cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
    uint32 type = 0;
    if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, kPropExemplarType, type) ||
        type != mExemplarType)
        return;
    // The index is kept instead of an address because growing mEntries moves its entries. For the
    // same reason the reference below is good only until the next entry is added.
    const uint32 index = uint32(mEntries.size());
    tExemplarData& entry = mEntries.emplace_back();
    InitExemplarData(entry, exemplar);
    // Entries are filed under listed and inherited occupant groups. An automata group named by the
    // exemplar is no key here unless it is also one of those.
    for (uint8 group = 0; group < entry.occupantGroupCount; ++group)
        mGroupEntries[entry.occupantGroups[group]].push_back(index);
}

// Resets the entry and fills it in a fixed order: ChooseAutomataGroup searches the occupant groups
// that ReadOccupantGroups has stored. A null exemplar, or one without properties, leaves an entry
// with the default group and empty masks.
void cVQMAutomataExemplarCatalog::InitExemplarData(tExemplarData& entry, cIKZResExemplar* exemplar)
{
    entry = tExemplarData{};
    entry.automataGroup = mDefaultGroup;
    entry.exemplar = exemplar;
    const cIKZPropertyHolder* holder = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    if (!holder)
        return;
    cKZPropertyHelp::GetPropertyValue(holder, kPropExemplarName, entry.name);
    ReadOccupantGroups(entry, *holder);
    ChooseAutomataGroup(entry, *holder);
    ReadMasks(entry, *holder);
}

// The listed groups, then the groups above them while there is room.
void cVQMAutomataExemplarCatalog::ReadOccupantGroups(tExemplarData& entry,
                                                     const cIKZPropertyHolder& holder) const
{
    std::vector<uint32> listed;
    cKZPropertyHelp::GetPropertyValue(&holder, kPropOccupantGroups, listed);
    // Can only shorten the list. With 12 listed groups the first 10 are kept, and no room remains
    // for parents.
    listed.resize(std::min<size_t>(listed.size(), tExemplarData::kMaxOccupantGroups));
    std::copy(listed.begin(), listed.end(), entry.occupantGroups);
    entry.occupantGroupCount = uint8(listed.size());
    cIVQMAutomataScriptSystem* scripts = ScriptSystem();
    for (uint32 id : listed)
    {
        const cVQMOccupantGroupTemplate* group = scripts ? scripts->GetOccupantGroup(id) : nullptr;
        // Starts at the parent, since the listed group itself is already stored. If A has parents
        // P and R, and B has parent R, listing A and B gives A, B, P, R.
        WalkGroupParents(group ? group->GetParent() : nullptr,
                         [&entry](const cVQMOccupantGroupTemplate& parent)
                         {
                             // Answering true ends this walk once the array is full; the walks for
                             // the remaining listed groups then stop at their first parent.
                             if (entry.occupantGroupCount >= tExemplarData::kMaxOccupantGroups)
                                 return true;
                             // Groups often share ancestors, and a second copy would file the
                             // entry twice under that group and double its chance of being drawn.
                             if (!ListsGroup(entry, parent.GetGroupID()))
                                 entry.occupantGroups[entry.occupantGroupCount++] = parent.GetGroupID();
                             return false;
                         });
    }
}

// The named automata group, or else the last of the most specific listed
// groups; the first source building group above the chosen one is noted.
void cVQMAutomataExemplarCatalog::ChooseAutomataGroup(tExemplarData& entry, const cIKZPropertyHolder& holder)
{
    cIVQMAutomataScriptSystem* scripts = ScriptSystem();
    const cVQMOccupantGroupTemplate* chosen = nullptr;
    uint32 named = 0;
    if (cKZPropertyHelp::GetPropertyValue(&holder, kPropAutomataGroup, named))
    {
        // The named id is kept even when the script system has no template for it; then no source
        // building group is noted either.
        entry.automataGroup = named;
        chosen = scripts ? scripts->GetOccupantGroup(named) : nullptr;
    }
    else if (scripts)
    {
        // Inherited groups take part as well, because they have been appended to the same array by
        // now.
        const uint32* begin = entry.occupantGroups;
        const uint32* end = begin + entry.occupantGroupCount;
        for (const uint32* candidate = begin; candidate != end; ++candidate)
        {
            const cVQMOccupantGroupTemplate* group = scripts->GetOccupantGroup(*candidate);
            // A candidate drops out when another group in the array reports that it belongs to it.
            // With A, B and A's parent P stored, P drops out because of A, while A and B both
            // qualify.
            const bool mostSpecific = group && std::none_of(begin, end,
                                                            [&](uint32 other)
                                                            {
                                                                const cVQMOccupantGroupTemplate* below =
                                                                    scripts->GetOccupantGroup(other);
                                                                return other != *candidate && below &&
                                                                       below->IsOccupantGroup(*candidate);
                                                            });
            if (mostSpecific)
            {
                // The loop goes on after a match, so a later one replaces it: B wins over A in
                // that case. If none qualifies, the default group set by InitExemplarData stays.
                entry.automataGroup = *candidate;
                chosen = group;
            }
        }
    }
    // The walk begins at the chosen group itself, so its own source building group takes
    // precedence over those of its parents.
    WalkGroupParents(chosen,
                     [this](const cVQMOccupantGroupTemplate& group)
                     {
                         if (group.mSourceBuildingGroup == 0)
                             return false;
                         mSourceBuildingGroups.insert(group.mSourceBuildingGroup);
                         return true;
                     });
}

void cVQMAutomataExemplarCatalog::ReadMasks(tExemplarData& entry, const cIKZPropertyHolder& holder)
{
    entry.mask1 = ReadOneBasedMask(holder, kPropMask1);
    entry.mask2 = ReadOneBasedMask(holder, kPropMask2);
    entry.mask3 = ReadOneBasedMask(holder, kPropMask3);
    entry.layerMask = ReadLayerMask(holder);
    std::vector<uint32> key;
    // A model key needs exactly three values; with another count the entry keeps its default key
    // and remains in the catalogue.
    if (cKZPropertyHelp::GetPropertyValue(&holder, kPropModelKey, key) && key.size() == 3)
        entry.modelKey = {key[0], key[1], key[2]};
    cKZPropertyHelp::GetPropertyValue(&holder, kPropNoLighting, entry.noLighting);
    cKZPropertyHelp::GetPropertyValue(&holder, kPropCrimeType, entry.crimeType);
}

void cVQMAutomataExemplarCatalog::Clear()
{
    // The index lists refer to positions in mEntries, so the two have to be emptied together.
    mGroupEntries.clear();
    mEntries.clear();
    mSourceBuildingGroups.clear();
}

bool cVQMAutomataExemplarCatalog::CanCreateGroup(uint32 group) const
{
    // Group 0 is looked up as it stands here, whereas ChooseAmong turns it into the default group.
    // A key exists only once an entry has been filed under it, so its list has at least one
    // element.
    return mGroupEntries.count(group) != 0;
}

void cVQMAutomataExemplarCatalog::GetTileSelectionMasks(int cellX, int cellZ, uint32 masks[3])
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    const tVQMTrafficTileInfo* tile = map ? map->SafeGetTileInfoAtCell(cellX, cellZ) : nullptr;
    if (!tile)
    {
        // All bits set let through an entry whose three masks each have at least one bit.
        std::fill_n(masks, 3, kCatalogAllOnes);
        return;
    }
    // The order is fixed by the choosers, which compare element 0 with mask1, 1 with mask2 and 2
    // with mask3.
    masks[0] = tile->zoneClassMask;
    masks[1] = tile->wealthMask;
    masks[2] = tile->purposeMask;
}

template <class tKeep>
const cIVQMAutomataManager::tExemplarData*
cVQMAutomataExemplarCatalog::ChooseAmong(uint32 group, cJXRandomSuper& random, tKeep&& keep) const
{
    // An unknown group gives null, without falling back to the default group.
    const auto listed = mGroupEntries.find(group == 0 ? mDefaultGroup : group);
    if (listed == mGroupEntries.end())
        return nullptr;
    std::vector<const tExemplarData*> candidates;
    for (uint32 index : listed->second)
        if (keep(mEntries[index]))
            candidates.push_back(&mEntries[index]);
    // Leaves before the draw, so the random generator is asked only for ranges of at least 1 and
    // does not advance when nothing fits.
    if (candidates.empty())
        return nullptr;
    return candidates[random.RandomUint32Uniform(uint32(candidates.size()))];
}

const cIVQMAutomataManager::tExemplarData*
cVQMAutomataExemplarCatalog::ChooseRandomExemplar(uint32 group, uint32 layer, int cellX, int cellZ,
                                                  cJXRandomSuper& random) const
{
    uint32 tile[3] = {};
    bool filterByTile = false;
    // A coordinate below -1 switches the tile filter off. At -1 the lookup still runs, and a cell
    // without a tile then gets full masks.
    if (cellX >= -1 && cellZ >= -1)
    {
        GetTileSelectionMasks(cellX, cellZ, tile);
        // A tile with an empty mask selects nothing and so filters nothing.
        filterByTile = tile[0] != 0 && tile[1] != 0 && tile[2] != 0;
    }
    return ChooseAmong(group, random,
                       [&](const tExemplarData& entry)
                       {
                           const bool fitsTile = !filterByTile || ((entry.mask1 & tile[0]) != 0 &&
                                                                   (entry.mask2 & tile[1]) != 0 &&
                                                                   (entry.mask3 & tile[2]) != 0);
                           // Layer 0 skips the layer test, which also admits entries that serve no
                           // layer at all.
                           return fitsTile && (layer == 0 || ServesLayer(entry.layerMask, layer));
                       });
}

const cIVQMAutomataManager::tExemplarData* cVQMAutomataExemplarCatalog::ChooseRandomExemplarByFilter(
    uint32 group, uint32 layerMask, uint32 mask1, uint32 mask2, uint32 mask3, cJXRandomSuper& random) const
{
    return ChooseAmong(group, random,
                       [&](const tExemplarData& entry)
                       {
                           // The layer argument is a bit mask here, not a number: layer 5 is
                           // passed as 0x20. Each mask must share a bit with the entry's, so a 0
                           // in any of the four selects nothing, unlike the empty tile mask above.
                           return (entry.layerMask & layerMask) != 0 && (entry.mask3 & mask3) != 0 &&
                                  (entry.mask1 & mask1) != 0 && (entry.mask2 & mask2) != 0;
                       });
}

const cIVQMAutomataManager::tExemplarData*
cVQMAutomataExemplarCatalog::ChooseExemplarByCrimeType(uint32 group, uint32 crimeType, uint32 layer,
                                                       cJXRandomSuper& random) const
{
    return ChooseAmong(group, random,
                       [&](const tExemplarData& entry) {
                           // Layer 0 is no wildcard here, as ReadLayerMask drops it from the
                           // entries; callers must pass a real layer.
                           return ServesLayer(entry.layerMask, layer) &&
                                  (crimeType == 0 || entry.crimeType == crimeType);
                       });
}

const cIVQMAutomataManager::tExemplarData*
cVQMAutomataExemplarCatalog::FindExemplarFromModelKey(const cHBPersistResourceKey& key) const
{
    // Goes through the entries in scan order, so the first one wins when several exemplars share a
    // model.
    for (const tExemplarData& entry : mEntries)
        if (entry.modelKey == key)
            return &entry;
    return nullptr;
}
