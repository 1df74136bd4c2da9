#pragma once
#include "HBFrame/Halberd/cIHBFrameWorkEventPump.h"

// The main loop's events from SDL: every pending event goes to the event
// translator; text input runs while the loop does, and the services get no
// idle time while the system is locked. Between passes the loop waits in
// SDL's event wait, paced by the main window's display. Main thread only.
class cSDLEventPump : public cIHBFrameWorkEventPump
{
public:
    void BeginLoop() override;
    void EndLoop() override;
    uint32 PumpEvents(cIHBFrameWork* framework) override;
    bool IsIdleSuspended() override;
    uint64 NowMicroseconds() override;
    uint32 FramePeriodMicroseconds() override;
    bool FramePresented() override;
    void WaitUntil(uint64 earliest, uint64 latest) override;

    // A performance counter's count in microseconds, without the overflow
    // of multiplying first: a nanosecond counter times a million passes
    // 2^64 after some five hours of uptime.
    static uint64 MicrosecondsOfCount(uint64 count, uint64 frequency);
    // The milliseconds from now until the time, none once it has come, and
    // never more than SDL's wait takes as a timeout.
    static uint32 MillisecondsUntil(uint64 now, uint64 time);

private:
    uint32 mFramePeriod = 0;
    uint32 mPresentedFrames = 0;
};
