#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Script/HBLua5/cHBLua5Thread.h"
#include "HBFrame/Script/HBLua5/cIHBLua5.h"
#include "HBFrame/Script/HBLua5/cThreadRegistry.h"

// The interpreter: one Lua state whose main thread object it is itself, the
// registry of the state's threads and the error reporter. While open it
// holds references to itself, so every owner calls Close before its last
// Release.
class cHBLua5 : public cJXAddedFaces<cHBLua5, cHBLua5Thread, cIHBLua5>
{
public:
    cHBLua5() = default;
    ~cHBLua5() override;

    cIHBLua5Thread* AsIHBLua5Thread() override;
    bool Open(int flags) override;
    bool Close() override;
    int CreateThread(cIHBLua5Thread** out, int flags, uint32 classID) override;
    bool DestroyThread(int id) override;
    bool ResumeThread(int id, int nargs, int* nresults) override;
    cIHBLua5Thread* GetThread(int id) override;
    void SetErrorReporter(tErrorReporter reporter, bool useDefault) override;
    tErrorReporter GetErrorReporter() override;
    int GetGCCount() override;
    int GetGCThreshold() override;
    void SetGCThreshold(int kilobytes) override;

    nsHBLua5ThreadLib::cThreadRegistry& GetThreadRegistry() { return mRegistry; }

    // The interpreter a state belongs to (any of its threads), or null.
    static cHBLua5* FromState(lua_State* L);
    // The thread object attached to a state, or null.
    static cIHBLua5Thread* ThreadOf(lua_State* L);

    // Writes the report to the debug log; players never see it.
    static void default_error_reporter(cIHBLua5Thread* thread, int status, const char* message);
    static void FormatErrorReport(cIHBLua5Thread* thread, int status, const char* message, cJXString& out);

private:
    nsHBLua5ThreadLib::cThreadRegistry mRegistry;
    tErrorReporter mpReporter = &default_error_reporter;
    int mGCThreshold = 0;
};
