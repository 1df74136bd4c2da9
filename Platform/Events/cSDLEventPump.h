#pragma once
#include "HBFrame/Halberd/cIHBFrameWorkEventPump.h"

// The main loop's events from SDL: every pending event goes to the event
// translator; text input runs while the loop does, and the services get no
// idle time while the system is locked. Main thread only.
class cSDLEventPump : public cIHBFrameWorkEventPump
{
public:
    void BeginLoop() override;
    void EndLoop() override;
    void PumpEvents(cIHBFrameWork* framework) override;
    bool IsIdleSuspended() override;
};
