#include "VQMLib/Utility/cVQMLimitTimer.h"

#include "VQMLib/Utility/VQMCycleClock.h"

#include <cstdint>

// Nanoseconds until the first calibration.
float cVQMLimitTimer::sCyclesToMillisecsCoeff = 1.0e-6f;
float cVQMLimitTimer::sMillisecsToCyclesCoeff = 1.0e6f;

void cVQMLimitTimer::SetMillisecondsPerCycle(float millisecondsPerCycle)
{
    sCyclesToMillisecsCoeff = millisecondsPerCycle;
    sMillisecsToCyclesCoeff = 1.0f / millisecondsPerCycle;
}

uint64 cVQMLimitTimer::DeadlineIn(float milliseconds)
{
    // Converting a negative, NaN or too large float to an integer is
    // undefined, and a span of 2^63 cycles or more would compare as already
    // past, so the span is clamped to the farthest deadline that lies ahead.
    const float cycles = milliseconds * sMillisecsToCyclesCoeff;
    constexpr float kFarthest = 9223372036854775808.0f; // 2^63, exact as a float
    uint64 span = 0;
    if (cycles >= kFarthest)
        span = uint64(INT64_MAX);
    else if (cycles > 0.0f)
        span = uint64(cycles);
    return VQMReadCycleClock() + span;
}

bool cVQMLimitTimer::HasPassed(uint64 deadline, uint64 now)
{
    return int64(deadline - now) < 0;
}

bool cVQMLimitTimer::IsExpired() const
{
    return HasPassed(mDeadline, VQMReadCycleClock());
}

float cVQMLimitTimer::GetRemainingMilliseconds() const
{
    return float(int64(mDeadline - VQMReadCycleClock())) * sCyclesToMillisecsCoeff;
}
