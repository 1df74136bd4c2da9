#include "VQMSim/LotDevelopment/VQMLotDeveloperRandom.h"

#include "VQMLib/Utility/VQMLocalTimeSeed.h"

namespace
{
constexpr uint32 kLotDeveloperRandomSalt = 0x6C09C0F4;
} // namespace

cJXRandom& LotDeveloperRandom()
{
    static cJXRandom sRandom(VQMLocalTimeSeed(kLotDeveloperRandomSalt));
    return sRandom;
}
