/*
 * Two functions that scripts call, each taking its arguments from the calling thread's stack and
 * returning how many results it pushed.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Script/HBLua5/cHBLua5.h"
#include "KZLua/cIKZLua.h"
#include "VQMLib/Lua/KZLuaHelp.h"

namespace KZLuaHelp
{
int LUAExtension_print(lua_State* L)
{
    cIHBLua5Thread* thread = cHBLua5::ThreadOf(L);
    if (!thread)
        return 0;
    // Every argument must have a text form; the texts themselves go nowhere.
    const int count = thread->GetTop();
    for (int i = 1; i <= count; ++i)
    {
        // Looked up anew for each argument, so a script's own replacement of this global is the
        // one called.
        thread->GetGlobal("tostring");
        thread->PushValue(i);
        thread->Call(1, 1);
        if (!thread->IsString(-1))
        {
            thread->PushString("`tostring' must return a string to `print'");
            return thread->Error(nullptr);
        }
        // Takes the text off again, so the stack does not grow with the number of arguments.
        thread->Pop(1);
    }
    return 0;
}

int LUAExtension_dofile_from_resource(lua_State* L)
{
    cIHBLua5Thread* thread = cHBLua5::ThreadOf(L);
    if (!thread)
        return 0;
    cJXAutoRefCount<cIKZLua> lua;
    cIHBLua5* interpreter = thread->GetLua();
    const bool named = thread->GetTop() > 0 && thread->Type(-1) == cIHBLua5Thread::kTypeString;
    if (!named || !interpreter || !interpreter->QueryInterface(cIKZLua::kIID, lua.AsPPVoidParam()))
    {
        thread->PushNil();
        return 1;
    }
    const cJXString name(thread->ToString(-1));
    // Groups are 32-bit words; the number keeps all of them whole.
    lua->GetGlobal(kCurrentResourceGroupGlobal);
    // A global that is missing or no number gives group 0.
    const uint32 group = lua->Type(-1) == cIHBLua5Thread::kTypeNumber ? lua->ToUint32(-1) : 0;
    lua->Pop(1);
    // Only status 0 counts as success, which includes an empty script; a missing resource gives 2
    // and so nil.
    if (LoadResourceScript(lua, group, name) == 0)
        thread->PushNumber(0);
    else
        thread->PushNil();
    return 1;
}
} // namespace KZLuaHelp
