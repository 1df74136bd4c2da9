/*
 * Keeps one generator for all callers, seeded on first use, with a daily callback that seeds it
 * again from the day and salt.
 */
#include "VQMSim/Zoning/VQMZoneDeveloperRandom.h"

#include "VQMLib/Utility/VQMLocalTimeSeed.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"

namespace
{
constexpr uint32 kZoneDeveloperRandomSalt = 0x8C09C68A;
} // namespace

cJXRandom& ZoneDeveloperRandom()
{
    static cJXRandom sRandom(VQMLocalTimeSeed(kZoneDeveloperRandomSalt));
    static const cVQMDailyReseed sDailyReseed(
        [](uint32 day) { sRandom.Seed(cVQMDailyReseed::SeedFor(day, kZoneDeveloperRandomSalt)); });
    return sRandom;
}
