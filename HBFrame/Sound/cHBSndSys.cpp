/*
 * Runs the periodic sound update and answers for the lists and caches around it. Init makes the
 * event queue, caches and clocks and then starts a timer; each tick measures the time since the
 * last one and calls Update, which dispatches queued events within a time budget and then runs a
 * pass over the registered targets. One system lock keeps Init, Update, the teardown in Shutdown
 * and the extension table apart, while registration goes to the target list without it.
 */
#include "HBFrame/Sound/cHBSndSys.h"

#include "HBFrame/Halberd/cHBMessageQueue2.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXLock.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Sound/cHBSndEventStd.h"
#include "HBFrame/Sound/cHBSndInstanceCache.h"
#include "HBFrame/Sound/cHBSndPropertyCache.h"
#include "HBFrame/Sound/cIHBSnd.h"

namespace
{
// The update clock's reading at the previous timer call, shared by every
// sound system as there is one update thread.
std::atomic<uint32> lTimeLastCall{0};

// What FindPlayingHBSnd and IsSndPlaying look for among the targets.
struct SoundMatch
{
    uint32 soundId;
    cIHBSnd* found = nullptr;
};

// Remembers a target that is the sound sought and ends the walk of its list.
bool MatchSound(cIHBSndUpdateTarget* target, uint32, void* context)
{
    SoundMatch& match = *static_cast<SoundMatch*>(context);
    cJXAutoRefCount<cIHBSnd> sound;
    if (!target->QueryInterface(cIHBSnd::kIID, sound.AsPPVoidParam()) || !sound ||
        sound->GetID() != match.soundId)
        return true;
    match.found = sound;
    return false;
}
} // namespace

cHBSndSys::cHBSndSys()
{
    cJXString folder;
    if (JX::DDir(folder))
        SetDataDirectory(folder);
}

cHBSndSys::~cHBSndSys()
{
    DisableUpdates();
    // A running update may still be on the timer thread: it must end before
    // anything it uses goes.
    StopUpdateTimer();
}

bool cHBSndSys::QueryInterface(uint32 iid, void** out)
{
    // Each face is cast to its own base because, with several bases, their addresses can differ.
    // An unknown ID leaves the out pointer untouched.
    void* face = nullptr;
    switch (iid)
    {
    case cIHBUnknown::kIID:
    case cIHBSndSys::kIID:
        face = static_cast<cIHBSndSys*>(this);
        break;
    case cIHBSystemService::kIID:
        face = static_cast<cIHBSystemService*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        face = static_cast<cIHBMessageTarget2*>(this);
        break;
    case cIHBSnd3DListener::kIID:
        face = static_cast<cIHBSnd3DListener*>(this);
        break;
    case cIHBSnd3DListenerEx::kIID:
        face = static_cast<cIHBSnd3DListenerEx*>(this);
        break;
    case cIHBSndOvRendererEffects::kIID:
        face = static_cast<cIHBSndOvRendererEffects*>(this);
        break;
    default:
        return false;
    }
    *out = face;
    AddRef();
    return true;
}

uint32 cHBSndSys::AddRef()
{
    return mRefCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32 cHBSndSys::Release()
{
    // Release order publishes this thread's writes and acquire lets the deleting thread see them.
    // The value returned is the count before: 2 leaves one holder, 1 means this was the last.
    const uint32 before = mRefCount.fetch_sub(1, std::memory_order_acq_rel);
    if (before >= 2)
        return before - 1;
    delete this;
    return 0;
}

bool cHBSndSys::Init()
{
    cJXLock lock(mSystemLock);
    cJXString folder;
    // Asks for the folder again only if neither the constructor nor a caller has set one.
    if (!mbDataDirectorySet && JX::DDir(folder))
        SetDataDirectory(folder);
    // Subscribes even when sound is disabled or already running, as the test for those comes
    // after.
    Subscribe(true);
    if (!mbEnabled || mbInitialised)
        return true;
    mpEventQueue = new cHBMessageQueue2;
    CreateCaches();
    StartClocks();
    // Comes last: the callback reads the clock without the lock, so the clock must exist by then.
    // An update that starts at once waits for the system lock and finds the flag already decided.
    mbInitialised = StartUpdateTimer();
    return true;
}

bool cHBSndSys::StartUpdateTimer()
{
    mpUpdateTimer = std::make_unique<cJXCallbackTimer>();
    mpUpdateTimer->SetResolution(kUpdatePeriodMs);
    mpUpdateTimer->SetCallbackFunction(&cHBSndSys::TimerCallback, this);
    return mpUpdateTimer->StartPeriodic(kUpdatePeriodMs, nullptr);
}

void cHBSndSys::Subscribe(bool on)
{
    cIHBMessageServer2* server = JX::MS2();
    if (!server)
        return;
    if (on)
        server->AddNotification(this, cIHBSndEventStd::kMessageType);
    else
        server->RemoveNotification(this, cIHBSndEventStd::kMessageType);
}

// A cache that cannot be made stays null; its users check.
void cHBSndSys::CreateCaches()
{
    cIHBCOM* registry = ZADID();
    if (!registry)
        return;
    registry->GetClassObject(cHBSndPropertyCache::kCLSID, cIHBSndPropertyCache::kIID,
                             mpPropertyCache.AsPPVoidParam());
    registry->GetClassObject(cHBSndInstanceCache::kCLSID, cIHBSndInstanceCache::kIID,
                             mpInstanceCache.AsPPVoidParam());
}

void cHBSndSys::StartClocks()
{
    mpUpdateClock = std::make_unique<cJXTimer>(cJXTimer::kMilliseconds);
    mpUpdateClock->Start();
    mSlowTargetStopwatch.Start();
}

void cHBSndSys::StopUpdateTimer()
{
    if (mpUpdateTimer)
        mpUpdateTimer->Stop();
}

void cHBSndSys::TimerCallback(void* system)
{
    cHBSndSys* self = static_cast<cHBSndSys*>(system);
    const uint32 now = self->mpUpdateClock ? self->mpUpdateClock->GetElapsedTime() : 0;
    const uint32 last = lTimeLastCall.load(std::memory_order_relaxed);
    // The last reading outlives its clock: after a restart it may be 90000 while now is 20, which
    // counts as 0 instead of wrapping to a huge time. The new reading is taken before the update,
    // so the update's own length counts in the next tick.
    self->Update(now < last ? 0 : now - last);
    lTimeLastCall.store(now, std::memory_order_relaxed);
}

bool cHBSndSys::Shutdown()
{
    // From here on UnregisterTarget leaves the list alone; Clear below empties it whole.
    mbShuttingDown = true;
    // The timer stops before the lock is taken: stopping waits for a running
    // update, and that update may be waiting for the lock.
    StopUpdateTimer();
    cJXLock lock(mSystemLock);
    Subscribe(false);
    mpUpdateTimer.reset();
    mpUpdateClock.reset();
    mHandlers.Clear();
    mTargets.KillSounds();
    mTargets.Clear();
    mbInitialised = false;
    mRenderers.Clear();
    mExtensions.Clear();
    EmptyReleaseList();
    mpPropertyCache = nullptr;
    mpInstanceCache = nullptr;
    mpEventQueue = nullptr;
    return true;
}

bool cHBSndSys::Update(uint32 elapsedMs)
{
    cJXLock lock(mSystemLock);
    if (!mbInitialised)
        return false;
    DispatchQueuedEvents();
    // Disabling updates stops only the target pass; events are still dispatched.
    if (mbUpdatesEnabled)
        mTargets.RunPass(static_cast<int32>(elapsedMs), [this] { return SlowTargetsDue(); });
    return true;
}

// At least one queued event goes each update; dispatch stops after the
// first that ends past the budget, and the rest wait in order.
void cHBSndSys::DispatchQueuedEvents()
{
    if (!mpEventQueue || !mpUpdateClock)
        return;
    const uint32 start = mpUpdateClock->GetElapsedTime();
    cIHBMessage2* message = nullptr;
    while (mpEventQueue->GetFrontMessage(&message) && message)
    {
        DoMessage(message);
        message->Release();
        message = nullptr;
        // With a budget of 5 ms, a message ending at 5 lets another go and one ending at 6 is the
        // last.
        if (mpUpdateClock->GetElapsedTime() - start > kEventBudgetMs)
            break;
    }
}

bool cHBSndSys::SlowTargetsDue()
{
    // A yes restarts the stopwatch, so asking again at once gives no. Counting starts afresh from
    // now, so a late pass does not cause a burst of catch-up ones. Exactly the period is not yet
    // due.
    if (mSlowTargetStopwatch.GetElapsedTime() <= kSlowPeriodMs)
        return false;
    mSlowTargetStopwatch.Restart();
    return true;
}

void cHBSndSys::SetDataDirectory(const cIHBString& folder)
{
    mDataDirectory.Copy(folder);
    // Keeps Init from replacing this folder with the default one, even if the folder given is
    // empty.
    mbDataDirectorySet = true;
}

bool cHBSndSys::SetExtensionDefaultDataSourceClassId(const cIHBString& extension, uint32 classId)
{
    cJXLock lock(mSystemLock);
    return mExtensions.Set({extension.Data(), extension.Strlen()}, classId);
}

bool cHBSndSys::GetExtensionDefaultDataSourceClassId(const cIHBString& extension, uint32& classId)
{
    cJXLock lock(mSystemLock);
    return mExtensions.Get({extension.Data(), extension.Strlen()}, classId);
}

uint32 cHBSndSys::GetNumExtensionDefaultDataSourceClassIdMappings()
{
    cJXLock lock(mSystemLock);
    return mExtensions.Count();
}

bool cHBSndSys::GetExtensionDefaultDataSourceClassIdMappingClassId(uint32 index, uint32& classId)
{
    cJXLock lock(mSystemLock);
    // The entry belongs to the table, so it is read before the lock goes; with no entry the output
    // is left as it was.
    const auto* entry = mExtensions.At(index);
    if (entry)
        classId = entry->second;
    return entry != nullptr;
}

bool cHBSndSys::GetExtensionDefaultDataSourceClassIdMappingExtension(uint32 index, cIHBString& extension)
{
    cJXLock lock(mSystemLock);
    const auto* entry = mExtensions.At(index);
    if (entry)
        extension.FromChar(entry->first.data(), static_cast<uint32>(entry->first.size()));
    return entry != nullptr;
}

bool cHBSndSys::RegisterTarget(cIHBSndUpdateTarget* target, SndCallbackInterval interval)
{
    mTargets.Register(target, interval);
    return true;
}

bool cHBSndSys::UnregisterTarget(cIHBSndUpdateTarget* target)
{
    if (!mbShuttingDown)
        mTargets.Unregister(target);
    return true;
}

bool cHBSndSys::EnumerateTargets(TargetCallback callback, uint32 value, void* context)
{
    return mTargets.Enumerate(callback, value, context);
}

bool cHBSndSys::EnableUpdates()
{
    mbUpdatesEnabled = true;
    return true;
}

bool cHBSndSys::DisableUpdates()
{
    // Takes effect when an Update next tests the flag; a pass already running is not waited for.
    mbUpdatesEnabled = false;
    return true;
}

// A match among the slow targets replaces one among the fast ones, since a
// match ends only the walk of its own list.
bool cHBSndSys::FindPlayingHBSnd(uint32 soundId, uint32 iid, void** out)
{
    SoundMatch match{soundId};
    mTargets.Enumerate(&MatchSound, 0, &match);
    return match.found && match.found->QueryInterface(iid, out);
}

bool cHBSndSys::IsSndPlaying(uint32 soundId)
{
    SoundMatch match{soundId};
    mTargets.Enumerate(&MatchSound, 0, &match);
    return match.found != nullptr;
}

bool cHBSndSys::GetSndPropertyCache(cIHBSndPropertyCache** out)
{
    *out = mpPropertyCache;
    // The caller gets a reference of its own to release. Before Init and after Shutdown there is
    // no cache and the result is null.
    if (*out)
        (*out)->AddRef();
    return *out != nullptr;
}

bool cHBSndSys::GetSndInstanceCache(cIHBSndInstanceCache** out)
{
    *out = mpInstanceCache;
    if (*out)
        (*out)->AddRef();
    return *out != nullptr;
}

void cHBSndSys::Panic()
{
    cJXLock lock(mSystemLock);
    // Unlike Shutdown, this neither stops the timer nor clears the target list, and the caches
    // stay.
    mTargets.KillSounds();
}

cIHBUnknown* HBSndSysCreate()
{
    return static_cast<cIHBSndSys*>(new cHBSndSys);
}
