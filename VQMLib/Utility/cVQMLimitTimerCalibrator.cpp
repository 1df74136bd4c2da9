/*
 * Measures the cycle clock against the reference counter and blends each result into a running
 * average.
 */
#include "VQMLib/Utility/cVQMLimitTimerCalibrator.h"

#include "VQMLib/Utility/VQMCycleClock.h"

cVQMLimitTimerCalibrator::cVQMLimitTimerCalibrator()
{
    const double frequency = double(VQMReferenceCounterFrequency());
    mMillisecondsPerCounterUnit = float(1000.0 / frequency);
    // Until the first measurement, a cycle is taken to last one counter unit.
    mMillisecondsPerCycle = mMillisecondsPerCounterUnit;
    mMinCounterSpan = int64(frequency);
}

void cVQMLimitTimerCalibrator::Tick()
{
    const uint64 counter = VQMReadReferenceCounter();
    const int64 cycles = int64(VQMReadCycleClock());
    const int64 counterSpan = int64(counter - mLastCounter);
    if (counterSpan <= mMinCounterSpan)
        return;
    const int64 cycleSpan = cycles - mLastCycles;
    // A cycle clock that stood still or ran backwards gives no usable ratio; the marks below still
    // advance, so the next span starts afresh.
    if (cycleSpan > 0)
    {
        const float measured = float(counterSpan) / float(cycleSpan) * mMillisecondsPerCounterUnit;
        mMillisecondsPerCycle = 0.9f * mMillisecondsPerCycle + 0.1f * measured;
    }
    mLastCounter = counter;
    mLastCycles = cycles;
}
