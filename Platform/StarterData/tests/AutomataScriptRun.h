#pragma once
#include "KZLua/cKZLua.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Windows/WLAccessors.h"

// The written folder's automata scripts run as the script system runs them:
// the package scripts of their group in the sandboxed interpreter, with the
// folder as the game's resources (WL::spRM, which the caller clears). The
// interpreter, open, or null when it would not open; failed, how many
// scripts failed to load.
inline cJXAutoRefCount<cKZLua> RunAutomataScripts(cWrittenDataPackage& written, uint32& failed)
{
    written.ReadScripts();
    WL::spRM = written.Manager();
    cJXAutoRefCount<cKZLua> lua(new cKZLua);
    if (!lua->Open(cVQMAutomataScriptSystem::kInterpreterOpenFlags))
        return nullptr;
    lua->Register(&KZLuaHelp::LUAExtension_print, "print");
    lua->Register(&KZLuaHelp::LUAExtension_dofile_from_resource, "_dofile_from_resource");
    failed = KZLuaHelp::LoadPackageScripts(lua, cVQMAutomataScriptSystem::kScriptGroup, 0);
    return lua;
}
