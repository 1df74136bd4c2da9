#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Keeps the milliseconds per cycle of the cycle clock current by comparing it,
// at most once a second, with the reference counter of known frequency.
class cVQMLimitTimerCalibrator
{
public:
    cVQMLimitTimerCalibrator();

    // One calibration step; called once per frame.
    void Tick();
    float GetMillisecondsPerCycle() const { return mMillisecondsPerCycle; }

private:
    float mMillisecondsPerCycle;
    int64 mLastCycles = 0;
    uint64 mLastCounter = 0;
    int64 mMinCounterSpan;
    float mMillisecondsPerCounterUnit;
};
