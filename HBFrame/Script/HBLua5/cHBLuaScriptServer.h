#pragma once
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Script/HBLua5/cIHBLuaScriptServer.h"

#include <map>
#include <memory>

class cIHBLua5CommandGenerator;
struct lua_Debug;
struct lua_State;

// The script server: the game's interpreter with the command server's
// commands in "vqmapp" and each script's own arguments in "arg"; every
// runnable script is resumed once per tick. Main thread only.
class cHBLuaScriptServer : public cIHBLuaScriptServer, public cJXSystemService
{
public:
    static constexpr uint32 kCLSID = 0xCBD101A9;
    static constexpr int32 kPriority = -999999;
    // The interpreter and command generator are made by class ID.
    static constexpr uint32 kInterpreterClassID = 0x4B2811AA;
    static constexpr uint32 kCommandGeneratorClassID = 0x2BD13FB4;
    static constexpr uint32 kCommandServerServiceID = 0xEB903A32;

    // One running script.
    struct LuaThreadData
    {
        cIHBLua5Thread* mpThread = nullptr;
        cJXString mSource;
        cJXString mPath;
        cJXString mArguments;
        int32 mPauseCount = 0;
        int32 mResumeCount = 0;
        bool mbStarted = false;
        bool mbAutoYield = false;
        int32 mLastYieldLine = -1;
        // The line hook made the thread's last yield.
        bool mbStoppedByHook = false;
        BreakpointList mBreakpoints;
    };

    cHBLuaScriptServer();
    ~cHBLuaScriptServer() override;

    // Counts by hand: its identity and count build on its base cJXSystemService.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool OnTick(uint32 count) override;

    cIHBLua5* GetLua() override;
    int RunScriptString(const cIHBString& source, const cIHBString& path,
                        const cIHBString& arguments) override;
    int RunScriptFile(const cIHBString& path, const cIHBString& arguments) override;
    bool KillScript(int id) override;
    int PauseScript(uint32 id) override;
    int ResumeScript(uint32 id) override;

    bool GetBreakpointExists(uint32 id, const cIHBString& file, int line) override;
    bool SetBreakpointExists(uint32 id, const cIHBString& file, int line, bool exists) override;
    bool ToggleBreakpointExists(uint32 id, const cIHBString& file, int line) override;
    bool GetBreakpointEnabled(uint32 id, const cIHBString& file, int line) override;
    bool SetBreakpointEnabled(uint32 id, const cIHBString& file, int line, bool enabled) override;
    bool GetBreakpointCondition(uint32 id, const cIHBString& file, int line, cIHBString& out) override;
    bool SetBreakpointCondition(uint32 id, const cIHBString& file, int line,
                                const cIHBString& condition) override;
    bool GetBreakpointEntryList(uint32 id, const cIHBString& file, BreakpointList& out) override;

    bool EnumerateScriptIDs(ScriptIDVector& out) override;
    bool GetScriptInfo(int id, cIHBLua5Thread** thread, cIHBString* source, cIHBString* path, int* pauseCount,
                       int* resumeCount, bool* started) override;
    int GetCurrentRunningScriptID() override;
    bool GetScriptAutoYieldEnabled(int id) override;
    bool SetScriptAutoYieldEnabled(int id, bool enabled) override;
    int GetLastCreatedScriptID() override;

    // Builds the argument table of the thread from a command-line style
    // argument string (see cJXCmdLine), replacing any earlier one.
    static void SetScriptArguments(cIHBLua5Thread& main, cIHBLua5Thread* thread, const cIHBString& path,
                                   const cIHBString& arguments);
    static void ClearScriptArguments(cIHBLua5Thread& main, cIHBLua5Thread* thread);
    // Installs the shared global "arg" through which each thread reads its
    // own argument table.
    static void InstallArgumentGlobal(cIHBLua5Thread& main);

private:
    using ScriptMap = std::map<int32, std::unique_ptr<LuaThreadData>>;

    bool MakeInterpreter();
    void ReleaseInterpreter();
    void KillAllScripts();
    LuaThreadData* Find(uint32 id);
    void ResumeEachScript();
    void ResumeIfRunnable(int32 id, LuaThreadData& script);
    // Removes the script unless its thread is still suspended.
    void DropIfEnded(ScriptMap::iterator script);
    // Forgets the script after its thread ended or was destroyed.
    void Discard(ScriptMap::iterator script);
    bool ShouldBreak(LuaThreadData& script);
    int ChangePauseCount(uint32 id, int32 step);
    int ChangePauseCountOf(int32 id, LuaThreadData& script, int32 step);
    void SetChunkLabel(const cIHBString& path);
    void Post(uint32 type, int32 id, const int64* data2 = nullptr);
    // Logs the end, so that a run driven by a test script shows when its
    // script is through, and posts kMsgScriptEnded.
    void PostEnded(int32 id, const LuaThreadData& script);

    // The matching entry of the script's list, or the list's end.
    static BreakpointList::iterator FindBreakpoint(LuaThreadData& script, const cIHBString& file, int line);
    // The matching entry, added (enabled, no condition) when missing; added
    // tells which.
    BreakpointList::iterator FindOrAddBreakpoint(LuaThreadData& script, const cIHBString& file, int line,
                                                 bool& added);

    // Removes the matching entry and tells the debugger; false when none.
    bool RemoveBreakpoint(int32 id, LuaThreadData& script, const cIHBString& file, int line);

    static void AutoYieldHook(lua_State* L, lua_Debug* info);

    uint32 mTickNesting = 0;
    int32 mRunCounter = 0;
    int32 mLastCreatedID = -1;
    cIHBLua5* mpLua = nullptr;
    cIHBLua5CommandGenerator* mpCommandGenerator = nullptr;
    ScriptMap mScripts;
    LuaThreadData* mpCurrent = nullptr;
    int32 mCurrentID = -1;
};

// The class registry's creator: a new server with no reference.
cIHBUnknown* ZADID_CreatecHBLuaScriptServer();
