/*
 * Creates occupant groups, files them for lookup by name or ID, and frees them through reference
 * counts. Each entry in a container owns one reference, so a group lives until the last container
 * that lists it lets go. CreateOccupantGroup takes these references, and Clear, which the
 * destructor also runs, gives them back.
 */
#include "VQMAutomata/Scripts/cVQMOccupantGroupStore.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAutomata/Scripts/VQMScriptValues.h"

#include <string>

namespace
{
std::string GroupNameKey(const cJXString& name)
{
    return std::string(name.Data(), name.Strlen());
}

// The group found is returned without an added reference, so the pointer is good only while the
// store keeps the group.
template <class tMap>
cVQMOccupantGroupTemplate* FoundGroup(const tMap& map, const typename tMap::key_type& key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}
} // namespace

cVQMOccupantGroupStore::~cVQMOccupantGroupStore()
{
    Clear();
}

bool cVQMOccupantGroupStore::AddNamed(cVQMOccupantGroupTemplate::tNameMap& map, const cJXString& name,
                                      cVQMOccupantGroupTemplate* group)
{
    // The reference is taken only when the entry went in, which keeps the count equal to the
    // number of entries.
    if (!map.emplace(GroupNameKey(name), group).second)
        return false;
    group->AddRef();
    return true;
}

cVQMOccupantGroupTemplate* cVQMOccupantGroupStore::CreateOccupantGroup(const cJXString& name, uint32 groupID,
                                                                       bool automataGroup)
{
    auto* group = new cVQMOccupantGroupTemplate(groupID);
    if (!AddNamed(mGroupsByName, name, group))
    {
        VQMScriptValues::LogDiagnostic("Couldn't create occupant group named \"%s\"", name.ToChar());
        // No container holds a reference yet, so the group is deleted directly instead of
        // released.
        delete group;
        return nullptr;
    }
    if (automataGroup)
        AddNamed(mAutomataGroups, name, group);
    // A group with ID 0 goes to the special filter list and is not filed by ID. For other IDs the
    // first group keeps the entry: a second one with ID 0x10 is still created, but only its name
    // finds it.
    if (groupID == 0)
    {
        mSpecialFilterGroups.push_back(group);
        group->AddRef();
    }
    else if (mGroupsByID.emplace(groupID, group).second)
        group->AddRef();
    return group;
}

void cVQMOccupantGroupStore::Clear()
{
    // Each container gives back its own reference; the last one frees.
    for (auto* map : {&mGroupsByName, &mAutomataGroups})
    {
        for (auto& [name, group] : *map)
            group->Release();
        map->clear();
    }
    for (auto& [id, group] : mGroupsByID)
        group->Release();
    mGroupsByID.clear();
    for (cVQMOccupantGroupTemplate* group : mSpecialFilterGroups)
        group->Release();
    mSpecialFilterGroups.clear();
    mTrackBuildingGroups.clear();
}

cVQMOccupantGroupTemplate* cVQMOccupantGroupStore::GetAutomataGroup(const cJXString& name) const
{
    return FoundGroup(mAutomataGroups, GroupNameKey(name));
}

cVQMOccupantGroupTemplate* cVQMOccupantGroupStore::GetOccupantGroup(const cJXString& name) const
{
    return FoundGroup(mGroupsByName, GroupNameKey(name));
}

cVQMOccupantGroupTemplate* cVQMOccupantGroupStore::GetOccupantGroup(uint32 groupID) const
{
    return FoundGroup(mGroupsByID, groupID);
}
