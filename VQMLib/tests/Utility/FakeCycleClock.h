#pragma once
#include "VQMLib/Utility/VQMCycleClock.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"

// Installs a cycle clock and a reference counter that tests move by hand,
// with one cycle per millisecond, and restores the system's on destruction.
struct FakeCycleClock
{
    static inline uint64 sCycles = 0;
    static inline uint64 sCounter = 0;
    static inline uint64 sFrequency = 1000;

    FakeCycleClock()
    {
        sCycles = 0;
        sCounter = 0;
        sFrequency = 1000;
        VQMSetCycleClockSource([] { return sCycles; });
        VQMSetReferenceCounterSource([] { return sCounter; }, [] { return sFrequency; });
        mSavedCoeff = cVQMLimitTimer::sCyclesToMillisecsCoeff;
        cVQMLimitTimer::SetMillisecondsPerCycle(1.0f);
    }
    ~FakeCycleClock()
    {
        VQMSetCycleClockSource(nullptr);
        VQMSetReferenceCounterSource(nullptr, nullptr);
        cVQMLimitTimer::SetMillisecondsPerCycle(mSavedCoeff);
    }
    FakeCycleClock(const FakeCycleClock&) = delete;
    FakeCycleClock& operator=(const FakeCycleClock&) = delete;

    float mSavedCoeff;
};
