#pragma once

class cIHBLua5;

// The script side of the thread registry: "create", "resume", "wrap",
// "destroy", "valid", "id", "status", "class" and "parent" in the
// "coroutine" table, which keeps Lua's own "yield". Threads are named by
// their numeric IDs and work from every thread of the interpreter.
namespace nsHBLua5ThreadLib
{
// False, changing nothing, when the global "coroutine" is not a table.
bool OpenLib(cIHBLua5* lua);
} // namespace nsHBLua5ThreadLib
