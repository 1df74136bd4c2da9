#pragma once
#include "HBFrame/Jaxell/Types/cJXRandom.h"

// Lets a sound through at most once per interval, drawn anew at random
// from 1 to 4 seconds each time one passes.
class cVQMAudioRateLimit
{
public:
    using Clock = uint32 (*)();

    static constexpr uint32 kMinIntervalMs = 1000;
    static constexpr uint32 kIntervalSpreadMs = 3000;

    // The clock counts milliseconds; a steady clock unless given.
    explicit cVQMAudioRateLimit(Clock clock = nullptr);

    // True when the sound may play now, which starts the next interval.
    bool Allow();
    uint32 GetIntervalMs() const { return mIntervalMs; }

private:
    Clock mClock;
    cJXRandom mRandom;
    bool mbRunning = false;
    uint32 mStartMs = 0;
    uint32 mIntervalMs = 0;
};
