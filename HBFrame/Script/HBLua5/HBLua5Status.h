#pragma once

struct lua_State;

// The interfaces report the statuses of the older interpreter the game was
// written for: 0 success, 1 run-time, 2 file, 3 syntax, 4 memory, 5 error
// in the error handler. This turns a status of the Lua library into one of
// those; a yield counts as success.
namespace nHBLua5Status
{
int FromLua(int status);

// The error message on top of the stack, or a stand-in when it is no string,
// so that an error reporter always gets a text.
const char* MessageOnTop(lua_State* L);
} // namespace nHBLua5Status
