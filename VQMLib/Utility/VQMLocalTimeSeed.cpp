/*
 * Turns the local clock into a seed in whole seconds, with the bare salt as the fallback.
 */
#include "VQMLib/Utility/VQMLocalTimeSeed.h"

#include "HBFrame/Jaxell/Time/JXProcessorClock.h"
#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "HBFrame/Jaxell/Time/cJXTime.h"

#include <ctime>

uint32 VQMLocalTimeSeed(uint32 salt)
{
    const std::time_t now = JXSeedTime();
    std::tm local{};
    if (!localtime_r(&now, &local))
        return salt;
    const cJXDate today(uint32(local.tm_mon + 1), uint32(local.tm_mday), uint32(local.tm_year + 1900));
    if (!today.IsValid())
        return salt;
    const uint32 days = today.DayNumber() - cJXTime::mRefDate.DayNumber();
    // Two days and 01:00:05 give 172800 + 3600 + 5 = 176405; the unsigned sum wraps on overflow,
    // which a seed tolerates.
    const uint32 seconds =
        days * 86400u + uint32(local.tm_hour) * 3600u + uint32(local.tm_min) * 60u + uint32(local.tm_sec);
    return seconds ^ salt;
}
