#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <bit>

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

    // The bits a colour key compares: alpha never takes part.
    static constexpr uint32 colorMask = kRedMask | kGreenMask | kBlueMask;
    // Bits of the pixel outside every channel (bit 15 of x555, the top byte
    // of x888); written as ones.
    static constexpr uint32 spareBits =
        (kBytes == 4 ? 0xFFFFFFFFu : (1u << (8 * kBytes)) - 1) & ~(kAlphaMask | colorMask);
};

// The same layout with its alpha bits counted as spare.
template <class tFormat>
using tWithoutAlpha = RGBFormat<0, tFormat::redMask, tFormat::greenMask, tFormat::blueMask,
                                tFormat::bytesPerPixel, tFormat::colorBits>;

using tFormat8888 = RGBFormat<0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF, 4, 8>;
using tFormatX888 = RGBFormat<0, 0x00FF0000, 0x0000FF00, 0x000000FF, 4, 8>;
using tFormat1555 = RGBFormat<0x8000, 0x7C00, 0x03E0, 0x001F, 2, 5>;
using tFormatX555 = RGBFormat<0, 0x7C00, 0x03E0, 0x001F, 2, 5>;
using tFormat565 = RGBFormat<0, 0xF800, 0x07E0, 0x001F, 2, 5>;
using tFormat4444 = RGBFormat<0xF000, 0x0F00, 0x00F0, 0x000F, 2, 4>;
// One byte of alpha; its colour reads as white.
using tFormatAlpha8 = RGBFormat<0xFF, 0, 0, 0, 1, 0>;
// Stand-ins of 4444 and the 8-bit alpha format for 565 destinations, where
// source alpha plays no part in a copy or a modulation.
using tFormatX444 = tWithoutAlpha<tFormat4444>;
using tFormatEmpty = tWithoutAlpha<tFormatAlpha8>;
} // namespace nHBDrawSoftRender
