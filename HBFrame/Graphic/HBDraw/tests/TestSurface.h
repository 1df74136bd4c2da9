#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBufferSurfaceDesc.h"

#include <cstring>
#include <vector>

// A small pixel surface in memory, rows padded by a few bytes so that a
// wrong pitch shows.
class cTestSurface
{
public:
    cTestSurface(int32 width, int32 height, int32 bytesPerPixel)
        : mWidth(width), mHeight(height), mBytes(bytesPerPixel), mPitch(width * bytesPerPixel + 8),
          mPixels(size_t(mPitch) * height, 0)
    {
    }

    cHBBufferSurfaceDesc Desc() { return {mPixels.data(), mPitch, mWidth, mHeight, 0, mBytes}; }

    uint32 Get(int32 x, int32 y) const
    {
        uint32 value = 0;
        std::memcpy(&value, &mPixels[Offset(x, y)], size_t(mBytes));
        return value;
    }
    void Set(int32 x, int32 y, uint32 value) { std::memcpy(&mPixels[Offset(x, y)], &value, size_t(mBytes)); }
    void Fill(uint32 value)
    {
        for (int32 y = 0; y < mHeight; ++y)
            for (int32 x = 0; x < mWidth; ++x)
                Set(x, y, value);
    }
    const std::vector<uint8>& Bytes() const { return mPixels; }
    int32 Width() const { return mWidth; }
    int32 Height() const { return mHeight; }

private:
    size_t Offset(int32 x, int32 y) const { return size_t(y) * size_t(mPitch) + size_t(x) * size_t(mBytes); }

    int32 mWidth, mHeight, mBytes;
    int64 mPitch;
    std::vector<uint8> mPixels;
};

// Span words for pixels x0 to x1 - 1 of row y.
inline std::vector<unsigned int> Span(uint32 y, uint32 x0, uint32 x1)
{
    return {y << 16 | x0, y << 16 | x1};
}
