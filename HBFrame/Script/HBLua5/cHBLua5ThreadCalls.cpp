/*
 * Loads, runs and calls Lua code on mpState and converts Lua's status codes through
 * nHBLua5Status::FromLua. Errors take two routes: CallProtected and Loaded hand them to the
 * interpreter's error reporter through Report, while the Do methods share RunLoaded, which gives
 * them to the script global "_ALERT". Methods such as Next, Concat and Ref pass straight to the
 * Lua API.
 */
#include "HBFrame/Script/HBLua5/HBLua5Loading.h"
#include "HBFrame/Script/HBLua5/HBLua5Status.h"
#include "HBFrame/Script/HBLua5/cHBLua5.h"
#include "HBFrame/Script/HBLua5/cHBLua5Thread.h"

#include <cstring>
#include <lua.hpp>

namespace
{
// Pushes the global without running metamethods of the globals table.
void PushRawGlobal(lua_State* L, const char* name)
{
    lua_pushstring(L, name);
    lua_rawget(L, LUA_GLOBALSINDEX);
}

// Hands the message on top to "_ALERT" and pops it.
void CallAlert(lua_State* L)
{
    PushRawGlobal(L, "_ALERT");
    if (!lua_isfunction(L, -1))
    {
        // Without a function there, both the value just pushed and the message go, so the message
        // is consumed on every path.
        lua_pop(L, 2);
        return;
    }
    lua_insert(L, -2);
    if (lua_pcall(L, 1, 0, 0) != 0)
        lua_pop(L, 1);
}
} // namespace

void cHBLua5Thread::Report(int status)
{
    cIHBLua5::tErrorReporter reporter = mpLua ? mpLua->GetErrorReporter() : nullptr;
    if (!reporter)
        return;
    reporter(this, status, nHBLua5Status::MessageOnTop(mpState));
}

void cHBLua5Thread::Call(int nargs, int nresults)
{
    lua_call(mpState, nargs, nresults);
}

int cHBLua5Thread::CallProtected(int nargs, int nresults, int errfunc, bool popError)
{
    const bool reporting = mpLua && mpLua->GetErrorReporter();
    int handler = errfunc;
    if (errfunc == 0 && reporting)
    {
        PushRawGlobal(mpState, "_TRACEBACK");
        if (lua_isfunction(mpState, -1))
        {
            // The handler must lie below the function, because lua_pcall removes the function and
            // its arguments. With the function at 1, two arguments and the handler on top at 4,
            // this gives 4 - 2 - 1 = 1, and the insert moves the function up to 2.
            handler = lua_gettop(mpState) - nargs - 1;
            lua_insert(mpState, handler);
        }
        else
            lua_pop(mpState, 1);
    }
    const int status = nHBLua5Status::FromLua(lua_pcall(mpState, nargs, nresults, handler));
    // Only a handler added here is taken out; the results or the message slide down, so the caller
    // sees the same stack as without it.
    if (handler != errfunc)
        lua_remove(mpState, handler);
    if (status == 0)
        return 0;
    Report(status);
    if (popError)
        lua_pop(mpState, 1);
    return status;
}

int cHBLua5Thread::RunLoaded(int loadStatus)
{
    int status = loadStatus;
    if (status == 0)
        status = lua_pcall(mpState, 0, LUA_MULTRET, 0);
    // A failed load and a failed run both leave one message on top, which CallAlert removes; a
    // success leaves all the chunk's results on the stack.
    if (status != 0)
        CallAlert(mpState);
    return nHBLua5Status::FromLua(status);
}

int cHBLua5Thread::DoFile(const char* path)
{
    return RunLoaded(nHBLua5Loading::LoadFile(mpState, path));
}

int cHBLua5Thread::DoString(const char* text)
{
    return RunLoaded(nHBLua5Loading::LoadBuffer(mpState, text, text ? std::strlen(text) : 0, text));
}

int cHBLua5Thread::DoBuffer(const char* text, size_t length, const char* chunkName)
{
    return RunLoaded(nHBLua5Loading::LoadBuffer(mpState, text, length, chunkName));
}

// Pops nothing itself: after a failure the message is left for the caller to read and remove, as
// RunScriptString does.
int cHBLua5Thread::Loaded(int luaStatus)
{
    const int status = nHBLua5Status::FromLua(luaStatus);
    if (status != 0 && lua_type(mpState, -1) == LUA_TSTRING)
        Report(status);
    return status;
}

int cHBLua5Thread::Load(tHBLua5Reader reader, void* data, const char* chunkName)
{
    return nHBLua5Status::FromLua(nHBLua5Loading::LoadReader(mpState, reader, data, chunkName));
}

int cHBLua5Thread::LoadFile(const char* path)
{
    return Loaded(nHBLua5Loading::LoadFile(mpState, path));
}

int cHBLua5Thread::LoadStringA(const char* text)
{
    return Loaded(nHBLua5Loading::LoadBuffer(mpState, text, text ? std::strlen(text) : 0, text));
}

int cHBLua5Thread::LoadBuffer(const char* text, size_t length, const char* chunkName)
{
    return Loaded(nHBLua5Loading::LoadBuffer(mpState, text, length, chunkName));
}

int cHBLua5Thread::Error(const char*)
{
    // lua_error raises the value on top of the stack and does not return here.
    return lua_error(mpState);
}

int cHBLua5Thread::Next(int index)
{
    return lua_next(mpState, index);
}

void cHBLua5Thread::Concat(int n)
{
    lua_concat(mpState, n);
}

void cHBLua5Thread::Register(tHBLua5CFunction function, const char* name)
{
    lua_pushstring(mpState, name);
    lua_pushcfunction(mpState, function);
    lua_settable(mpState, LUA_GLOBALSINDEX);
}

int cHBLua5Thread::GetUpValueIndex(int i)
{
    return lua_upvalueindex(i);
}

int cHBLua5Thread::Ref()
{
    // Pops the top value and keeps it from being collected until Unref gets the same number.
    return luaL_ref(mpState, LUA_REGISTRYINDEX);
}

void cHBLua5Thread::GetRef(int ref)
{
    lua_rawgeti(mpState, LUA_REGISTRYINDEX, ref);
}

void cHBLua5Thread::Unref(int ref)
{
    luaL_unref(mpState, LUA_REGISTRYINDEX, ref);
}

void cHBLua5Thread::GetGlobal(const char* name)
{
    lua_getfield(mpState, LUA_GLOBALSINDEX, name);
}

void cHBLua5Thread::SetGlobal(const char* name)
{
    lua_setfield(mpState, LUA_GLOBALSINDEX, name);
}

void cHBLua5Thread::PushCompatibilityFunction(const char* name)
{
    // A missing name pushes nil, so the failure comes up inside the caller's protected call
    // instead of here.
    PushRawGlobal(mpState, name);
}

int cHBLua5Thread::alert_lua_extension(lua_State* L)
{
    cIHBLua5Thread* thread = cHBLua5::ThreadOf(L);
    cIHBLua5* lua = thread ? thread->GetLua() : nullptr;
    cIHBLua5::tErrorReporter reporter = lua ? lua->GetErrorReporter() : nullptr;
    if (reporter && lua_isstring(L, -1))
        reporter(thread, kErrorRun, lua_tostring(L, -1));
    return 0;
}
