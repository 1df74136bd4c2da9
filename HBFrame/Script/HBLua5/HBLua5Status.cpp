/*
 * Translates Lua library statuses into the host's error codes and reads an error text from the
 * stack without popping it.
 */
#include "HBFrame/Script/HBLua5/HBLua5Status.h"

#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"

#include <lua.hpp>

namespace nHBLua5Status
{
int FromLua(int status)
{
    switch (status)
    {
    case 0:
    case LUA_YIELD:
        return 0;
    case LUA_ERRSYNTAX:
        return cIHBLua5Thread::kErrorSyntax;
    case LUA_ERRMEM:
        return cIHBLua5Thread::kErrorMemory;
    case LUA_ERRERR:
        return cIHBLua5Thread::kErrorHandler;
    case LUA_ERRFILE:
        return cIHBLua5Thread::kErrorFile;
    default:
        return cIHBLua5Thread::kErrorRun;
    }
}

const char* MessageOnTop(lua_State* L)
{
    // A number passes lua_isstring too and is turned into a string in place; the pointer holds
    // while that value stays on the stack.
    const char* message = lua_isstring(L, -1) ? lua_tostring(L, -1) : nullptr;
    return message ? message : "<unknown description>";
}
} // namespace nHBLua5Status
