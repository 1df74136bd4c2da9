#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A length an attribute gives: pixels, a percentage of the room there is, or
// nothing at all.
struct tLength
{
    enum tUnit : uint32
    {
        kPixels = 0,
        kPercent = 1,
        kUnset = 2,
    };

    tUnit mUnit = kUnset;
    uint32 mnValue = 0;

    bool operator==(const tLength&) const = default;
};
