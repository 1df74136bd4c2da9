#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Vertex format 1: position, colour as red, green, blue and alpha bytes in
// that order; 16 bytes.
struct sVF_V3F_C4UB
{
    float x, y, z;
    uint8 color[4];
};
static_assert(sizeof(sVF_V3F_C4UB) == 16);
