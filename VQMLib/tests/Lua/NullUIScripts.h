/*
 * Answers each request of the UI script service with nothing: pointers come back null, flags come
 * back false and a given resource factory is dropped. A derived test double overrides just the
 * calls its test depends on.
 */
#pragma once
#include "HBFrame/Game/HBUIScript/cIHBUIScriptService.h"
#include "VQMLib/tests/Utility/FakeService.h"

// A UI script service that builds and runs nothing: tests derive from it
// and give the operations they need.
class cNullUIScripts : public cFakeService<cIHBUIScriptService>
{
public:
    cIHBWin* CreateWindowFromScript(const cHBPersistResourceKey&, cIHBWin*, uint32) override
    {
        return nullptr;
    }
    // Clears the caller's pointer before reporting failure, so a caller that looks at the result
    // instead of the return value also finds no window. It writes through out on every call, so
    // out must point to a real slot.
    bool CreateWindowFromScript(const cHBPersistResourceKey&, cIHBWin*, uint32, uint32, void** out) override
    {
        *out = nullptr;
        return false;
    }
    cIHBScriptableControlSet* ExecuteScriptString(const cIHBString&) override { return nullptr; }
    cIHBScriptableControlSet* ExecuteScriptFile(const cIHBString&) override { return nullptr; }
    cIHBScriptableControlSet* ExecuteScriptResource(const cHBPersistResourceKey&) override { return nullptr; }
    cIHBScriptTerp* GetScriptInterpreter() override { return nullptr; }
    cIHBUIScriptServiceResourceFactory* GetResourceFactory() override { return nullptr; }
    void SetResourceFactory(cIHBUIScriptServiceResourceFactory*) override {}
};
