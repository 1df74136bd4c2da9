#pragma once
#include "HBFrame/Script/HBLua5/tests/LuaFixture.h"
#include "KZLua/cKZLua.h"

#include <gtest/gtest.h>

// The game's interpreter with every library, into which a test script puts
// the global tables the automata scripts leave behind.
class cScriptTablesFixture : public cLuaFixture<cKZLua>
{
protected:
    cScriptTablesFixture() { Open(); }

    void Define(const char* script)
    {
        ASSERT_EQ(mLua->DoString(script), 0) << script;
        mLua->SetTop(0);
    }

    // The global table at the top of the stack; its index.
    int PushGlobal(const char* name)
    {
        mLua->GetGlobal(name);
        return mLua->GetTop();
    }

    cIKZLua* Lua() { return mLua; }
};
