/*
 * Converts packed pixels by adding up table entries, one for each source byte. The constructor and
 * SetFormats hand a format pair to BuildTables, which works out each channel's shift and stretch
 * and stores what every byte value at every byte position adds to the destination pixel. Convert
 * then picks a row loop compiled for the two pixel sizes and runs it over those tables. The tables
 * and the two byte counts are derived from the formats, so they must be rebuilt whenever a format
 * changes.
 */
#include "HBFrame/Graphic/HBDraw/cJXRGBColorConverter.h"

#include <bit>

namespace
{
constexpr int kChannels = 4;

// The channel masks in alpha, red, green, blue order.
void ChannelMasks(const cJXRGBColorConverter::Format& format, uint32 (&masks)[kChannels])
{
    masks[0] = format.alphaMask;
    masks[1] = format.redMask;
    masks[2] = format.greenMask;
    masks[3] = format.blueMask;
}

// Leading zero bits that move a full-width channel value onto the top of
// the mask; 0 for an empty mask.
uint32 LeadingZeros(uint32 mask)
{
    // countl_zero answers 32 for 0, and shifting a uint32 by 32 is undefined. With an empty mask
    // the result is masked away anyway, so 0 serves.
    return mask == 0 ? 0 : uint32(std::countl_zero(mask));
}

template <uint32 kBytes> uint32 ReadPixel(const uint8* p, const uint32 (&tables)[4][256])
{
    // Byte 0 is the lowest byte of the pixel whatever the host's byte order, and no alignment is
    // needed. Plain addition can join the shares because BuildTables keeps them from carrying into
    // a neighbouring channel.
    uint32 value = tables[0][p[0]] + tables[1][p[1]];
    if constexpr (kBytes >= 3)
        value += tables[2][p[2]];
    if constexpr (kBytes == 4)
        value += tables[3][p[3]];
    return value;
}

template <uint32 kBytes> void WritePixel(uint8* p, uint32 value)
{
    p[0] = uint8(value);
    p[1] = uint8(value >> 8);
    if constexpr (kBytes >= 3)
        p[2] = uint8(value >> 16);
    if constexpr (kBytes == 4)
        p[3] = uint8(value >> 24);
}

template <uint32 kFromBytes, uint32 kToBytes>
void ConvertRows(uint8* destination, int destinationStride, const uint8* source, int sourceStride,
                 uint32 width, uint32 height, const uint32 (&tables)[4][256])
{
    for (uint32 row = 0; row < height; ++row)
    {
        const uint8* from = source;
        uint8* to = destination;
        for (uint32 column = 0; column < width; ++column, from += kFromBytes, to += kToBytes)
            WritePixel<kToBytes>(to, ReadPixel<kFromBytes>(from, tables));
        // No step past the last row: with negative strides that would point
        // before the image.
        if (row + 1 < height)
        {
            source += sourceStride;
            destination += destinationStride;
        }
    }
}

using tConvertRows = void (*)(uint8*, int, const uint8*, int, uint32, uint32, const uint32 (&)[4][256]);

template <uint32 kFromBytes> tConvertRows RowConverterTo(uint32 toBytes)
{
    switch (toBytes)
    {
    case 2:
        return &ConvertRows<kFromBytes, 2>;
    case 3:
        return &ConvertRows<kFromBytes, 3>;
    case 4:
        return &ConvertRows<kFromBytes, 4>;
    default:
        return nullptr;
    }
}

// Turns two run-time sizes into one of nine compiled loops, the source size here and the
// destination size in RowConverterTo, so that the pixel loops hold no size tests. Null stands for
// a size without a loop.
tConvertRows RowConverter(uint32 fromBytes, uint32 toBytes)
{
    switch (fromBytes)
    {
    case 2:
        return RowConverterTo<2>(toBytes);
    case 3:
        return RowConverterTo<3>(toBytes);
    case 4:
        return RowConverterTo<4>(toBytes);
    default:
        return nullptr;
    }
}
} // namespace

cJXRGBColorConverter::Format cJXRGBColorConverter::Format::FromColorType(cHBBufferColorType::eColorType type)
{
    switch (type)
    {
    case cHBBufferColorType::kColorType555:
        return {16, 0, 0x7C00, 0x03E0, 0x001F};
    case cHBBufferColorType::kColorType565:
        return {16, 0, 0xF800, 0x07E0, 0x001F};
    case cHBBufferColorType::kColorType1555:
        return {16, 0x8000, 0x7C00, 0x03E0, 0x001F};
    case cHBBufferColorType::kColorType4444:
        return {16, 0xF000, 0x0F00, 0x00F0, 0x000F};
    case cHBBufferColorType::kColorType888:
        // The top byte belongs to no channel: as a source it is ignored and the destination's
        // alpha comes out full, as a destination it is written as 0.
        return {32, 0, 0xFF0000, 0xFF00, 0xFF};
    case cHBBufferColorType::kColorType8888:
        return {32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF};
    default:
        return {};
    }
}

cJXRGBColorConverter::cJXRGBColorConverter(const Format& to, const Format& from) : mTo(to), mFrom(from)
{
    BuildTables();
}

void cJXRGBColorConverter::SetFormats(const Format& to, const Format& from)
{
    // The tables depend on nothing but the pair, so repeating the same formats before each
    // conversion costs two comparisons instead of refilling 1024 entries.
    if (to == mTo && from == mFrom)
        return;
    mTo = to;
    mFrom = from;
    BuildTables();
}

void cJXRGBColorConverter::BuildTables()
{
    uint32 fromMasks[kChannels];
    uint32 toMasks[kChannels];
    ChannelMasks(mFrom, fromMasks);
    ChannelMasks(mTo, toMasks);
    uint32 shifts[kChannels] = {};
    uint32 scales[kChannels] = {};
    uint32 leads[kChannels];
    // Channels the source lacks come out full in the destination (a source
    // without alpha converts to opaque).
    uint32 missing = 0;
    for (int c = 0; c < kChannels; ++c)
    {
        leads[c] = LeadingZeros(toMasks[c]);
        if (fromMasks[c] == 0)
        {
            missing += toMasks[c];
            continue;
        }
        shifts[c] = uint32(std::countr_zero(fromMasks[c]));
        // Stretches the channel's largest value to 0xFFFFFFFF.
        scales[c] = 0xFFFFFFFFu / (fromMasks[c] >> shifts[c]);
    }
    for (uint32 position = 0; position < 4; ++position)
    {
        for (uint32 byte = 0; byte < 256; ++byte)
        {
            const uint32 part = byte << (8 * position);
            // ReadPixel reads table 0 exactly once per pixel. Put into a second table as well, the
            // full channels would be added twice and carry into their neighbours.
            uint32 value = position == 0 ? missing : 0;
            // A channel may lie across two bytes, as 565 green does. Its scale is 0xFFFFFFFF / 63
            // = 0x04104104; full green gives 7 from byte 0 and 56 from byte 1, which become 0x1C00
            // and 0xE300 for 8888 and add up to 0xFF00. Each share is rounded down, so the sum
            // cannot pass the mask.
            for (int c = 0; c < kChannels; ++c)
                value += ((scales[c] * ((part & fromMasks[c]) >> shifts[c])) >> leads[c]) & toMasks[c];
            mTables[position][byte] = value;
        }
    }
    // An all-zero format gives 0 bytes here; RowConverter then answers null and Convert leaves the
    // destination untouched.
    mSourceBytes = mFrom.bitsPerPixel / 8;
    mDestinationBytes = mTo.bitsPerPixel / 8;
}

void cJXRGBColorConverter::Convert(void* destination, int destinationStride, const void* source,
                                   int sourceStride, uint32 width, uint32 height) const
{
    if (tConvertRows convert = RowConverter(mSourceBytes, mDestinationBytes))
        convert(static_cast<uint8*>(destination), destinationStride, static_cast<const uint8*>(source),
                sourceStride, width, height, mTables);
}
