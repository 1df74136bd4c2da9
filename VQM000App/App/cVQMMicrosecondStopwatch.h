#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <functional>
#include <utility>

// A stopwatch in microseconds on the monotonic clock, or on a source that a
// test advances itself. Readings are 32-bit and stop at 0xFFFFFFFF (after
// about 71 minutes) rather than wrap; a stopped stopwatch reads 0.
class cVQMMicrosecondStopwatch
{
public:
    // Absolute microseconds; empty reads the system clock.
    using Source = std::function<uint64()>;

    static constexpr uint32 kFullReading = 0xFFFFFFFF;

    void SetSource(Source source) { mSource = std::move(source); }
    void Restart();
    void Reset() { mbRunning = false; }
    bool IsRunning() const { return mbRunning; }
    uint32 GetElapsed() const;

private:
    uint64 Now() const;

    Source mSource;
    uint64 mStart = 0;
    bool mbRunning = false;
};
