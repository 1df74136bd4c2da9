#pragma once
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"

#include <array>

class cIHBBuffer;

// Reads the first image of an icon or cursor file held in memory: 32 x 32
// pixels of 1, 4, 8 or 32 bits with the transparency mask after them. Every
// offset, size and palette index is checked: a file that does not hold what
// it claims is refused.
class cJXCursorFileReader
{
public:
    static constexpr uint32 kSide = 32;
    static constexpr uint16 kTypeIcon = 1;
    static constexpr uint16 kTypeCursor = 2;

    cJXCursorFileReader(const uint8* bytes, uint64 size);

    // The file header and the first directory entry: false for anything but
    // a 32 x 32 icon or cursor of 0, 2 or 16 colours.
    bool ReadHeader();
    int16 HotX() const { return mHotX; }
    int16 HotY() const { return mHotY; }

    // The colours and the mask into a ready 32 x 32 buffer; masked pixels
    // become the transparent colour. False, with the buffer's pixels
    // undefined, for a bad image.
    bool ReadImage(cIHBBuffer& buffer, uint32 transparent);

private:
    static constexpr uint32 kMaxBitsPerPixel = 32;
    using tRow = std::array<uint8, kSide * kMaxBitsPerPixel / 8>;

    static uint16 CheckedHotSpot(uint16 value);
    bool ReadBitsPerPixel(uint32& bitsPerPixel);
    bool ReadPalette(cIHBBuffer& buffer, uint32 count, std::array<uint32, 256>& palette);
    bool ReadColors(cIHBBuffer& buffer, uint32 bitsPerPixel, const std::array<uint32, 256>& palette);
    void ReadMask(cIHBBuffer& buffer, uint32 transparent);
    bool ReadBigEndianWord(uint32& word);

    cJXMemIStream mIn;
    uint8 mColorCount = 0;
    uint32 mImageOffset = 0;
    int16 mHotX = 0;
    int16 mHotY = 0;
};
