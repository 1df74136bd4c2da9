#pragma once

class cIHBFrameWork;

// What the main loop needs of the platform's event queue. The platform layer
// sits above the framework, so it installs its pump before the loop runs;
// without one the loop only gives the services their idle time.
class cIHBFrameWorkEventPump
{
public:
    virtual ~cIHBFrameWorkEventPump() = default;
    // Once before the first pass and once after the last.
    virtual void BeginLoop() = 0;
    virtual void EndLoop() = 0;
    // Hands every pending event on, one at a time.
    virtual void PumpEvents(cIHBFrameWork* framework) = 0;
    // True while the services must not get their idle time (the application
    // is in the background, an alert is up).
    virtual bool IsIdleSuspended() = 0;
};
