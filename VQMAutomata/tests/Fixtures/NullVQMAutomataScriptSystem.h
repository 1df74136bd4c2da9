/*
 * Implements the script system's queries with empty answers: lookups and creation return null,
 * maps and lists come back empty, and Init and Shutdown report success. A derived class overrides
 * just the lookups its test needs and inherits the rest.
 */
#pragma once
#include "VQMAutomata/Controllers/tControllerTemplate.h"
#include "VQMAutomata/Scripts/cIVQMAutomataScriptSystem.h"

// A script system that knows no group, template or key, for stand-ins that
// answer its interface; QueryInterface and the reference count are left to
// the test's class.
class cNullVQMAutomataScriptSystem : public cIVQMAutomataScriptSystem
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    const cVQMOccupantGroupTemplate::tNameMap& GetAutomataGroupMap() const override { return mNoNames; }
    cVQMOccupantGroupTemplate* GetAutomataGroup(const cJXString&) override { return nullptr; }
    cVQMOccupantGroupTemplate* GetAutomataGroup(uint32) override { return nullptr; }
    const cVQMOccupantGroupTemplate::tNameMap& GetOccupantGroupNameMap() const override { return mNoNames; }
    const cVQMOccupantGroupTemplate::tIDMap& GetOccupantGroupIDMap() const override { return mNoIDs; }
    const std::vector<cVQMOccupantGroupTemplate*>& GetSpecialFilterOccupantGroups() const override
    {
        return mNoGroups;
    }
    cVQMOccupantGroupTemplate* GetOccupantGroup(const cJXString&) override { return nullptr; }
    cVQMOccupantGroupTemplate* GetOccupantGroup(uint32) override { return nullptr; }
    // Creation yields nothing whatever the arguments are, so a caller sees the same null as from a
    // failed lookup.
    cVQMOccupantGroupTemplate* CreateOccupantGroup(const cJXString&, uint32, bool) override
    {
        return nullptr;
    }
    cIVQMAutomaton::ePlayerDriveCommand GetDriveCommand(uint32) const override
    {
        // Every key gives the same answer, so no key press turns into a drive command.
        return cIVQMAutomaton::kDriveCommandNone;
    }
    const tControllerTemplateMap& GetControllerTemplateMap() const override { return mNoTemplates; }
    tControllerTemplate* CreateControllerTemplate(const cJXString&, uint32) override { return nullptr; }
    const tControllerTemplate* GetControllerTemplate(const cJXString&) override { return nullptr; }
    const std::vector<uint32>& GetTrackBuildingGroups() const override { return mNoGroupIDs; }

private:
    // The getters return references, so the empty containers are members that live as long as the
    // object; a local would leave the caller with a dangling reference. They are private, so a
    // derived class that wants entries must override the getter and return a container of its own.
    cVQMOccupantGroupTemplate::tNameMap mNoNames;
    cVQMOccupantGroupTemplate::tIDMap mNoIDs;
    std::vector<cVQMOccupantGroupTemplate*> mNoGroups;
    std::vector<uint32> mNoGroupIDs;
    tControllerTemplateMap mNoTemplates;
};
