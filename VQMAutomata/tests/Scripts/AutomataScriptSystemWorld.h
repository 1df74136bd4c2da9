/*
 * Builds the surroundings a script system needs in a test and takes them down again. The fixture's
 * constructor starts the framework first, then publishes the class director, the registry, the
 * ticks and the resource manager through the framework and global pointers. The script system is
 * only created here, so a test can still add scripts and key bindings before it sets the system
 * going. The results are then read back from the registry through the node helpers.
 */
#pragma once
#include "HBFrame/HBWin/Input/cIHBWinKeyAcceleratorRes.h"
#include "HBFrame/HBWin/Input/cJXWinKeyAccelerator.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "KZLua/cKZLua.h"
#include "KZLua/tests/FakeGameDataRegistry.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Lua/ScriptResources.h"
#include "VQMLib/tests/Utility/FakeService.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// A key table that keeps every binding it is given, also one key bound to
// two commands, which the window library's own table refuses.
class cListingKeyTable : public cJXWinKeyAccelerator
{
public:
    using cJXWinKeyAccelerator::RegisterAccelerator;
    bool RegisterAccelerator(uint32 key, uint32 commandID) override
    {
        mBindings.emplace_back(key, commandID);
        return true;
    }
    // On entry count is the room in keys, on return the number written, while the result is the
    // number of matching bindings. With three keys for a command and room for two, count stays 2
    // and the result is 3, so a caller can tell that its array was too short. With count 0 nothing
    // is written to keys.
    uint32 GetKeysForAccelerator(uint32 commandID, uint32* keys, uint32& count) override
    {
        uint32 stored = 0, total = 0;
        for (const auto& [key, command] : mBindings)
        {
            if (command != commandID)
                continue;
            if (stored < count)
                keys[stored++] = key;
            ++total;
        }
        count = stored;
        return total;
    }

    std::vector<std::pair<uint32, uint32>> mBindings;
};

// The player-drive key resource: (key, command) bindings.
class cDriveKeyBindings : public cIHBWinKeyAcceleratorRes
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBWinKeyAcceleratorRes::kIID && iid != cIHBUnknown::kIID)
            return false;
        *out = static_cast<cIHBWinKeyAcceleratorRes*>(this);
        // The caller receives a reference of its own and must release it. A refused interface ID
        // leaves both out and the count untouched.
        AddRef();
        return true;
    }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override
    {
        if (--mRefCount != 0)
            return mRefCount;
        delete this;
        return 0;
    }
    bool RegisterResources(cIHBWinKeyAccelerator* table) override
    {
        for (const auto& [key, command] : mBindings)
            table->RegisterAccelerator(key, command);
        return true;
    }

    std::vector<std::pair<uint32, uint32>> mBindings;

private:
    // A new object belongs to nobody: the first AddRef makes the count 1, and the Release that
    // brings it back to 0 deletes the object.
    uint32 mRefCount = 0;
};

// The interpreter and the key table by class ID.
class cScriptSystemTestClasses : public cJXCOMDllDirector
{
public:
    cScriptSystemTestClasses()
    {
        AddCls(cIKZLua::kIID, []() -> cIHBUnknown* { return static_cast<cIKZLua*>(new cKZLua); });
        AddCls(cJXWinKeyAccelerator::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWinKeyAccelerator*>(new cListingKeyTable); });
    }
    uint32 GetDirectorID() const override { return 0x7E57A5C5; }
};

// A script system with a class registry, a game data registry, animation
// ticks and a resource manager of package scripts and the drive keys.
class cAutomataScriptSystemWorld : public ::testing::Test
{
protected:
    using tEntryID = cIVQMGameDataRegistry::tEntryID;

    // The framework must be initialised before directors and services are added to it. The extra
    // AddRef calls on the registry and the resources are the fixture's own references, given back
    // in the destructor.
    cAutomataScriptSystemWorld()
    {
        mFramework->GetCOMObject()->RealInit();
        JXGetCOMDllDirector()->AddDirector(&mClasses);
        mRegistry->AddRef();
        mFramework.Start(mRegistry);
        mFramework.Start(mTicks);
        mResources->AddRef();
        mResources->mObjects[cVQMAutomataScriptSystem::kDriveKeysResource] = mBindings;
        WL::spRM = mResources;
    }
    ~cAutomataScriptSystemWorld() override
    {
        // The script system goes first, while the registry, the resource manager and the class
        // director it may use are still in place.
        mSystem = nullptr;
        WL::spRM = nullptr;
        mResources->Release();
        mRegistry->Release();
        JXGetCOMDllDirector()->RemoveDirector(&mClasses);
        mFramework->GetCOMObject()->RealShutdown();
    }

    // A package script of the automata scripts' group.
    void AddScript(const char* name, int package, const std::string& body)
    {
        const cHBPersistResourceKey key{KZLuaHelp::kScriptResourceType,
                                        cVQMAutomataScriptSystem::kScriptGroup,
                                        VQMGetResourceIDFromString(name)};
        mResources->AddScript(key, "--#-package:" + std::to_string(package) + "#           \n" + body);
    }

    std::vector<tEntryID> Children(tEntryID node)
    {
        std::vector<tEntryID> children;
        // The visitor is a plain function without captures, so the vector travels through the data
        // pointer.
        mRegistry->VisitImmediateChildren(
            node,
            [](tEntryID child, void* data)
            {
                static_cast<std::vector<tEntryID>*>(data)->push_back(child);
                return true;
            },
            &children);
        return children;
    }
    std::string NameOf(tEntryID entry) { return mRegistry->GetEntryName(entry)->ToChar(); }
    // Returns the first child of that name, or 0 when there is none.
    tEntryID ChildNamed(tEntryID node, const std::string& name)
    {
        for (tEntryID child : Children(node))
            if (NameOf(child) == name)
                return child;
        return 0;
    }
    tEntryID AutomataNode() { return ChildNamed(mRegistry->GetRootNodeEntry(), "automata"); }

    TestFramework mFramework;
    cScriptSystemTestClasses mClasses;
    cFakeGameDataRegistry* mRegistry = new cFakeGameDataRegistry;
    cJXAutoRefCount<cFakeAnimationTicks> mTicks{new cFakeAnimationTicks};
    cScriptResources* mResources = new cScriptResources;
    cJXAutoRefCount<cDriveKeyBindings> mBindings{new cDriveKeyBindings};
    // Created before the constructor's body runs, thus before RealInit. The destructor clears it
    // by hand, because members are destroyed only after that body has shut the framework down.
    cJXAutoRefCount<cVQMAutomataScriptSystem> mSystem{new cVQMAutomataScriptSystem};
};
