/*
 * Copies bitmap pixels into a buffer, converting between the two pixel formats on the way.
 * Translate picks a routine from the bit counts of the source and the buffer; most routines supply
 * a per-pixel conversion to TranslateRows, which walks the stored rows and asks RowFor where each
 * belongs. Paletted sources going to 16 or 32 bits first have their palette converted to native
 * colours, so each pixel costs one table lookup. The header must already have passed its checks,
 * and the buffer must be at least as large as the image, because no routine here clips.
 */
#include "HBFrame/Persist/cHBBitmapTranslator.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Persist/cHBDither4444.h"

#include <cstring>

cHBBitmapTranslator::cHBBitmapTranslator(cIHBBuffer& buffer, const Options& options)
    : mBuffer(buffer), mOptions(options)
{
}

bool cHBBitmapTranslator::Translate(const Source& source)
{
    const uint32 bufferBits = mBuffer.GetBitsPerPixel();
    // Joins both bit counts into one decimal case label: a 24-bit source and a 16-bit buffer give
    // 24 * 100 + 16 = 2416.
    switch (source.header.bitCount * 100 + bufferBits)
    {
    case 2432:
        translate_24_to_32(source);
        return true;
    case 2424:
        memcpy_24_to_24(source);
        return true;
    case 2416:
        // Dithering needs both a ditherer and a 4444 buffer; other 16-bit layouts take the plain
        // conversion.
        if (mOptions.dither != nullptr && mBuffer.GetColorType().type == cHBBufferColorType::kColorType4444)
            translate_24_to_ARGB4_dither(source);
        else
            translate_24_to_16(source);
        return true;
    case 832:
        if (!mOptions.allow8To32)
            return false;
        translate_8_to_32(source);
        return true;
    case 816:
        translate_8_to_16(source);
        return true;
    case 808:
        translate_8_to_8(source);
        return true;
    case 416:
        translate_4_to_16(source);
        return true;
    default:
        return false;
    }
}

uint8* cHBBitmapTranslator::RowFor(const Source& source, uint32 storedRow) const
{
    // Flips the row order: with height 4, stored row 0 lands in buffer row 3 and stored row 3 in
    // buffer row 0.
    const uint32 bufferRow = uint32(source.header.height) - 1 - storedRow;
    return mBuffer.GetColorSurfaceBits() + size_t(bufferRow) * mBuffer.GetColorSurfaceStride();
}

// convert(row, x) gives the buffer pixel of column x of a stored row.
template <typename tPixel, typename tConvert>
void cHBBitmapTranslator::TranslateRows(const Source& source, tConvert convert)
{
    const uint32 rowLength = source.header.RowLength();
    for (uint32 storedRow = 0; storedRow < uint32(source.header.height); ++storedRow)
    {
        const uint8* row = source.pixels + size_t(storedRow) * rowLength;
        uint8* destination = RowFor(source, storedRow);
        for (uint32 x = 0; x < uint32(source.header.width); ++x)
        {
            const tPixel pixel = tPixel(convert(row, x));
            // Copying bytes avoids assuming that the destination row is aligned for tPixel.
            std::memcpy(destination + size_t(x) * sizeof(tPixel), &pixel, sizeof(tPixel));
        }
    }
}

void cHBBitmapTranslator::translate_24_to_32(const Source& source)
{
    TranslateRows<uint32>(source,
                          [](const uint8* row, uint32 x)
                          {
                              const uint8* bgr = row + size_t(x) * 3;
                              // Stored pixels run blue, green, red; the result has red in bits 16
                              // to 23 and a fully opaque alpha in the top byte.
                              return 0xFF000000u | uint32(bgr[2]) << 16 | uint32(bgr[1]) << 8 | bgr[0];
                          });
}

void cHBBitmapTranslator::memcpy_24_to_24(const Source& source)
{
    for (uint32 storedRow = 0; storedRow < uint32(source.header.height); ++storedRow)
    {
        const uint8* row = source.pixels + size_t(storedRow) * source.header.RowLength();
        uint8* destination = RowFor(source, storedRow);
        for (uint32 x = 0; x < uint32(source.header.width); ++x)
            for (uint32 channel = 0; channel < 3; ++channel)
                destination[x * 3 + channel] = row[x * 3 + 2 - channel];
    }
}

void cHBBitmapTranslator::translate_24_to_16(const Source& source)
{
    TranslateRows<uint16>(source,
                          [this](const uint8* row, uint32 x)
                          {
                              const uint8* bgr = row + size_t(x) * 3;
                              return mBuffer.ConvertRGBValueToNative(bgr[2], bgr[1], bgr[0]);
                          });
}

void cHBBitmapTranslator::translate_24_to_ARGB4_dither(const Source& source)
{
    const uint32 rowLength = source.header.RowLength();
    const uint32 height = uint32(source.header.height);
    // The top row of the picture is the last one stored.
    const uint8* topRow = source.pixels + size_t(height - 1) * rowLength;
    // The negative source stride walks the stored rows backwards from the last one, so the
    // ditherer sees the picture top-down and no RowFor flip is needed. The 3 is the source's bytes
    // per pixel.
    mOptions.dither->Dither(topRow, -std::ptrdiff_t(rowLength), 3, uint32(source.header.width), height,
                            mBuffer.GetColorSurfaceBits(), std::ptrdiff_t(mBuffer.GetColorSurfaceStride()));
}

std::array<uint32, cHBBitmapHeader::kPaletteEntries> cHBBitmapTranslator::NativePalette(const Source& source,
                                                                                        uint32 entries) const
{
    // Entries past the requested count stay zero. The array has 256 places whatever the count, so
    // an index taken from a single byte is always in range.
    std::array<uint32, cHBBitmapHeader::kPaletteEntries> colors{};
    for (uint32 index = 0; index < entries; ++index)
    {
        const uint8* bgr = source.palette.data() + size_t(index) * 4;
        colors[index] = mBuffer.ConvertRGBValueToNative(bgr[2], bgr[1], bgr[0]);
    }
    return colors;
}

void cHBBitmapTranslator::translate_8_to_32(const Source& source)
{
    // Converts all 256 entries rather than colorsUsed, since a pixel may hold an index beyond the
    // colours the bitmap declares.
    const auto colors = NativePalette(source, 256);
    TranslateRows<uint32>(source, [&colors](const uint8* row, uint32 x) { return colors[row[x]]; });
}

void cHBBitmapTranslator::translate_8_to_16(const Source& source)
{
    const auto colors = NativePalette(source, 256);
    TranslateRows<uint16>(source, [&colors](const uint8* row, uint32 x) { return colors[row[x]]; });
}

void cHBBitmapTranslator::translate_8_to_8(const Source& source)
{
    // Copies palette indices unchanged and leaves the palette unread. Only width bytes are copied
    // per row, so the source's padding never reaches the buffer.
    for (uint32 storedRow = 0; storedRow < uint32(source.header.height); ++storedRow)
        std::memcpy(RowFor(source, storedRow), source.pixels + size_t(storedRow) * source.header.RowLength(),
                    uint32(source.header.width));
}

void cHBBitmapTranslator::translate_4_to_16(const Source& source)
{
    const auto colors = NativePalette(source, 16);
    TranslateRows<uint16>(source,
                          [&colors](const uint8* row, uint32 x)
                          {
                              const uint8 pair = row[x / 2];
                              // The high half of a byte is the left pixel: 0x3A gives index 3 for
                              // column 0 and index 10 for column 1.
                              return colors[x % 2 == 0 ? pair >> 4 : pair & 0x0F];
                          });
}
