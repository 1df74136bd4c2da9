/*
 * Finds Lua scripts among the persistent resources, runs them, and replaces their text from loose
 * files. A script's key is built from its bare file name and group, so running by path and
 * replacing from a folder reach the same resource. LoadPackageScripts first publishes the group as
 * a global, which "_dofile_from_resource" reads when a running script asks for another. It then
 * collects the group's package scripts by the number in their header and runs them one by one,
 * counting successes.
 */
#include "HBFrame/Jaxell/JaxellUnix/cJXDirectory.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistBinaryResource.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Script/HBLua5/HBLua5ScriptLength.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"
#include "KZLua/cIKZLua.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace KZLuaHelp
{
namespace
{
constexpr char kHeaderStart[] = "--#";
constexpr uint32 kHeaderStartLength = 3;
// A package script is longer than its signature "--#-packages:" plus 10.
constexpr uint32 kShortestPackageScript = 13 + 10 + 1;
constexpr uint32 kHeaderExamined = 512;

using ScriptPtr = cJXAutoRefCount<cIHBPersistBinaryResource>;

ScriptPtr GetScript(const cHBPersistResourceKey& key)
{
    ScriptPtr script;
    if (WL::spRM)
        WL::spRM->GetResource(key, cIHBPersistBinaryResource::kIID, script.AsPPVoidParam(), 0, nullptr);
    return script;
}

// Folder and extension are dropped before the name is turned into an ID, so "a/init.lua" and
// "init" give the same key.
cHBPersistResourceKey ScriptKey(uint32 group, const cJXString& fileName)
{
    cJXString name;
    cJXFile::GetPathName(fileName, name, false);
    return {kScriptResourceType, group, VQMGetResourceIDFromString(name.ToChar())};
}

// The file's whole text becomes the script's; an empty file counts as done.
bool ReplaceFromFile(cIHBPersistBinaryResource& script, const cJXString& path)
{
    cJXFile file(path);
    if (!file.Open(1, 2, 1))
        return false;
    const uint32 length = file.Length();
    if (length < 1)
        return true;
    auto text = std::make_unique_for_overwrite<char[]>(length);
    return file.Read(text.get(), length) && script.SetData(text.get(), length);
}

uint32 PackageNumberOf(cIHBPersistBinaryResource* script)
{
    return script ? GetPackageNumber(static_cast<const char*>(script->GetData()), script->GetDataLength())
                  : 0;
}
} // namespace

int LoadResourceScript(cIKZLua* lua, const cHBPersistResourceKey& key, const char* chunkName)
{
    ScriptPtr script = GetScript(key);
    if (!script)
        return 2;
    const auto* text = static_cast<const char*>(script->GetData());
    const uint32 length = script->GetDataLength();
    if (!text || length == 0)
        return 0;
    if (!HBLua5ScriptLengthAllowed(length, chunkName))
        return cIHBLua5Thread::kErrorFile;
    // The stack height is restored after the run, so whatever the chunk leaves behind cannot pile
    // up when many scripts are run in turn.
    const int top = lua->GetTop();
    const int status = lua->DoBuffer(text, length, chunkName);
    lua->SetTop(top);
    return status;
}

int LoadResourceScript(cIKZLua* lua, uint32 group, const cIHBString& path)
{
    cJXString name;
    cJXFile::GetPathName(cJXString(path), name, false);
    return LoadResourceScript(lua, ScriptKey(group, name), name.ToChar());
}

uint32 UpdateResourcesFromDirectory(uint32 group, const cIHBString& folder)
{
    cJXString prefix(folder);
    // File names are appended straight to the prefix, so "mods" must become "mods/".
    if (prefix.Strlen() == 0 || prefix.Data()[prefix.Strlen() - 1] != '/')
        prefix.Append("/", 1);
    cJXDirectory directory(prefix);
    directory.SetNewDirectoryEntryFilter(cJXString("*.lua"), false);
    std::list<cJXString> names;
    directory.ReadDirectoryFileEntriesIntoStringList(names);
    uint32 applied = 0;
    for (const cJXString& name : names)
    {
        // Loose files replace packaged scripts; they never add new ones.
        ScriptPtr script = GetScript(ScriptKey(group, name));
        cJXString path(prefix);
        path.Append(name);
        if (script && ReplaceFromFile(*script, path))
            ++applied;
    }
    // A file without a matching resource counts here just like one that could not be read: 5 files
    // listed and 3 applied give 2.
    return uint32(names.size()) - applied;
}

uint32 GetPackageNumber(const char* text, uint32 length)
{
    if (!text || length < kShortestPackageScript || std::memcmp(text, kHeaderStart, kHeaderStartLength) != 0)
        return 0;
    // The search for the closing '#' stops at offset 511 in a long script, or one byte before the
    // end of a short one. If none is found, the whole stretch is parsed as the header.
    const uint32 examined = std::min(length, kHeaderExamined) - 1;
    const char* start = text + kHeaderStartLength;
    const char* end = std::find(start, text + examined, '#');
    // The header is read as a command line: "--#-package:1A#" leaves "-package:1A", whose switch
    // value "1A" is hexadecimal for 26.
    const cJXCmdLine header(std::string(start, end).c_str());
    cJXString value;
    if (!header.IsSwitchPresent(cJXString("package"), value, true))
        return 0;
    return JXAtoUint32HexA(value.ToChar());
}

uint32 LoadPackageScripts(cIKZLua* lua, uint32 group, uint32 requestedPackage)
{
    // Set before any script runs, and even when there turns out to be nothing to run.
    lua->PushNumber(group);
    lua->SetGlobal(kCurrentResourceGroupGlobal);
    cIHBPersistResourceKeyList* listed = nullptr;
    if (!WL::spRM)
        return 0;
    WL::spRM->GetAvailableResourceListForType(&listed, kScriptResourceType);
    if (!listed)
        return 0;
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys(listed);
    listed->Release();

    // Package numbers in signed order; the first script listed with a number keeps it.
    std::map<int32, uint32> order;
    for (uint32 position = 0; position < keys->Size(); ++position)
    {
        const cHBPersistResourceKey& key = keys->GetKey(position);
        if (key.group != group)
            continue;
        // Number 0 means no package script, so such resources are left out. As signed keys,
        // numbers from 0x80000000 up come first: 0xFFFFFFFF is -1 and runs before 1.
        if (const uint32 package = PackageNumberOf(GetScript(key)))
            order.emplace(int32(package), position);
    }
    // Taken before the requested package is erased from the map, so that the final subtraction
    // still counts it.
    const uint32 recorded = uint32(order.size());
    uint32 succeeded = 0;
    if (auto first = order.find(int32(requestedPackage)); requestedPackage != 0 && first != order.end())
    {
        if (LoadResourceScript(lua, keys->GetKey(first->second), "") == 0)
        {
            ++succeeded;
            // Erased only after success, so the loop below does not run it twice. After a failure
            // it stays and is tried again in its turn, and that second result is the one that
            // counts.
            order.erase(first);
        }
    }
    // A failing script does not stop the ones after it; it only stays uncounted.
    for (const auto& [package, position] : order)
    {
        if (LoadResourceScript(lua, keys->GetKey(position), "") == 0)
            ++succeeded;
    }
    return recorded - succeeded;
}
} // namespace KZLuaHelp
