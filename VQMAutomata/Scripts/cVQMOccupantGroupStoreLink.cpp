#include "VQMAutomata/Scripts/cVQMOccupantGroupStore.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "KZLua/cIKZLua.h"
#include "VQMAutomata/Scripts/VQMScriptValues.h"
#include "VQMLib/Lua/KZLuaTableRef.h"

#include <unordered_set>

namespace
{
using tKnownGroups = std::unordered_set<const cVQMOccupantGroupTemplate*>;

// Pushes the table of the reference, and calls use with it when it is one.
template <class tUse> void WithReferencedTable(cIKZLua* lua, int16 ref, tUse&& use)
{
    lua->GetRef(ref);
    if (lua->IsTable(-1))
        use(lua->GetTop());
    lua->Pop(1);
}

// The group whose handle the table at the top holds. Only a handle the
// store wrote names a group: anything else a script put there is none.
cVQMOccupantGroupTemplate* GroupOfTable(cIKZLua* lua, const char* handleField, const tKnownGroups& known)
{
    lua->PushString(handleField);
    lua->RawGet(-2);
    auto* handle = static_cast<cVQMOccupantGroupTemplate*>(lua->ToUserTag(-1));
    lua->Pop(1);
    return known.count(handle) ? handle : nullptr;
}
} // namespace

void cVQMOccupantGroupStore::LinkOccupantGroups(cIKZLua* lua)
{
    LinkParents(lua);
    for (auto& [name, group] : mGroupsByName)
    {
        if (group->mOwnTableRef == cVQMOccupantGroupTemplate::kNoTableRef)
            continue;
        WithReferencedTable(lua, group->mOwnTableRef,
                            [lua](int table)
                            {
                                lua->PushString(kGroupHandleField);
                                lua->PushNil();
                                lua->RawSet(table);
                            });
        VQMScriptValues::DropTableRef(lua, group->mOwnTableRef);
    }
    LinkTrailers();
}

void cVQMOccupantGroupStore::LinkParents(cIKZLua* lua)
{
    tKnownGroups known;
    for (const auto& [name, group] : mGroupsByName)
        known.insert(group);
    for (auto& [name, group] : mGroupsByName)
    {
        if (group->mParentTableRef == cVQMOccupantGroupTemplate::kNoTableRef)
            continue;
        WithReferencedTable(
            lua, group->mParentTableRef,
            [&, &name = name, group = group](int)
            {
                cVQMOccupantGroupTemplate* parent = GroupOfTable(lua, kGroupHandleField, known);
                if (parent && !group->SetParent(parent))
                    VQMScriptValues::LogDiagnostic("Occupant group named \"%s\" can't have a parent below it",
                                                   name.c_str());
            });
        VQMScriptValues::DropTableRef(lua, group->mParentTableRef);
    }
}

void cVQMOccupantGroupStore::LinkTrailers()
{
    for (auto& [name, group] : mGroupsByName)
    {
        for (const cJXString& trailerName : group->mTrailerNames)
        {
            const cVQMOccupantGroupTemplate* trailer = GetOccupantGroup(trailerName);
            if (trailer && trailer->GetGroupID() != 0)
                group->mTrailerGroupIDs.push_back(trailer->GetGroupID());
        }
        group->mTrailerNames.clear();
    }
}

void cVQMOccupantGroupStore::ImportTrackBuildingGroups(cIKZLua* lua)
{
    KZLuaTableRef groups(lua, "track_buildings");
    if (groups.GetIndex() < 0)
        return;
    for (bool more = groups.begin(); more; more = groups.next())
        if (uint32 id = 0; VQMScriptValues::NumberOrHexAt(lua, lua->GetTop(), id) && id != 0)
            mTrackBuildingGroups.push_back(id);
    lua->Pop(1);
}
