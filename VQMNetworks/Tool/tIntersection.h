#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// A junction recognised along a drag: the rule that matched at (x, z), the
// steps it covers and the keys of its cells.
struct tIntersection
{
    uint32 mRuleId = 0;
    int32 mX = 0;
    int32 mZ = 0;
    int32 mStep = 0;
    int32 mFirstStep = 0;
    int32 mLastStep = 0;
    std::vector<uint32> mCellKeys;
};
