#include "HBFrame/Script/HBLua5/HBLua5StandardLibraries.h"

#include "HBFrame/Script/HBLua5/HBLua5Loading.h"
#include "HBFrame/Script/HBLua5/cIHBLua5.h"

#include <lua.hpp>

namespace nHBLua5StandardLibraries
{
namespace
{
struct cLibrary
{
    int mFlag;
    lua_CFunction mOpen;
    const char* mName;
};

// In the order the older interpreter opened them; the operating-system
// functions come with input and output.
constexpr cLibrary kLibraries[] = {
    {cIHBLua5::kOpenIO, &luaopen_io, LUA_IOLIBNAME},
    {cIHBLua5::kOpenIO, &luaopen_os, LUA_OSLIBNAME},
    {cIHBLua5::kOpenString, &luaopen_string, LUA_STRLIBNAME},
    {cIHBLua5::kOpenMath, &luaopen_math, LUA_MATHLIBNAME},
    {cIHBLua5::kOpenDebug, &luaopen_debug, LUA_DBLIBNAME},
    {cIHBLua5::kOpenTable, &luaopen_table, LUA_TABLIBNAME},
};

// Libraries are opened by a call, which gives each its own environment.
void OpenLibrary(lua_State* L, lua_CFunction open, const char* name)
{
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

void RemoveField(lua_State* L, const char* library, const char* name)
{
    lua_getfield(L, LUA_GLOBALSINDEX, library);
    if (lua_istable(L, -1))
    {
        lua_pushstring(L, name);
        lua_pushnil(L);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
}

void RemoveUnsafeFunctions(lua_State* L, int flags)
{
    RemoveField(L, LUA_OSLIBNAME, "execute");
    RemoveField(L, LUA_OSLIBNAME, "exit");
    RemoveField(L, LUA_IOLIBNAME, "popen");
    if (!(flags & cIHBLua5::kOpenDeveloperFileFunctions))
    {
        RemoveField(L, LUA_OSLIBNAME, "remove");
        RemoveField(L, LUA_OSLIBNAME, "rename");
    }
}

// "_TRACEBACK" is the error handler of protected calls.
void SetTraceback(lua_State* L)
{
    lua_pushliteral(L, "_TRACEBACK");
    lua_getfield(L, LUA_GLOBALSINDEX, LUA_DBLIBNAME);
    lua_getfield(L, -1, "traceback");
    lua_remove(L, -2);
    lua_rawset(L, LUA_GLOBALSINDEX);
}

int OpenAll(lua_State* L)
{
    const int flags = *static_cast<const int*>(lua_touserdata(L, 1));
    OpenLibrary(L, &luaopen_base, "");
    nHBLua5Loading::ReplaceBaseLoaders(L);
    for (const cLibrary& library : kLibraries)
    {
        if (flags & library.mFlag)
            OpenLibrary(L, library.mOpen, library.mName);
    }
    if (flags & cIHBLua5::kOpenIO)
        RemoveUnsafeFunctions(L, flags);
    if (flags & cIHBLua5::kOpenDebug)
        SetTraceback(L);
    return 0;
}
} // namespace

void Open(lua_State* L, int flags)
{
    // Protected, so that running out of memory half way leaves a usable state.
    lua_cpcall(L, &OpenAll, &flags);
    lua_settop(L, 0);
}
} // namespace nHBLua5StandardLibraries
