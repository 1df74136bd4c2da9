#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

namespace nHBDrawSoftRender
{
// A pixel format described at compile time: the four channel masks (0 for a
// channel the format lacks), the bytes per pixel and the bit count of the
// colour channels.
template <uint32 kAlphaMask, uint32 kRedMask, uint32 kGreenMask, uint32 kBlueMask, uint32 kBytes,
          uint32 kColorBits>
struct RGBFormat
{
    static constexpr uint32 alphaMask = kAlphaMask;
    static constexpr uint32 redMask = kRedMask;
    static constexpr uint32 greenMask = kGreenMask;
    static constexpr uint32 blueMask = kBlueMask;
    static constexpr uint32 bytesPerPixel = kBytes;
    static constexpr uint32 colorBits = kColorBits;
};
} // namespace nHBDrawSoftRender
