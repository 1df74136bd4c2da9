#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Vertex format 10: position, colour as red, green, blue and alpha bytes in
// that order, one texture coordinate pair; 24 bytes.
struct sVF_V3F_C4UB_T2F
{
    float x, y, z;
    uint8 color[4];
    float u, v;
};
static_assert(sizeof(sVF_V3F_C4UB_T2F) == 24);
