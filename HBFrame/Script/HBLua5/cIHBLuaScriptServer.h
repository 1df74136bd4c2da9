#pragma once
#include "HBFrame/Jaxell/Memory/cHBAllocatorServiceSTLAllocator.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <list>
#include <vector>

class cIHBLua5;
class cIHBLua5Thread;
class cIHBString;

// The system service that runs stand-alone scripts (test and automation
// scripts) as threads of one interpreter, each resumed once per tick until
// it ends. Scripts can be paused, made to yield at every new line and held
// at breakpoints; every change is posted on message server 2.
class cIHBLuaScriptServer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4BD10129;
    static constexpr uint32 kServiceID = 0x4BD10133;
    // The ID that pauses or resumes every script at once.
    static constexpr uint32 kAllScripts = 0xFFFFFFFF;

    // Messages posted on message server 2; data word 1 is the script ID.
    static constexpr uint32 kMsgScriptStarted = 0x6BA990D8;
    static constexpr uint32 kMsgScriptEnded = 0xCBA990D3;
    // Word 2 is 1 when the script was paused, 0 when it was resumed.
    static constexpr uint32 kMsgScriptPaused = 0xEBAAF9BE;
    static constexpr uint32 kMsgBreakpointsChanged = 0x8BD13EE2;

    struct BreakpointEntry
    {
        int32 mScriptID = -1;
        cJXString mFileName;
        int32 mLine = 0;
        bool mbEnabled = true;
        cJXString mCondition;
    };
    using BreakpointList = std::list<BreakpointEntry, cHBAllocatorServiceSTLAllocator<BreakpointEntry>>;
    using ScriptIDVector = std::vector<int, cHBAllocatorServiceSTLAllocator<int>>;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // No reference added; null while the service is not running.
    virtual cIHBLua5* GetLua() = 0;
    // The script's ID, or -1 when it could not start. It first runs on the
    // next tick.
    virtual int RunScriptString(const cIHBString& source, const cIHBString& path,
                                const cIHBString& arguments) = 0;
    // As RunScriptString with the file's text; 0 when the file could not be
    // read or is too large to be a script.
    virtual int RunScriptFile(const cIHBString& path, const cIHBString& arguments) = 0;
    virtual bool KillScript(int id) = 0;
    // The new pause count; 0 for an unknown ID, 1 for kAllScripts.
    virtual int PauseScript(uint32 id) = 0;
    virtual int ResumeScript(uint32 id) = 0;

    // Breakpoints match by file name, whatever its case, and line.
    virtual bool GetBreakpointExists(uint32 id, const cIHBString& file, int line) = 0;
    // True removes the breakpoint, false adds it.
    virtual bool SetBreakpointExists(uint32 id, const cIHBString& file, int line, bool exists) = 0;
    virtual bool ToggleBreakpointExists(uint32 id, const cIHBString& file, int line) = 0;
    virtual bool GetBreakpointEnabled(uint32 id, const cIHBString& file, int line) = 0;
    virtual bool SetBreakpointEnabled(uint32 id, const cIHBString& file, int line, bool enabled) = 0;
    virtual bool GetBreakpointCondition(uint32 id, const cIHBString& file, int line, cIHBString& out) = 0;
    virtual bool SetBreakpointCondition(uint32 id, const cIHBString& file, int line,
                                        const cIHBString& condition) = 0;
    virtual bool GetBreakpointEntryList(uint32 id, const cIHBString& file, BreakpointList& out) = 0;

    // Appends every script ID in ascending order.
    virtual bool EnumerateScriptIDs(ScriptIDVector& out) = 0;
    // Each output may be null; the thread comes with a reference.
    virtual bool GetScriptInfo(int id, cIHBLua5Thread** thread, cIHBString* source, cIHBString* path,
                               int* pauseCount, int* resumeCount, bool* started) = 0;
    // The script being resumed, else -1.
    virtual int GetCurrentRunningScriptID() = 0;
    virtual bool GetScriptAutoYieldEnabled(int id) = 0;
    virtual bool SetScriptAutoYieldEnabled(int id, bool enabled) = 0;
    // The last ID a start gave, -1 before the first.
    virtual int GetLastCreatedScriptID() = 0;

protected:
    ~cIHBLuaScriptServer() override = default;
};
