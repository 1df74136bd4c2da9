#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

namespace nHBDrawSoftRender
{
// A colour gradient in 16.16 channel levels, channels in the order blue,
// green, red, alpha: the level at (x, y) is origin + x * stepX + y * stepY.
struct cGradientInfo
{
    int32 origin[4] = {};
    int32 stepX[4] = {};
    int32 stepY[4] = {};
};
} // namespace nHBDrawSoftRender
