#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A screen or game resolution. The trailing values are carried along with
// the resolution but mean nothing to the graphics system.
struct cHBDisplayMetrics
{
    uint32 width = 0;
    uint32 height = 0;
    uint32 bitDepth = 0;
    uint32 extra[4] = {};
};
