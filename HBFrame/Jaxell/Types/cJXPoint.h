#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A point in pixels, y downwards.
struct cJXPoint
{
    int32 x = 0;
    int32 y = 0;

    bool operator==(const cJXPoint&) const = default;
};
