#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class cJXString;
struct tControllerTemplate;

// The city's automata scripts: the groups, controller templates and
// behaviours they define, and the player-drive command of each key. Once
// initialised it is a read-only store; lookups hand out plain pointers
// without adding a reference.
class cIVQMAutomataScriptSystem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8A1B6647;

    // Template name to template; the script system owns them.
    using tControllerTemplateMap = std::map<std::string, std::unique_ptr<tControllerTemplate>>;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Automata groups only, by name.
    virtual const cVQMOccupantGroupTemplate::tNameMap& GetAutomataGroupMap() const = 0;
    // Null when the scripts do not know it.
    virtual cVQMOccupantGroupTemplate* GetAutomataGroup(const cJXString& name) = 0;
    // Any group of the ID, automata group or not.
    virtual cVQMOccupantGroupTemplate* GetAutomataGroup(uint32 groupID) = 0;
    // Every group by name; the first group of each nonzero ID.
    virtual const cVQMOccupantGroupTemplate::tNameMap& GetOccupantGroupNameMap() const = 0;
    virtual const cVQMOccupantGroupTemplate::tIDMap& GetOccupantGroupIDMap() const = 0;
    // The groups of ID 0, which act as occupant filters, in creation order.
    virtual const std::vector<cVQMOccupantGroupTemplate*>& GetSpecialFilterOccupantGroups() const = 0;
    virtual cVQMOccupantGroupTemplate* GetOccupantGroup(const cJXString& name) = 0;
    virtual cVQMOccupantGroupTemplate* GetOccupantGroup(uint32 groupID) = 0;
    // Null when the name is taken.
    virtual cVQMOccupantGroupTemplate* CreateOccupantGroup(const cJXString& name, uint32 groupID,
                                                           bool automataGroup) = 0;
    // kDriveCommandNone for a key no command has.
    virtual cIVQMAutomaton::ePlayerDriveCommand GetDriveCommand(uint32 keyCode) const = 0;
    virtual const tControllerTemplateMap& GetControllerTemplateMap() const = 0;
    // Null for an unknown kind or a name that is taken.
    virtual tControllerTemplate* CreateControllerTemplate(const cJXString& name, uint32 kind) = 0;
    // The controller template of that name, or null.
    virtual const tControllerTemplate* GetControllerTemplate(const cJXString& name) = 0;
    // The occupant groups of buildings whose automata are tracked.
    virtual const std::vector<uint32>& GetTrackBuildingGroups() const = 0;
};
