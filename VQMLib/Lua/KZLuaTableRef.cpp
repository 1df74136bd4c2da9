/*
 * Walks a Lua table by keeping the current key and value on the Lua stack between calls, so the
 * user must restore the stack level before each next.
 */
#include "VQMLib/Lua/KZLuaTableRef.h"

#include "KZLua/cIKZLua.h"
#include "VQMLib/Lua/KZLuaHelp.h"

// A negative index is made absolute because the walk's own pushes would shift it: with five values
// on the stack, -1 becomes 5.
KZLuaTableRef::KZLuaTableRef(cIKZLua* lua, int index)
    : mpLua(lua), mIndex(index < 0 ? index + lua->GetTop() + 1 : index)
{
}

KZLuaTableRef::KZLuaTableRef(cIKZLua* lua, const char* globalName) : mpLua(lua), mName(globalName), mIndex(-1)
{
    mbDone = true;
    if (mName.Strlen() == 0 || !KZLuaHelp::GetGlobal(mpLua, globalName))
        return;
    if (mpLua->IsTable(-1))
    {
        mIndex = mpLua->GetTop();
        mbDone = false;
    }
    else
        mpLua->Pop(1);
}

bool KZLuaTableRef::begin()
{
    if (mIndex < 1 || !mpLua->IsTable(mIndex))
    {
        mbDone = true;
        return false;
    }
    mpLua->PushNil();
    mbDone = mpLua->Next(mIndex) == 0;
    return !mbDone;
}

bool KZLuaTableRef::next()
{
    if (mbDone)
        return false;
    mpLua->Pop(1);
    mbDone = mpLua->Next(mIndex) == 0;
    return !mbDone;
}
