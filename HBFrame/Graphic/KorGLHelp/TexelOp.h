#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <bit>
#include <cstring>
#include <type_traits>

// Texel conversion between the driver's source layouts and the device's
// texture layouts. Every routine takes (destination, source, destination
// pitch, source pitch, width, height), addresses source and destination rows
// by their own pitches and walks the rows from the last to the first;
// source and destination must not overlap.
namespace nsTexelOp
{
using tTexelConverter = void (*)(void* destination, const void* source, int32 destinationPitch,
                                 int32 sourcePitch, uint32 width, uint32 height);

// A texel layout: bytes per texel (a little-endian word) and the first bit
// and width of each channel; a width of 0 means the channel is absent.
template <uint32 Bytes, uint32 AShift, uint32 ABits, uint32 RShift, uint32 RBits, uint32 GShift, uint32 GBits,
          uint32 BShift, uint32 BBits>
struct tLayout
{
    static constexpr uint32 kBytes = Bytes;
    static constexpr uint32 kAShift = AShift, kABits = ABits;
    static constexpr uint32 kRShift = RShift, kRBits = RBits;
    static constexpr uint32 kGShift = GShift, kGBits = GBits;
    static constexpr uint32 kBShift = BShift, kBBits = BBits;
};

// 0xAARRGGBB and 0xAABBGGRR.
using ARGB8 = tLayout<4, 24, 8, 16, 8, 8, 8, 0, 8>;
using ABGR8 = tLayout<4, 24, 8, 0, 8, 8, 8, 16, 8>;
// Three bytes: blue, green, red (RGB8) or red, green, blue (BGR8).
using RGB8 = tLayout<3, 0, 0, 16, 8, 8, 8, 0, 8>;
using BGR8 = tLayout<3, 0, 0, 0, 8, 8, 8, 16, 8>;
// 16-bit words with the first-named channel in the top bits.
using ARGB4 = tLayout<2, 12, 4, 8, 4, 4, 4, 0, 4>;
using ABGR4 = tLayout<2, 12, 4, 0, 4, 4, 4, 8, 4>;
using A1RGB5 = tLayout<2, 15, 1, 10, 5, 5, 5, 0, 5>;
using A1BGR5 = tLayout<2, 15, 1, 0, 5, 5, 5, 10, 5>;
using RGB565 = tLayout<2, 0, 0, 11, 5, 5, 6, 0, 5>;
using BGR565 = tLayout<2, 0, 0, 0, 5, 5, 6, 11, 5>;

// Narrowing keeps the top bits; widening repeats the value's bits into the
// new low bits (4 to 8 bits is n * 17), so full stays full.
constexpr uint32 ResizeChannel(uint32 value, uint32 from, uint32 to)
{
    if (from >= to)
        return value >> (from - to);
    uint32 result = 0;
    for (int32 shift = int32(to) - int32(from);; shift -= int32(from))
    {
        if (shift < 0)
            return result | value >> -shift;
        result |= value << shift;
        if (shift == 0)
            return result;
    }
}

// Texels are little-endian words; the 2- and 4-byte ones are moved whole
// (the host is little-endian).
static_assert(std::endian::native == std::endian::little);

template <uint32 Bytes> inline uint32 LoadTexel(const uint8* p)
{
    if constexpr (Bytes == 3)
        return uint32(p[0]) | uint32(p[1]) << 8 | uint32(p[2]) << 16;
    else if constexpr (Bytes == 2)
    {
        uint16 texel;
        std::memcpy(&texel, p, 2);
        return texel;
    }
    else
    {
        uint32 texel;
        std::memcpy(&texel, p, 4);
        return texel;
    }
}

template <uint32 Bytes> inline void StoreTexel(uint8* p, uint32 texel)
{
    if constexpr (Bytes == 3)
    {
        p[0] = uint8(texel);
        p[1] = uint8(texel >> 8);
        p[2] = uint8(texel >> 16);
    }
    else if constexpr (Bytes == 2)
    {
        uint16 narrow = uint16(texel);
        std::memcpy(p, &narrow, 2);
    }
    else
        std::memcpy(p, &texel, 4);
}

template <uint32 Shift, uint32 Bits> constexpr uint32 Channel(uint32 texel)
{
    return Bits ? (texel >> Shift) & ((1u << Bits) - 1) : 0;
}

// One channel moved from one layout's place and width to another's; an
// absent source channel is all ones.
template <uint32 FromShift, uint32 FromBits, uint32 ToShift, uint32 ToBits>
constexpr uint32 MoveChannel(uint32 texel)
{
    if constexpr (ToBits == 0)
        return 0;
    else if constexpr (FromBits == 0)
        return ((1u << ToBits) - 1) << ToShift;
    else
        return ResizeChannel(Channel<FromShift, FromBits>(texel), FromBits, ToBits) << ToShift;
}

template <class From, class To> constexpr uint32 Repack(uint32 texel)
{
    return MoveChannel<From::kAShift, From::kABits, To::kAShift, To::kABits>(texel) |
           MoveChannel<From::kRShift, From::kRBits, To::kRShift, To::kRBits>(texel) |
           MoveChannel<From::kGShift, From::kGBits, To::kGShift, To::kGBits>(texel) |
           MoveChannel<From::kBShift, From::kBBits, To::kBShift, To::kBBits>(texel);
}

// Source and destination rows never overlap, which lets the loop vectorise.
template <class From, class To>
inline void ConvertRow(uint8* __restrict to, const uint8* __restrict from, uint32 width)
{
    for (uint32 x = 0; x < width; ++x)
        StoreTexel<To::kBytes>(to + x * To::kBytes,
                               Repack<From, To>(LoadTexel<From::kBytes>(from + x * From::kBytes)));
}

// rowBytes bytes of each row, as one piece when both sides are contiguous.
void CopyRows(void* destination, const void* source, int32 destinationPitch, int32 sourcePitch,
              uint32 rowBytes, uint32 height);

template <class From, class To>
void Convert(void* destination, const void* source, int32 destinationPitch, int32 sourcePitch, uint32 width,
             uint32 height)
{
    if constexpr (std::is_same_v<From, To>)
        CopyRows(destination, source, destinationPitch, sourcePitch, width * From::kBytes, height);
    else
        for (uint32 row = height; row-- > 0;)
            ConvertRow<From, To>(static_cast<uint8*>(destination) + int64(row) * destinationPitch,
                                 static_cast<const uint8*>(source) + int64(row) * sourcePitch, width);
}

// width bytes per row.
void Copy_1UB(void* destination, const void* source, int32 destinationPitch, int32 sourcePitch, uint32 width,
              uint32 height);
// width 4-byte texels per row.
void Copy_4UB(void* destination, const void* source, int32 destinationPitch, int32 sourcePitch, uint32 width,
              uint32 height);

// The routines by name, one per source and destination layout.
inline constexpr tTexelConverter Convert_ARGB8_to_ARGB4 = &Convert<ARGB8, ARGB4>;
inline constexpr tTexelConverter Convert_ARGB8_to_RGB565 = &Convert<ARGB8, RGB565>;
inline constexpr tTexelConverter Convert_ARGB8_to_A1RGB5 = &Convert<ARGB8, A1RGB5>;
inline constexpr tTexelConverter Convert_ARGB8_to_RGB8 = &Convert<ARGB8, RGB8>;
inline constexpr tTexelConverter Convert_ARGB8_to_ARGB8 = &Convert<ARGB8, ARGB8>;
inline constexpr tTexelConverter Convert_ABGR8_to_ARGB4 = &Convert<ABGR8, ARGB4>;
inline constexpr tTexelConverter Convert_ABGR8_to_RGB565 = &Convert<ABGR8, RGB565>;
inline constexpr tTexelConverter Convert_ABGR8_to_A1RGB5 = &Convert<ABGR8, A1RGB5>;
inline constexpr tTexelConverter Convert_ABGR8_to_RGB8 = &Convert<ABGR8, RGB8>;
inline constexpr tTexelConverter Convert_ABGR8_to_ARGB8 = &Convert<ABGR8, ARGB8>;
inline constexpr tTexelConverter Convert_RGB8_to_ARGB4 = &Convert<RGB8, ARGB4>;
inline constexpr tTexelConverter Convert_RGB8_to_RGB565 = &Convert<RGB8, RGB565>;
inline constexpr tTexelConverter Convert_RGB8_to_A1RGB5 = &Convert<RGB8, A1RGB5>;
inline constexpr tTexelConverter Convert_RGB8_to_RGB8 = &Convert<RGB8, RGB8>;
inline constexpr tTexelConverter Convert_RGB8_to_ARGB8 = &Convert<RGB8, ARGB8>;
inline constexpr tTexelConverter Convert_BGR8_to_ARGB4 = &Convert<BGR8, ARGB4>;
inline constexpr tTexelConverter Convert_BGR8_to_RGB565 = &Convert<BGR8, RGB565>;
inline constexpr tTexelConverter Convert_BGR8_to_A1RGB5 = &Convert<BGR8, A1RGB5>;
inline constexpr tTexelConverter Convert_BGR8_to_RGB8 = &Convert<BGR8, RGB8>;
inline constexpr tTexelConverter Convert_BGR8_to_ARGB8 = &Convert<BGR8, ARGB8>;
inline constexpr tTexelConverter Convert_ARGB4_to_ARGB4 = &Convert<ARGB4, ARGB4>;
inline constexpr tTexelConverter Convert_ARGB4_to_RGB565 = &Convert<ARGB4, RGB565>;
inline constexpr tTexelConverter Convert_ARGB4_to_A1RGB5 = &Convert<ARGB4, A1RGB5>;
inline constexpr tTexelConverter Convert_ARGB4_to_RGB8 = &Convert<ARGB4, RGB8>;
inline constexpr tTexelConverter Convert_ARGB4_to_ARGB8 = &Convert<ARGB4, ARGB8>;
inline constexpr tTexelConverter Convert_ABGR4_to_ARGB4 = &Convert<ABGR4, ARGB4>;
inline constexpr tTexelConverter Convert_ABGR4_to_RGB565 = &Convert<ABGR4, RGB565>;
inline constexpr tTexelConverter Convert_ABGR4_to_A1RGB5 = &Convert<ABGR4, A1RGB5>;
inline constexpr tTexelConverter Convert_ABGR4_to_RGB8 = &Convert<ABGR4, RGB8>;
inline constexpr tTexelConverter Convert_ABGR4_to_ARGB8 = &Convert<ABGR4, ARGB8>;
inline constexpr tTexelConverter Convert_A1RGB5_to_ARGB4 = &Convert<A1RGB5, ARGB4>;
inline constexpr tTexelConverter Convert_A1RGB5_to_RGB565 = &Convert<A1RGB5, RGB565>;
inline constexpr tTexelConverter Convert_A1RGB5_to_A1RGB5 = &Convert<A1RGB5, A1RGB5>;
inline constexpr tTexelConverter Convert_A1RGB5_to_RGB8 = &Convert<A1RGB5, RGB8>;
inline constexpr tTexelConverter Convert_A1RGB5_to_ARGB8 = &Convert<A1RGB5, ARGB8>;
inline constexpr tTexelConverter Convert_A1BGR5_to_ARGB4 = &Convert<A1BGR5, ARGB4>;
inline constexpr tTexelConverter Convert_A1BGR5_to_RGB565 = &Convert<A1BGR5, RGB565>;
inline constexpr tTexelConverter Convert_A1BGR5_to_A1RGB5 = &Convert<A1BGR5, A1RGB5>;
inline constexpr tTexelConverter Convert_A1BGR5_to_RGB8 = &Convert<A1BGR5, RGB8>;
inline constexpr tTexelConverter Convert_A1BGR5_to_ARGB8 = &Convert<A1BGR5, ARGB8>;
inline constexpr tTexelConverter Convert_RGB565_to_ARGB4 = &Convert<RGB565, ARGB4>;
inline constexpr tTexelConverter Convert_RGB565_to_RGB565 = &Convert<RGB565, RGB565>;
inline constexpr tTexelConverter Convert_RGB565_to_A1RGB5 = &Convert<RGB565, A1RGB5>;
inline constexpr tTexelConverter Convert_RGB565_to_RGB8 = &Convert<RGB565, RGB8>;
inline constexpr tTexelConverter Convert_RGB565_to_ARGB8 = &Convert<RGB565, ARGB8>;
inline constexpr tTexelConverter Convert_BGR565_to_ARGB4 = &Convert<BGR565, ARGB4>;
inline constexpr tTexelConverter Convert_BGR565_to_RGB565 = &Convert<BGR565, RGB565>;
inline constexpr tTexelConverter Convert_BGR565_to_A1RGB5 = &Convert<BGR565, A1RGB5>;
inline constexpr tTexelConverter Convert_BGR565_to_RGB8 = &Convert<BGR565, RGB8>;
inline constexpr tTexelConverter Convert_BGR565_to_ARGB8 = &Convert<BGR565, ARGB8>;
} // namespace nsTexelOp
