/*
 * Measures elapsed time by banking finished spans in mElapsed and adding the running span, if
 * there is one, when the time is read. Both are milliseconds; ScaleOf supplies the factors that
 * turn them into the timer's units and back. The tick comes from Now, through a source that all
 * stopwatches share and that can be swapped. The stream operators save a stopwatch and rebuild it
 * with the same public calls a user would make.
 */
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"

#include "HBFrame/Jaxell/JaxellUnix/JXSleep.h"

#include <SDL2/SDL_timer.h>

#include <atomic>

namespace
{
std::atomic<cJXTimer::TickSource> sTickSource{nullptr};

// A value in the timer's units is milliseconds x perMillisecond / millisecondsPer.
struct UnitScale
{
    // Seconds are {1, 1000}, so 2500 ms read as 2500 x 1 / 1000 = 2; microseconds are {1000, 1},
    // so they read as 2500000.
    uint64 perMillisecond;
    uint64 millisecondsPer;
};

// Nanoseconds can be set but not read; codes outside 2..6 do neither.
bool ScaleOf(cJXTimer::Units units, UnitScale& scale)
{
    switch (units)
    {
    case cJXTimer::kNanoseconds:
        scale = {1000000, 1};
        return true;
    case cJXTimer::kMicroseconds:
        scale = {1000, 1};
        return true;
    case cJXTimer::kMilliseconds:
        scale = {1, 1};
        return true;
    case cJXTimer::kSeconds:
        scale = {1, 1000};
        return true;
    case cJXTimer::kMinutes:
        scale = {1, 60000};
        return true;
    }
    return false;
}

bool ReadableScale(cJXTimer::Units units, UnitScale& scale)
{
    return units != cJXTimer::kNanoseconds && ScaleOf(units, scale);
}
} // namespace

cJXTimer::cJXTimer(Units units) : mUnits(units) {}

uint64 cJXTimer::Now()
{
    // A start tick of 0 means stopped, so the very first tick counts as 1.
    const TickSource source = sTickSource.load(std::memory_order_relaxed);
    const uint64 now = source ? source() : SDL_GetTicks64();
    return now == 0 ? 1 : now;
}

void cJXTimer::SetTickSource(TickSource source)
{
    sTickSource.store(source, std::memory_order_relaxed);
}

void cJXTimer::SetUnits(Units units)
{
    mUnits = units;
    Reset();
}

void cJXTimer::Reset()
{
    mStartTick = 0;
    mElapsed = 0;
}

void cJXTimer::Start()
{
    mStartTick = Now();
}

void cJXTimer::Restart()
{
    mElapsed = 0;
    mStartTick = Now();
}

void cJXTimer::Stop()
{
    if (!IsTimerRunning())
        return;
    // Ticks 100 to 350 add 250. The sum must be taken before the start tick is cleared, as 0 marks
    // the stopwatch as stopped.
    mElapsed += Now() - mStartTick;
    mStartTick = 0;
}

uint64 cJXTimer::TotalMilliseconds() const
{
    return mElapsed + (IsTimerRunning() ? Now() - mStartTick : 0);
}

void cJXTimer::GetElapsedTime(unsigned long long& elapsed) const
{
    UnitScale scale;
    // With nanoseconds, elapsed keeps the caller's value, so callers here set it to 0 beforehand.
    if (ReadableScale(mUnits, scale))
        elapsed = TotalMilliseconds() * scale.perMillisecond / scale.millisecondsPer;
}

uint32 cJXTimer::GetElapsedTime() const
{
    unsigned long long elapsed = 0;
    GetElapsedTime(elapsed);
    // Only the low 32 bits are returned: in microseconds the number starts again from 0 after
    // about 71 minutes.
    return static_cast<uint32>(elapsed);
}

void cJXTimer::GetElapsedTime(float& elapsed) const
{
    UnitScale scale;
    elapsed = 0.0f;
    if (ReadableScale(mUnits, scale))
        elapsed = static_cast<float>(TotalMilliseconds()) * static_cast<float>(scale.perMillisecond) /
                  static_cast<float>(scale.millisecondsPer);
}

void cJXTimer::SetElapsedTime(unsigned long long elapsed)
{
    UnitScale scale;
    // The division drops fractions of a millisecond: 1999999 ns are stored as 1 ms.
    if (ScaleOf(mUnits, scale))
        mElapsed = elapsed * scale.millisecondsPer / scale.perMillisecond;
}

void cJXTimer::SetElapsedTime(float elapsed)
{
    UnitScale scale;
    // Converting a negative float to an unsigned integer is undefined in C++, hence the test that
    // turns it into 0.
    if (ReadableScale(mUnits, scale))
        mElapsed = elapsed <= 0.0f ? 0
                                   : static_cast<uint64>(elapsed * static_cast<float>(scale.millisecondsPer) /
                                                         static_cast<float>(scale.perMillisecond));
}

void cJXTimer::Delay(unsigned int count)
{
    cJXTimer waited(mUnits);
    waited.Start();
    while (waited.GetElapsedTime() < count)
        JXSleepMilliseconds(count / 1000);
}

void cJXTimer::GetTimerCycle(unsigned long long* cycle)
{
    *cycle = SDL_GetPerformanceCounter();
}

double cJXTimer::GetSecondsToTimerCyclesRatio()
{
    return 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

double cJXTimer::GetMillisecondsToCPUCyclesRatio()
{
    return 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

cIHBOStream& operator<<(cIHBOStream& stream, const cJXTimer& timer)
{
    unsigned long long elapsed = 0;
    timer.GetElapsedTime(elapsed);
    stream.SetUint8(uint8(timer.GetUnits()));
    stream.SetUint64(elapsed);
    stream.SetUint8(timer.IsTimerRunning() ? 1 : 0);
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, cJXTimer& timer)
{
    uint8 units = 0;
    uint64 elapsed = 0;
    uint8 running = 0;
    // The fields go into locals first, so a stream that ends early changes nothing in the timer.
    if (!stream.GetUint8(units) || !stream.GetUint64(elapsed) || !stream.GetUint8(running) ||
        units < cJXTimer::kNanoseconds || units > cJXTimer::kMinutes)
        return stream;
    timer.Reset();
    // SetUnits resets the elapsed time and SetElapsedTime converts with the current units, so the
    // units must come first.
    timer.SetUnits(cJXTimer::Units(units));
    timer.SetElapsedTime(static_cast<unsigned long long>(elapsed));
    if (running)
        timer.Start();
    else
        timer.Stop();
    return stream;
}
