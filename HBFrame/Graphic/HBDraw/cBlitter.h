#pragma once
#include "HBFrame/Graphic/HBDraw/RGBPixel.h"
#include "HBFrame/Graphic/HBDraw/SpanList.h"
#include "HBFrame/Graphic/HBDraw/cBltInfo.h"
#include "HBFrame/Graphic/HBDraw/cHBBufferSurfaceDesc.h"
#include "HBFrame/Jaxell/Types/JXTargetClones.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

// The block loops of the blits are built for the baseline and for AVX2.
// Clang cannot clone templates: its builds (the fuzz targets) keep the
// baseline.
#if defined(__clang__)
#define QM_BLIT_VECTOR_CLONES
#else
#define QM_BLIT_VECTOR_CLONES QM_AVX2_CLONES
#endif

namespace nHBDrawSoftRender
{
// One blit operation: a span list (pairs row << 16 | x0, row << 16 | x1, at
// least one pair) into the destination, the source placed by the records
// and the blit information.
using tBltOp = void (*)(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc destination,
                        cHBBufferSurfaceDesc source, cBltInfo info);

// The rectangle copy of one blitter member: width x height pixels (both at
// least 1), each converted from the source format to the destination format;
// a keyed member leaves the destination where the source matches the key.
using tBltRect = void (*)(unsigned int width, unsigned int height, cHBBufferSurfaceDesc destination,
                          cHBBufferSurfaceDesc source, cBltInfo info);

// One member per destination format, source format and colour-key setting.
// The operations check nothing: the caller hands them clipped, non-empty
// span lists and a source covering every pixel they read.
template <class D, class S, bool kKeyed> class cBlitter
{
    // On a 565 destination copying and modulating ignore source alpha, so
    // those slots share the members of the source's layout without alpha.
    using tAlphaFree = std::conditional_t<std::is_same_v<D, tFormat565>, tWithoutAlpha<S>, S>;

public:
    static void Blt(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc destination,
                    cHBBufferSurfaceDesc source, cBltInfo info)
    {
        Plain<kCopy>(spans, count, destination, source, info);
    }
    static void BltConstantAlpha(const unsigned int* spans, unsigned int count,
                                 cHBBufferSurfaceDesc destination, cHBBufferSurfaceDesc source, cBltInfo info)
    {
        Plain<kConstantAlpha>(spans, count, destination, source, info);
    }
    static void BltModulate(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc destination,
                            cHBBufferSurfaceDesc source, cBltInfo info)
    {
        Plain<kModulate>(spans, count, destination, source, info);
    }
    static void BltModulateAlpha(const unsigned int* spans, unsigned int count,
                                 cHBBufferSurfaceDesc destination, cHBBufferSurfaceDesc source, cBltInfo info)
    {
        Plain<kModulateAlpha>(spans, count, destination, source, info);
    }
    static void BltStretch(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc destination,
                           cHBBufferSurfaceDesc source, cBltInfo info)
    {
        Stretch<kCopy>(spans, count, destination, source, info);
    }
    static void BltStretchConstantAlpha(const unsigned int* spans, unsigned int count,
                                        cHBBufferSurfaceDesc destination, cHBBufferSurfaceDesc source,
                                        cBltInfo info)
    {
        Stretch<kConstantAlpha>(spans, count, destination, source, info);
    }
    static void BltStretchModulate(const unsigned int* spans, unsigned int count,
                                   cHBBufferSurfaceDesc destination, cHBBufferSurfaceDesc source,
                                   cBltInfo info)
    {
        Stretch<kModulate>(spans, count, destination, source, info);
    }
    static void BltStretchModulateAlpha(const unsigned int* spans, unsigned int count,
                                        cHBBufferSurfaceDesc destination, cHBBufferSurfaceDesc source,
                                        cBltInfo info)
    {
        Stretch<kModulateAlpha>(spans, count, destination, source, info);
    }
    static void BltTiled(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc destination,
                         cHBBufferSurfaceDesc source, cBltInfo info)
    {
        Tiled<kCopy>(spans, count, destination, source, info);
    }
    static void BltTiledConstantAlpha(const unsigned int* spans, unsigned int count,
                                      cHBBufferSurfaceDesc destination, cHBBufferSurfaceDesc source,
                                      cBltInfo info)
    {
        Tiled<kConstantAlpha>(spans, count, destination, source, info);
    }
    static void BltTiledModulate(const unsigned int* spans, unsigned int count,
                                 cHBBufferSurfaceDesc destination, cHBBufferSurfaceDesc source, cBltInfo info)
    {
        Tiled<kModulate>(spans, count, destination, source, info);
    }
    static void BltTiledModulateAlpha(const unsigned int* spans, unsigned int count,
                                      cHBBufferSurfaceDesc destination, cHBBufferSurfaceDesc source,
                                      cBltInfo info)
    {
        Tiled<kModulateAlpha>(spans, count, destination, source, info);
    }

    // Rows follow the records' pitches (negative walks upwards). Within a
    // row the pixels go right to left when the destination row starts inside
    // the source row, as memmove does, so a copy within one buffer reads no
    // pixel it already wrote.
    static void BltRect(unsigned int width, unsigned int height, cHBBufferSurfaceDesc destination,
                        cHBBufferSurfaceDesc source, cBltInfo info)
    {
        uint8* destinationRow = destination.pixels;
        const uint8* sourceRow = source.pixels;
        if constexpr (kIsStraightCopy)
        {
            for (unsigned int row = 0; row < height; ++row)
            {
                std::memmove(destinationRow, sourceRow, size_t(width) * D::bytesPerPixel);
                destinationRow += destination.pitch;
                sourceRow += source.pitch;
            }
            return;
        }
        const uintptr_t from = reinterpret_cast<uintptr_t>(source.pixels);
        const uintptr_t to = reinterpret_cast<uintptr_t>(destination.pixels);
        const bool backwards = to > from && to < from + uintptr_t(width) * S::bytesPerPixel;
        for (unsigned int row = 0; row < height; ++row)
        {
            if (backwards)
            {
                for (unsigned int x = width; x-- > 0;)
                    Put<kCopy>(destinationRow + x * D::bytesPerPixel,
                               LoadPixel<S>(sourceRow + x * S::bytesPerPixel), info.colorKey, {});
            }
            else
            {
                for (unsigned int x = 0; x < width; ++x)
                    Put<kCopy>(destinationRow + x * D::bytesPerPixel,
                               LoadPixel<S>(sourceRow + x * S::bytesPerPixel), info.colorKey, {});
            }
            destinationRow += destination.pitch;
            sourceRow += source.pitch;
        }
    }

    // The twelve operations in slot order: plain, stretched, tiled, each as
    // copy, constant alpha, modulate, modulate and alpha.
    static constexpr tBltOp sRenderVtbl[12] = {
        &cBlitter<D, tAlphaFree, kKeyed>::Blt,
        &BltConstantAlpha,
        &cBlitter<D, tAlphaFree, kKeyed>::BltModulate,
        &BltModulateAlpha,
        &cBlitter<D, tAlphaFree, kKeyed>::BltStretch,
        &BltStretchConstantAlpha,
        &cBlitter<D, tAlphaFree, kKeyed>::BltStretchModulate,
        &BltStretchModulateAlpha,
        &cBlitter<D, tAlphaFree, kKeyed>::BltTiled,
        &BltTiledConstantAlpha,
        &cBlitter<D, tAlphaFree, kKeyed>::BltTiledModulate,
        &BltTiledModulateAlpha,
    };

private:
    enum eOperation
    {
        kCopy,
        kConstantAlpha,
        kModulate,
        kModulateAlpha,
    };

    static constexpr bool kIsStraightCopy = !kKeyed && kSameLayout<D, S> && D::spareBits == 0;

    // The blit colour taken apart once per call.
    struct cColor
    {
        uint32 alpha = 0, red = 0, green = 0, blue = 0;
        // The constant alpha at the destination's blend precision.
        uint32 weight = 0;

        cColor() = default;
        explicit cColor(uint32 argb)
            : alpha(argb >> 24), red((argb >> 16) & 0xFF), green((argb >> 8) & 0xFF), blue(argb & 0xFF),
              weight(D::colorBits ? alpha >> (8 - D::colorBits) : 0)
        {
        }
    };

    template <eOperation kOp>
    static constexpr bool kReadsDestination = D::colorBits != 0 &&
                                              (kOp == kConstantAlpha || kOp == kModulateAlpha);

    // The new destination pixel for one source pixel.
    template <eOperation kOp> static uint32 Compose(uint32 d, uint32 s, const cColor& color)
    {
        if constexpr (kOp == kCopy)
            return Convert<D, S>(s);
        else if constexpr (D::colorBits == 0)
        {
            // The 8-bit alpha format has no colour to blend.
            if constexpr (kOp == kModulate)
                return Modulate8(Read8<S::alphaMask>(s), color.alpha);
            else
                return 255;
        }
        else if constexpr (kOp == kConstantAlpha)
            return BlendPacked<D>(d, Convert<D, S>(s), color.weight);
        else
        {
            const uint32 alpha = Modulate8(Read8<S::alphaMask>(s), color.alpha);
            const uint32 red = Modulate8(Read8<S::redMask>(s), color.red);
            const uint32 green = Modulate8(Read8<S::greenMask>(s), color.green);
            const uint32 blue = Modulate8(Read8<S::blueMask>(s), color.blue);
            if constexpr (kOp == kModulate)
                return Assemble<D>(alpha, red, green, blue);
            else
                return BlendPacked<D>(d, Assemble<D>(alpha, red, green, blue), alpha >> (8 - D::colorBits));
        }
    }

    // One source pixel onto one destination pixel; key pixels are skipped.
    template <eOperation kOp> static void Put(uint8* d, uint32 s, uint32 key, const cColor& color)
    {
        if constexpr (kKeyed)
        {
            if ((s & S::colorMask) == key)
                return;
        }
        uint32 old = 0;
        if constexpr (kReadsDestination<kOp>)
            old = LoadPixel<D>(d);
        StorePixel<D>(d, Compose<kOp>(old, s, color));
    }

    template <eOperation kOp>
    static void Plain(const unsigned int* spans, unsigned int count, const cHBBufferSurfaceDesc& destination,
                      const cHBBufferSurfaceDesc& source, const cBltInfo& info)
    {
        const cColor color(info.color);
        ForEachSpan(spans, count,
                    [&](uint32 y, uint32 x0, uint32 pixels)
                    {
                        uint8* d = PixelAt<D>(destination, x0, y);
                        const uint8* s = PixelAt<S>(source, x0, y);
                        if constexpr (kOp == kCopy && kIsStraightCopy)
                            std::memcpy(d, s, size_t(pixels) * D::bytesPerPixel);
                        else
                            PutRow<kOp>(d, s, pixels, info.colorKey, color);
                    });
    }

    // Pixels per block of PutRow: a few vector registers' worth.
    static constexpr uint32 kBlockPixels = 16;

    static bool RowsOverlap(const uint8* d, const uint8* s, uint32 pixels)
    {
        const uintptr_t to = reinterpret_cast<uintptr_t>(d);
        const uintptr_t from = reinterpret_cast<uintptr_t>(s);
        return to < from + uintptr_t(pixels) * S::bytesPerPixel &&
               from < to + uintptr_t(pixels) * D::bytesPerPixel;
    }

    // One block of pixels: a fixed-length loop over rows that share no byte
    // (the caller checked), which the compiler vectorises. A key pixel
    // writes back the destination pixel it found.
    template <eOperation kOp>
    static void PutBlock(uint8* __restrict d, const uint8* __restrict s, uint32 key, const cColor& color)
    {
        for (uint32 i = 0; i < kBlockPixels; ++i)
        {
            const uint32 in = LoadPixel<S>(s + i * S::bytesPerPixel);
            uint32 old = 0;
            if constexpr (kKeyed || kReadsDestination<kOp>)
                old = LoadPixel<D>(d + i * D::bytesPerPixel);
            uint32 out = Compose<kOp>(old, in, color);
            if constexpr (kKeyed)
                out = (in & S::colorMask) == key ? old : out;
            StorePixel<D>(d + i * D::bytesPerPixel, out);
        }
    }

    // Whole blocks of a row; returns how many pixels they took.
    template <eOperation kOp>
    QM_BLIT_VECTOR_CLONES static uint32 PutBlocks(uint8* __restrict d, const uint8* __restrict s,
                                                  uint32 pixels, uint32 key, const cColor& color)
    {
        const uint32 blocks = pixels / kBlockPixels;
        for (uint32 block = 0; block < blocks; ++block)
            PutBlock<kOp>(d + block * kBlockPixels * D::bytesPerPixel,
                          s + block * kBlockPixels * S::bytesPerPixel, key, color);
        return blocks * kBlockPixels;
    }

    // A row of pixels left to right. Rows that share no byte go by blocks;
    // overlapping ones pixel by pixel, so each pixel reads what the one
    // before it wrote, as it always has.
    template <eOperation kOp>
    static void PutRow(uint8* d, const uint8* s, uint32 pixels, uint32 key, const cColor& color)
    {
        if (pixels >= kBlockPixels && !RowsOverlap(d, s, pixels))
        {
            const uint32 done = PutBlocks<kOp>(d, s, pixels, key, color);
            d += done * D::bytesPerPixel;
            s += done * S::bytesPerPixel;
            pixels -= done;
        }
        for (; pixels > 0; --pixels, d += D::bytesPerPixel, s += S::bytesPerPixel)
            Put<kOp>(d, LoadPixel<S>(s), key, color);
    }

    // A 16.16 position as a whole pixel inside 0 to last. Sources are far
    // narrower than 32768 pixels, so a position read as negative is one that
    // wrapped below zero.
    static int64 ClampedSample(uint32 position, int32 last)
    {
        const int32 sample = int32(position) >> 16;
        return sample < 0 ? 0 : (sample > last ? last : sample);
    }

    template <eOperation kOp>
    static void Stretch(const unsigned int* spans, unsigned int count,
                        const cHBBufferSurfaceDesc& destination, const cHBBufferSurfaceDesc& source,
                        const cBltInfo& info)
    {
        const cColor color(info.color);
        const int32 lastColumn = source.width - 1;
        const int32 lastRow = source.height - 1;
        const uint32 stepX = uint32(info.stepX);
        ForEachSpan(spans, count,
                    [&](uint32 y, uint32 x0, uint32 pixels)
                    {
                        const uint32 rowPosition = uint32(info.startY) + uint32(info.stepY) * y;
                        const uint8* row = source.pixels + ClampedSample(rowPosition, lastRow) * source.pitch;
                        uint32 position = uint32(info.startX) + stepX * x0;
                        uint8* d = PixelAt<D>(destination, x0, y);
                        for (; pixels > 0; --pixels, d += D::bytesPerPixel, position += stepX)
                        {
                            const uint8* s = row + ClampedSample(position, lastColumn) * S::bytesPerPixel;
                            Put<kOp>(d, LoadPixel<S>(s), info.colorKey, color);
                        }
                    });
    }

    template <eOperation kOp>
    static void Tiled(const unsigned int* spans, unsigned int count, const cHBBufferSurfaceDesc& destination,
                      const cHBBufferSurfaceDesc& source, const cBltInfo& info)
    {
        const cColor color(info.color);
        const uint32 tileWidth = uint32(source.width);
        const uint32 tileHeight = uint32(source.height);
        ForEachSpan(spans, count,
                    [&](uint32 y, uint32 x0, uint32 pixels)
                    {
                        uint32 column = (uint32(info.startX) + x0) % tileWidth;
                        const uint32 row = (uint32(info.startY) + y) % tileHeight;
                        const uint8* tileRow = source.pixels + int64(row) * source.pitch;
                        const uint8* s = tileRow + column * S::bytesPerPixel;
                        uint8* d = PixelAt<D>(destination, x0, y);
                        for (; pixels > 0; --pixels, d += D::bytesPerPixel)
                        {
                            Put<kOp>(d, LoadPixel<S>(s), info.colorKey, color);
                            s += S::bytesPerPixel;
                            if (++column == tileWidth)
                            {
                                column = 0;
                                s = tileRow;
                            }
                        }
                    });
    }
};
} // namespace nHBDrawSoftRender
