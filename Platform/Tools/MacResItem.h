#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// One video mode: pixel size and bits per pixel.
struct MacResItem
{
    int32 width;
    int32 height;
    int32 depth;

    bool operator==(const MacResItem&) const = default;
};
