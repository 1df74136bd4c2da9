#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The four edges of a cell, as routes leave and enter cells through them:
// 0 towards -x, 1 towards -z, 2 towards +x, 3 towards +z. The edge opposite
// edge e is (e + 2) mod 4.
inline constexpr int16 kDX[4] = {-1, 0, 1, 0};
inline constexpr int16 kDZ[4] = {0, -1, 0, 1};
inline constexpr uint8 kNoEdge = 255;

constexpr uint8 VQMOppositeEdge(uint8 edge)
{
    return uint8((edge + 2) % 4);
}
