#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBUnknown;

// Calls a function with a user pointer after a period, once or periodically,
// on SDL's timer thread. Stopping or destroying the timer waits for a
// callback that is running on another thread, so the callback never sees a
// timer or user data that is gone.
class cJXCallbackTimer
{
public:
    using Callback = void (*)(void*);

    cJXCallbackTimer();
    virtual ~cJXCallbackTimer();
    cJXCallbackTimer(const cJXCallbackTimer&) = delete;
    cJXCallbackTimer& operator=(const cJXCallbackTimer&) = delete;

    virtual bool SetResolution(unsigned int resolution);
    virtual bool GetResolution(unsigned int& resolution);
    virtual bool SetPeriod(unsigned int period);
    virtual bool GetPeriod(unsigned int& period);
    virtual bool StartPeriodic(unsigned int period, cIHBUnknown* keep);
    virtual bool StartOneShot(unsigned int period, cIHBUnknown* keep);
    virtual bool Stop();
    virtual bool IsRunning();
    virtual bool SetCallbackFunction(Callback callback, void* userData);
    virtual bool EnableSharedTimerUse(bool) { return true; }

    // The processor time used by the process, in the C library's clock ticks.
    static long GetCurrentSystemMillisecondTime();

private:
    static unsigned int InternalCallbackFunction(unsigned int interval, void* token);
    bool Start(unsigned int period, cIHBUnknown* keep, bool oneShot);
    bool Rearm();
    // Under the registry's lock: forgets the armed timer and answers its SDL
    // ID; the kept object comes out in dropped, to be released after the lock.
    int32 Disarm(cIHBUnknown*& dropped);
    // A periodic timer whose callback threw is over, as SDL drops a timer
    // whose function answers 0: unless it was stopped or started again
    // meanwhile, it is disarmed. Answers the kept object to release.
    static cIHBUnknown* EndAfterThrow(uint64 token);

    Callback mCallback = nullptr;
    void* mUserData = nullptr;
    uint32 mResolution = 100;
    uint32 mPeriod = 1000;
    bool mRunning = false;
    bool mOneShot = false;
    int32 mTimerID = 0;
    cIHBUnknown* mKept = nullptr;
    // Identifies the armed timer to the timer thread, which never touches a
    // timer whose token is gone.
    uint64 mToken = 0;
};
