#include "HBFrame/Jaxell/JaxellUnix/cJXCallbackTimer.h"

#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

#include <SDL2/SDL_timer.h>

#include <condition_variable>
#include <ctime>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace
{
// What the owner's thread and the timer thread share. SDL may still call a
// removed timer's function once, so the timer thread reaches a timer only
// through its token, and callbacks in progress are counted here rather than
// in the timer, which may be gone when they end.
struct TimerRegistry
{
    std::mutex lock;
    std::condition_variable callbackEnded;
    std::unordered_map<uint64, cJXCallbackTimer*> armed;
    std::unordered_map<const cJXCallbackTimer*, uint32> inCallback;
    uint64 nextToken = 1;
};

TimerRegistry& Registry()
{
    // Never destroyed: the timer thread may outlive static destruction.
    static auto* registry = new TimerRegistry;
    return *registry;
}

// The timer whose callback runs on this thread; it may stop itself.
thread_local const cJXCallbackTimer* tTimerInCallback = nullptr;

void ReleaseIfAny(cIHBUnknown* object)
{
    if (object)
        object->Release();
}

void* TokenToParam(uint64 token)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(token));
}
} // namespace

cJXCallbackTimer::cJXCallbackTimer() = default;

cJXCallbackTimer::~cJXCallbackTimer()
{
    Stop();
    ReleaseIfAny(std::exchange(mKept, nullptr));
    mCallback = nullptr;
    mUserData = nullptr;
}

bool cJXCallbackTimer::SetCallbackFunction(Callback callback, void* userData)
{
    std::lock_guard guard(Registry().lock);
    mCallback = callback;
    mUserData = userData;
    return true;
}

bool cJXCallbackTimer::SetResolution(unsigned int resolution)
{
    {
        std::lock_guard guard(Registry().lock);
        mResolution = resolution;
    }
    return Rearm();
}

bool cJXCallbackTimer::GetResolution(unsigned int& resolution)
{
    std::lock_guard guard(Registry().lock);
    resolution = mResolution;
    return true;
}

bool cJXCallbackTimer::SetPeriod(unsigned int period)
{
    {
        std::lock_guard guard(Registry().lock);
        mPeriod = period;
    }
    return Rearm();
}

bool cJXCallbackTimer::GetPeriod(unsigned int& period)
{
    std::lock_guard guard(Registry().lock);
    period = mPeriod;
    return true;
}

bool cJXCallbackTimer::IsRunning()
{
    std::lock_guard guard(Registry().lock);
    return mRunning;
}

bool cJXCallbackTimer::StartPeriodic(unsigned int period, cIHBUnknown* keep)
{
    return Start(period, keep, false);
}

bool cJXCallbackTimer::StartOneShot(unsigned int period, cIHBUnknown* keep)
{
    return Start(period, keep, true);
}

bool cJXCallbackTimer::Start(unsigned int period, cIHBUnknown* keep, bool oneShot)
{
    TimerRegistry& registry = Registry();
    uint64 token;
    {
        std::lock_guard guard(registry.lock);
        if (mRunning || !mCallback)
            return false;
        if (period != 0)
            mPeriod = period;
        if (keep)
        {
            keep->AddRef();
            mKept = keep;
        }
        mRunning = true;
        mOneShot = oneShot;
        token = mToken = registry.nextToken++;
        registry.armed[token] = this;
        period = mPeriod;
    }
    // SDL is called outside the registry's lock: its timer thread may be
    // waiting for that lock inside one of our callbacks.
    SDL_TimerID id = SDL_AddTimer(period, InternalCallbackFunction, TokenToParam(token));
    cIHBUnknown* dropped = nullptr;
    {
        std::unique_lock guard(registry.lock);
        if (id != 0)
        {
            // The timer may already have fired and been stopped, or stopped
            // and started again, before SDL handed out its ID: that SDL
            // timer is no longer ours to keep.
            if (mToken == token)
                mTimerID = id;
            else
            {
                guard.unlock();
                SDL_RemoveTimer(id);
            }
            return true;
        }
        registry.armed.erase(token);
        mToken = 0;
        mRunning = false;
        mOneShot = false;
        dropped = std::exchange(mKept, nullptr);
    }
    ReleaseIfAny(dropped);
    return false;
}

bool cJXCallbackTimer::Stop()
{
    TimerRegistry& registry = Registry();
    SDL_TimerID id = 0;
    cIHBUnknown* dropped = nullptr;
    {
        std::unique_lock guard(registry.lock);
        // Keyed on the token, not the SDL ID: a callback may stop its timer
        // before Start has stored the ID.
        if (mToken != 0)
            id = Disarm(dropped);
        registry.callbackEnded.wait(
            guard, [&] { return tTimerInCallback == this || registry.inCallback.count(this) == 0; });
    }
    if (id != 0)
        SDL_RemoveTimer(id);
    ReleaseIfAny(dropped);
    return true;
}

int32 cJXCallbackTimer::Disarm(cIHBUnknown*& dropped)
{
    dropped = std::exchange(mKept, nullptr);
    mRunning = false;
    mOneShot = false;
    Registry().armed.erase(mToken);
    mToken = 0;
    return std::exchange(mTimerID, 0);
}

cIHBUnknown* cJXCallbackTimer::EndAfterThrow(uint64 token)
{
    TimerRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    auto found = registry.armed.find(token);
    cIHBUnknown* dropped = nullptr;
    if (found != registry.armed.end())
        found->second->Disarm(dropped);
    return dropped;
}

bool cJXCallbackTimer::Rearm()
{
    cIHBUnknown* keep;
    bool oneShot;
    {
        std::lock_guard guard(Registry().lock);
        if (!mRunning)
            return true;
        keep = mKept;
        oneShot = mOneShot;
        // Held across Stop, which drops the timer's own reference.
        if (keep)
            keep->AddRef();
    }
    Stop();
    Start(0, keep, oneShot);
    ReleaseIfAny(keep);
    return true;
}

unsigned int cJXCallbackTimer::InternalCallbackFunction(unsigned int interval, void* token)
{
    TimerRegistry& registry = Registry();
    std::unique_lock guard(registry.lock);
    auto found = registry.armed.find(reinterpret_cast<uintptr_t>(token));
    if (found == registry.armed.end())
        return 0;
    cJXCallbackTimer* timer = found->second;
    Callback callback = timer->mCallback;
    void* userData = timer->mUserData;
    bool oneShot = timer->mOneShot;
    cIHBUnknown* kept = timer->mKept;
    if (kept)
        kept->AddRef();
    cIHBUnknown* ownReference = nullptr;
    if (oneShot)
    {
        ownReference = std::exchange(timer->mKept, nullptr);
        timer->mRunning = false;
        timer->mOneShot = false;
        registry.armed.erase(found);
    }
    ++registry.inCallback[timer];
    guard.unlock();

    ReleaseIfAny(ownReference);
    unsigned int next = oneShot ? 0 : interval;
    const cJXCallbackTimer* outer = std::exchange(tTimerInCallback, timer);
    try
    {
        if (callback)
            callback(userData);
    }
    catch (...)
    {
        // A throwing callback ends the timer rather than the timer thread.
        next = 0;
        if (!oneShot)
            ReleaseIfAny(EndAfterThrow(reinterpret_cast<uintptr_t>(token)));
    }
    // Before the call counts as ended: Stop promises that nothing of the
    // call is left when it returns. Still inside the call: when this was the
    // last reference to an object that owns the timer, its destructor stops
    // the timer from here, which must not wait for this very call.
    ReleaseIfAny(kept);
    tTimerInCallback = outer;

    guard.lock();
    auto running = registry.inCallback.find(timer);
    if (--running->second == 0)
        registry.inCallback.erase(running);
    guard.unlock();
    registry.callbackEnded.notify_all();
    return next;
}

long cJXCallbackTimer::GetCurrentSystemMillisecondTime()
{
    return static_cast<long>(std::clock());
}
