#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Script/HBLua5/HBLua5Types.h"

#include <unordered_map>
#include <vector>

class cIHBLua5;
class cIHBLua5Thread;

namespace nsHBLua5ThreadLib
{
// The threads of one interpreter by ID: their states, parents, children and
// flags, and the thread object attached to each state. IDs count up from 0
// (the main thread) for each opened state and are never reused. Each registered thread's value is
// kept in the Lua registry under its state, so that the collector leaves it
// alone until it is destroyed.
class cThreadRegistry
{
public:
    struct cThread
    {
        lua_State* mState = nullptr;
        lua_State* mParent = nullptr;
        std::vector<lua_State*> mChildren;
        uint32 mFlags = 0;
        uint32 mClassID = 0;
    };

    cThreadRegistry();
    cThreadRegistry(const cThreadRegistry&) = delete;
    cThreadRegistry& operator=(const cThreadRegistry&) = delete;

    // Attaches the interpreter's main thread object to the main state as ID 0.
    bool Init(cIHBLua5* lua, lua_State* mainState);
    // Destroys every thread, the main thread last of all that remain.
    void Shutdown();

    // The function on top of the caller's stack becomes the body of a new
    // thread; the new ID, or -1.
    int CreateThread(lua_State* caller, uint32 flags, uint32 classID);
    // Resumes with the caller's top nargs values; the values the thread left,
    // or a message, replace them. A status of the older interpreter: 0 when
    // the thread yielded or returned.
    int ResumeThread(lua_State* caller, int id, int nargs);
    // A null caller is the host. Refused for a parented thread when the
    // caller is neither the thread nor its parent, and while the thread or
    // one of its descendants runs, unless the caller is that running thread.
    bool DestroyThread(lua_State* caller, int id);
    // Whether the thread or one of its descendants runs, other than the caller.
    bool IsBusy(lua_State* caller, int id) const;

    int GetThreadStatus(int id) const;
    bool IsValidThread(int id) const;
    int GetParentID(int id) const;
    lua_State* GetThreadContext(int id) const;
    // 0 when unknown.
    uint32 GetClassID(int id) const;
    // The thread object attached to a state, or null.
    cIHBLua5Thread* GetThreadObject(lua_State* state) const;
    // The ID of the thread attached to a state, or -1.
    int GetThreadID(lua_State* state) const;

private:
    struct cAttachment
    {
        cIHBLua5Thread* mpObject;
        int mID;
    };

    cIHBLua5Thread* MakeThreadObject(uint32 classID) const;
    // The parent for a new thread of the caller, or -1 without one; false
    // when the caller's own entry is missing.
    bool FindParent(lua_State* caller, uint32& flags, int& parentID) const;
    void Attach(lua_State* state, cIHBLua5Thread* object, int id, cThread entry);
    // The thread and its descendants, each after its own descendants, the
    // newest child's first.
    std::vector<int> CollectSubtree(int id) const;
    // Shutting down, nothing is refused.
    bool Destroy(lua_State* caller, int id, bool shuttingDown);
    bool DestroyOne(int id, bool shuttingDown);
    // A status of the Lua library.
    int Resume(lua_State* caller, lua_State* thread, int nargs);
    // Moves what the resume left to the caller; the status to report.
    int MoveResults(lua_State* thread, lua_State* caller, int resumed);
    const cThread* Find(int id) const;
    cThread* Find(int id);

    std::unordered_map<int32, cThread> mThreads;
    // What the original embedding keeps in front of each state.
    std::unordered_map<lua_State*, cAttachment> mAttachments;
    cJXAutoRefCount<cIHBLua5> mpLua;
    lua_State* mpMainState = nullptr;
    int32 mNextID = 0;
};
} // namespace nsHBLua5ThreadLib
