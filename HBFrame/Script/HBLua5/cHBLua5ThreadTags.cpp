/*
 * Offers Lua 4 style tags and tag methods on a thread. The operations built on script functions
 * push the function and its arguments and go through CallProtected with popError set, so a failure
 * leaves no message on the stack. SetTag and PushUserTag call nsHBLua5CompatWithLua4 directly, and
 * ToUserTag reads the stored pointer itself.
 */
#include "HBFrame/Script/HBLua5/HBLua5CompatWithLua4.h"
#include "HBFrame/Script/HBLua5/HBLua5Numbers.h"
#include "HBFrame/Script/HBLua5/cHBLua5Thread.h"

#include <cstring>
#include <lua.hpp>

// The tag operations run the compatibility layer's script functions in
// protected mode; their failures are reported and give the neutral result.

namespace
{
int AbsoluteIndex(lua_State* L, int index)
{
    return index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(L) + index + 1;
}
} // namespace

int cHBLua5Thread::Tag(int index)
{
    // The index is fixed before anything is pushed: with five values on the stack, -1 becomes 5,
    // while after the push it would name the function "tag".
    const int value = AbsoluteIndex(mpState, index);
    PushCompatibilityFunction("tag");
    lua_pushvalue(mpState, value);
    if (CallProtected(1, 1, 0, true) != 0)
        return -1;
    const int tag = nHBLua5Numbers::TruncateToSint32(lua_tonumber(mpState, -1));
    lua_pop(mpState, 1);
    // A result that is not a number reads as 0, so it gives -1 too.
    return tag == 0 ? -1 : tag;
}

void cHBLua5Thread::GetTagMethod(int tag, const char* event)
{
    PushCompatibilityFunction("gettagmethod");
    lua_pushnumber(mpState, tag);
    lua_pushstring(mpState, event);
    // Exactly one value is left in either case, so the caller can pop it without a check.
    if (CallProtected(2, 1, 0, true) != 0)
        lua_pushnil(mpState);
}

void cHBLua5Thread::SetTagMethod(int tag, const char* event)
{
    PushCompatibilityFunction("settagmethod");
    lua_pushnumber(mpState, tag);
    lua_pushstring(mpState, event);
    // The method was on top at entry; under the function, tag and event it is now at -4. The last
    // pop removes it whether or not the call succeeded.
    lua_pushvalue(mpState, -4);
    CallProtected(3, 0, 0, true);
    lua_pop(mpState, 1);
}

int cHBLua5Thread::NewTag()
{
    PushCompatibilityFunction("newtag");
    if (CallProtected(0, 1, 0, true) != 0)
        return -1;
    const int tag = nHBLua5Numbers::TruncateToSint32(lua_tonumber(mpState, -1));
    lua_pop(mpState, 1);
    return tag > 0 ? tag : -1;
}

int cHBLua5Thread::SetTag(int tag)
{
    return nsHBLua5CompatWithLua4::lua_SetTag(mpState, tag);
}

int cHBLua5Thread::CopyTagMethods(int to, int from)
{
    PushCompatibilityFunction("copytagmethods");
    lua_pushnumber(mpState, to);
    lua_pushnumber(mpState, from);
    CallProtected(2, 0, 0, true);
    return to;
}

int cHBLua5Thread::CloneTag(int tag)
{
    // CopyTagMethods returns its first argument, so the result is the new tag, or -1 when NewTag
    // failed.
    return CopyTagMethods(NewTag(), tag);
}

int cHBLua5Thread::PushUserTag(void* pointer, int tag)
{
    return nsHBLua5CompatWithLua4::lua_PushUserTag(mpState, pointer, tag);
}

void* cHBLua5Thread::ToUserTag(int index)
{
    // Only a full userdata large enough to hold the pointer is read.
    if (lua_type(mpState, index) != LUA_TUSERDATA || lua_objlen(mpState, index) < sizeof(void*))
        return nullptr;
    void* pointer = nullptr;
    std::memcpy(&pointer, lua_touserdata(mpState, index), sizeof pointer);
    return pointer;
}
