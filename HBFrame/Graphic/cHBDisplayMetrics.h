#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

// A screen or game resolution.
struct cHBDisplayMetrics
{
    uint32 width = 0;
    uint32 height = 0;
    uint32 bitDepth = 0;
};
