#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// For one vertex row of the height solver's smoothing region, the lowest and
// highest vertex x it covers.
struct tRowSpan
{
    int16 mLow;
    int16 mHigh;
};
