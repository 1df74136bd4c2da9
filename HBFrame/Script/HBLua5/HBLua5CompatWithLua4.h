#pragma once
#include "HBFrame/Script/HBLua5/HBLua5Types.h"

class cIHBLua5;

// The Lua 4 surface the game's scripts were written against: the old global
// names (a compatibility script over the standard libraries) and tags,
// emulated with metatables. Each tag owns one metatable, kept in a map in
// the Lua registry; its tag methods are metamethods of it.
namespace nsHBLua5CompatWithLua4
{
// Where the tag map lives in the Lua registry, and where a tag's metatable
// keeps its tag number.
inline constexpr int kTagMapKey = 1262289877;
inline constexpr int kTagNumberKey = 187693250;

extern const char* const kHBLua5CompatWithLua4ScriptString;

// Runs the compatibility script and, when it succeeds, registers "tag",
// "settag", "settagmethod", "gettagmethod", "newtag", "copytagmethods" and
// "globals". The script needs the table, debug, math, string and
// input/output libraries opened; without them it fails (reported through
// "_ALERT") and nothing is registered.
bool OpenLib(cIHBLua5* lua);

// Tags the value on top of the stack, which stays, by calling "settag" in
// protected mode; the status, a failure not reported.
int lua_SetTag(lua_State* L, int tag);
// Pushes a new userdata holding the pointer, tagged.
int lua_PushUserTag(lua_State* L, void* pointer, int tag);

// The metamethod of a Lua 4 event, or null.
const char* Lua4EventToMetaMehod(const char* event);
} // namespace nsHBLua5CompatWithLua4
