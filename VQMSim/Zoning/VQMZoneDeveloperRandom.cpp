#include "VQMSim/Zoning/VQMZoneDeveloperRandom.h"

#include "VQMLib/Utility/VQMLocalTimeSeed.h"

namespace
{
constexpr uint32 kZoneDeveloperRandomSalt = 0x8C09C68A;
} // namespace

cJXRandom& ZoneDeveloperRandom()
{
    static cJXRandom sRandom(VQMLocalTimeSeed(kZoneDeveloperRandomSalt));
    return sRandom;
}
