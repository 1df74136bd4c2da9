#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBFrameWork;

// What the main loop needs of the platform's event queue and display. The
// platform layer sits above the framework, so it installs its pump before the
// loop runs; without one the loop only gives the services their idle time.
class cIHBFrameWorkEventPump
{
public:
    virtual ~cIHBFrameWorkEventPump() = default;
    // Once before the first pass and once after the last.
    virtual void BeginLoop() = 0;
    virtual void EndLoop() = 0;
    // Hands every pending event on, one at a time; how many were handed on.
    virtual uint32 PumpEvents(cIHBFrameWork* framework) = 0;
    // True while the services must not get their idle time (the application
    // is in the background, an alert is up).
    virtual bool IsIdleSuspended() = 0;
    // The loop's clock: microseconds from any fixed start.
    virtual uint64 NowMicroseconds() = 0;
    // How long the display shows each frame.
    virtual uint32 FramePeriodMicroseconds() = 0;
    // True when a frame was shown since the last call.
    virtual bool FramePresented() = 0;
    // Returns no earlier than `earliest`, from then on as soon as an event
    // waits, and at `latest` at the latest.
    virtual void WaitUntil(uint64 earliest, uint64 latest) = 0;
};
