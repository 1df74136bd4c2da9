#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The colour half of an S3TC block: two 565 end colours and sixteen 2-bit
// indices, texel i (row after row) in bits 2i and 2i + 1. Little-endian in
// memory.
struct sDXTColorBlock
{
    static constexpr uint32 kBytes = 8;
    // Texels along each side of the square a block covers.
    static constexpr uint32 kSide = 4;

    uint16 color0 = 0;
    uint16 color1 = 0;
    uint32 indices = 0;

    static sDXTColorBlock Read(const uint8* bytes)
    {
        sDXTColorBlock block;
        block.color0 = uint16(bytes[0] | bytes[1] << 8);
        block.color1 = uint16(bytes[2] | bytes[3] << 8);
        block.indices =
            uint32(bytes[4]) | uint32(bytes[5]) << 8 | uint32(bytes[6]) << 16 | uint32(bytes[7]) << 24;
        return block;
    }

    void Write(uint8* bytes) const
    {
        bytes[0] = uint8(color0);
        bytes[1] = uint8(color0 >> 8);
        bytes[2] = uint8(color1);
        bytes[3] = uint8(color1 >> 8);
        for (uint32 i = 0; i < 4; ++i)
            bytes[4 + i] = uint8(indices >> (8 * i));
    }

    // Colour 1 below colour 0 selects four colours; otherwise three and
    // transparent black.
    bool IsFourColor() const { return color1 < color0; }
    uint32 Index(uint32 texel) const { return (indices >> (2 * texel)) & 3; }
};
