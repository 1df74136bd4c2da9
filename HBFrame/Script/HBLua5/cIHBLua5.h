#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBLua5Thread;

// A Lua interpreter: one state, its registered threads and its error
// reporter. The interpreter is itself the thread object of the main thread,
// whose ID is 0.
class cIHBLua5 : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6B2811A6;

    // Open flags. The base library, with its "coroutine" table, and the
    // thread library are always opened.
    enum eOpenFlags : int
    {
        // Input and output, and the operating-system functions. Programs,
        // pipes and exiting are never offered.
        kOpenIO = 0x2,
        kOpenString = 0x4,
        kOpenMath = 0x8,
        // The debug library; it also sets "_TRACEBACK".
        kOpenDebug = 0x10,
        kOpenTable = 0x20,
        // The Lua 4 names and tags; needs the five libraries above.
        kOpenLua4Compatibility = 0x40,
        // Removing and renaming files (os.remove, os.rename and their Lua 4
        // names) for developer scripts; only with kOpenIO.
        kOpenDeveloperFileFunctions = 0x80,
    };

    // Thread creation flags.
    enum eThreadFlags : uint32
    {
        // Stays registered after it finished, until destroyed.
        kThreadKeep = 0x1,
        // The creating thread is its parent: only the thread itself, its
        // parent or the host may destroy it, and destroying the parent
        // destroys it first.
        kThreadParented = 0x10,
        // Only the parent may resume it.
        kThreadParentResumes = 0x100,
        // Set by the registry while a thread runs; the main thread always runs.
        kThreadRunning = 0x10000000,
    };

    // The thread object of the default thread class.
    static constexpr uint32 kDefaultThreadClassID = 0x2B2810F7;

    // Receives every error the interpreter reports; the message is never null.
    using tErrorReporter = void (*)(cIHBLua5Thread* thread, int status, const char* message);

    // The main thread, no reference added.
    virtual cIHBLua5Thread* AsIHBLua5Thread() = 0;
    // False when already open or when the state cannot be made.
    virtual bool Open(int flags) = 0;
    virtual bool Close() = 0;
    // The function on top of the main thread's stack becomes the body of a
    // new thread; the new ID, or -1. The object comes with a reference when
    // out is given.
    virtual int CreateThread(cIHBLua5Thread** out, int flags, uint32 classID) = 0;
    virtual bool DestroyThread(int id) = 0;
    // Resumes with the top nargs values of the main thread. The values the
    // thread left are counted in nresults, or popped when it is null.
    virtual bool ResumeThread(int id, int nargs, int* nresults) = 0;
    // No reference added; null when unknown.
    virtual cIHBLua5Thread* GetThread(int id) = 0;
    // Kilobytes in use, and the threshold at or below which setting it collects.
    virtual int GetGCCount() = 0;
    virtual int GetGCThreshold() = 0;
    virtual void SetGCThreshold(int kilobytes) = 0;
    // A null reporter with useDefault installs the default reporter; a null
    // reporter without it turns reporting off.
    virtual void SetErrorReporter(tErrorReporter reporter, bool useDefault) = 0;
    virtual tErrorReporter GetErrorReporter() = 0;

protected:
    ~cIHBLua5() override = default;
};
