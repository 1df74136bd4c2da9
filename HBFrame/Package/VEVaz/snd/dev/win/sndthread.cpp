/*
 * Runs a thread that serves the driver at a steady pace. The keeprunning flag asks the thread to
 * go on, and running tells that it has not ended. Each pass calls one hook before taking the lock
 * and another after releasing it, then sleeps.
 */
#include "HBFrame/Package/VEVaz/snd/dev/win/sndthread.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndlock.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/SndDriverTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/snddx.h"

#include <pthread.h>
#include <time.h>

namespace
{
constexpr long kNanosecondsPerMillisecond = 1000000;
constexpr long kNanosecondsPerSecond = 1000000000;
// How long a pass waits for the lock before it looks whether to stop: the
// stopper may hold the lock itself.
constexpr int32 kLockPatience = 5;

pthread_t sServiceThread;

timespec Later(long milliseconds)
{
    timespec when{};
    clock_gettime(CLOCK_MONOTONIC, &when);
    // The carry keeps tv_nsec below one second, as clock_nanosleep requires: 995 ms plus 10 ms
    // becomes one second more and 5 ms.
    when.tv_nsec += milliseconds * kNanosecondsPerMillisecond;
    when.tv_sec += when.tv_nsec / kNanosecondsPerSecond;
    when.tv_nsec %= kNanosecondsPerSecond;
    return when;
}

void* SNDDRV_wintimer(void*)
{
    while (snddrv.keeprunning)
    {
        if (SNDDRVHOOKFN hook = sndgs.preservice)
            hook();
        // A timeout retries from the top without sleeping, so the first hook can run several times
        // for one served pass.
        if (!SNDI_lockwithin(kLockPatience))
            continue;
        // A stop may have been asked for during the wait.
        if (!snddrv.keeprunning)
        {
            SNDI_unlock();
            break;
        }
        SNDDX_serve();
        const long period = 2L * sndgs.options.settings.halfperiod;
        SNDI_unlock();
        if (SNDDRVHOOKFN hook = sndgs.postservice)
            hook();
        const timespec wake = Later(period);
        // An interrupted sleep resumes towards the same absolute time, so interruptions do not
        // lengthen it.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) != 0 && snddrv.keeprunning)
        {
        }
    }
    snddrv.running = 0;
    return nullptr;
}
} // namespace

bool SNDDRV_createwintimer()
{
    // Both flags are set first, because the new thread tests keeprunning at once.
    snddrv.keeprunning = 1;
    snddrv.running = 1;
    if (pthread_create(&sServiceThread, nullptr, &SNDDRV_wintimer, nullptr) != 0)
    {
        snddrv.keeprunning = 0;
        snddrv.running = 0;
        return false;
    }
    return true;
}

void SNDDRV_destroywintimer()
{
    if (!snddrv.running && !snddrv.keeprunning)
        return;
    snddrv.keeprunning = 0;
    // The thread itself never stops itself; anyone else waits for it.
    if (!pthread_equal(pthread_self(), sServiceThread))
        pthread_join(sServiceThread, nullptr);
    snddrv.running = 0;
}
