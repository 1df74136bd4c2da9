/*
 * Puts threads to sleep until another thread wakes them or a time limit passes, using one pthread
 * condition variable and one mutex. Signal and Broadcast both go through Wake, which counts how
 * many of the waiting threads may leave; TimedWait sleeps until that count is above zero and then
 * takes one from it. The counters and the pending flag are read and changed only with the mutex
 * held. A wake-up that finds nobody to wake is kept in the flag for the next TimedWait.
 */
#include "HBFrame/Jaxell/JaxellUnix/cJXThreadSignal.h"

#include <cerrno>
#include <ctime>
#include <pthread.h>

struct cJXThreadSignal::SignalPlatformData
{
    pthread_cond_t condition;
    pthread_mutex_t lock;
    int unused = 0;
    uint32 waiting = 0;   // threads inside TimedWait
    uint32 wakeups = 0;   // wake-ups granted to them and not yet taken
    bool pending = false; // a wake-up given while nobody waited
};

namespace
{
timespec DeadlineAfter(uint32 milliseconds)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Up to 999 ms can push the nanoseconds past one second, so the carry goes into tv_sec: 1999
    // ms from 10 s and 500000000 ns gives 1499000000 here, thus 12 s and 499000000 ns.
    int64 nanoseconds = now.tv_nsec + static_cast<int64>(milliseconds % 1000) * 1000000;
    timespec deadline;
    deadline.tv_sec = now.tv_sec + milliseconds / 1000 + nanoseconds / 1000000000;
    deadline.tv_nsec = nanoseconds % 1000000000;
    return deadline;
}

// The wait's result in the numbering callers expect (time-out is 60 there).
uint32 WaitResult(int error)
{
    if (error == ETIMEDOUT)
        return cIHBThreadSignal::kTimedOut;
    return static_cast<uint32>(error) + 1;
}
} // namespace

cJXThreadSignal::cJXThreadSignal(int unused) : mData(std::make_unique<SignalPlatformData>())
{
    mData->unused = unused;
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    // DeadlineAfter reads the same clock. On the default real-time clock its deadlines would be
    // compared with the wall time and look long past.
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    pthread_cond_init(&mData->condition, &attributes);
    pthread_condattr_destroy(&attributes);
    pthread_mutex_init(&mData->lock, nullptr);
}

cJXThreadSignal::~cJXThreadSignal()
{
    pthread_cond_destroy(&mData->condition);
    pthread_mutex_destroy(&mData->lock);
}

uint32 cJXThreadSignal::Release()
{
    delete this;
    return 0;
}

bool cJXThreadSignal::Wake(bool everyone)
{
    pthread_mutex_lock(&mData->lock);
    int error = 0;
    // Threads granted a wake-up stay in waiting until they leave TimedWait. With 3 waiting and 1
    // granted, 2 are left: Signal raises the grants to 2, Broadcast to 3.
    uint32 unwoken = mData->waiting - mData->wakeups;
    if (unwoken == 0)
        mData->pending = true;
    else if (everyone)
    {
        mData->wakeups = mData->waiting;
        error = pthread_cond_broadcast(&mData->condition);
    }
    else
    {
        ++mData->wakeups;
        error = pthread_cond_signal(&mData->condition);
    }
    pthread_mutex_unlock(&mData->lock);
    return error == 0;
}

bool cJXThreadSignal::Signal()
{
    return Wake(false);
}

bool cJXThreadSignal::Broadcast()
{
    return Wake(true);
}

uint32 cJXThreadSignal::TimedWait(uint32 milliseconds)
{
    pthread_mutex_lock(&mData->lock);
    if (mData->pending)
    {
        mData->pending = false;
        pthread_mutex_unlock(&mData->lock);
        return kWoken;
    }
    timespec deadline = DeadlineAfter(milliseconds == kWaitForever ? 0 : milliseconds);
    ++mData->waiting;
    int error = 0;
    // pthread waits may return without a signal, so the count and not the return decides.
    while (mData->wakeups == 0 && error == 0)
    {
        if (milliseconds == kWaitForever)
            error = pthread_cond_wait(&mData->condition, &mData->lock);
        else
            error = pthread_cond_timedwait(&mData->condition, &mData->lock, &deadline);
    }
    // A wake-up that raced with the deadline still counts as a wake-up.
    if (mData->wakeups > 0)
    {
        --mData->wakeups;
        error = 0;
    }
    --mData->waiting;
    pthread_mutex_unlock(&mData->lock);
    return WaitResult(error);
}

bool cJXThreadSignal::GetEventHandle(void* handleOut)
{
    *static_cast<void**>(handleOut) = &mData->condition;
    return true;
}
