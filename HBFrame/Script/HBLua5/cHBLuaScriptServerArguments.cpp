#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Script/HBLua5/cHBLua5.h"
#include "HBFrame/Script/HBLua5/cHBLuaScriptServer.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"

#include <lua.hpp>
#include <string_view>

namespace
{
// Pushes the argument's name and value ("-level:3" gives level and "3",
// "-fast" gives fast and true); false for an argument that is only
// switch characters, which takes no index.
bool PushNamedArgument(lua_State* L, std::string_view argument)
{
    const size_t nameStart = argument.find_first_not_of("-/");
    if (nameStart == std::string_view::npos)
        return false;
    const std::string_view rest = argument.substr(nameStart);
    const size_t colon = rest.find(':');
    const std::string_view name = rest.substr(0, colon);
    lua_pushlstring(L, name.data(), name.size());
    if (colon == std::string_view::npos)
        lua_pushboolean(L, 1);
    else
        lua_pushlstring(L, rest.data() + colon + 1, rest.size() - colon - 1);
    return true;
}

// The table on top of the stack gets the arguments at 1 to n and by name;
// the count of entries (n + 1, the path at 0 included).
int FillArgumentTable(lua_State* L, const cJXCmdLine& words)
{
    int index = 0;
    for (int32 i = 0; i < words.argc(); ++i)
    {
        const std::string_view argument(words.argv(i));
        if (!PushNamedArgument(L, argument))
            continue;
        lua_rawset(L, -3);
        lua_pushlstring(L, argument.data(), argument.size());
        lua_rawseti(L, -2, ++index);
    }
    return index + 1;
}

// "arg"'s __index: the calling thread's own argument table's entry.
int ReadScriptArgument(lua_State* L)
{
    cIHBLua5Thread* thread = cHBLua5::ThreadOf(L);
    if (!thread)
        return 0;
    lua_pushlightuserdata(L, thread);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1))
        return 0;
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    return 1;
}
} // namespace

void cHBLuaScriptServer::SetScriptArguments(cIHBLua5Thread& main, cIHBLua5Thread* thread,
                                            const cIHBString& path, const cIHBString& arguments)
{
    lua_State* L = main.GetContext();
    lua_pushlightuserdata(L, thread);
    lua_newtable(L);
    lua_pushlstring(L, path.Data(), path.Strlen());
    lua_rawseti(L, -2, 0);
    const cJXCmdLine words(cJXString(arguments).ToChar());
    const int count = FillArgumentTable(L, words);
    lua_pushstring(L, "count");
    lua_pushnumber(L, count);
    lua_rawset(L, -3);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void cHBLuaScriptServer::InstallArgumentGlobal(cIHBLua5Thread& main)
{
    lua_State* L = main.GetContext();
    lua_newuserdata(L, 1);
    lua_newtable(L);
    lua_pushstring(L, "__index");
    lua_pushcfunction(L, &ReadScriptArgument);
    lua_rawset(L, -3);
    lua_setmetatable(L, -2);
    lua_setglobal(L, "arg");
}

void cHBLuaScriptServer::ClearScriptArguments(cIHBLua5Thread& main, cIHBLua5Thread* thread)
{
    lua_State* L = main.GetContext();
    lua_pushlightuserdata(L, thread);
    lua_pushnil(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
}
