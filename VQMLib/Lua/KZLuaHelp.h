#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Script/HBLua5/HBLua5Types.h"

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

class cIHBString;
class cIKZLua;
struct cHBPersistResourceKey;

// What the game's script users share: reading Lua tables into game values,
// running scripts kept as resources, loose script files replacing packaged
// ones, and the package scripts of a resource group in a fixed order.
//
// The readers of a named field push the name and then look it up in the
// table at index, so a negative index must count the pushed name; callers
// normally pass an absolute index. A value that is not a table reads like a
// missing field. Missing fields and nil elements never raise errors, and
// lookups of fields and globals run their metamethods protected: an error
// there is reported and reads as nil.
namespace KZLuaHelp
{
// Script resources: binary resources whose bytes are Lua source text.
inline constexpr uint32 kScriptResourceType = 0xCA63E2A3;
// The group whose package scripts run, for "_dofile_from_resource".
inline constexpr const char* kCurrentResourceGroupGlobal = "current_resource_group_id_ca636e36";
// Longer arrays than this are not read: a script's length can be anything.
inline constexpr int kMaxArrayLength = 1 << 20;

// Nil: the text emptied (or 0), false. Otherwise the field's value, true; a
// value without a text form reads as an empty text and false.
bool ReadTableField(cIKZLua* lua, const char* name, cIHBString& out, int index);
bool ReadTableField(cIKZLua* lua, const char* name, float& out, int index);
bool ReadTableField(cIKZLua* lua, const char* name, uint32& out, int index);
bool ReadTableField(cIKZLua* lua, const char* name, int32& out, int index);
// Only a real boolean counts: anything else gives false, false.
bool ReadTableField(cIKZLua* lua, const char* name, bool& out, int index);

// A table of length n (by "getn") fills elements 0 to n-1, nil elements
// keeping what was there; false when n is below 1. Any other value becomes
// the only element. Table elements round to sint32, a lone value truncates.
bool ReadTableAsArray(cIKZLua* lua, std::vector<cJXString>& out, int index);
bool ReadTableAsArray(cIKZLua* lua, std::vector<float>& out, int index);
bool ReadTableAsArray(cIKZLua* lua, std::vector<uint32>& out, int index);
bool ReadTableAsArray(cIKZLua* lua, std::vector<int32>& out, int index);
// Every value in traversal order (values without a text form left out);
// true when something was read.
bool ReadTableAsList(cIKZLua* lua, std::list<cJXString>& out, int index);
bool ReadTableAsList(cIKZLua* lua, std::list<uint32>& out, int index);
// Key text to value rounded to the nearest integer; the first of equal keys
// wins; true when something was read.
bool ReadTableAsMap(cIKZLua* lua, std::map<std::string, int32>& out, int index);

// Pushes the field, or the global; false (nothing left pushed) when nil.
bool GetField(cIKZLua* lua, const char* name, int index);
bool GetGlobal(cIKZLua* lua, const char* name);

// A table field gives its first two elements (the first twice when alone),
// a number both values; false for nil or an empty table.
bool ReadTableRange(cIKZLua* lua, const char* name, std::pair<float, float>& out, int index);
bool ReadTableRange(cIKZLua* lua, const char* name, std::pair<int32, int32>& out, int index);

// Runs a script resource; the interpreter's status (2 when there is no
// such resource, 0 for an empty one). The chunk's results are dropped.
int LoadResourceScript(cIKZLua* lua, const cHBPersistResourceKey& key, const char* chunkName);
// The key from the path's file name without folder and extension, which
// is also the chunk name.
int LoadResourceScript(cIKZLua* lua, uint32 group, const cIHBString& path);

// Replaces the text of the group's existing script resources by the
// folder's "*.lua" files of the same names; never adds scripts. The number
// of files listed minus those applied.
uint32 UpdateResourcesFromDirectory(uint32 group, const cIHBString& folder);

// The package number of a package script's header ("--#-package:<hex>#"),
// or 0 when the text is no package script.
uint32 GetPackageNumber(const char* text, uint32 length);
// Runs the group's package scripts in ascending (signed) package number,
// the requested one first; the number that failed.
uint32 LoadPackageScripts(cIKZLua* lua, uint32 group, uint32 requestedPackage);

// The script functions "print" (which shows nothing) and
// "_dofile_from_resource".
int LUAExtension_print(lua_State* L);
int LUAExtension_dofile_from_resource(lua_State* L);
} // namespace KZLuaHelp
