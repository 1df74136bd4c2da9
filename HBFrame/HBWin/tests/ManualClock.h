#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"

// Stopwatches read this clock while it lives; tests advance it by hand.
class ManualClock
{
public:
    ManualClock()
    {
        sNow = 1000;
        cJXTimer::SetTickSource(&Now);
    }
    ~ManualClock() { cJXTimer::SetTickSource(nullptr); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void Advance(uint64 milliseconds) { sNow += milliseconds; }

private:
    static uint64 Now() { return sNow; }
    static inline uint64 sNow = 1000;
};
