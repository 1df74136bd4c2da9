#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Vertex format 2: position and one texture coordinate pair; 20 bytes.
struct sVF_V3F_T2F
{
    float x, y, z;
    float u, v;
};
static_assert(sizeof(sVF_V3F_T2F) == 20);
