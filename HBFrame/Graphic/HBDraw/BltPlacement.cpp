#include "HBFrame/Graphic/HBDraw/BltPlacement.h"

#include <algorithm>
#include <cmath>

namespace nHBDrawSoftRender
{
int32 StretchStep(float scale)
{
    // The quotient in single precision, the rounding in double.
    const float quotient = 65536.0f / scale;
    return int32(std::floor(double(quotient) + 0.5));
}

int32 StretchStart(int32 step, float position)
{
    const float product = float(step) * position;
    const int64 offset = int64(std::floor(double(product) + 0.5));
    // 32-bit wrap-around: a start below zero comes back into range as the
    // steps are added.
    return int32(uint32(step >> 1) - uint32(offset));
}

uint32 TilePhase(int32 origin, uint32 size)
{
    const uint32 multiple = 0x7FFFFFFFu - 0x7FFFFFFFu % size;
    return (multiple - uint32(origin)) % size;
}

bool TileSurface(const cHBBufferSurfaceDesc& image, const cJXRect& tile, cHBBufferSurfaceDesc& out)
{
    const int32 left = std::max(tile.left, 0);
    const int32 top = std::max(tile.top, 0);
    const int32 right = std::min(tile.right, image.width);
    const int32 bottom = std::min(tile.bottom, image.height);
    if (right <= left || bottom <= top)
        return false;
    out = image;
    out.pixels += int64(top) * image.pitch + int64(left) * image.bytesPerPixel;
    out.width = right - left;
    out.height = bottom - top;
    return true;
}
} // namespace nHBDrawSoftRender
