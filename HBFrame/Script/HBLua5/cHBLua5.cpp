/*
 * Runs one Lua state from opening to closing and passes the host's thread requests to the
 * registry. Open stores the interpreter's address in the allocator's user data, which all threads
 * of a state share, so FromState finds it from any of them; this has to be in place before the
 * libraries open. The main state's stack carries arguments in and results or an error message out,
 * and a failed resume also goes to the error reporter.
 */
#include "HBFrame/Script/HBLua5/cHBLua5.h"

#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Script/HBLua5/HBLua5CompatWithLua4.h"
#include "HBFrame/Script/HBLua5/HBLua5StandardLibraries.h"
#include "HBFrame/Script/HBLua5/HBLua5Status.h"
#include "HBFrame/Script/HBLua5/HBLua5ThreadLib.h"
#include "HBFrame/Tools/HBLog/HBLogLevels.h"
#include "HBFrame/Tools/HBLog/cIService.h"

#include <algorithm>
#include <lua.hpp>
#include <string>

namespace
{
using LogServicePtr =
    cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

constexpr const char* kLogGroup = "HBLua5";

// An error in the error handler has no line of its own and reads as "Unknown".
const char* ErrorTypeLine(int status)
{
    switch (status)
    {
    case cIHBLua5Thread::kErrorRun:
        return "Run-time\n";
    case cIHBLua5Thread::kErrorFile:
        return "File-related\n";
    case cIHBLua5Thread::kErrorSyntax:
        return "Syntax\n";
    case cIHBLua5Thread::kErrorMemory:
        return "Allocation\n";
    default:
        return "Unknown\n";
    }
}
} // namespace

cHBLua5::~cHBLua5()
{
    if (mpState)
        Close();
}

cIHBLua5Thread* cHBLua5::AsIHBLua5Thread()
{
    return this;
}

bool cHBLua5::Open(int flags)
{
    if (mpState)
        return false;
    // The allocator function of this state is kept and only its user data replaced, which requires
    // an allocator that does not use that pointer.
    lua_State* L = luaL_newstate();
    if (!L)
        return false;
    // Every thread of the state leads back here through the allocator's
    // user data; the thread registry knows the thread objects.
    lua_setallocf(L, lua_getallocf(L, nullptr), this);
    if (!mRegistry.Init(this, L))
    {
        lua_close(L);
        return false;
    }
    // The base library makes the "coroutine" table that the thread library extends, so the
    // standard libraries open first.
    nHBLua5StandardLibraries::Open(L, flags);
    if (flags & kOpenLua4Compatibility)
        nsHBLua5CompatWithLua4::OpenLib(this);
    nsHBLua5ThreadLib::OpenLib(this);
    lua_settop(L, 0);
    // The Lua library collects on its own once memory in use doubles.
    mGCThreshold = 2 * GetGCCount();
    return true;
}

bool cHBLua5::Close()
{
    if (lua_State* L = mpState)
    {
        // Shutdown comes first, while the thread states still exist; lua_close then frees them
        // all.
        mRegistry.Shutdown();
        lua_close(L);
    }
    return true;
}

// Gives -1 on a closed interpreter. On success the caller owns the reference added to *out; on
// failure *out is left untouched.
int cHBLua5::CreateThread(cIHBLua5Thread** out, int flags, uint32 classID)
{
    if (!mpState)
        return -1;
    const int id = mRegistry.CreateThread(mpState, uint32(flags), classID);
    if (id >= 0 && out)
    {
        *out = GetThread(id);
        (*out)->AddRef();
    }
    return id;
}

bool cHBLua5::DestroyThread(int id)
{
    // The request comes from the host, so null stands in place of a calling thread.
    return mpState && mRegistry.DestroyThread(nullptr, id);
}

bool cHBLua5::ResumeThread(int id, int nargs, int* nresults)
{
    if (!mpState)
        return false;
    // Held, so that the reporter still sees a thread that ended in this resume.
    cJXAutoRefCount<cIHBLua5Thread> thread(GetThread(id));
    const int top = lua_gettop(mpState);
    // Keeps the count within what the stack holds, so a wrong one cannot reach below its bottom.
    nargs = std::clamp(nargs, 0, top);
    const int status = mRegistry.ResumeThread(mpState, id, nargs);
    if (status != 0 && mpReporter)
    {
        mpReporter(thread, status, nHBLua5Status::MessageOnTop(mpState));
    }
    // Counts what now lies above the values that were below the arguments: with 5 values, 2 of
    // them arguments, and 6 afterwards, 2 + 6 - 5 = 3 are left. After an error this includes the
    // message, so the reporter has to run before the pop.
    const int left = nargs + lua_gettop(mpState) - top;
    if (nresults)
        *nresults = left;
    else
        lua_pop(mpState, left);
    return status == 0;
}

cIHBLua5Thread* cHBLua5::GetThread(int id)
{
    return mRegistry.GetThreadObject(mRegistry.GetThreadContext(id));
}

void cHBLua5::SetErrorReporter(tErrorReporter reporter, bool useDefault)
{
    // A given reporter wins over useDefault; null without useDefault turns reporting off.
    mpReporter = !reporter && useDefault ? &default_error_reporter : reporter;
}

cIHBLua5::tErrorReporter cHBLua5::GetErrorReporter()
{
    return mpReporter;
}

int cHBLua5::GetGCCount()
{
    return mpState ? lua_gc(mpState, LUA_GCCOUNT, 0) : 0;
}

int cHBLua5::GetGCThreshold()
{
    return mGCThreshold;
}

void cHBLua5::SetGCThreshold(int kilobytes)
{
    // The collector itself is not given this value. A threshold at or below the kilobytes in use
    // starts a full collection at once, so 0 forces one.
    mGCThreshold = kilobytes;
    if (mpState && kilobytes <= GetGCCount())
        lua_gc(mpState, LUA_GCCOLLECT, 0);
}

// The pointer is cast without a check, so L must be null or belong to a state set up by Open.
cHBLua5* cHBLua5::FromState(lua_State* L)
{
    void* interpreter = nullptr;
    if (L)
        lua_getallocf(L, &interpreter);
    return static_cast<cHBLua5*>(interpreter);
}

cIHBLua5Thread* cHBLua5::ThreadOf(lua_State* L)
{
    cHBLua5* lua = FromState(L);
    return lua ? lua->mRegistry.GetThreadObject(L) : nullptr;
}

void cHBLua5::FormatErrorReport(cIHBLua5Thread* thread, int status, const char* message, cJXString& out)
{
    const std::string rule(91, '=');
    std::string text = "HBLua5 script error !\n\n  Thread ID :\t";
    text += thread ? std::to_string(thread->GetID()) + "\n" : std::string("Unknown\n");
    text += " Error Type :\t";
    text += ErrorTypeLine(status);
    text += "\n" + rule + "\n";
    text += message ? message : "";
    text += "\n" + rule + "\n\n";
    out.FromChar(text.data(), uint32(text.size()));
}

void cHBLua5::default_error_reporter(cIHBLua5Thread* thread, int status, const char* message)
{
    LogServicePtr log;
    if (!log)
        return;
    cJXString report;
    FormatErrorReport(thread, status, message, report);
    // The report is passed as an argument, so percent signs in a script's message are not read as
    // format codes.
    log->OutputLevel(kLogGroup, nHBLog::kLevelDebug, "%s", report.ToChar());
}
