/*
 * Runs a periodic timer whose callback posts a new message to the server given to Start.
 */
#include "VQMEffects/Manager/cVQMEffectsTickTimer.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"

cVQMEffectsTickTimer::cVQMEffectsTickTimer()
{
    // The timer keeps this object's address for PostTick, so the object must stay where it is.
    mTimer.SetCallbackFunction(&PostTick, this);
}

cVQMEffectsTickTimer::~cVQMEffectsTickTimer()
{
    Stop();
}

bool cVQMEffectsTickTimer::Start(cIHBMessageServer2* server, uint32 periodMilliseconds)
{
    // Ends an earlier run first; a null server therefore leaves the timer stopped.
    Stop();
    if (!server)
        return false;
    mpServer = server;
    return mTimer.StartPeriodic(periodMilliseconds, nullptr);
}

void cVQMEffectsTickTimer::Stop()
{
    mTimer.Stop();
    mpServer = nullptr;
}

bool cVQMEffectsTickTimer::IsRunning()
{
    return mTimer.IsRunning();
}

void cVQMEffectsTickTimer::PostTick(void* data)
{
    cIHBMessageServer2* server = static_cast<cVQMEffectsTickTimer*>(data)->mpServer;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kEffectsTickMessage);
    server->MessagePost(message, false);
}
