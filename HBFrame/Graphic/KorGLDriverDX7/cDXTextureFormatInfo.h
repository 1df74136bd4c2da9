#pragma once
#include "Platform/DirectX/DirectDrawTypes.h"

#include <bit>

namespace nKGLDX7
{
// One texture pixel format the device advertises, with the numbers the
// texture store ranks it by and its identity (nJXKorGL's
// eTextureFormatIdentity). All zero for "no format".
struct cDXTextureFormatInfo
{
    DDPIXELFORMAT mFormat{};
    // Set bits of the red, green and blue masks together, and of the alpha mask.
    uint32 mColorBits = 0;
    uint32 mAlphaBits = 0;
    uint32 mIdentity = 0;

    static cDXTextureFormatInfo FromPixelFormat(const DDPIXELFORMAT& format, uint32 identity)
    {
        uint32 color = uint32(std::popcount(format.dwRBitMask) + std::popcount(format.dwGBitMask) +
                              std::popcount(format.dwBBitMask));
        return {format, color, uint32(std::popcount(format.dwRGBAlphaBitMask)), identity};
    }

    bool IsEmpty() const { return mFormat.dwFlags == 0; }
    bool IsCompressed() const { return mFormat.dwFlags & DDPF_FOURCC; }
};
} // namespace nKGLDX7
