/*
 * Stands in for the automata manager in tests: creating and dispatching give nullptr and queries
 * give false, so code under test sees a refusal unless a derived class overrides the call.
 */
#pragma once
#include "VQMAutomata/cIVQMAutomataManager.h"

// An automata manager that makes nothing and answers with empty values;
// tests derive from it and override what they watch.
class cNullVQMAutomataManager : public cIVQMAutomataManager
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    // Init and Shutdown alone report success, so a caller that checks them can carry on.
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsDrivingMode() override { return false; }
    cIVQMAutomaton* CreateAutomaton(uint32, const cQ3DVector3&, uint32, const cHBPersistResourceKey&,
                                    cIHBMessageTarget2*, uint8, const cQ3DVector3*) override
    {
        return nullptr;
    }
    bool RemoveAutomaton(cIVQMAutomaton*, bool) override { return false; }
    // Overriding one Dispatch in a derived class hides the other overload there by name; calls
    // through the interface still reach both.
    cIVQMAutomaton* Dispatch(uint32, const tDispatchLocation&, const tDispatchLocation&, uint32, uint8,
                             const cHBPersistResourceKey&, uint8) override
    {
        return nullptr;
    }
    cIVQMAutomaton* Dispatch(cIVQMAutomaton*, const tDispatchLocation&, const tDispatchLocation&, uint32,
                             uint8) override
    {
        return nullptr;
    }
    bool CanCreateGroup(uint32) const override { return false; }
};
