#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "KZLua/cKZLua.h"
#include "Platform/StarterData/Advisors/GameDataAdvisors.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Windows/WLAccessors.h"

// The written folder's advisor scripts loaded as the advisor system loads
// them: the package scripts of their group in an interpreter with the
// system's libraries, with the folder as the game's resources (WL::spRM,
// which the caller clears). The interpreter, open, or null when it would
// not open; failed, how many scripts failed to load.
inline cJXAutoRefCount<cKZLua> LoadAdvisorScripts(cWrittenDataPackage& written, uint32& failed)
{
    // The libraries the advisor system opens its interpreter with.
    constexpr int kAdvisorLibraries = 0x7E;
    written.ReadScripts();
    WL::spRM = written.Manager();
    cJXAutoRefCount<cKZLua> lua(new cKZLua);
    if (!lua->Open(kAdvisorLibraries))
        return nullptr;
    failed = KZLuaHelp::LoadPackageScripts(lua, GameDataFolder::kAdvisorScriptGroup, 0);
    return lua;
}
