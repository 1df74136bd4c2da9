#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cVQMLimitTimer;

// A deadline for one slice of work that reads the clock only every
// 1024 / step tests. Each call site keeps a History (a function-level static)
// and the timer tunes its step when the slice ends, aiming at 5 to 20 clock
// reads per slice. Main thread only.
class cVQMDynamicLimitTimer
{
public:
    static constexpr uint32 kMaxStep = 1024;

    struct History
    {
        uint32 mStep = kMaxStep;
        int32 mBalance = 0;
    };

    cVQMDynamicLimitTimer(float milliseconds, History& family);
    cVQMDynamicLimitTimer(const cVQMLimitTimer& limit, History& family);
    ~cVQMDynamicLimitTimer();
    cVQMDynamicLimitTimer(const cVQMDynamicLimitTimer&) = delete;
    cVQMDynamicLimitTimer& operator=(const cVQMDynamicLimitTimer&) = delete;

    // Called once per unit of work; once true, stays true.
    bool IsExpired();

private:
    uint64 mDeadline;
    uint32 mAccumulator = 0;
    uint32 mStep;
    bool mExpired = false;
    History& mFamily;
};
