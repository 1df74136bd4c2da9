#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// One corner of a sprite's quad as the driver takes it (position, colour,
// texture coordinates: vertex format 10).
struct cQ3DSpriteVertex
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint32 color = 0xFFFFFFFF;
    float u = 0.0f;
    float v = 0.0f;
};
