#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A width and a height in pixels.
struct cJXSize
{
    int32 width = 0;
    int32 height = 0;

    bool operator==(const cJXSize&) const = default;
};
