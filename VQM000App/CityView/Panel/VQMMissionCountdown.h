#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <algorithm>
#include <cmath>

// The mission status panel's countdown: white while a minute or more is
// left, then red, and over the last twenty seconds flashing white on even
// and red on odd seconds.
constexpr int32 kVQMNoCountdown = -1;
constexpr uint32 kVQMCountdownWhite = 0xFFFFFFFF;
constexpr uint32 kVQMCountdownRed = 0xFFFF0000;

constexpr uint32 VQMMissionCountdownColour(int32 secondsLeft)
{
    if (secondsLeft == kVQMNoCountdown || secondsLeft > 59)
        return kVQMCountdownWhite;
    if (secondsLeft > 20)
        return kVQMCountdownRed;
    return secondsLeft % 2 == 0 ? kVQMCountdownWhite : kVQMCountdownRed;
}

// The whole seconds a countdown shows of the time remaining: at least 0 and
// at most 99:59:59, whatever the time (a NaN shows as 0).
inline int32 VQMMissionSecondsLeft(float remaining)
{
    constexpr float kMostSeconds = 359999.0f;
    if (!(remaining > 0.0f))
        return 0;
    return int32(std::min(remaining, kMostSeconds));
}
