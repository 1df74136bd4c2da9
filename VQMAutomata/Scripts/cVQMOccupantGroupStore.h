#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"

#include <functional>
#include <vector>

class cIKZLua;
class cJXString;
struct tControllerTemplate;

// The occupant and automata groups the automata scripts define, and the
// building groups whose automata are tracked. Groups come from the global
// tables "automata_group" and "occupant_group", are linked into their tree
// once all are read, and then stay unchanged until Clear. Each of the four
// containers holds one reference to each group it lists.
class cVQMOccupantGroupStore
{
public:
    // The hidden field of a group's script table that names the group until
    // the groups are linked.
    static constexpr const char* kGroupHandleField = "__group_handle";

    // Finds a controller template by name, or answers null.
    using tControllerTemplateLookup = std::function<const tControllerTemplate*(const cJXString& name)>;

    cVQMOccupantGroupStore() = default;
    cVQMOccupantGroupStore(const cVQMOccupantGroupStore&) = delete;
    cVQMOccupantGroupStore& operator=(const cVQMOccupantGroupStore&) = delete;
    ~cVQMOccupantGroupStore();

    // Null, and a diagnostic, when the name is taken. An ID another group
    // has already stays with that group; ID 0 makes a special filter group.
    cVQMOccupantGroupTemplate* CreateOccupantGroup(const cJXString& name, uint32 groupID, bool automataGroup);

    // The import steps, in this order once the scripts have run; the
    // controller templates must be known before the groups are read.
    void SetControllerTemplateLookup(tControllerTemplateLookup lookup)
    {
        mControllerTemplateOf = std::move(lookup);
    }
    void ImportAutomataGroups(cIKZLua* lua);
    void ImportOccupantGroups(cIKZLua* lua);
    void LinkOccupantGroups(cIKZLua* lua);
    void ImportTrackBuildingGroups(cIKZLua* lua);

    // The keys every group table may hold, from the table at tableIndex
    // (absolute); null when the group cannot be made.
    cVQMOccupantGroupTemplate* ImportSingleOccupantGroup(cIKZLua* lua, const cJXString& name,
                                                         int16 tableIndex);
    // The first effect for a command wins, also over those the group had.
    static void ImportKeyEffectsTable(cIKZLua* lua, int tableIndex, cVQMOccupantGroupTemplate& group);
    // Entries of three texts, each hexadecimal; other entries are skipped.
    static void ReadGUIDTable(cIKZLua* lua, int16 tableIndex, std::vector<cHBPersistResourceKey>& keys);

    // Releases every group and forgets the tracked building groups.
    void Clear();

    const cVQMOccupantGroupTemplate::tNameMap& GetAutomataGroupMap() const { return mAutomataGroups; }
    const cVQMOccupantGroupTemplate::tNameMap& GetOccupantGroupNameMap() const { return mGroupsByName; }
    const cVQMOccupantGroupTemplate::tIDMap& GetOccupantGroupIDMap() const { return mGroupsByID; }
    const std::vector<cVQMOccupantGroupTemplate*>& GetSpecialFilterOccupantGroups() const
    {
        return mSpecialFilterGroups;
    }
    const std::vector<uint32>& GetTrackBuildingGroups() const { return mTrackBuildingGroups; }

    cVQMOccupantGroupTemplate* GetAutomataGroup(const cJXString& name) const;
    cVQMOccupantGroupTemplate* GetOccupantGroup(const cJXString& name) const;
    cVQMOccupantGroupTemplate* GetOccupantGroup(uint32 groupID) const;

private:
    // The keys only automata group tables hold.
    void ImportAutomataKeys(cIKZLua* lua, int tableIndex, cVQMOccupantGroupTemplate& group);
    void ReadControllers(cIKZLua* lua, int tableIndex, cVQMOccupantGroupTemplate& group) const;
    void LinkParents(cIKZLua* lua);
    void LinkTrailers();
    bool AddNamed(cVQMOccupantGroupTemplate::tNameMap& map, const cJXString& name,
                  cVQMOccupantGroupTemplate* group);

    cVQMOccupantGroupTemplate::tNameMap mGroupsByName;
    cVQMOccupantGroupTemplate::tNameMap mAutomataGroups;
    cVQMOccupantGroupTemplate::tIDMap mGroupsByID;
    std::vector<cVQMOccupantGroupTemplate*> mSpecialFilterGroups;
    std::vector<uint32> mTrackBuildingGroups;
    tControllerTemplateLookup mControllerTemplateOf;
};
