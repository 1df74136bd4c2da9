#pragma once
#include "HBFrame/Graphic/HBDraw/RGBFormat.h"

namespace nHBDrawSoftRender
{
// How a destination format carries a gradient's blue, green and red
// accumulators along a span: each 16.16 level is shifted (left when
// positive) so that the channel's destination bits sit at fixed places; a
// right shift truncates the step's low bits, and the pixel is what the
// shifted accumulators give.
template <class D> struct GradientLayout;

template <> struct GradientLayout<tFormat8888>
{
    static constexpr int shift[3] = {0, 0, 0};
    static constexpr uint32 redBits = 0xFF000000;
    static uint32 Pixel(uint32 blue, uint32 green, uint32 red)
    {
        return (red & 0xFFFF0000) | ((green >> 8) & 0xFF00) | ((blue >> 16) & 0xFF);
    }
    static uint32 Blue(uint32 blue) { return (blue >> 16) & 0xFF; }
    static uint32 Green(uint32 green) { return (green >> 16) & 0xFF; }
    static uint32 Red(uint32 red) { return (red >> 16) & 0xFF; }
};

// The 16-bit formats keep each channel's destination bits 16 places up.
template <class D, int kBlue, int kGreen, int kRed, uint32 kRedBits> struct GradientLayout16
{
    static constexpr int shift[3] = {kBlue, kGreen, kRed};
    static constexpr uint32 redBits = kRedBits;
    static uint32 Pixel(uint32 blue, uint32 green, uint32 red)
    {
        return ((blue & D::blueMask << 16) | (green & D::greenMask << 16) |
                (red & (D::redMask | kRedBits >> 16) << 16)) >>
                   16 |
               (kRedBits ? 0 : D::alphaMask);
    }
    static uint32 Blue(uint32 blue) { return (blue & D::blueMask << 16) >> (16 + MaskShift(D::blueMask)); }
    static uint32 Green(uint32 green)
    {
        return (green & D::greenMask << 16) >> (16 + MaskShift(D::greenMask));
    }
    static uint32 Red(uint32 red) { return (red & D::redMask << 16) >> (16 + MaskShift(D::redMask)); }

private:
    static constexpr uint32 MaskShift(uint32 mask) { return uint32(std::countr_zero(mask)); }
};

template <> struct GradientLayout<tFormat565> : GradientLayout16<tFormat565, -3, 3, 8, 0>
{
};
template <> struct GradientLayout<tFormat1555> : GradientLayout16<tFormat1555, -3, 2, 7, 0>
{
};
template <> struct GradientLayout<tFormat4444> : GradientLayout16<tFormat4444, -4, 0, 4, 0xF0000000>
{
};
} // namespace nHBDrawSoftRender
