#pragma once
#include "HBFrame/Graphic/HBDraw/RGBFormat.h"

#include <cstring>

// Per-pixel rules shared by every blitter and span renderer. Everything is
// resolved at compile time from the formats, so a member's inner loop holds
// only shifts, masks and multiplications.
namespace nHBDrawSoftRender
{
constexpr uint32 MaskShift(uint32 mask)
{
    return mask ? uint32(std::countr_zero(mask)) : 0;
}

constexpr uint32 MaskWidth(uint32 mask)
{
    return uint32(std::popcount(mask));
}

template <uint32 kMask> constexpr uint32 Channel(uint32 pixel)
{
    return (pixel & kMask) >> MaskShift(kMask);
}

// A channel of the given width widened to 8 bits by repeating its bits; an
// absent channel (width 0) reads as 255.
template <uint32 kWidth> constexpr uint32 Widen8(uint32 value)
{
    if constexpr (kWidth == 0)
        return 255;
    else if constexpr (kWidth >= 8)
        return value;
    else
    {
        uint32 result = value << (8 - kWidth);
        for (uint32 filled = kWidth; filled < 8; filled *= 2)
            result |= result >> filled;
        return result;
    }
}

// An 8-bit value narrowed to a channel keeps its top bits, no rounding.
template <uint32 kMask> constexpr uint32 Narrow(uint32 value8)
{
    return value8 >> (8 - MaskWidth(kMask));
}

template <uint32 kMask> constexpr uint32 Place(uint32 value)
{
    return value << MaskShift(kMask);
}

// A source channel as an 8-bit value.
template <uint32 kMask> constexpr uint32 Read8(uint32 pixel)
{
    return Widen8<MaskWidth(kMask)>(Channel<kMask>(pixel));
}

// A pixel of format D from 8-bit channels; absent channels are not written,
// spare bits are set.
template <class D> constexpr uint32 Assemble(uint32 alpha, uint32 red, uint32 green, uint32 blue)
{
    uint32 pixel = D::spareBits;
    if constexpr (D::alphaMask != 0)
        pixel |= Place<D::alphaMask>(Narrow<D::alphaMask>(alpha));
    if constexpr (D::colorMask != 0)
    {
        pixel |= Place<D::redMask>(Narrow<D::redMask>(red));
        pixel |= Place<D::greenMask>(Narrow<D::greenMask>(green));
        pixel |= Place<D::blueMask>(Narrow<D::blueMask>(blue));
    }
    return pixel;
}

template <class D, class S>
constexpr bool kSameLayout = D::alphaMask == S::alphaMask&& D::redMask == S::redMask&& D::greenMask ==
                             S::greenMask&& D::blueMask == S::blueMask&& D::bytesPerPixel == S::bytesPerPixel;

// A pixel of format S converted to format D: widened to 8 bits, then narrowed.
template <class D, class S> constexpr uint32 Convert(uint32 pixel)
{
    if constexpr (kSameLayout<D, S>)
        return pixel | D::spareBits;
    else
        return Assemble<D>(Read8<S::alphaMask>(pixel), Read8<S::redMask>(pixel), Read8<S::greenMask>(pixel),
                           Read8<S::blueMask>(pixel));
}

// Blends the colour channels of s (a pixel of format D) onto d at weight w
// out of 2^k, k the format's colour bits (also for 565's 6-bit green):
// (d * (2^k - w) + s * w + 2^(k - 1)) >> k per channel, the destination's
// alpha becoming full. Red and blue share one multiplication in separate
// lanes of a word, green takes another; every lane's result stays inside its
// lane, so the packed sums equal the per-channel ones even where the lane
// differences are negative.
template <class D> constexpr uint32 BlendPacked(uint32 d, uint32 s, uint32 weight)
{
    constexpr uint32 k = D::colorBits;
    constexpr uint32 half = 1u << (k - 1);
    constexpr uint32 redBlue = D::redMask | D::blueMask;
    constexpr uint32 green = D::greenMask;
    constexpr uint32 redBlueRounding = (half << MaskShift(D::redMask)) | (half << MaskShift(D::blueMask));
    constexpr uint32 greenRounding = half << MaskShift(D::greenMask);
    const uint32 dRedBlue = d & redBlue;
    const uint32 dGreen = d & green;
    const uint32 mixedRedBlue = ((s & redBlue) - dRedBlue) * weight + (dRedBlue << k) + redBlueRounding;
    const uint32 mixedGreen = ((s & green) - dGreen) * weight + (dGreen << k) + greenRounding;
    return (((mixedRedBlue & (redBlue << k)) | (mixedGreen & (green << k))) >> k) | D::alphaMask |
           D::spareBits;
}

// The same with the colour channels given apart, at the destination's widths.
template <class D>
constexpr uint32 Blend(uint32 destination, uint32 red, uint32 green, uint32 blue, uint32 weight)
{
    return BlendPacked<D>(
        destination, Place<D::redMask>(red) | Place<D::greenMask>(green) | Place<D::blueMask>(blue), weight);
}

// (s * m + 128) >> 8: a modulation byte of 255 darkens by one step.
constexpr uint32 Modulate8(uint32 value8, uint32 factor8)
{
    return (value8 * factor8 + 128) >> 8;
}

template <class F> inline uint32 LoadPixel(const uint8* p)
{
    if constexpr (F::bytesPerPixel == 1)
        return *p;
    else if constexpr (F::bytesPerPixel == 2)
    {
        uint16 value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    else
    {
        uint32 value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }
}

template <class F> inline void StorePixel(uint8* p, uint32 pixel)
{
    if constexpr (F::bytesPerPixel == 1)
        *p = uint8(pixel);
    else if constexpr (F::bytesPerPixel == 2)
    {
        const uint16 value = uint16(pixel);
        std::memcpy(p, &value, sizeof value);
    }
    else
        std::memcpy(p, &pixel, sizeof pixel);
}
} // namespace nHBDrawSoftRender
