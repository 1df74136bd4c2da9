#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

#include <vector>

class cJXString;
class cVQMOccupantGroupTemplate;
struct tControllerTemplate;

// The city's automata scripts: the groups, controller templates and
// behaviours they define.
class cIVQMAutomataScriptSystem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8A1B6647;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The group template of the ID or name, or null when the scripts do not
    // know it; the script system keeps it.
    virtual cVQMOccupantGroupTemplate* GetAutomataGroup(uint32 groupID) = 0;
    virtual cVQMOccupantGroupTemplate* GetOccupantGroup(uint32 groupID) = 0;
    virtual cVQMOccupantGroupTemplate* GetOccupantGroup(const cJXString& name) = 0;
    // The controller template of that name, or null.
    virtual const tControllerTemplate* GetControllerTemplate(const cJXString& name) = 0;
    // The group templates that act as occupant filters.
    virtual const std::vector<cVQMOccupantGroupTemplate*>& GetSpecialFilterOccupantGroups() = 0;
    // The occupant groups of buildings whose automata are tracked.
    virtual const std::vector<uint32>& GetTrackBuildingGroups() = 0;
};
