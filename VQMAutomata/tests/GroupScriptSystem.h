/*
 * Answers group lookups by ID from a map that a test fills in, so code that asks a script system
 * for groups can run on hand-made templates. An ID lookup through either getter ends in that map;
 * lookups by name give null, and the two list getters return empty vectors.
 */
#pragma once
#include "VQMAutomata/cIVQMAutomataScriptSystem.h"
#include "VQMAutomata/cVQMOccupantGroupTemplate.h"

#include <map>
#include <vector>

// Knows the automata groups it is given; QueryInterface and the reference
// count are not used by automata.
class cGroupScriptSystem : public cIVQMAutomataScriptSystem
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cVQMOccupantGroupTemplate* GetAutomataGroup(uint32 id) override
    {
        // Uses find so that asking for an unknown ID does not add a null entry to the map.
        auto found = mGroups.find(id);
        return found == mGroups.end() ? nullptr : found->second;
    }
    cVQMOccupantGroupTemplate* GetOccupantGroup(uint32 id) override { return GetAutomataGroup(id); }
    cVQMOccupantGroupTemplate* GetOccupantGroup(const cJXString&) override { return nullptr; }
    const tControllerTemplate* GetControllerTemplate(const cJXString&) override { return nullptr; }
    const std::vector<cVQMOccupantGroupTemplate*>& GetSpecialFilterOccupantGroups() override { return mNone; }
    const std::vector<uint32>& GetTrackBuildingGroups() override { return mNoIDs; }

    // Bare pointers: nothing here deletes or counts the templates, so each must outlive its use
    // through the map.
    std::map<uint32, cVQMOccupantGroupTemplate*> mGroups;

private:
    // Members because the getters return references.
    std::vector<cVQMOccupantGroupTemplate*> mNone;
    std::vector<uint32> mNoIDs;
};
