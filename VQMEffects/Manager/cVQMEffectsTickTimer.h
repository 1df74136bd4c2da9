#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCallbackTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cIHBMessageServer2;

// The effects manager's periodic timer. Its callback runs on the timer's
// thread and does nothing but post the effects tick on the message server
// it was started with; the manager does the work when the message is
// delivered on the main thread.
class cVQMEffectsTickTimer
{
public:
    static constexpr uint32 kEffectsTickMessage = 0x697D01ED;
    static constexpr uint32 kPeriodMilliseconds = 1000;

    cVQMEffectsTickTimer();
    ~cVQMEffectsTickTimer();
    cVQMEffectsTickTimer(const cVQMEffectsTickTimer&) = delete;
    cVQMEffectsTickTimer& operator=(const cVQMEffectsTickTimer&) = delete;

    // Posts on server every period; false without a server.
    bool Start(cIHBMessageServer2* server, uint32 periodMilliseconds = kPeriodMilliseconds);
    // No post follows once it returns.
    void Stop();
    bool IsRunning();

private:
    static void PostTick(void* data);

    cJXCallbackTimer mTimer;
    // Set before the timer starts and cleared after it stops: the timer's
    // thread only reads it while it runs.
    cJXAutoRefCount<cIHBMessageServer2> mpServer;
};
