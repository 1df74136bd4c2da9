#pragma once
#include "HBFrame/Script/HBLua5/HBLua5Types.h"

// Opens the base library and the standard libraries that the open flags of
// cIHBLua5 ask for, never the package library (no "require", no native
// modules). Scripts cannot run programs, open pipes or end the process:
// those functions are removed, and removing or renaming files stays only
// for developer sessions.
namespace nHBLua5StandardLibraries
{
void Open(lua_State* L, int flags);
} // namespace nHBLua5StandardLibraries
