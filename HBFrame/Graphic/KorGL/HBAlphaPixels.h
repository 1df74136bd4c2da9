#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/KorGL/HBAlphaTables.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"

#include <algorithm>
#include <cstring>

// Pixel access and per-channel arithmetic shared by the alpha blitter's
// operations. Buffers are locked before any of it is used.
namespace HBAlphaPixels
{
// Where the three colour channels of a 16-bit pixel sit. 565 green takes part
// with its upper five bits only, and a 4444 pixel keeps its alpha nibble full.
struct cLayout16
{
    uint8 shift[3];
    uint32 mask;
    uint16 fixedBits;
};

constexpr cLayout16 kLayout555{{10, 5, 0}, 31, 0};
constexpr cLayout16 kLayout565{{11, 6, 0}, 31, 0};
constexpr cLayout16 kLayout4444{{8, 4, 0}, 15, 0xF000};

// The layout a blend uses for a 16-bit buffer of the type, or null when the
// type is not blended; 4444 only where withFourBit says so.
inline const cLayout16* Layout16For(const cIHBBuffer& buffer, bool withFourBit)
{
    if (buffer.GetBitsPerPixel() != 16)
        return nullptr;
    switch (buffer.GetColorType().type)
    {
    case cHBBufferColorType::kColorType555:
    case cHBBufferColorType::kColorType1555:
        return &kLayout555;
    case cHBBufferColorType::kColorType565:
        return &kLayout565;
    case cHBBufferColorType::kColorType4444:
        return withFourBit ? &kLayout4444 : nullptr;
    default:
        return nullptr;
    }
}

// Levels and shade levels index tables of 32; larger map bytes count as 31.
inline uint32 LevelFromByte(uint8 value)
{
    return std::min<uint32>(value, 31);
}

// trunc(alpha x 32) kept within 0 to 31, so that any alpha (NaN included)
// indexes the blend table.
inline uint32 LevelFromAlpha(float alpha)
{
    const float scaled = alpha * 32.0f;
    if (!(scaled >= 1.0f))
        return 0;
    return scaled >= 31.0f ? 31 : uint32(scaled);
}

inline uint16 Blend16(const cLayout16& layout, uint32 source, uint32 destination, uint32 level)
{
    uint32 result = layout.fixedBits;
    for (uint8 shift : layout.shift)
        result |=
            uint32(
                blendTable5Bit[(source >> shift) & layout.mask][(destination >> shift) & layout.mask][level])
            << shift;
    return uint16(result);
}

inline uint16 Shade16(const cLayout16& layout, uint32 destination, uint32 shadeLevel)
{
    uint32 result = layout.fixedBits;
    for (uint8 shift : layout.shift)
        result |= uint32(shadeTable5Bit[(destination >> shift) & layout.mask][shadeLevel]) << shift;
    return uint16(result);
}

// All four channels of a 32-bit pixel moved weight/256 of the way to the
// colour, two channels per multiplication in wrapping 32-bit arithmetic.
inline uint32 Blend32(uint32 destination, uint32 color, uint32 weight)
{
    const uint32 redBlue =
        ((destination & 0x00FF00FF) +
         ((((color & 0x00FF00FF) - (destination & 0x00FF00FF)) * weight + 0x00800080) >> 8)) &
        0x00FF00FF;
    const uint32 alphaGreen =
        ((destination & 0xFF00FF00) +
         (((color >> 8) & 0x00FF00FF) - ((destination >> 8) & 0x00FF00FF)) * weight + 0x00800080) &
        0xFF00FF00;
    return redBlue | alphaGreen;
}

// The pixels of a locked buffer, addressed by position.
struct cSurface
{
    uint8* bits = nullptr;
    int64 stride = 0;
    uint32 bytesPerPixel = 0;

    static cSurface Of(cIHBBuffer* buffer)
    {
        return {buffer->GetColorSurfaceBits(), int64(buffer->GetColorSurfaceStride()),
                buffer->GetBytesPerPixel()};
    }
    uint8* At(int32 x, int32 y) const { return bits + int64(y) * stride + int64(x) * bytesPerPixel; }
    uint16& Pixel16(int32 x, int32 y) const { return *reinterpret_cast<uint16*>(At(x, y)); }
    uint8 Byte(int32 x, int32 y) const { return *At(x, y); }
    // 24-bit pixels low byte first; 32-bit ones in the machine's order.
    uint32 PixelWide(int32 x, int32 y) const
    {
        uint32 value = 0;
        std::memcpy(&value, At(x, y), bytesPerPixel);
        return value;
    }
    void SetPixelWide(int32 x, int32 y, uint32 value) const { std::memcpy(At(x, y), &value, bytesPerPixel); }
};

// Whether the rectangle covers only pixels of the buffer.
inline bool IsInside(const cIHBBuffer& buffer, const cJXRect& rect)
{
    return rect.left >= 0 && rect.top >= 0 && rect.left <= rect.right && rect.top <= rect.bottom &&
           uint32(rect.right) <= buffer.Width() && uint32(rect.bottom) <= buffer.Height();
}

inline cJXRect PlacedAt(const cJXPoint& point, const cJXRect& size)
{
    return {point.x, point.y, point.x + size.Width(), point.y + size.Height()};
}
} // namespace HBAlphaPixels
