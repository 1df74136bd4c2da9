/*
 * Fills the script's "coroutine" table with functions that check their arguments and leave the
 * work to the thread registry of the calling state's interpreter. Scripts hold threads as plain
 * numbers, so an ID can outlive its thread and is looked up again on each call. Creating reduces
 * the stack to the function before the registry is called; resuming passes arguments and results
 * over the caller's own stack, and the two resume functions differ in how they report the outcome.
 */
#include "HBFrame/Script/HBLua5/HBLua5ThreadLib.h"

#include "HBFrame/Script/HBLua5/HBLua5Numbers.h"
#include "HBFrame/Script/HBLua5/cHBLua5.h"

#include <cstring>
#include <lua.hpp>

namespace nsHBLua5ThreadLib
{
namespace
{
// Every function of the library runs on a state of an interpreter, so the
// registry is always there; the host keeps no other kind of state.
cThreadRegistry& RegistryOf(lua_State* L)
{
    return cHBLua5::FromState(L)->GetThreadRegistry();
}

int ToThreadID(lua_State* L, int index)
{
    // A value that is no number reads as 0, the main thread's ID; one outside 32 bits becomes a
    // negative ID.
    return nHBLua5Numbers::TruncateToSint32(lua_tonumber(L, index));
}

// The thread named by the last argument, or without arguments the calling
// thread; a last argument that is not a number raises an argument error.
int OptionalID(lua_State* L)
{
    const int top = lua_gettop(L);
    if (top == 0)
        return RegistryOf(L).GetThreadID(L);
    // A string such as "12" also passes as a number here. The error call does not return.
    if (!lua_isnumber(L, top))
        luaL_typerror(L, 1, "numeric thread ID");
    return ToThreadID(L, top);
}

// Letters combine in any order and either case, and unknown ones are ignored: "Lr" gives
// kThreadKeep | kThreadParentResumes.
uint32 FlagsFromLetters(const char* letters, size_t length)
{
    uint32 flags = 0;
    for (size_t i = 0; i < length; ++i)
    {
        switch (letters[i])
        {
        case 'L':
        case 'l':
            flags |= cIHBLua5::kThreadKeep;
            break;
        case 'P':
        case 'p':
            flags |= cIHBLua5::kThreadParented;
            break;
        case 'R':
        case 'r':
            flags |= cIHBLua5::kThreadParentResumes;
            break;
        default:
            break;
        }
    }
    return flags;
}

// Checks the arguments of "create" and "wrap" and makes the thread.
int CreateFromArguments(lua_State* L)
{
    if (lua_type(L, 1) != LUA_TFUNCTION || lua_iscfunction(L, 1))
        luaL_error(L, "Lua function is expected as the first parameter.");
    uint32 flags = 0;
    if (lua_gettop(L) >= 2)
    {
        // A number is refused here although Lua would convert it, so the letters are read from a
        // real string.
        luaL_checktype(L, 2, LUA_TSTRING);
        size_t length = 0;
        const char* letters = lua_tolstring(L, 2, &length);
        flags = FlagsFromLetters(letters, length);
    }
    uint32 classID = cIHBLua5::kDefaultThreadClassID;
    // The default class applies only when the third argument is absent; an explicit nil reads as
    // 0.
    if (lua_gettop(L) >= 3)
        classID = nHBLua5Numbers::TruncateToUint32(lua_tonumber(L, 3));
    // Drops the letters and the class, so that the function alone is on the stack when the thread
    // is made.
    lua_settop(L, 1);
    return RegistryOf(L).CreateThread(L, flags, classID);
}

int Create(lua_State* L)
{
    lua_pushnumber(L, CreateFromArguments(L));
    return 1;
}

// The thread ID is at index 1, its arguments above it.
int ResumeFromStack(lua_State* L)
{
    // With an ID and two arguments the top is 3, so 2 is passed on.
    return RegistryOf(L).ResumeThread(L, ToThreadID(L, 1), lua_gettop(L) - 1);
}

int Resume(lua_State* L)
{
    if (lua_gettop(L) == 0)
    {
        lua_pushboolean(L, false);
        return 1;
    }
    if (ResumeFromStack(L) == 0)
    {
        // True takes the slot of the ID, directly below the results: 7, a, b becomes true, a, b,
        // and all three are returned.
        lua_pushboolean(L, true);
        lua_replace(L, 1);
        return lua_gettop(L);
    }
    // The message is on top; false goes under it and just these two are returned, whatever lies
    // deeper.
    lua_pushboolean(L, false);
    lua_insert(L, -2);
    return 2;
}

// The ID comes from the upvalue and is put below the arguments, where ResumeFromStack expects it,
// then left out of the returned count. The status is not looked at: what a failed resume leaves
// above the ID is returned like results.
int ResumeWrapped(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    ResumeFromStack(L);
    return lua_gettop(L) - 1;
}

int Wrap(lua_State* L)
{
    lua_pushnumber(L, CreateFromArguments(L));
    lua_pushcclosure(L, &ResumeWrapped, 1);
    return 1;
}

int Failure(lua_State* L, const char* format, int id)
{
    lua_pushboolean(L, false);
    lua_pushfstring(L, format, id);
    return 2;
}

int Destroy(lua_State* L)
{
    const int id = OptionalID(L);
    cThreadRegistry& registry = RegistryOf(L);
    // The order matters: the main thread and bad IDs are turned away before the registry is asked
    // about the state of the thread.
    if (id == 0)
        return Failure(L, "Destruction of the main Lua thread is disallowed.", id);
    if (id < 0 || !registry.IsValidThread(id))
        return Failure(L, "Bad Lua thread ID: %d", id);
    if (registry.IsBusy(L, id))
        return Failure(L, "Lua thread %d is already running.", id);
    // Asked before the destruction, while the ID still leads to a context.
    const bool itself = registry.GetThreadContext(id) == L;
    if (!registry.DestroyThread(L, id))
        return Failure(L, "Lua thread %d can only be killed by itlself or its parent.", id);
    lua_pushboolean(L, true);
    // A thread that destroyed itself must not run on, so it yields true to its resumer. Where a
    // host function stands in between, a yield would raise an error, so the call returns normally.
    if (itself && CanYield(L))
        return lua_yield(L, 1);
    return 1;
}

int Valid(lua_State* L)
{
    const int id = OptionalID(L);
    lua_pushboolean(L, id != -1 && RegistryOf(L).IsValidThread(id));
    return 1;
}

int Id(lua_State* L)
{
    cIHBLua5Thread* thread = cHBLua5::ThreadOf(L);
    // A state without a thread object reports -1.
    lua_pushnumber(L, thread ? thread->GetID() : -1);
    return 1;
}

int Status(lua_State* L)
{
    switch (RegistryOf(L).GetThreadStatus(OptionalID(L)))
    {
    case cIHBLua5Thread::kStatusDead:
        lua_pushliteral(L, "dead");
        break;
    case cIHBLua5Thread::kStatusSuspended:
        lua_pushliteral(L, "suspended");
        break;
    case cIHBLua5Thread::kStatusRunning:
        lua_pushliteral(L, "running");
        break;
    default:
        lua_pushliteral(L, "invalid");
        break;
    }
    return 1;
}

int Class(lua_State* L)
{
    // The class goes out signed, so 0xFFFFFFFF reaches the script as -1; given back to "create",
    // -1 becomes 0xFFFFFFFF again.
    lua_pushnumber(L, int32(RegistryOf(L).GetClassID(OptionalID(L))));
    return 1;
}

int Parent(lua_State* L)
{
    lua_pushnumber(L, RegistryOf(L).GetParentID(OptionalID(L)));
    return 1;
}

constexpr luaL_Reg kFunctions[] = {
    {"create", &Create}, {"resume", &Resume}, {"wrap", &Wrap},   {"destroy", &Destroy}, {"valid", &Valid},
    {"id", &Id},         {"status", &Status}, {"class", &Class}, {"parent", &Parent},
};
} // namespace

// A coroutine can stop at once unless a host function (a protected call, an
// iterator of the string or table library) is between it and its resume.
bool CanYield(lua_State* L)
{
    lua_Debug level;
    // Level 0 is the running host function that asks, so the walk starts with its caller.
    for (int depth = 1; lua_getstack(L, depth, &level); ++depth)
    {
        lua_getinfo(L, "S", &level);
        if (std::strcmp(level.what, "C") == 0)
            return false;
    }
    return true;
}

bool OpenLib(cIHBLua5* lua)
{
    lua_State* L = lua->AsIHBLua5Thread()->GetContext();
    const int top = lua_gettop(L);
    lua_pushliteral(L, "coroutine");
    lua_rawget(L, LUA_GLOBALSINDEX);
    const bool found = lua_istable(L, -1);
    if (found)
    {
        for (const luaL_Reg& function : kFunctions)
        {
            lua_pushstring(L, function.name);
            lua_pushcfunction(L, function.func);
            // Raw access runs no metamethods of the table; entries of the same name are replaced
            // and the others stay.
            lua_rawset(L, -3);
        }
    }
    lua_settop(L, top);
    return found;
}
} // namespace nsHBLua5ThreadLib
