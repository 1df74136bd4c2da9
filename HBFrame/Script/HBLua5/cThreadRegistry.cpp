/*
 * Creates, resumes and destroys the threads of one interpreter and keeps their records. One table
 * finds a thread's entry by ID, the other finds its object and ID by Lua state, and Attach and
 * DestroyOne keep the two in step. Init must come first, as it registers the main thread and sets
 * the state that later clean-up works through. A resume moves arguments to the thread and results
 * back, then drops a finished thread unless it is to be kept. Destroying a thread takes its
 * descendants first, and Shutdown empties both tables.
 */
#include "HBFrame/Script/HBLua5/cThreadRegistry.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Script/HBLua5/HBLua5Status.h"
#include "HBFrame/Script/HBLua5/cHBLua5Thread.h"
#include "HBFrame/Script/HBLua5/cIHBLua5.h"

#include <algorithm>
#include <climits>
#include <lua.hpp>

namespace nsHBLua5ThreadLib
{
namespace
{
constexpr size_t kThreadTableBuckets = 1000;

// Whether lua_resume may run the thread: a yielded thread, or one that has
// not started (its function below the arguments). A thread that returned or
// failed is dead; the Lua library would call whatever is left on its stack.
bool IsResumable(lua_State* thread, int nargs)
{
    // With two arguments on top, a thread that has not started holds at least three values. A
    // finished one had its results moved away, holds just the two, and is refused.
    const int status = lua_status(thread);
    if (status == LUA_YIELD)
        return true;
    lua_Debug level;
    return status == 0 && lua_getstack(thread, 0, &level) == 0 && lua_gettop(thread) > nargs;
}

// A null value stores nil, which removes the key from the registry.
void SetRegistryEntry(lua_State* L, void* key, void* lightValue)
{
    lua_checkstack(L, 2);
    lua_pushlightuserdata(L, key);
    if (lightValue)
        lua_pushlightuserdata(L, lightValue);
    else
        lua_pushnil(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
}
} // namespace

cThreadRegistry::cThreadRegistry() : mThreads(kThreadTableBuckets) {}

bool cThreadRegistry::Init(cIHBLua5* lua, lua_State* mainState)
{
    // A new state starts its count afresh: the main thread is always 0.
    mNextID = 0;
    cIHBLua5Thread* mainThread = lua->AsIHBLua5Thread();
    // Asked before anything is attached, so an object that refuses leaves both tables as they
    // were.
    if (!mainThread->OnCreate(lua, mainState, mNextID))
        return false;
    mpLua = lua;
    mpMainState = mainState;
    SetRegistryEntry(mainState, mainState, this);
    cThread entry;
    entry.mState = mainState;
    // Marked running for good, so ResumeThread refuses the main thread.
    entry.mFlags = cIHBLua5::kThreadRunning;
    Attach(mainState, mainThread, mNextID++, std::move(entry));
    return true;
}

// With shuttingDown set, neither the parent and busy rules nor a refusing object can stop a
// removal, so each pass erases at least one entry and the loop ends. The main state is cleared
// last because DestroyOne still writes to its registry.
void cThreadRegistry::Shutdown()
{
    while (!mThreads.empty())
        Destroy(nullptr, mThreads.begin()->first, true);
    mpMainState = nullptr;
    mpLua = nullptr;
}

// The reference taken here is the table's own; DestroyOne releases it.
void cThreadRegistry::Attach(lua_State* state, cIHBLua5Thread* object, int id, cThread entry)
{
    object->AddRef();
    mAttachments[state] = cAttachment{object, id};
    mThreads[id] = std::move(entry);
}

cIHBLua5Thread* cThreadRegistry::MakeThreadObject(uint32 classID) const
{
    cIHBLua5Thread* made = nullptr;
    if (cIHBCOM* classes = ZADID())
        classes->GetClassObject(classID, cIHBLua5Thread::kIID, reinterpret_cast<void**>(&made));
    // The default class is this library's own: threads work before, or
    // without, the module that registers it.
    if (!made && classID == cIHBLua5::kDefaultThreadClassID)
    {
        made = new cHBLua5Thread();
        // Gives the caller a reference to own, as the class lookup does.
        made->AddRef();
    }
    return made;
}

// May clear the parent flags in the caller's variable, so the stored entry then has no parent
// rules. It fails only when the caller has an ID but no entry.
bool cThreadRegistry::FindParent(lua_State* caller, uint32& flags, int& parentID) const
{
    parentID = -1;
    if (!(flags & cIHBLua5::kThreadParented))
        return true;
    parentID = GetThreadID(caller);
    if (parentID < 0)
    {
        // Created by a state the registry does not know: no parent rules.
        flags &= ~uint32(cIHBLua5::kThreadParented | cIHBLua5::kThreadParentResumes);
        return true;
    }
    return Find(parentID) != nullptr;
}

int cThreadRegistry::CreateThread(lua_State* caller, uint32 flags, uint32 classID)
{
    int parentID = -1;
    // The last ID is never given out, so the counter cannot overflow. The function is popped here,
    // as it is consumed on success.
    if (mNextID == INT32_MAX || !FindParent(caller, flags, parentID))
    {
        lua_pop(caller, 1);
        return -1;
    }
    lua_State* thread = lua_newthread(caller);
    // Leaves the function at index 1 of the new thread and the thread's own value at index 2. The
    // caller's stack is now clear of both, so a failure below has nothing to pop.
    lua_xmove(caller, thread, 2);
    cJXAutoRefCount<cIHBLua5Thread> object;
    *object.AsPPVoidParam() = MakeThreadObject(classID);
    // The ID is only offered here; a refusal does not use it up.
    if (!object || !object->OnCreate(mpLua, thread, mNextID))
        return -1;
    const int id = mNextID++;
    cThread entry;
    entry.mState = thread;
    // A running flag passed in by the caller would make the thread look busy and never resumable.
    entry.mFlags = flags & ~uint32(cIHBLua5::kThreadRunning);
    entry.mClassID = classID;
    if (cThread* parent = Find(parentID))
    {
        entry.mParent = parent->mState;
        parent->mChildren.push_back(thread);
    }
    Attach(thread, object, id, std::move(entry));
    // The thread value, below the function, anchors the thread.
    lua_pushlightuserdata(thread, thread);
    lua_pushvalue(thread, 2);
    // Keyed by the state's address, this keeps Lua from collecting the thread while it is
    // registered. DestroyOne clears it.
    lua_rawset(thread, LUA_REGISTRYINDEX);
    // Only the function remains, which is how IsResumable and GetThreadStatus recognise a thread
    // that has not started.
    lua_settop(thread, 1);
    return id;
}

// Returns 0 or an error status, with the results or one message on top of the caller's stack. The
// refusals before the resume leave the arguments in place below the message.
int cThreadRegistry::ResumeThread(lua_State* caller, int id, int nargs)
{
    nargs = std::clamp(nargs, 0, lua_gettop(caller));
    cThread* entry = Find(id);
    if (!entry)
    {
        lua_pushfstring(caller, "Resuming Lua thread with invalid ID: %d.", id);
        return cIHBLua5Thread::kErrorRun;
    }
    if (entry->mFlags & cIHBLua5::kThreadRunning)
    {
        lua_pushfstring(caller, "Lua thread %d is already running.", id);
        return cIHBLua5Thread::kErrorRun;
    }
    if ((entry->mFlags & cIHBLua5::kThreadParentResumes) && caller != entry->mParent)
    {
        lua_pushfstring(caller, "Lua thread %d is only resumable by its parent.", id);
        return cIHBLua5Thread::kErrorRun;
    }
    lua_State* thread = entry->mState;
    // Copied because the script may destroy this thread while it runs; the entry must not be
    // touched after the resume, and is looked up again by ID.
    const uint32 flags = entry->mFlags;
    if (!lua_checkstack(thread, nargs + 1) || !lua_checkstack(caller, 2))
    {
        lua_pushliteral(caller, "too many arguments to resume");
        return cIHBLua5Thread::kErrorRun;
    }
    // The thread value stays below the arguments until the resume is over,
    // so that a thread destroyed while it runs is not collected under it.
    lua_pushthread(thread);
    lua_xmove(thread, caller, 1);
    lua_insert(caller, -(nargs + 1));
    // With a top of 5 and two arguments, the thread value goes in at 4 and the arguments move to 5
    // and 6, so the anchor is 6 - 2 = 4. The results later land above it, and removing it closes
    // the gap.
    const int anchor = lua_gettop(caller) - nargs;

    entry->mFlags |= cIHBLua5::kThreadRunning;
    const int resumed = Resume(caller, thread, nargs);
    if (cThread* after = Find(id))
        after->mFlags &= ~uint32(cIHBLua5::kThreadRunning);
    const int status = MoveResults(thread, caller, resumed);
    lua_remove(caller, anchor);

    // This must follow both clearing the running flag and moving the results: a set flag would
    // read as running, and values left on the stack as suspended. A thread already destroyed reads
    // as invalid and is skipped.
    if (!(flags & cIHBLua5::kThreadKeep) && GetThreadStatus(id) == cIHBLua5Thread::kStatusDead)
        Destroy(thread, id, false);
    return status;
}

int cThreadRegistry::Resume(lua_State* caller, lua_State* thread, int nargs)
{
    lua_xmove(caller, thread, nargs);
    if (!IsResumable(thread, nargs))
    {
        // Drops the arguments, so that the message is the thread's only value when MoveResults
        // fetches it.
        lua_settop(thread, 0);
        lua_pushliteral(thread, "cannot resume dead coroutine");
        return LUA_ERRRUN;
    }
    // Nested resumes count toward the Lua library's limit of C calls.
    lua_setlevel(caller, thread);
    return lua_resume(thread, nargs);
}

int cThreadRegistry::MoveResults(lua_State* thread, lua_State* caller, int resumed)
{
    int status = nHBLua5Status::FromLua(resumed);
    // A failed thread keeps its last frame; only the message on top is its result.
    const int count = status == 0 ? lua_gettop(thread) : std::min(lua_gettop(thread), 1);
    if (!lua_checkstack(caller, count + 1))
    {
        lua_settop(thread, 0);
        lua_pushliteral(caller, "too many results to resume");
        return cIHBLua5Thread::kErrorRun;
    }
    lua_xmove(thread, caller, count);
    return status;
}

// If 1 has children 2 and 3, and 2 has child 4, the walk visits 1, 2, 4, 3 and the result is 3, 4,
// 2, 1. IDs are returned rather than entries because destroying members erases entries while the
// caller goes through the list. An unknown ID gives an empty list.
std::vector<int> cThreadRegistry::CollectSubtree(int id) const
{
    // Pre-order with children in list order, reversed: every thread after its
    // descendants, the newest child's subtree first.
    std::vector<int> order;
    std::vector<int> pending{id};
    while (!pending.empty())
    {
        const int next = pending.back();
        pending.pop_back();
        const cThread* entry = Find(next);
        if (!entry)
            continue;
        order.push_back(next);
        for (auto child = entry->mChildren.rbegin(); child != entry->mChildren.rend(); ++child)
        {
            const int childID = GetThreadID(*child);
            if (childID >= 0)
                pending.push_back(childID);
        }
    }
    std::reverse(order.begin(), order.end());
    return order;
}

// The caller itself does not count, so a running thread may destroy itself, but not while another
// thread in its subtree runs.
bool cThreadRegistry::IsBusy(lua_State* caller, int id) const
{
    for (int member : CollectSubtree(id))
    {
        const cThread* entry = Find(member);
        if (entry && (entry->mFlags & cIHBLua5::kThreadRunning) && entry->mState != caller)
            return true;
    }
    return false;
}

bool cThreadRegistry::DestroyThread(lua_State* caller, int id)
{
    return Destroy(caller, id, false);
}

bool cThreadRegistry::Destroy(lua_State* caller, int id, bool shuttingDown)
{
    const cThread* entry = Find(id);
    if (!entry)
        return false;
    if (!shuttingDown)
    {
        const bool parented = entry->mFlags & cIHBLua5::kThreadParented;
        // A null caller stands for the host and passes.
        if (parented && caller && caller != entry->mState && caller != entry->mParent)
            return false;
        if (IsBusy(caller, id))
            return false;
    }
    // A refusal stops the loop; descendants destroyed before it stay destroyed.
    for (int member : CollectSubtree(id))
    {
        if (!DestroyOne(member, shuttingDown))
            return false;
    }
    return true;
}

bool cThreadRegistry::DestroyOne(int id, bool shuttingDown)
{
    // A thread object's OnDestroy may already have destroyed this one.
    cThread* entry = Find(id);
    if (!entry)
        return true;
    auto attachment = mAttachments.find(entry->mState);
    if (attachment == mAttachments.end())
    {
        if (!shuttingDown)
            return false;
    }
    else if (!attachment->second.mpObject->OnDestroy() && !shuttingDown)
        return false;

    if (entry->mParent)
    {
        if (cThread* parent = Find(GetThreadID(entry->mParent)))
        {
            // The last child fills the gap, so removing 5 from 5, 6, 7 leaves 7, 6.
            auto& children = parent->mChildren;
            auto self = std::find(children.begin(), children.end(), entry->mState);
            if (self != children.end())
            {
                *self = children.back();
                children.pop_back();
            }
        }
    }
    lua_State* state = entry->mState;
    // Drops the anchor through the main state; from here Lua may collect the thread once nothing
    // else refers to it.
    SetRegistryEntry(mpMainState, state, nullptr);
    cIHBLua5Thread* object = nullptr;
    if (attachment != mAttachments.end())
    {
        object = attachment->second.mpObject;
        mAttachments.erase(attachment);
    }
    mThreads.erase(id);
    // Released last, when neither table knows the thread any more, so a lookup made while the
    // object goes cannot find it.
    if (object)
        object->Release();
    return true;
}

// The running flag is tested first because Lua's own status does not tell a running thread from an
// idle one. With status 0 and no active level, a value on the stack means not started, and an
// empty stack means finished.
int cThreadRegistry::GetThreadStatus(int id) const
{
    const cThread* entry = Find(id);
    if (!entry)
        return cIHBLua5Thread::kStatusInvalid;
    if (entry->mFlags & cIHBLua5::kThreadRunning)
        return cIHBLua5Thread::kStatusRunning;
    lua_State* thread = entry->mState;
    const int status = lua_status(thread);
    if (status == LUA_YIELD)
        return cIHBLua5Thread::kStatusSuspended;
    if (status != 0)
        return cIHBLua5Thread::kStatusDead;
    lua_Debug level;
    if (lua_getstack(thread, 0, &level) || lua_gettop(thread) > 0)
        return cIHBLua5Thread::kStatusSuspended;
    return cIHBLua5Thread::kStatusDead;
}

// Both tables must know the thread, and its object must still report the same ID.
bool cThreadRegistry::IsValidThread(int id) const
{
    const cThread* entry = Find(id);
    if (!entry)
        return false;
    const cIHBLua5Thread* object = GetThreadObject(entry->mState);
    return object && const_cast<cIHBLua5Thread*>(object)->GetID() == id;
}

// The parent is stored as a state, so it is looked up again here; one that has been destroyed
// gives -1.
int cThreadRegistry::GetParentID(int id) const
{
    const cThread* entry = Find(id);
    if (!entry || !entry->mParent)
        return -1;
    const int parentID = GetThreadID(entry->mParent);
    return Find(parentID) ? parentID : -1;
}

lua_State* cThreadRegistry::GetThreadContext(int id) const
{
    const cThread* entry = Find(id);
    return entry ? entry->mState : nullptr;
}

uint32 cThreadRegistry::GetClassID(int id) const
{
    const cThread* entry = Find(id);
    return entry ? entry->mClassID : 0;
}

cIHBLua5Thread* cThreadRegistry::GetThreadObject(lua_State* state) const
{
    auto found = mAttachments.find(state);
    return found == mAttachments.end() ? nullptr : found->second.mpObject;
}

// Unknown states give -1, which FindParent and CollectSubtree test for.
int cThreadRegistry::GetThreadID(lua_State* state) const
{
    auto found = mAttachments.find(state);
    return found == mAttachments.end() ? -1 : found->second.mID;
}

const cThreadRegistry::cThread* cThreadRegistry::Find(int id) const
{
    auto found = mThreads.find(id);
    return found == mThreads.end() ? nullptr : &found->second;
}

// The pointer is good only while the entry exists, so look it up again after anything that may run
// a script or destroy threads.
cThreadRegistry::cThread* cThreadRegistry::Find(int id)
{
    auto found = mThreads.find(id);
    return found == mThreads.end() ? nullptr : &found->second;
}
} // namespace nsHBLua5ThreadLib
