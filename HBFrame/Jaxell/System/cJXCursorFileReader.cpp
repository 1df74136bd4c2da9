/*
 * Decodes the first image of an in-memory icon or cursor file into a pixel buffer. ReadHeader has
 * to run first, because it keeps the colour count and image offset that ReadImage relies on.
 * ReadImage then jumps to that offset and takes bitmap header, palette, colours and mask in file
 * order, so each step must leave the stream exactly where the next one starts. Small reads are
 * grouped, and the stream's error state is tested once after the group.
 */
#include "HBFrame/Jaxell/System/cJXCursorFileReader.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"

namespace
{
constexpr uint32 kBitmapInfoSize = 40;
// Width, height and planes come before the bit count in the bitmap header.
constexpr uint32 kBitCountOffset = 14;
constexpr uint32 kPaletteLimit = 256;

bool IsDecodedBitCount(uint32 bitsPerPixel)
{
    return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 32;
}

// Pixel x of a row of palette indexes, packed from the most significant bit.
uint32 PaletteIndexAt(const uint8* row, uint32 x, uint32 bitsPerPixel)
{
    const uint32 bit = x * bitsPerPixel;
    // With 4 bits per pixel, x = 3 starts at bit 12: byte 1, shift 8 - 4 - 4 = 0, so the low half
    // of that byte.
    const uint32 shift = 8 - bitsPerPixel - bit % 8;
    return (row[bit / 8] >> shift) & ((1u << bitsPerPixel) - 1);
}

uint32 LittleEndianWordAt(const uint8* bytes)
{
    return uint32(bytes[0]) | uint32(bytes[1]) << 8 | uint32(bytes[2]) << 16 | uint32(bytes[3]) << 24;
}
} // namespace

cJXCursorFileReader::cJXCursorFileReader(const uint8* bytes, uint64 size) : mIn(bytes, size, true) {}

uint16 cJXCursorFileReader::CheckedHotSpot(uint16 value)
{
    // The test is made on the unsigned value, so a stored 0xFFFF becomes 0 and not -1 when the
    // caller narrows it to int16.
    return value > kSide ? 0 : value;
}

bool cJXCursorFileReader::ReadHeader()
{
    uint16 reserved = 1, type = 0, count = 0;
    mIn.GetUint16(reserved);
    mIn.GetUint16(type);
    mIn.GetUint16(count);
    if (mIn.GetError() || reserved != 0 || (type != kTypeIcon && type != kTypeCursor) || count == 0)
        return false;

    uint8 width = 0, height = 0;
    mIn.GetUint8(width);
    mIn.GetUint8(height);
    mIn.GetUint8(mColorCount);
    mIn.Skip(1);
    // Eight colours would leave the colour data unread: refused.
    if (mIn.GetError() || width != kSide || height != kSide ||
        (mColorCount != 0 && mColorCount != 2 && mColorCount != 16))
        return false;

    uint16 hotX = 0, hotY = 0;
    mIn.GetUint16(hotX);
    mIn.GetUint16(hotY);
    // In an icon's directory entry these two fields hold colour planes and bit count, so they must
    // not be taken as a hot spot.
    if (type == kTypeIcon)
        hotX = hotY = 0;
    mHotX = int16(CheckedHotSpot(hotX));
    mHotY = int16(CheckedHotSpot(hotY));
    // The image's byte count is passed over; the reads in ReadImage find a short image themselves.
    mIn.Skip(4);
    mIn.GetUint32(mImageOffset);
    return !mIn.GetError();
}

bool cJXCursorFileReader::ReadImage(cIHBBuffer& buffer, uint32 transparent)
{
    uint32 bitsPerPixel = 0;
    if (!mIn.SetPosition(mImageOffset) || !ReadBitsPerPixel(bitsPerPixel))
        return false;
    std::array<uint32, kPaletteLimit> palette{};
    if (bitsPerPixel != 32 && !ReadPalette(buffer, 1u << bitsPerPixel, palette))
        return false;
    if (!ReadColors(buffer, bitsPerPixel, palette))
        return false;
    // The mask goes last because it overwrites colour pixels already set.
    ReadMask(buffer, transparent);
    return true;
}

// Only depths whose rows this reader lays out are taken, and a directory
// colour count must agree with the depth, so every index has its entry.
bool cJXCursorFileReader::ReadBitsPerPixel(uint32& bitsPerPixel)
{
    uint16 bitCount = 0;
    mIn.Skip(kBitCountOffset);
    mIn.GetUint16(bitCount);
    // 14 + 2 + 24 = 40 bytes, which leaves the stream on the first palette entry, or on the pixels
    // at 32 bits.
    mIn.Skip(kBitmapInfoSize - kBitCountOffset - 2);
    if (mIn.GetError() || !IsDecodedBitCount(bitCount))
        return false;
    const uint32 paletteSize = bitCount == 32 ? 0 : 1u << bitCount;
    // A directory count of 16 passes only with 4 bits, while 0 leaves the choice to the bitmap
    // header.
    if (mColorCount != 0 && mColorCount != paletteSize)
        return false;
    bitsPerPixel = bitCount;
    return true;
}

bool cJXCursorFileReader::ReadPalette(cIHBBuffer& buffer, uint32 count, std::array<uint32, 256>& palette)
{
    for (uint32 entry = 0; entry < count; ++entry)
    {
        uint8 blue = 0, green = 0, red = 0;
        mIn.GetUint8(blue);
        mIn.GetUint8(green);
        mIn.GetUint8(red);
        mIn.Skip(1);
        // Entries are stored blue first with a fourth byte unused; converting here once saves
        // doing it for every pixel.
        palette[entry] = buffer.ConvertRGBValueToNative(red, green, blue);
    }
    return !mIn.GetError();
}

// Rows are stored bottom-up; 32 pixels fill whole 32-bit words at every
// depth, so rows carry no padding.
bool cJXCursorFileReader::ReadColors(cIHBBuffer& buffer, uint32 bitsPerPixel,
                                     const std::array<uint32, 256>& palette)
{
    // Gives 4, 16, 32 or 128 bytes for 1, 4, 8 or 32 bits; the last fills tRow exactly.
    const uint32 rowBytes = kSide * bitsPerPixel / 8;
    tRow row{};
    for (uint32 y = kSide; y-- > 0;)
    {
        if (!mIn.GetVoid(row.data(), rowBytes))
            return false;
        for (uint32 x = 0; x < kSide; ++x)
        {
            // 32-bit pixels are stored as read, top byte included, without the native conversion
            // that palette colours get.
            const uint32 color = bitsPerPixel == 32 ? LittleEndianWordAt(&row[x * 4])
                                                    : palette[PaletteIndexAt(row.data(), x, bitsPerPixel)];
            buffer.SetPixel(x, y, color);
        }
    }
    return true;
}

// A mask cut short leaves the remaining rows opaque.
void cJXCursorFileReader::ReadMask(cIHBBuffer& buffer, uint32 transparent)
{
    for (uint32 y = kSide; y-- > 0;)
    {
        uint32 word = 0;
        if (mIn.GetRemaining() < 4 || !ReadBigEndianWord(word))
            return;
        for (uint32 x = 0; x < kSide; ++x)
            if (word & (1u << (kSide - 1 - x)))
                buffer.SetPixel(x, y, transparent);
    }
}

bool cJXCursorFileReader::ReadBigEndianWord(uint32& word)
{
    uint8 bytes[4] = {};
    if (!mIn.GetVoid(bytes, 4))
        return false;
    word = uint32(bytes[0]) << 24 | uint32(bytes[1]) << 16 | uint32(bytes[2]) << 8 | bytes[3];
    return true;
}
