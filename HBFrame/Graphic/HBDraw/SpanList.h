#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBufferSurfaceDesc.h"

namespace nHBDrawSoftRender
{
// Calls visit(y, x0, pixel count) for every non-empty span of a list of
// count spans (count at least 1), each two words row << 16 | x0 and
// row << 16 | x1.
template <class tVisit> inline void ForEachSpan(const unsigned int* spans, unsigned int count, tVisit&& visit)
{
    do
    {
        const uint32 start = spans[0];
        const uint32 pixels = spans[1] - start;
        spans += 2;
        if (pixels != 0)
            visit(start >> 16, start & 0xFFFF, pixels);
    } while (--count != 0);
}

// The address of pixel (x, y) of a surface of format F.
template <class F> inline uint8* PixelAt(const cHBBufferSurfaceDesc& surface, uint32 x, uint32 y)
{
    return surface.pixels + int64(y) * surface.pitch + int64(x) * F::bytesPerPixel;
}
} // namespace nHBDrawSoftRender
