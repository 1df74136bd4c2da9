#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The file header and the 40-byte info header of a Windows bitmap, stored
// little-endian. The size checks are done here once for every bitmap reader.
struct cHBBitmapHeader
{
    static constexpr uint32 kFileHeaderSize = 14;
    static constexpr uint32 kInfoHeaderSize = 40;
    static constexpr uint32 kSize = kFileHeaderSize + kInfoHeaderSize;
    static constexpr uint16 kMagic = 0x4D42; // "BM"
    static constexpr uint32 kCompressionNone = 0;
    static constexpr uint32 kCompressionRLE8 = 1;
    static constexpr uint32 kPaletteEntries = 256;
    static constexpr uint32 kPaletteBytes = kPaletteEntries * 4;

    static cHBBitmapHeader Parse(const uint8* bytes);
    // The 24-bit, uncompressed, bottom-up bitmap this header describes.
    static cHBBitmapHeader For24Bits(uint32 width, uint32 height);
    void Write(uint8* bytes) const;

    // Magic, a bit count of 4, 8 or 24, positive sides within the image
    // limit and a palette no larger than the bit count allows.
    bool IsReadable() const;
    // Pixel bytes of one row, without padding, and with it.
    uint32 RowPixelBytes() const;
    uint32 RowLength() const;
    uint64 PixelAreaSize() const { return uint64(RowLength()) * uint32(height); }
    // Bytes of palette that follow the info header: colours-used entries or
    // fullEntries when colours-used is 0.
    uint64 PaletteSize(uint32 fullEntries) const;

    uint16 magic = 0;
    uint32 fileSize = 0;
    uint32 reserved = 0;
    uint32 pixelOffset = 0;
    uint32 infoSize = 0;
    int32 width = 0;
    int32 height = 0;
    uint16 planes = 0;
    uint16 bitCount = 0;
    uint32 compression = 0;
    uint32 imageSize = 0;
    int32 xPixelsPerMeter = 0;
    int32 yPixelsPerMeter = 0;
    uint32 colorsUsed = 0;
    uint32 colorsImportant = 0;
};
