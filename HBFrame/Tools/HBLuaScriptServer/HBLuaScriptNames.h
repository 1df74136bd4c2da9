#pragma once

class cIHBString;
class cJXString;

// The chunk name Lua gives a host function.
inline constexpr const char* kHBLuaHostChunkName = "=[C]";
// What the debugger shows for it.
inline constexpr const char* kHBLuaInternalScriptName = "<internal>";

// A chunk name as the debugger windows show it: empty stays empty, a host
// function is "<internal>", and a script is the bare name of its file,
// without a leading '@', folders or extension.
void SanitizeScriptName(const cIHBString& name, cIHBString& out);
bool IsHostChunkName(const cIHBString& name);
