/*
 * Reads the time through a replaceable function, by default the steady clock.
 */
#include "HBFrame/HBWin/Window/HBWinFadeClock.h"

#include <chrono>

namespace
{
uint32 WallClockMilliseconds()
{
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the count wraps to 0 after about 49.7 days.
    return uint32(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

HBWinFadeClock::tNow sFadeClock = WallClockMilliseconds;
} // namespace

uint32 HBWinFadeClock::Now()
{
    return sFadeClock();
}

void HBWinFadeClock::Set(tNow now)
{
    sFadeClock = now ? now : WallClockMilliseconds;
}
