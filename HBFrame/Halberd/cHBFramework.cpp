/*
 * Keeps the registered system services in two maps, by ID for lookup and by priority for ordered
 * walks, and gives services time through separate tick and idle lists. OnIdle drives both: it runs
 * a tick pass on each call and an idle pass once per interval. One lock guards the lists, and
 * flags raised under it turn away changes that a service or hook attempts from inside a copy or
 * lookup. References dropped by removing a service or hook are released after unlocking, or at the
 * end of the outermost running pass.
 */
#include "HBFrame/Halberd/cHBFramework.h"

#include "HBFrame/Halberd/cIHBFrameWorkHooks.h"
#include "HBFrame/Jaxell/Files/cJXNullIStream.h"
#include "HBFrame/Jaxell/Files/cJXNullOStream.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknownEnumerator.h"
#include "HBFrame/Jaxell/Objects/cJXExceptionNotification.h"
#include "HBFrame/Jaxell/System/JXAppEnvironment.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

// Raises a re-entrancy flag for one scope.
class cHBFramework::cFlagScope
{
public:
    // Build it with mLock held and after the lock object, so the flag drops before the lock does.
    // Other threads then wait at the lock, and only a nested call on the same thread finds the
    // flag raised.
    explicit cFlagScope(bool& flag) : mFlag(flag) { mFlag = true; }
    ~cFlagScope() { mFlag = false; }
    cFlagScope(const cFlagScope&) = delete;
    cFlagScope& operator=(const cFlagScope&) = delete;

private:
    bool& mFlag;
};

// Counts one tick or idle pass. The outermost pass releases the services
// removed while it ran, also when a service call throws out of it.
class cHBFramework::cPassScope
{
public:
    // Must exist before the pass takes its snapshot. If the depth rose afterwards, a removal in
    // between could free a service that the snapshot still points to.
    cPassScope(cHBFramework& framework, int32& depth, ServiceList& deferred)
        : mFramework(framework), mDepth(depth), mDeferred(deferred)
    {
        cJXAutoLock lock(mFramework.mLock);
        ++mDepth;
    }
    ~cPassScope()
    {
        // Declared before the lock, so it is destroyed after unlocking and a service's destructor
        // runs without mLock held by this scope.
        ServiceList released;
        cJXAutoLock lock(mFramework.mLock);
        // When a service starts a pass from within a pass, the inner one leaves at depth 2 and
        // touches nothing. The outer one leaves at depth 1 and takes the parked references, as no
        // other pass can still hold a raw pointer to them.
        if (mDepth == 1)
            released.swap(mDeferred);
        --mDepth;
    }
    cPassScope(const cPassScope&) = delete;
    cPassScope& operator=(const cPassScope&) = delete;

private:
    cHBFramework& mFramework;
    int32& mDepth;
    ServiceList& mDeferred;
};

cHBFramework::cHBFramework()
{
    mServicesByID.max_load_factor(1.0f);
    mExceptionNotification = new cJXExceptionNotification;
}

cHBFramework::~cHBFramework()
{
    // Services and hooks go while the lock still exists: their destructors
    // may call back into the framework.
    std::multimap<int32, ServiceRef> byPriority;
    std::unordered_map<uint32, ServiceRef> byID;
    ServiceList lists[4];
    std::vector<cJXAutoRefCount<cIHBFrameWorkHooks>> hooks;
    {
        // A swap hands the references over without releasing one, so no service or hook destructor
        // runs under this lock, and a later call back into the framework finds empty lists.
        cJXAutoLock lock(mLock);
        byPriority.swap(mServicesByPriority);
        byID.swap(mServicesByID);
        lists[0].swap(mIdleList);
        lists[1].swap(mDeferredIdleReleases);
        lists[2].swap(mTickList);
        lists[3].swap(mDeferredTickReleases);
        hooks.swap(mHooks);
    }
    if (mpFrameWork == this)
        sSetFrameWork(nullptr);
}

// Each cast picks the base subobject of the asked interface before the address becomes a void
// pointer. An unknown iid leaves *out as it was and adds no reference. The pointer out must not be
// null.
bool cHBFramework::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBUnknown::kIID || iid == cIHBFrameWork::kIID)
        *out = static_cast<cIHBFrameWork*>(this);
    else if (iid == cIHBFrameWorkW32::kIID)
        *out = static_cast<cIHBFrameWorkW32*>(this);
    else if (iid == cIHBFrameWorkPacing::kIID)
        *out = static_cast<cIHBFrameWorkPacing*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cHBFramework::AddRef()
{
    cJXAutoLock lock(mLock);
    return ++mRefCount;
}

uint32 cHBFramework::Release()
{
    cJXAutoLock lock(mLock);
    return nJXRefCount::RemoveRef(mRefCount);
}

// Files the service in both maps, each with its own reference. An ID that is already taken is
// refused before either map changes, so the two stay in step. Calls made from inside a copy,
// removal or lookup of services are refused too.
bool cHBFramework::AddSystemService(cIHBSystemService* service)
{
    if (!service)
        return false;
    cJXAutoLock lock(mLock);
    if (mbServiceListBusy || mbServiceLookup)
        return false;
    const uint32 serviceID = service->GetServiceID();
    if (mServicesByID.count(serviceID) != 0)
        return false;
    // Equal priorities keep their order of addition.
    mServicesByPriority.emplace(service->GetServicePriority(), service);
    mServicesByID.emplace(serviceID, service);
    return true;
}

// Takes the service out of the tick and idle lists as well as both maps. The maps are searched by
// object, not by key, so it does not matter what the service now reports as its ID or priority. A
// service that was not registered also gives true; false means that a nested call was refused.
bool cHBFramework::RemoveSystemService(cIHBSystemService* service)
{
    // Declared before the lock, so the dropped references go after unlocking.
    ServiceRef fromIdle, fromTick, fromPriorities, fromIDs;
    cJXAutoLock lock(mLock);
    if (mbServiceListBusy || mbServiceLookup)
        return false;
    cFlagScope removing(mbServiceListBusy);
    RemoveFromPassList(service, mIdleList, mbIdleSnapshot, mIdlePassDepth, mDeferredIdleReleases, fromIdle);
    RemoveFromPassList(service, mTickList, mbTickSnapshot, mTickPassDepth, mDeferredTickReleases, fromTick);
    const auto byPriority = std::find_if(mServicesByPriority.begin(), mServicesByPriority.end(),
                                         [service](const auto& entry) { return entry.second == service; });
    if (byPriority != mServicesByPriority.end())
    {
        // Moved out first, so that the erase is not what lets the last reference go while the lock
        // is held.
        fromPriorities = std::move(byPriority->second);
        mServicesByPriority.erase(byPriority);
    }
    const auto byID = std::find_if(mServicesByID.begin(), mServicesByID.end(),
                                   [service](const auto& entry) { return entry.second == service; });
    if (byID != mServicesByID.end())
    {
        fromIDs = std::move(byID->second);
        mServicesByID.erase(byID);
    }
    return true;
}

// The service's QueryInterface runs under the lock with mbServiceLookup raised. If it tries to add
// or remove services it is refused, which keeps the map entry valid through the call. A null out,
// an unknown ID or an interface the service lacks gives false.
bool cHBFramework::GetSystemService(uint32 serviceID, uint32 iid, void** out)
{
    if (!out)
        return false;
    cJXAutoLock lock(mLock);
    const auto entry = mServicesByID.find(serviceID);
    if (entry == mServicesByID.end())
        return false;
    cFlagScope lookingUp(mbServiceLookup);
    return entry->second->QueryInterface(iid, out);
}

// The copy holds references, so callers can walk it without the lock while services come and go;
// one removed meanwhile is still visited. With A and B added in that order at priority 5 and C at
// 9, ascending gives A, B, C and descending C, B, A.
cHBFramework::PrioritizedServices cHBFramework::CopyServices(bool descending)
{
    PrioritizedServices services;
    cJXAutoLock lock(mLock);
    // Copying takes references, which calls into the services. The flag refuses an add or remove
    // from there, since it would change the map in mid-walk.
    cFlagScope copying(mbServiceListBusy);
    services.reserve(mServicesByPriority.size());
    if (descending)
    {
        // The reverse walk puts the later of equal priorities first.
        for (auto entry = mServicesByPriority.rbegin(); entry != mServicesByPriority.rend(); ++entry)
            services.emplace_back(entry->first, entry->second);
    }
    else
    {
        for (const auto& entry : mServicesByPriority)
            services.emplace_back(entry.first, entry.second);
    }
    return services;
}

// Walks a copy outside the lock, so the enumerator may itself add or remove services. A service
// that does not hand out cIHBUnknown is skipped.
bool cHBFramework::EnumSystemServices(cIHBUnknownEnumerator& enumerator, cIHBUnknown* context, uint32 data)
{
    for (const auto& [priority, service] : CopyServices(true))
    {
        cJXAutoRefCount<cIHBUnknown> unknown;
        if (service->QueryInterface(cIHBUnknown::kIID, unknown.AsPPVoidParam()))
            enumerator.Enumerate(unknown, context, data);
    }
    return true;
}

bool cHBFramework::AddHook(cIHBFrameWorkHooks* hooks)
{
    if (!hooks)
        return false;
    cJXAutoLock lock(mLock);
    if (mbHookCopy || std::find(mHooks.begin(), mHooks.end(), hooks) != mHooks.end())
        return false;
    mHooks.emplace_back(hooks);
    return true;
}

bool cHBFramework::RemoveHook(cIHBFrameWorkHooks* hooks)
{
    // Declared ahead of the lock, so the list's reference to the hook is released after unlocking.
    cJXAutoRefCount<cIHBFrameWorkHooks> removed;
    cJXAutoLock lock(mLock);
    const auto entry = std::find(mHooks.begin(), mHooks.end(), hooks);
    if (mbHookCopy || entry == mHooks.end())
        return false;
    removed = std::move(*entry);
    mHooks.erase(entry);
    return true;
}

// Runs one callback on the hooks in their order of addition. The calls work on a referenced copy
// outside the lock, so a hook may add or remove hooks, even itself, and the change shows from the
// next round. The callbacks' own results are dropped; false means only that the list was just
// being copied.
bool cHBFramework::CallHooks(bool (cIHBFrameWorkHooks::*operation)())
{
    std::vector<cJXAutoRefCount<cIHBFrameWorkHooks>> hooks;
    {
        cJXAutoLock lock(mLock);
        if (mbHookCopy)
            return false;
        cFlagScope copying(mbHookCopy);
        hooks = mHooks;
    }
    for (const auto& hook : hooks)
        (hook->*operation)();
    return true;
}

bool cHBFramework::HookPreFrameWorkInit()
{
    return CallHooks(&cIHBFrameWorkHooks::PreFrameWorkInit);
}

bool cHBFramework::HookPreAppInit()
{
    return CallHooks(&cIHBFrameWorkHooks::PreAppInit);
}

bool cHBFramework::HookPostAppInit()
{
    return CallHooks(&cIHBFrameWorkHooks::PostAppInit);
}

// Keeps mTickList sorted by descending tick priority, equals in order of addition: into 10, 5 a
// service at 5 goes last and one at 7 goes between. Places are settled on insertion only, so a
// service whose tick priority changes later must be removed and added again to move.
bool cHBFramework::AddToTick(cIHBSystemService* service)
{
    if (!service)
        return false;
    cJXAutoLock lock(mLock);
    if (mbTickSnapshot)
        return false;
    const uint32 serviceID = service->GetServiceID();
    // Duplicates are told by service ID here and count as success, while AddToOnIdle compares
    // objects and answers false.
    if (std::any_of(mTickList.begin(), mTickList.end(),
                    [serviceID](const ServiceRef& entry) { return entry->GetServiceID() == serviceID; }))
        return true;
    const int32 tickPriority = service->GetServiceTickPriority();
    const auto before = std::find_if(mTickList.begin(), mTickList.end(),
                                     [tickPriority](const ServiceRef& entry)
                                     { return entry->GetServiceTickPriority() < tickPriority; });
    mTickList.emplace(before, service);
    return true;
}

// The caller holds the lock and passes a reference declared ahead of it as removed, so that the
// list's reference is released after unlocking. During a pass an extra reference is parked in
// deferred, whether or not the list holds the service.
bool cHBFramework::RemoveFromPassList(cIHBSystemService* service, ServiceList& list, bool snapshotFlag,
                                      int32 passDepth, ServiceList& deferred, ServiceRef& removed)
{
    if (snapshotFlag)
        return false;
    // The running pass may still call the service through its copy.
    if (passDepth > 0)
        deferred.emplace_back(service);
    const auto entry = std::find(list.begin(), list.end(), service);
    if (entry == list.end())
        return false;
    removed = std::move(*entry);
    list.erase(entry);
    return true;
}

bool cHBFramework::RemoveFromTick(cIHBSystemService* service)
{
    ServiceRef removed;
    cJXAutoLock lock(mLock);
    return RemoveFromPassList(service, mTickList, mbTickSnapshot, mTickPassDepth, mDeferredTickReleases,
                              removed);
}

bool cHBFramework::AddToOnIdle(cIHBSystemService* service)
{
    if (!service)
        return false;
    cJXAutoLock lock(mLock);
    if (mbIdleSnapshot || std::find(mIdleList.begin(), mIdleList.end(), service) != mIdleList.end())
        return false;
    mIdleList.emplace_back(service);
    return true;
}

bool cHBFramework::RemoveFromOnIdle(cIHBSystemService* service)
{
    ServiceRef removed;
    cJXAutoLock lock(mLock);
    return RemoveFromPassList(service, mIdleList, mbIdleSnapshot, mIdlePassDepth, mDeferredIdleReleases,
                              removed);
}

int32 cHBFramework::GetOnIdleInterval() const
{
    cJXAutoLock lock(mLock);
    return mOnIdleInterval;
}

void cHBFramework::SetOnIdleInterval(int32 interval)
{
    cJXAutoLock lock(mLock);
    // OnIdle takes a remainder by this value, so zero must not be stored. Zero and negative
    // intervals become 1, which gives an idle pass on each call.
    mOnIdleInterval = interval > 0 ? interval : 1;
}

// Needs the lock and an open cPassScope. The pointers carry no references: a service stays alive
// through the list's reference or, once removed, through the deferred one.
std::vector<cIHBSystemService*> cHBFramework::Snapshot(const ServiceList& list, bool& snapshotFlag)
{
    cFlagScope copying(snapshotFlag);
    std::vector<cIHBSystemService*> services;
    services.reserve(list.size());
    for (const ServiceRef& service : list)
        services.push_back(service);
    return services;
}

// The snapshot fixes who is called. A service removed during the pass still gets its call if its
// turn has yet to come, and one added waits for the next pass.
void cHBFramework::OnTick(uint32 count)
{
    cPassScope pass(*this, mTickPassDepth, mDeferredTickReleases);
    std::vector<cIHBSystemService*> services;
    {
        cJXAutoLock lock(mLock);
        services = Snapshot(mTickList, mbTickSnapshot);
    }
    for (cIHBSystemService* service : services)
        service->OnTick(count);
}

// With the default interval of 4, the first call ticks with 0, leaves the count at 1 and stops
// there. The fourth ticks with 3, leaves the count at 4 and runs idle pass 1; the next idle pass
// comes with the eighth call.
void cHBFramework::OnIdle()
{
    OnTick(mPassCount++);
    cPassScope pass(*this, mIdlePassDepth, mDeferredIdleReleases);
    std::vector<cIHBSystemService*> services;
    uint32 idlePass;
    {
        cJXAutoLock lock(mLock);
        if (mPassCount % static_cast<uint32>(mOnIdleInterval) != 0)
            return;
        idlePass = ++mIdlePassCount;
        services = Snapshot(mIdleList, mbIdleSnapshot);
    }
    for (cIHBSystemService* service : services)
        service->OnIdle(idlePass);
}

bool cHBFramework::IsTickEnabled() const
{
    return mbTickEnabled;
}

void cHBFramework::ToggleTick(bool enabled)
{
    mbTickEnabled = enabled;
}

// Only records the request. Run sees it at its next check, so the current step goes on first, and
// a later call replaces the exit code.
void cHBFramework::Quit(int32 code)
{
    cJXAutoLock lock(mLock);
    mbQuit = true;
    mExitCode = code;
}

void cHBFramework::AbortiveQuit(int32 code)
{
    Quit(code);
    // Ends the process from here: static destructors and atexit handlers run, but objects on the
    // callers' stacks are not destroyed.
    std::exit(GetExitCode());
}

bool cHBFramework::IsQuitting() const
{
    cJXAutoLock lock(mLock);
    return mbQuit;
}

int32 cHBFramework::GetExitCode() const
{
    cJXAutoLock lock(mLock);
    return mExitCode;
}

cIHBCmdLine* cHBFramework::CommandLine()
{
    return &mCommandLine;
}

void cHBFramework::SetCommandLine(const cJXCmdLine& commandLine)
{
    cJXAutoLock lock(mLock);
    // Assigned in place, so a pointer obtained from CommandLine stays valid and shows the new
    // contents.
    mCommandLine = commandLine;
}

bool cHBFramework::IsInstall() const
{
    return mbInstall;
}

cIHBCOM* cHBFramework::GetCOMObject()
{
    return &mCOM;
}

int32 cHBFramework::GetState() const
{
    return mState;
}

cIHBDebugStream* cHBFramework::GetDebugStream()
{
    return mpDebugStream;
}

cIHBDebugStream* cHBFramework::DefaultDebugStream()
{
    return mpDebugStream;
}

cIHBDebugStream* cHBFramework::DebugStream()
{
    return mpDebugStream;
}

// Keeps the bare pointer without a reference, so the stream must outlive its use here. The three
// getters return this same pointer, null until one is set.
void cHBFramework::SetDebugStream(cIHBDebugStream* stream)
{
    mpDebugStream = stream;
}

void cHBFramework::SetDebugLevel(int32 level)
{
    {
        cJXAutoLock lock(mLock);
        mDebugLevel = level;
    }
    JXSetEnvironmentVariable("HBFRAMEWORK_DEBUG_LEVEL", std::to_string(level).c_str());
}

int32 cHBFramework::GetDebugLevel() const
{
    cJXAutoLock lock(mLock);
    return mDebugLevel;
}

// Fills an empty slot on first use, so the stream getters do not return null. The caller holds the
// lock; otherwise two threads could each create a stream for the slot.
template <class NullStream, class Stream> Stream* cHBFramework::StreamSlot(cJXAutoRefCount<Stream>& slot)
{
    if (!slot)
        slot = new NullStream;
    return slot;
}

cIHBOStream* cHBFramework::StdOut()
{
    cJXAutoLock lock(mLock);
    return StreamSlot<cJXNullOStream>(mStdOut);
}

cIHBOStream* cHBFramework::StdErr()
{
    cJXAutoLock lock(mLock);
    return StreamSlot<cJXNullOStream>(mStdErr);
}

cIHBIStream* cHBFramework::StdIn()
{
    cJXAutoLock lock(mLock);
    return StreamSlot<cJXNullIStream>(mStdIn);
}

// Numbers the streams 0 for output, 1 for errors and 2 for input; another number gives false. The
// getters take mLock again while it is held here, so the lock has to let the same thread enter
// twice.
bool cHBFramework::GetStream(int32 which, uint32 iid, void** out)
{
    if (!out)
        return false;
    cJXAutoLock lock(mLock);
    cIHBUnknown* stream = nullptr;
    if (which == 0)
        stream = StdOut();
    else if (which == 1)
        stream = StdErr();
    else if (which == 2)
        stream = StdIn();
    return stream && stream->QueryInterface(iid, out);
}

// Empties the slot first, so the previous stream is gone even when the new one lacks the interface
// and the result is false. A null stream counts as success, and the next getter call then puts a
// null stream object in the slot.
template <class Stream> bool cHBFramework::ReplaceStream(cJXAutoRefCount<Stream>& slot, cIHBUnknown* stream)
{
    slot = nullptr;
    return !stream || stream->QueryInterface(Stream::kIID, slot.AsPPVoidParam());
}

bool cHBFramework::SetStream(int32 which, cIHBUnknown* stream)
{
    cJXAutoLock lock(mLock);
    if (which == 0)
        return ReplaceStream(mStdOut, stream);
    if (which == 1)
        return ReplaceStream(mStdErr, stream);
    if (which == 2)
        return ReplaceStream(mStdIn, stream);
    return false;
}

// The process has one application, shared with sSetApplication; this entry
// stores it without a reference of its own.
void cHBFramework::SetApplication(cIHBApp* app)
{
    cJXAutoLock lock(mLock);
    mpApp = app;
}

cIHBApp* cHBFramework::Application()
{
    cJXAutoLock lock(mLock);
    return mpApp;
}

void cHBFramework::ReportException(const char*) {}

// Lends the object made in the constructor; the framework keeps its reference and adds none for
// the caller.
cJXExceptionNotification* cHBFramework::ExceptionNotificationObj()
{
    return mExceptionNotification;
}

cIHBFrameWork* cHBFramework::AsIHBFrameWork()
{
    return this;
}

void* cHBFramework::GetWindowsInstance()
{
    return mpInstance;
}

void* cHBFramework::GetMainHWND()
{
    return mpMainWindow;
}

void cHBFramework::SetMainHWND(void* window)
{
    mpMainWindow = window;
}

void cHBFramework::OnInstall() {}
