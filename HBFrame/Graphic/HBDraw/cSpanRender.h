/*
 * Writes span lists straight into the memory of a surface, with the pixel format fixed at compile
 * time. Solid and alpha fills take a colour already packed for the destination; both gradient
 * calls share DrawGradient, or DrawAlphaLevels for a format without colour channels; blits are
 * passed to a function from the format's blitter tables. ForEachSpan hands each run to the drawing
 * code as a row, a first pixel and a length, without knowing the surface, so the spans must be
 * clipped to it beforehand. No state is kept between calls.
 */
#pragma once
#include "HBFrame/Graphic/HBDraw/GradientLayout.h"
#include "HBFrame/Graphic/HBDraw/RGBFormat.h"
#include "HBFrame/Graphic/HBDraw/RGBPixel.h"
#include "HBFrame/Graphic/HBDraw/SpanList.h"
#include "HBFrame/Graphic/HBDraw/cBlitterSet.h"
#include "HBFrame/Graphic/HBDraw/cISpanRender.h"
#include "HBFrame/Jaxell/Memory/JXMemset.h"

#include <cstring>

namespace nHBDrawSoftRender
{
// The span renderer of one destination format. It holds no data; every call
// carries its surface and colours, and the blits go through the blitter
// tables of the format.
template <class D> class cSpanRender : public cISpanRender
{
public:
    void RenderSolid(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc& destination,
                     unsigned int nativeColor) override;
    void RenderGradient(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc& destination,
                        const cGradientInfo& gradient) override;
    void RenderAlpha(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc& destination,
                     unsigned int nativeColor, unsigned int argbColor) override;
    void RenderAlphaGradient(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc& destination,
                             const cGradientInfo& gradient) override;
    void RenderBlt(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc& destination,
                   cHBBufferSurfaceDesc& source, const cBltInfo& info, unsigned int operation) override;

private:
    // Such a format stores a single alpha level per pixel, so its gradients use just channel 3 and
    // its alpha fill becomes a plain store.
    static constexpr bool kAlphaOnly = D::colorBits == 0;

    // The blend weight of a colour's alpha byte, out of 2^k: full alpha
    // copies the colour exactly.
    static uint32 AlphaWeight(uint32 alpha);
    // The blend weight of a gradient's alpha accumulator.
    static uint32 GradientWeight(uint32 level);
    // A gradient's value at (x, y), channel 0 blue to 3 alpha.
    static uint32 LevelAt(const cGradientInfo& gradient, int channel, uint32 x, uint32 y)
    {
        // Unsigned arithmetic lets negative steps wrap and still come out right: origin 0x800000
        // with a step of -0x10000 gives 0x7D0000 at x = 3, a level of 0x7D. The position is taken
        // from the surface's own (0, 0), so the colour of a pixel does not depend on how the shape
        // was split into spans.
        return uint32(gradient.origin[channel]) + x * uint32(gradient.stepX[channel]) +
               y * uint32(gradient.stepY[channel]);
    }
    template <bool kBlended>
    static void DrawGradient(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc& destination,
                             const cGradientInfo& gradient);
    static void DrawAlphaLevels(const unsigned int* spans, unsigned int count,
                                cHBBufferSurfaceDesc& destination, const cGradientInfo& gradient);
};

template <class D>
void cSpanRender<D>::RenderSolid(const unsigned int* spans, unsigned int count,
                                 cHBBufferSurfaceDesc& destination, unsigned int nativeColor)
{
    // The colour is stored as it stands, cut to the pixel size, so it must already be in the
    // destination's format. The length passed to each fill is in pixels, not bytes.
    ForEachSpan(spans, count,
                [&](uint32 y, uint32 x0, uint32 pixels)
                {
                    uint8* p = PixelAt<D>(destination, x0, y);
                    if constexpr (D::bytesPerPixel == 1)
                        std::memset(p, int(nativeColor & 0xFF), pixels);
                    else if constexpr (D::bytesPerPixel == 2)
                        memset16(p, uint16(nativeColor), pixels);
                    else
                        memset32(p, nativeColor, pixels);
                });
}

template <class D>
void cSpanRender<D>::RenderGradient(const unsigned int* spans, unsigned int count,
                                    cHBBufferSurfaceDesc& destination, const cGradientInfo& gradient)
{
    // The gradient's alpha channel has no effect on colour formats here; it counts in
    // RenderAlphaGradient. For an alpha-only format it is the one channel used, and both calls do
    // the same.
    if constexpr (kAlphaOnly)
        DrawAlphaLevels(spans, count, destination, gradient);
    else
        DrawGradient<false>(spans, count, destination, gradient);
}

template <class D>
void cSpanRender<D>::RenderAlphaGradient(const unsigned int* spans, unsigned int count,
                                         cHBBufferSurfaceDesc& destination, const cGradientInfo& gradient)
{
    if constexpr (kAlphaOnly)
        DrawAlphaLevels(spans, count, destination, gradient);
    else
        DrawGradient<true>(spans, count, destination, gradient);
}

template <class D>
void cSpanRender<D>::DrawAlphaLevels(const unsigned int* spans, unsigned int count,
                                     cHBBufferSurfaceDesc& destination, const cGradientInfo& gradient)
{
    const uint32 step = uint32(gradient.stepX[3]);
    // The level has 16 fraction bits, so the byte stored is bits 16 to 23. It replaces the old
    // alpha and is not blended with it.
    ForEachSpan(spans, count,
                [&](uint32 y, uint32 x0, uint32 pixels)
                {
                    uint8* p = PixelAt<D>(destination, x0, y);
                    for (uint32 level = LevelAt(gradient, 3, x0, y); pixels > 0; --pixels, ++p, level += step)
                        *p = uint8(level >> 16);
                });
}

template <class D>
template <bool kBlended>
void cSpanRender<D>::DrawGradient(const unsigned int* spans, unsigned int count,
                                  cHBBufferSurfaceDesc& destination, const cGradientInfo& gradient)
{
    using tLayout = GradientLayout<D>;
    // Moves a channel from its 16-bit-fraction form to the place where the destination's layout
    // wants it; a negative shift means to the right.
    const auto shiftStart = [](uint32 value, int shift)
    { return shift >= 0 ? value << shift : value >> -shift; };
    // A step may be negative, so a right shift has to be done on the signed value to keep the
    // sign: -0x10000 moved right by 3 is -0x2000, while an unsigned shift would give 0x1FFFE000
    // and send the channel far off. The left shift is done unsigned so that no negative value is
    // shifted left.
    const auto shiftStep = [](int32 step, int shift)
    { return shift >= 0 ? uint32(step) << shift : uint32(step >> -shift); };
    const uint32 steps[3] = {shiftStep(gradient.stepX[0], tLayout::shift[0]),
                             shiftStep(gradient.stepX[1], tLayout::shift[1]),
                             shiftStep(gradient.stepX[2], tLayout::shift[2])};
    // Alpha stays unshifted because GradientWeight expects the level with its 16 fraction bits.
    const uint32 alphaStep = uint32(gradient.stepX[3]);
    // Blending keeps the 8888 red accumulator clear of the alpha byte.
    const uint32 redBits = kBlended && std::is_same_v<D, tFormat8888> ? 0 : tLayout::redBits;
    ForEachSpan(spans, count,
                [&](uint32 y, uint32 x0, uint32 pixels)
                {
                    uint32 blue = shiftStart(LevelAt(gradient, 0, x0, y), tLayout::shift[0]);
                    uint32 green = shiftStart(LevelAt(gradient, 1, x0, y), tLayout::shift[1]);
                    // The extra bits are put in once per span and carried along by the additions,
                    // which saves setting them again for each pixel.
                    uint32 red = shiftStart(LevelAt(gradient, 2, x0, y), tLayout::shift[2]) | redBits;
                    uint32 alpha = LevelAt(gradient, 3, x0, y);
                    uint8* p = PixelAt<D>(destination, x0, y);
                    // Each span starts from a freshly computed level, so the low bits lost when
                    // steps are shifted right add up over one span at most and never from row to
                    // row.
                    for (; pixels > 0; --pixels, p += D::bytesPerPixel)
                    {
                        if constexpr (kBlended)
                        {
                            // The old pixel is read back and mixed with the gradient colour by
                            // this pixel's own weight, so the surface must be readable as well as
                            // writable.
                            StorePixel<D>(p,
                                          Blend<D>(LoadPixel<D>(p), tLayout::Red(red), tLayout::Green(green),
                                                   tLayout::Blue(blue), GradientWeight(alpha)));
                            alpha += alphaStep;
                        }
                        else
                            StorePixel<D>(p, tLayout::Pixel(blue, green, red));
                        blue += steps[0];
                        green += steps[1];
                        red += steps[2];
                    }
                });
}

template <class D>
void cSpanRender<D>::RenderAlpha(const unsigned int* spans, unsigned int count,
                                 cHBBufferSurfaceDesc& destination, unsigned int nativeColor,
                                 unsigned int argbColor)
{
    // Without colour channels there is nothing to blend: the native value replaces the stored
    // alpha.
    if constexpr (kAlphaOnly)
        RenderSolid(spans, count, destination, nativeColor);
    else
    {
        // Both colour arguments are needed: nativeColor supplies the channels to mix in, argbColor
        // nothing but its alpha byte. One weight serves the whole call.
        const uint32 weight = AlphaWeight(argbColor >> 24);
        ForEachSpan(spans, count,
                    [&](uint32 y, uint32 x0, uint32 pixels)
                    {
                        for (uint8* p = PixelAt<D>(destination, x0, y); pixels > 0;
                             --pixels, p += D::bytesPerPixel)
                            StorePixel<D>(p, BlendPacked<D>(LoadPixel<D>(p), nativeColor, weight));
                    });
    }
}

template <class D> uint32 cSpanRender<D>::AlphaWeight(uint32 alpha)
{
    // The weight runs to 256 for 8-bit channels, to 32 for 5-bit ones and to 16 otherwise, so that
    // dividing by it is a shift. Alpha 255 gives 255 + 1 = 256, 255 * 0x818180 >> 26 = 32 and (31
    // + 1) >> 1 = 16; alpha 128 gives 129, 16 and 8; alpha 0 gives 0 in all three. The largest
    // product still fits in 32 bits.
    if constexpr (D::colorBits == 8)
        return alpha + (alpha >> 7);
    else if constexpr (D::colorBits == 5)
        return (alpha * 0x818180u) >> 26;
    else
        return ((alpha >> 3) + 1) >> 1;
}

template <class D> uint32 cSpanRender<D>::GradientWeight(uint32 level)
{
    // Works on a level with 16 fraction bits and does scaling and rounding down in one
    // multiplication. Level 0xFF0000 gives 255 for 8-bit channels, 32 for 5-bit ones and 16
    // otherwise. Levels up to 0xFFFFFF stay within 32 and 16, and their products fit in 32 bits.
    if constexpr (D::colorBits == 8)
        return level >> 16;
    else if constexpr (D::colorBits == 5)
        return (level * 132u) >> 26;
    else
        return (level * 136u) >> 27;
}

template <class D>
void cSpanRender<D>::RenderBlt(const unsigned int* spans, unsigned int count,
                               cHBBufferSurfaceDesc& destination, cHBBufferSurfaceDesc& source,
                               const cBltInfo& info, unsigned int operation)
{
    // Each source format has two neighbouring entries, plain and then colour-keyed: format 3 uses
    // entry 6 without a key and entry 7 with one. The entry leads to a list of functions indexed
    // by operation. Both indices are used as given, so the caller must pass a source format and an
    // operation the tables hold.
    const tBltOp* member = cBlitterSet<D>::sRenderVtbl[2 * info.sourceFormat + (info.useKey ? 1 : 0)];
    member[operation](spans, count, destination, source, info);
}

// The five formats drawn into: colour type 2; 5; 4 and 6; 7; 8 and 9. Each
// is generated in its own source.
extern template class cSpanRender<tFormatAlpha8>;
extern template class cSpanRender<tFormat565>;
extern template class cSpanRender<tFormat1555>;
extern template class cSpanRender<tFormat4444>;
extern template class cSpanRender<tFormat8888>;

using cSpanRender8 = cSpanRender<tFormatAlpha8>;
using cSpanRender565 = cSpanRender<tFormat565>;
using cSpanRender1555 = cSpanRender<tFormat1555>;
using cSpanRender4444 = cSpanRender<tFormat4444>;
using cSpanRender8888 = cSpanRender<tFormat8888>;
} // namespace nHBDrawSoftRender
