#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A deadline on the cycle clock, so that testing it costs one clock read and
// a subtraction. Main thread only, like the coefficients it shares.
class cVQMLimitTimer
{
public:
    // Process-wide conversions between cycles and milliseconds; each is the
    // reciprocal of the other. The simulation clock keeps them calibrated.
    static float sCyclesToMillisecsCoeff;
    static float sMillisecsToCyclesCoeff;
    static void SetMillisecondsPerCycle(float millisecondsPerCycle);

    // The cycle reading a duration from now ends at; a negative duration
    // ends now, an immense one at the farthest deadline still ahead.
    static uint64 DeadlineIn(float milliseconds);
    static bool HasPassed(uint64 deadline, uint64 now);

    explicit cVQMLimitTimer(float milliseconds) : mDeadline(DeadlineIn(milliseconds)) {}

    bool IsExpired() const;
    // Negative once the deadline has passed.
    float GetRemainingMilliseconds() const;
    uint64 GetDeadline() const { return mDeadline; }

private:
    uint64 mDeadline;
};
