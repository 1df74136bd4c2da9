/*
 * Offers two clocks, each read through a replaceable function pointer. The read functions go
 * through ReadFrom, which calls the installed source or, when the pointer is null, the system's
 * clock.
 */
#include "VQMLib/Utility/VQMCycleClock.h"

#include <SDL2/SDL_timer.h>

#include <atomic>
#include <time.h>

namespace
{
std::atomic<VQMClockSource> sCycleSource{nullptr};
std::atomic<VQMClockSource> sCounterSource{nullptr};
std::atomic<VQMClockSource> sFrequencySource{nullptr};

uint64 SystemCycles()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_RAW, &now);
    // Seconds are widened before the multiplication, so it runs in 64 bits: 2 s and 5 ns give
    // 2000000005.
    return uint64(now.tv_sec) * 1000000000u + uint64(now.tv_nsec);
}

uint64 ReadFrom(const std::atomic<VQMClockSource>& installed, VQMClockSource system)
{
    // Loaded once into a local, so the null test and the call use the same pointer even if another
    // thread changes the source in between.
    const VQMClockSource source = installed.load(std::memory_order_relaxed);
    return source ? source() : system();
}
} // namespace

uint64 VQMReadCycleClock()
{
    return ReadFrom(sCycleSource, SystemCycles);
}

void VQMSetCycleClockSource(VQMClockSource source)
{
    sCycleSource.store(source, std::memory_order_relaxed);
}

uint64 VQMReadReferenceCounter()
{
    return ReadFrom(sCounterSource, [] { return uint64(SDL_GetPerformanceCounter()); });
}

uint64 VQMReferenceCounterFrequency()
{
    return ReadFrom(sFrequencySource, [] { return uint64(SDL_GetPerformanceFrequency()); });
}

void VQMSetReferenceCounterSource(VQMClockSource counter, VQMClockSource frequency)
{
    sCounterSource.store(counter, std::memory_order_relaxed);
    sFrequencySource.store(frequency, std::memory_order_relaxed);
}
