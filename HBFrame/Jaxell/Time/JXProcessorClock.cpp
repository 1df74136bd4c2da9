#include "HBFrame/Jaxell/Time/JXProcessorClock.h"

#include <chrono>

namespace
{
// Set and read on the main thread only, before and while a city runs.
std::optional<std::time_t> sFixedSeedTime;
} // namespace

uint32 JXProcessorClock()
{
    if (sFixedSeedTime)
        return 0;
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

std::time_t JXSeedTime()
{
    return sFixedSeedTime ? *sFixedSeedTime : std::time(nullptr);
}

void JXFixSeedClocks(std::optional<std::time_t> seconds)
{
    sFixedSeedTime = seconds;
}
