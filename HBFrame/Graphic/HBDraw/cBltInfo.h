#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

namespace nHBDrawSoftRender
{
// What a blit operation needs besides its two surfaces.
struct cBltInfo
{
    // 16.16 start and step of a stretched blit, or the phase of a tiled one.
    int32 startX = 0;
    int32 startY = 0;
    int32 stepX = 0;
    int32 stepY = 0;
    // 0 4444, 1 1555, 2 x555, 3 565, 4 8888, 5 x888, 6 the 8-bit alpha format.
    uint32 sourceFormat = 0;
    // 0xAARRGGBB: constant alpha and modulation colour.
    uint32 color = 0;
    // A raw source pixel, already masked to the source's colour bits.
    uint32 colorKey = 0;
    bool useKey = false;
};
} // namespace nHBDrawSoftRender
