/*
 * Keeps reference-counted message targets in four priority bands and controls when they may be
 * ticked, by pausing and single steps. While a tick is running, additions and removals are queued
 * instead of touching the bands being walked, and are replayed in order once it ends. Init and
 * Shutdown bracket the registration with the framework, and Shutdown also drops all targets.
 */
#include "VQM000App/Models/cVQMAnimationTickManager.h"

#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"

namespace
{
// Bands by priority: 192 and above, 128 and above, 64 and above, the rest.
constexpr uint32 kBandFloors[cVQMAnimationTickManager::kBandCount] = {192, 128, 64, 0};
} // namespace

cVQMAnimationTickManager::cVQMAnimationTickManager() : cJXSystemService(kServiceID, kServicePriority) {}

cVQMAnimationTickManager::~cVQMAnimationTickManager()
{
    ReleaseEverything();
}

bool cVQMAnimationTickManager::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case cIHBUnknown::kIID:
    case cIVQMAnimationTickManager::kIID:
        *out = static_cast<cIVQMAnimationTickManager*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    case cIHBSerializable::kIID:
        *out = static_cast<cIHBSerializable*>(this);
        break;
    default:
        // The base class answers for its own interfaces, so this path leaves before the AddRef
        // below.
        return cJXSystemService::QueryInterface(iid, out);
    }
    AddRef();
    return true;
}

uint32 cVQMAnimationTickManager::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cVQMAnimationTickManager::Release()
{
    return cJXSystemService::Release();
}

bool cVQMAnimationTickManager::Init()
{
    // A repeated Init must not register with the framework twice or reset the pause count.
    if (mbInitialised)
        return true;
    mbInitialised = true;
    mPauseCount = 0;
    mbStepRequested = false;
    mClock.Restart();
    cJXSystemService::Init();
    if (cIHBFrameWork* framework = JXGetFramework())
    {
        framework->AddSystemService(this);
        framework->AddToTick(this);
    }
    // Shutdown drops the message, so initializing again after it builds a new one.
    if (!mpTickMessage)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(kVQMMessageAnimationTick);
        message->SetVoid1(static_cast<cIVQMAnimationTickManager*>(this));
        mpTickMessage = message;
    }
    return true;
}

bool cVQMAnimationTickManager::Shutdown()
{
    if (!mbInitialised)
        return true;
    if (cIHBFrameWork* framework = JXGetFramework())
    {
        framework->RemoveFromTick(this);
        framework->RemoveSystemService(this);
    }
    cJXSystemService::Shutdown();
    // Dropping the tick message here also ends a delivery in progress, since Deliver checks for it
    // before each target.
    ReleaseEverything();
    mbInitialised = false;
    mPauseCount = 0;
    mbStepRequested = false;
    mClock.Reset();
    return true;
}

// Moved out before release, so that a target going with its last reference
// finds the manager already without it.
void cVQMAnimationTickManager::ReleaseEverything()
{
    mpTickMessage = nullptr;
    std::vector<DeferredRequest> requests;
    requests.swap(mDeferredRequests);
    mDeferredTargets.clear();
    std::array<Band, kBandCount> bands;
    bands.swap(mBands);
}

// Ticks come only from DoAnimationTick.
bool cVQMAnimationTickManager::OnTick(uint32)
{
    return true;
}

bool cVQMAnimationTickManager::DoMessage(cIHBMessage2*)
{
    return true;
}

// Finds the first band whose floor the priority reaches: 200 gives band 0, 130 band 1, 64 band 2
// and 10 band 3. kAnyPriority would give band 0, so finding and removing test for it first.
int cVQMAnimationTickManager::BandOf(uint32 priority)
{
    int band = 0;
    while (band + 1 < kBandCount && priority < kBandFloors[band])
        ++band;
    return band;
}

bool cVQMAnimationTickManager::IsInBand(cIHBMessageTarget2* target, int band) const
{
    for (const auto& held : mBands[size_t(band)])
        if (held == target)
            return true;
    return false;
}

bool cVQMAnimationTickManager::RemoveFromBand(cIHBMessageTarget2* target, int band)
{
    Band& targets = mBands[size_t(band)];
    for (auto held = targets.begin(); held != targets.end(); ++held)
    {
        if (*held != target)
            continue;
        // The reference is moved out so that it is dropped only after the erase. If it was the
        // last one, the target's destructor finds the band already consistent.
        cJXAutoRefCount<cIHBMessageTarget2> removed = std::move(*held);
        targets.erase(held);
        return true;
    }
    return false;
}

// Deliver skips every target in mDeferredTargets, so even a request to add silences the target for
// the rest of the tick. The raw pointers in that set stay valid because the queued requests hold
// references.
void cVQMAnimationTickManager::Defer(RequestKind kind, cIHBMessageTarget2* target, uint32 priority)
{
    mDeferredRequests.push_back({kind, target, priority});
    mDeferredTargets.insert(target);
}

bool cVQMAnimationTickManager::AddTickableObject(cIHBMessageTarget2* target, uint32 priority)
{
    if (!target)
        return false;
    if (mbInTick)
        Defer(RequestKind::kAdd, target, priority);
    else if (!IsInBand(target, BandOf(priority)))
        mBands[size_t(BandOf(priority))].emplace_back(target);
    return true;
}

bool cVQMAnimationTickManager::RemoveTickableObject(cIHBMessageTarget2* target, uint32 priority)
{
    if (!target)
        return false;
    if (mbInTick)
    {
        Defer(RequestKind::kRemove, target, priority);
        return true;
    }
    if (priority != kAnyPriority && RemoveFromBand(target, BandOf(priority)))
        return true;
    // Searches from the lowest band up and takes out one entry at most. The result is true even
    // when the target was not registered.
    for (int band = kBandCount - 1; band >= 0; --band)
        if (RemoveFromBand(target, band))
            break;
    return true;
}

// Requests still waiting for the tick to end are not reflected here.
bool cVQMAnimationTickManager::FindTickableObject(cIHBMessageTarget2* target, uint32 priority)
{
    if (priority != kAnyPriority)
        return IsInBand(target, BandOf(priority));
    for (int band = kBandCount - 1; band >= 0; --band)
        if (IsInBand(target, band))
            return true;
    return false;
}

bool cVQMAnimationTickManager::SetNewPriority(cIHBMessageTarget2* target, uint32 priority)
{
    // Removal may drop the last reference, so this one keeps the target alive until it is added
    // again.
    cJXAutoRefCount<cIHBMessageTarget2> held(target);
    RemoveTickableObject(target, kAnyPriority);
    return AddTickableObject(target, priority);
}

// Must run with mbInTick already false, or the calls below would queue the requests again. The
// queue is swapped out first so that the replay walks a list nothing else can change.
void cVQMAnimationTickManager::DoDelayedAdditionsAndRemovals()
{
    std::vector<DeferredRequest> requests;
    requests.swap(mDeferredRequests);
    mDeferredTargets.clear();
    for (const DeferredRequest& request : requests)
    {
        if (request.kind == RequestKind::kAdd)
            AddTickableObject(request.target, request.priority);
        else
            RemoveTickableObject(request.target, kAnyPriority);
    }
}

// Keeps 1 <= minimum <= maximum, which the clamp in TickBand relies on: 0 and 0 give 1 and 1, 5000
// and 2000 give 5000 and 5000.
void cVQMAnimationTickManager::SetMinAndMaxTickTimeDeltas(uint32 minimum, uint32 maximum)
{
    mMinDelta = minimum == 0 ? 1 : minimum;
    mMaxDelta = maximum < mMinDelta ? mMinDelta : maximum;
}

// Pauses are counted, so two pauses need two resumes, and each resume must match an earlier pause.
// Only the outermost pause restarts the automatic step interval; a nested one does not delay the
// next step.
void cVQMAnimationTickManager::PauseAnimationSystem(bool pause)
{
    if (!pause)
    {
        --mPauseCount;
        return;
    }
    if (mbAutoStep && mPauseCount < 1)
        mAutoStepClock.Restart();
    ++mPauseCount;
}

// While running, the first call only pauses. Once paused, a call asks for one step, which the next
// tick uses up; two calls before that tick still give one step.
bool cVQMAnimationTickManager::StepAnimationSystem()
{
    if (IsAnimationSystemPaused())
        mbStepRequested = true;
    else
        PauseAnimationSystem(true);
    return true;
}

void cVQMAnimationTickManager::EnableAutoStep(bool enable, uint32 interval)
{
    // Stored before the early return, so a repeated call can change the interval without
    // restarting the clock.
    mAutoStepInterval = interval;
    if (enable == mbAutoStep)
        return;
    mbAutoStep = enable;
    if (enable)
        mAutoStepClock.Restart();
    else
        mAutoStepClock.Reset();
}

void cVQMAnimationTickManager::SetClockSource(const cVQMMicrosecondStopwatch::Source& source)
{
    mClock.SetSource(source);
    mAutoStepClock.SetSource(source);
}

cIHBUnknown* ZADID_CreatecVQMAnimationTickManager()
{
    // The cast picks the same base that QueryInterface returns for cIHBUnknown.
    return static_cast<cIVQMAnimationTickManager*>(new cVQMAnimationTickManager);
}
