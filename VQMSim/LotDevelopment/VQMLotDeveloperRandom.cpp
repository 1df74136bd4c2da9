#include "VQMSim/LotDevelopment/VQMLotDeveloperRandom.h"

#include "VQMLib/Utility/VQMLocalTimeSeed.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"

namespace
{
constexpr uint32 kLotDeveloperRandomSalt = 0x6C09C0F4;
} // namespace

cJXRandom& LotDeveloperRandom()
{
    static cJXRandom sRandom(VQMLocalTimeSeed(kLotDeveloperRandomSalt));
    static const cVQMDailyReseed sDailyReseed(
        [](uint32 day) { sRandom.Seed(cVQMDailyReseed::SeedFor(day, kLotDeveloperRandomSalt)); });
    return sRandom;
}
