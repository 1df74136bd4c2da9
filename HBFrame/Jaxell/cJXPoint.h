#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

// A point, or a size given as a point.
struct cJXPoint
{
    int32 x = 0;
    int32 y = 0;

    constexpr bool operator==(const cJXPoint&) const = default;
};
