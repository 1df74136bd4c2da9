#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The driver's own vertex: position, colour (0xAARRGGBB) and two 2D
// texture coordinate sets, 32 bytes.
struct sVF_V3F_C4UB_2T2F
{
    float x, y, z;
    uint32 color;
    float u0, v0;
    float u1, v1;
};
static_assert(sizeof(sVF_V3F_C4UB_2T2F) == 32);
