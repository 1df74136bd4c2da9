/*
 * Converts bitmap headers between 54 stored bytes and a struct, and derives row, pixel area and
 * palette sizes from the fields. Parse and Write use the same byte offsets through a pair of
 * little-endian helpers, so the layout depends neither on the host's byte order nor on struct
 * padding. Parse accepts whatever it finds; IsReadable has to pass before the size methods mean
 * anything, since they cast the signed sides to unsigned.
 */
#include "HBFrame/Persist/cHBBitmapHeader.h"

#include "HBFrame/Jaxell/Types/HBImageLimits.h"

namespace
{
uint32 LittleEndianAt(const uint8* bytes, uint32 offset, uint32 length)
{
    uint32 value = 0;
    // Goes from the highest byte down, so bytes 36 00 give 0x00 first and then 0x0036. The loop
    // tests before it decrements, which lets an unsigned index stop at 0.
    for (uint32 i = length; i-- > 0;)
        value = (value << 8) | bytes[offset + i];
    return value;
}

void PutLittleEndian(uint8* bytes, uint32 offset, uint32 length, uint32 value)
{
    for (uint32 i = 0; i < length; ++i)
        bytes[offset + i] = uint8(value >> (8 * i));
}
} // namespace

cHBBitmapHeader cHBBitmapHeader::Parse(const uint8* bytes)
{
    cHBBitmapHeader header;
    header.magic = uint16(LittleEndianAt(bytes, 0, 2));
    header.fileSize = LittleEndianAt(bytes, 2, 4);
    header.reserved = LittleEndianAt(bytes, 6, 4);
    header.pixelOffset = LittleEndianAt(bytes, 10, 4);
    header.infoSize = LittleEndianAt(bytes, 14, 4);
    header.width = int32(LittleEndianAt(bytes, 18, 4));
    header.height = int32(LittleEndianAt(bytes, 22, 4));
    header.planes = uint16(LittleEndianAt(bytes, 26, 2));
    header.bitCount = uint16(LittleEndianAt(bytes, 28, 2));
    header.compression = LittleEndianAt(bytes, 30, 4);
    header.imageSize = LittleEndianAt(bytes, 34, 4);
    header.xPixelsPerMeter = int32(LittleEndianAt(bytes, 38, 4));
    header.yPixelsPerMeter = int32(LittleEndianAt(bytes, 42, 4));
    header.colorsUsed = LittleEndianAt(bytes, 46, 4);
    header.colorsImportant = LittleEndianAt(bytes, 50, 4);
    return header;
}

cHBBitmapHeader cHBBitmapHeader::For24Bits(uint32 width, uint32 height)
{
    cHBBitmapHeader header;
    header.magic = kMagic;
    header.width = int32(width);
    header.height = int32(height);
    header.bitCount = 24;
    // PixelAreaSize reads width, height and bitCount, so those are set first. A 3 by 2 image has 9
    // pixel bytes per row, padded to 12, giving 24 image bytes and a file size of 78.
    header.imageSize = uint32(header.PixelAreaSize());
    header.fileSize = header.imageSize + kSize;
    header.pixelOffset = kSize;
    header.infoSize = kInfoHeaderSize;
    header.planes = 1;
    return header;
}

void cHBBitmapHeader::Write(uint8* bytes) const
{
    PutLittleEndian(bytes, 0, 2, magic);
    PutLittleEndian(bytes, 2, 4, fileSize);
    PutLittleEndian(bytes, 6, 4, reserved);
    PutLittleEndian(bytes, 10, 4, pixelOffset);
    PutLittleEndian(bytes, 14, 4, infoSize);
    PutLittleEndian(bytes, 18, 4, uint32(width));
    PutLittleEndian(bytes, 22, 4, uint32(height));
    PutLittleEndian(bytes, 26, 2, planes);
    PutLittleEndian(bytes, 28, 2, bitCount);
    PutLittleEndian(bytes, 30, 4, compression);
    PutLittleEndian(bytes, 34, 4, imageSize);
    PutLittleEndian(bytes, 38, 4, uint32(xPixelsPerMeter));
    PutLittleEndian(bytes, 42, 4, uint32(yPixelsPerMeter));
    PutLittleEndian(bytes, 46, 4, colorsUsed);
    PutLittleEndian(bytes, 50, 4, colorsImportant);
}

bool cHBBitmapHeader::IsReadable() const
{
    if (magic != kMagic || (bitCount != 4 && bitCount != 8 && bitCount != 24))
        return false;
    // Negative heights, which mark top-down bitmaps, are refused here, so readers can rely on
    // bottom-up rows.
    if (width <= 0 || height <= 0 || !IsImageSizeAllowed(uint32(width), uint32(height)))
        return false;
    const uint32 largestPalette = bitCount == 4 ? 16 : kPaletteEntries;
    return colorsUsed <= largestPalette;
}

uint32 cHBBitmapHeader::RowPixelBytes() const
{
    const uint32 pixels = uint32(width);
    switch (bitCount)
    {
    case 24:
        return pixels * 3;
    case 8:
        return pixels;
    default:
        // Two 4-bit pixels share a byte, and an odd last pixel takes one of its own: width 5 gives
        // 2 + 1 = 3.
        return pixels / 2 + pixels % 2;
    }
}

uint32 cHBBitmapHeader::RowLength() const
{
    // Rounds up to a multiple of 4: 9 becomes 12, and 12 stays 12.
    return (RowPixelBytes() + 3) & ~uint32(3);
}

uint64 cHBBitmapHeader::PaletteSize(uint32 fullEntries) const
{
    // Widened before multiplying, so a huge colour count from an unchecked header cannot wrap.
    return uint64(colorsUsed != 0 ? colorsUsed : fullEntries) * 4;
}
