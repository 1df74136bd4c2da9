/*
 * Maps tutorial numbers 0 and 1 to tutorial IDs and returns other values unchanged, so an ID
 * passed in comes back as itself.
 */
#include "VQM000App/App/cVQMTutorialRegistry.h"

bool cVQMTutorialRegistry::Init()
{
    return true;
}

bool cVQMTutorialRegistry::Shutdown()
{
    return true;
}

int32 cVQMTutorialRegistry::WhichToGUID(int32 number)
{
    constexpr uint32 kFirstTutorial = 0x8A5B7A6C;
    constexpr uint32 kSecondTutorial = 0xEA5D6DC8;
    if (number == 0)
        return int32(kFirstTutorial);
    if (number == 1)
        return int32(kSecondTutorial);
    return number;
}
