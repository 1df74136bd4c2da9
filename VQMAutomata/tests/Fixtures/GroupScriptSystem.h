#pragma once
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/tests/Fixtures/NullVQMAutomataScriptSystem.h"

#include <map>
#include <string>
#include <vector>

// Knows the automata groups, named occupant groups, controller templates
// and special filter groups it is given; its maps stay empty, it creates
// nothing and maps no key. QueryInterface and the reference count are not
// used by automata.
class cGroupScriptSystem : public cNullVQMAutomataScriptSystem
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    cVQMOccupantGroupTemplate* GetAutomataGroup(const cJXString& name) override
    {
        return GetOccupantGroup(name);
    }
    cVQMOccupantGroupTemplate* GetAutomataGroup(uint32 id) override
    {
        auto found = mGroups.find(id);
        return found == mGroups.end() ? nullptr : found->second;
    }
    cVQMOccupantGroupTemplate* GetOccupantGroup(uint32 id) override { return GetAutomataGroup(id); }
    cVQMOccupantGroupTemplate* GetOccupantGroup(const cJXString& name) override
    {
        auto found = mNamedGroups.find(name.Data());
        return found == mNamedGroups.end() ? nullptr : found->second;
    }
    const tControllerTemplate* GetControllerTemplate(const cJXString& name) override
    {
        auto found = mControllerTemplates.find(name.Data());
        return found == mControllerTemplates.end() ? nullptr : found->second;
    }
    const std::vector<cVQMOccupantGroupTemplate*>& GetSpecialFilterOccupantGroups() const override
    {
        return mSpecialFilters;
    }

    std::map<uint32, cVQMOccupantGroupTemplate*> mGroups;
    std::map<std::string, cVQMOccupantGroupTemplate*> mNamedGroups;
    std::map<std::string, const tControllerTemplate*> mControllerTemplates;
    std::vector<cVQMOccupantGroupTemplate*> mSpecialFilters;
};
