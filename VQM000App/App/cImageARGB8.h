#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"

#include <vector>

class cIHBBuffer;

// An image of 32-bit pixels, each with red in its lowest byte, then green,
// blue and alpha.
class cImageARGB8
{
public:
    cImageARGB8() = default;
    // All pixels 0.
    cImageARGB8(uint32 width, uint32 height);
    // A copy of a 32-bit buffer whose pixels hold alpha in the top byte, then
    // red, green and blue.
    static cImageARGB8 FromBuffer(const cIHBBuffer& buffer);

    uint32 Width() const { return mWidth; }
    uint32 Height() const { return mHeight; }
    bool IsEmpty() const { return mPixels.empty(); }
    uint32 Pixel(uint32 x, uint32 y) const { return mPixels[size_t(y) * mPitch + x]; }
    void SetPixel(uint32 x, uint32 y, uint32 pixel) { mPixels[size_t(y) * mPitch + x] = pixel; }

    // Red, green and blue of a pixel, each 0..1.
    cQ3DVector3 ColorAt(uint32 x, uint32 y) const;
    // The colour at (width u, height v), blended along the row towards the
    // next pixel; positions off the image take its nearest edge.
    cQ3DVector3 SampleColorLerp(float u, float v) const;
    // The smallest red byte; 255 for an empty image.
    uint8 SmallestRed() const;

private:
    std::vector<uint32> mPixels;
    uint32 mWidth = 0;
    uint32 mHeight = 0;
    uint32 mPitch = 0;
};
