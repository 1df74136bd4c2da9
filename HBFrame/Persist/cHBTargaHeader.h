#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The 18-byte header of a Targa image, stored little-endian.
struct cHBTargaHeader
{
    static constexpr uint32 kSize = 18;
    static constexpr uint8 kTypeTrueColor = 2;
    static constexpr uint8 kTypeRunLengthTrueColor = 10;
    static constexpr uint8 kDescriptorTopDown = 0x20;
    static constexpr uint8 kDescriptorAlphaBits = 0x0F;

    static cHBTargaHeader Parse(const uint8* bytes);

    // Image types 2 and 10 with 2-, 3- or 4-byte pixels and sides within
    // the image limit.
    bool IsReadable() const;
    uint32 PixelBytes() const { return (pixelBits + 7u) / 8u; }
    uint64 ImageSize() const { return uint64(width) * height * PixelBytes(); }
    // The id field and the colour map, skipped before the pixels.
    uint64 PreambleSize() const { return idLength + uint64((colorMapEntryBits + 7u) / 8u) * colorMapLength; }

    uint8 idLength = 0;
    uint8 colorMapType = 0;
    uint8 imageType = 0;
    uint16 colorMapStart = 0;
    uint16 colorMapLength = 0;
    uint8 colorMapEntryBits = 0;
    uint16 xOrigin = 0;
    uint16 yOrigin = 0;
    uint16 width = 0;
    uint16 height = 0;
    uint8 pixelBits = 0;
    uint8 descriptor = 0;
};
