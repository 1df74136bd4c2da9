/*
 * Copies a graphics buffer into an image and reads colours back as floats. FromBuffer swaps red
 * and blue on the way in, so ColorAt and SmallestRed find red in the lowest byte. SampleColorLerp
 * picks pixels with NearestIndex and mixes two ColorAt results.
 */
#include "VQM000App/App/cImageARGB8.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"

#include <algorithm>
#include <cmath>

namespace
{
// The index of position within count items, the nearest one when outside;
// NaN takes the first.
uint32 NearestIndex(float position, uint32 count)
{
    // Negated because every comparison with NaN is false.
    if (!(position >= 0.0f))
        return 0;
    // The cast is undefined for a float beyond uint32, so large positions are caught first. The
    // count must not be 0, or count - 1 wraps.
    return position >= float(count - 1) ? count - 1 : uint32(position);
}

uint8 Channel(uint32 pixel, int shift)
{
    return uint8(pixel >> shift);
}
} // namespace

cImageARGB8::cImageARGB8(uint32 width, uint32 height)
    : mPixels(size_t(width) * height), mWidth(width), mHeight(height), mPitch(width)
{
}

cImageARGB8 cImageARGB8::FromBuffer(const cIHBBuffer& buffer)
{
    cImageARGB8 image(buffer.Width(), buffer.Height());
    for (uint32 y = 0; y < image.mHeight; ++y)
        for (uint32 x = 0; x < image.mWidth; ++x)
        {
            const uint32 argb = buffer.GetPixel(x, y);
            // Alpha and green stay while red and blue trade places: 0x80112233 becomes 0x80332211.
            image.SetPixel(x, y, (argb & 0xFF00FF00u) | (argb >> 16 & 0xFFu) | (argb & 0xFFu) << 16);
        }
    return image;
}

cQ3DVector3 cImageARGB8::ColorAt(uint32 x, uint32 y) const
{
    const uint32 pixel = Pixel(x, y);
    return cQ3DVector3{float(Channel(pixel, 0)), float(Channel(pixel, 8)), float(Channel(pixel, 16))} *
           (1.0f / 255.0f);
}

cQ3DVector3 cImageARGB8::SampleColorLerp(float u, float v) const
{
    if (IsEmpty())
        return {};
    const float x = float(mWidth) * u;
    const uint32 row = NearestIndex(std::floor(float(mHeight) * v), mHeight);
    const uint32 left = NearestIndex(std::floor(x), mWidth);
    // The last column blends with itself rather than with the next row.
    const uint32 right = std::min(left + 1, mWidth - 1);
    // With width 4, u = 0.375 gives x = 1.5, an even mix of columns 1 and 2. The clamp matters off
    // the image, where x can lie far from left.
    const float fraction = std::clamp(x - float(left), 0.0f, 1.0f);
    const cQ3DVector3 from = ColorAt(left, row);
    return from + (ColorAt(right, row) - from) * fraction;
}

uint8 cImageARGB8::SmallestRed() const
{
    uint8 smallest = 255;
    for (uint32 pixel : mPixels)
        smallest = std::min(smallest, Channel(pixel, 0));
    return smallest;
}
