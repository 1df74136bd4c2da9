#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBIStream;
class cIHBOStream;

// A stopwatch on SDL's millisecond tick. Everything is kept in milliseconds;
// the units only convert on the way in and out. Belongs to one thread.
class cJXTimer
{
public:
    enum Units : uint32
    {
        kNanoseconds = 2,
        kMicroseconds = 3,
        kMilliseconds = 4,
        kSeconds = 5,
        kMinutes = 6,
    };

    explicit cJXTimer(Units units = kMilliseconds);

    Units GetUnits() const { return mUnits; }
    void SetUnits(Units units);
    void Reset();
    bool IsTimerRunning() const { return mStartTick != 0; }
    void Start();
    void Restart();
    void Stop();

    uint32 GetElapsedTime() const;
    void GetElapsedTime(unsigned long long& elapsed) const;
    void GetElapsedTime(float& elapsed) const;
    void SetElapsedTime(unsigned long long elapsed);
    void SetElapsedTime(float elapsed);
    void Delay(unsigned int count);

    // Where every stopwatch reads the time, in milliseconds: SDL's tick, or
    // a clock that a test advances itself; null goes back to SDL's tick.
    using TickSource = uint64 (*)();
    static void SetTickSource(TickSource source);

    static void GetTimerCycle(unsigned long long* cycle);
    static double GetSecondsToTimerCyclesRatio();
    static double GetMillisecondsToCPUCyclesRatio();

private:
    uint64 TotalMilliseconds() const;
    static uint64 Now();

    Units mUnits;
    uint64 mStartTick = 0; // 0 while stopped
    uint64 mElapsed = 0;   // milliseconds of finished spans
};

// A stopwatch is saved as its units (uint8), its elapsed time in those units
// (uint64) and whether it runs (uint8). Reading restores all three and starts
// or stops it; a failed read or unknown units leave it as it was.
cIHBOStream& operator<<(cIHBOStream& stream, const cJXTimer& timer);
cIHBIStream& operator>>(cIHBIStream& stream, cJXTimer& timer);
