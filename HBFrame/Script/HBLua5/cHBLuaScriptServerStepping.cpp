/*
 * Stops an auto-yielding script at each new line: the line hook records the line in the script's
 * data and yields the thread, which goes on from there when resumed.
 */
#include "HBFrame/Script/HBLua5/HBLua5ThreadLib.h"
#include "HBFrame/Script/HBLua5/cHBLua5.h"
#include "HBFrame/Script/HBLua5/cHBLuaScriptServer.h"

#include <lua.hpp>

void cHBLuaScriptServer::AutoYieldHook(lua_State* L, lua_Debug* info)
{
    cIHBLua5Thread* thread = cHBLua5::ThreadOf(L);
    auto* script = thread ? static_cast<LuaThreadData*>(thread->GetUserContext()) : nullptr;
    if (!script || !script->mbAutoYield || !nsHBLua5ThreadLib::CanYield(L))
        return;
    lua_getinfo(L, "l", info);
    // The resumed thread meets its line again: it runs on this time.
    if (info->currentline == script->mLastYieldLine)
        return;
    script->mLastYieldLine = info->currentline;
    script->mbStoppedByHook = true;
    // Lua lets a hook yield only without values.
    lua_yield(L, 0);
}
