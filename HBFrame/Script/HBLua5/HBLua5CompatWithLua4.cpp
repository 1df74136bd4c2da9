/*
 * Emulates Lua 4 tags on top of metatables. A registry table maps each tag number to its
 * metatable, and the metatable stores the number again, so a value leads to its tag and a tag to
 * its methods. Both are made on demand by the two push helpers, on which the tag functions called
 * from scripts are built. OpenLib makes those functions global, and the C entry points at the end
 * tag values through the global "settag", so OpenLib has to succeed before they can.
 */
#include "HBFrame/Script/HBLua5/HBLua5CompatWithLua4.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Script/HBLua5/HBLua5Numbers.h"
#include "HBFrame/Script/HBLua5/HBLua5Status.h"
#include "HBFrame/Script/HBLua5/cIHBLua5.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"

#include <atomic>
#include <cstring>
#include <lua.hpp>

namespace nsHBLua5CompatWithLua4
{
namespace
{
// One counter for every interpreter of the process.
std::atomic<int32> sTagCounter{0};

// One Lua 4 event name and the metatable key that now does its work.
struct cEventName
{
    const char* mEvent;
    const char* mMetaMethod;
};

// Two pairs of events share a key: "index" and "gettable", and "newindex" and "settable". Setting
// both of a pair on one tag leaves only the later method.
constexpr cEventName kEventNames[] = {
    {"index", "__index"},   {"gettable", "__index"}, {"newindex", "__newindex"}, {"settable", "__newindex"},
    {"gc", "__gc"},         {"add", "__add"},        {"sub", "__sub"},           {"mul", "__mul"},
    {"div", "__div"},       {"pow", "__pow"},        {"unm", "__unm"},           {"le", "__le"},
    {"concat", "__concat"}, {"function", "__call"},
};

// An argument that is neither a number nor a numeric string reads as 0 and so means tag 0.
int TagArgument(lua_State* L, int index)
{
    return nHBLua5Numbers::TruncateToSint32(lua_tonumber(L, index));
}

// Pushes the tag map, made on first use.
void PushTagMap(lua_State* L)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, kTagMapKey);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    // Storing pops a value, so a copy is stored and the table itself stays on the stack.
    lua_pushvalue(L, -1);
    lua_rawseti(L, LUA_REGISTRYINDEX, kTagMapKey);
}

// Pushes the tag's metatable, made on first use.
void PushTagMetatable(lua_State* L, int tag)
{
    // The map lies under the metatable while this works and is removed at the end, so the net
    // effect is one pushed value.
    PushTagMap(L);
    lua_rawgeti(L, -1, tag);
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushnumber(L, tag);
        lua_rawseti(L, -2, kTagNumberKey);
        lua_pushvalue(L, -1);
        lua_rawseti(L, -3, tag);
    }
    lua_remove(L, -2);
}

// The counter returns its old value, so the first tag is 1. Sharing it keeps tags distinct between
// interpreters too.
int NewTagFunction(lua_State* L)
{
    lua_pushnumber(L, sTagCounter.fetch_add(1) + 1);
    return 1;
}

// Returns its first argument. Only tables and userdata are tagged, because a metatable set on,
// say, a number would apply to all numbers. A metatable the value had before is replaced.
int SetTagFunction(lua_State* L)
{
    lua_settop(L, 2);
    const int type = lua_type(L, 1);
    if (type == LUA_TTABLE || type == LUA_TUSERDATA)
    {
        PushTagMetatable(L, TagArgument(L, 2));
        lua_setmetatable(L, 1);
    }
    lua_settop(L, 1);
    return 1;
}

// Gives -1 for a value with no metatable, or with one that did not come from a tag.
int TagFunction(lua_State* L)
{
    lua_settop(L, 1);
    double tag = -1;
    if (lua_getmetatable(L, 1))
    {
        lua_rawgeti(L, -1, kTagNumberKey);
        if (lua_type(L, -1) == LUA_TNUMBER)
            tag = lua_tonumber(L, -1);
    }
    lua_pushnumber(L, tag);
    return 1;
}

// An unknown event has no metamethod: its key is nil, which Lua refuses
// with its usual error.
void PushMetaMethodName(lua_State* L, const char* event)
{
    if (const char* name = Lua4EventToMetaMehod(event))
        lua_pushstring(L, name);
    else
        lua_pushnil(L);
}

// Returns the previous method. The metatable is at index 4 and the key at 5; the old method is
// then moved below the key, so that storing the new one pops key and method and leaves the old one
// on top. A nil method removes the entry.
int SetTagMethodFunction(lua_State* L)
{
    lua_settop(L, 3);
    PushTagMetatable(L, TagArgument(L, 1));
    PushMetaMethodName(L, lua_tostring(L, 2));
    lua_pushvalue(L, -1);
    lua_rawget(L, 4);
    lua_insert(L, 5);
    lua_pushvalue(L, 3);
    lua_rawset(L, 4);
    return 1;
}

// Nothing is made: a tag without a metatable has no methods.
int GetTagMethodFunction(lua_State* L)
{
    lua_settop(L, 2);
    const char* metaMethod = Lua4EventToMetaMehod(lua_tostring(L, 2));
    // This nil at index 3 is the answer for an unknown event, and also for a tag without a
    // metatable.
    lua_pushnil(L);
    if (!metaMethod)
        return 1;
    lua_rawgeti(L, LUA_REGISTRYINDEX, kTagMapKey);
    if (lua_istable(L, -1))
        lua_rawgeti(L, -1, TagArgument(L, 1));
    // Catches both gaps at once: with no map the top is the nil found in its place, and with no
    // entry for the tag it is that nil.
    if (!lua_istable(L, -1))
    {
        lua_settop(L, 3);
        return 1;
    }
    lua_pushstring(L, metaMethod);
    lua_rawget(L, -2);
    return 1;
}

// Copies from the second tag to the first and returns the first. Methods that only the target has
// are kept.
int CopyTagMethodsFunction(lua_State* L)
{
    lua_settop(L, 2);
    PushTagMetatable(L, TagArgument(L, 2));
    PushTagMetatable(L, TagArgument(L, 1));
    lua_pushnil(L);
    while (lua_next(L, 3))
    {
        // The tag number sits under a number key and is not copied.
        if (lua_type(L, -2) == LUA_TSTRING)
        {
            // The key is copied as well as the value, because lua_next needs the original key left
            // on the stack to go on.
            lua_pushvalue(L, -2);
            lua_pushvalue(L, -2);
            lua_rawset(L, 4);
        }
        lua_pop(L, 1);
    }
    lua_settop(L, 1);
    return 1;
}

int GlobalsFunction(lua_State* L)
{
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    return 1;
}
} // namespace

// The match is exact, so "__index" is not an event name. Null is accepted because lua_tostring
// gives it for an argument that is not a string.
const char* Lua4EventToMetaMehod(const char* event)
{
    if (!event)
        return nullptr;
    for (const cEventName& name : kEventNames)
    {
        if (std::strcmp(event, name.mEvent) == 0)
            return name.mMetaMethod;
    }
    return nullptr;
}

bool OpenLib(cIHBLua5* lua)
{
    cJXAutoRefCount<cIHBLua5Thread> thread(lua->AsIHBLua5Thread());
    if (thread->DoString(kHBLua5CompatWithLua4ScriptString) != 0)
        return false;
    thread->Register(&TagFunction, "tag");
    thread->Register(&SetTagFunction, "settag");
    thread->Register(&SetTagMethodFunction, "settagmethod");
    thread->Register(&GetTagMethodFunction, "gettagmethod");
    thread->Register(&NewTagFunction, "newtag");
    thread->Register(&CopyTagMethodsFunction, "copytagmethods");
    thread->Register(&GlobalsFunction, "globals");
    return true;
}

// If "settag" is not defined, the call fails inside lua_pcall and comes back as a status. The
// error message is popped, so the stack is as before either way.
int lua_SetTag(lua_State* L, int tag)
{
    lua_pushliteral(L, "settag");
    lua_rawget(L, LUA_GLOBALSINDEX);
    lua_pushvalue(L, -2);
    lua_pushnumber(L, tag);
    const int status = lua_pcall(L, 2, 0, 0);
    if (status != 0)
        lua_pop(L, 1);
    return nHBLua5Status::FromLua(status);
}

// The userdata holds the address, not the object, and each call makes a new one. It stays on the
// stack even when tagging fails.
int lua_PushUserTag(lua_State* L, void* pointer, int tag)
{
    void* block = lua_newuserdata(L, sizeof pointer);
    std::memcpy(block, &pointer, sizeof pointer);
    return lua_SetTag(L, tag);
}
} // namespace nsHBLua5CompatWithLua4
