#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A vertex of format 1: position and colour.
struct TestVertex
{
    float x, y, z;
    uint32 colour;
};
