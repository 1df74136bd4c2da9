#pragma once

class cIHBLua5;
struct lua_State;

// The script side of the thread registry: "create", "resume", "wrap",
// "destroy", "valid", "id", "status", "class" and "parent" in the
// "coroutine" table, which keeps Lua's own "yield". Threads are named by
// their numeric IDs and work from every thread of the interpreter.
namespace nsHBLua5ThreadLib
{
// False, changing nothing, when the global "coroutine" is not a table.
bool OpenLib(cIHBLua5* lua);

// A coroutine can stop at once unless a host function (a protected call, an
// iterator of the string or table library) is between it and its resume.
bool CanYield(lua_State* L);
} // namespace nsHBLua5ThreadLib
