#pragma once
#include "HBFrame/Persist/cHBBitmapHeader.h"

#include <array>

class cHBDither4444;
class cIHBBuffer;

// Writes the pixel rows of a bitmap into a locked buffer. Bitmaps store
// their rows bottom-up, each padded to 4 bytes; the buffer gets them
// top-down. The pair of bit counts picks the translator.
class cHBBitmapTranslator
{
public:
    // palette holds 256 entries of blue, green, red and a spare byte,
    // zero where the bitmap has fewer. pixels hold the padded rows.
    struct Source
    {
        const cHBBitmapHeader& header;
        const std::array<uint8, cHBBitmapHeader::kPaletteBytes>& palette;
        const uint8* pixels;
    };
    // What a reader allows beyond the common pairs: 8-bit images into
    // 32-bit buffers, and a ditherer for 24-bit images into 4444 buffers.
    struct Options
    {
        bool allow8To32 = false;
        cHBDither4444* dither = nullptr;
    };

    cHBBitmapTranslator(cIHBBuffer& buffer, const Options& options);
    // False for a pair of bit counts without a translator.
    bool Translate(const Source& source);

private:
    uint8* RowFor(const Source& source, uint32 storedRow) const;
    void translate_24_to_32(const Source& source);
    void memcpy_24_to_24(const Source& source);
    void translate_24_to_16(const Source& source);
    void translate_24_to_ARGB4_dither(const Source& source);
    void translate_8_to_32(const Source& source);
    void translate_8_to_16(const Source& source);
    void translate_8_to_8(const Source& source);
    void translate_4_to_16(const Source& source);
    // The palette's first entries as native colours.
    std::array<uint32, cHBBitmapHeader::kPaletteEntries> NativePalette(const Source& source,
                                                                       uint32 entries) const;
    template <typename tPixel, typename tConvert> void TranslateRows(const Source& source, tConvert convert);

    cIHBBuffer& mBuffer;
    Options mOptions;
};
