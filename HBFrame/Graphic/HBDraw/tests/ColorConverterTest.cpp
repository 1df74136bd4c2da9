/*
 * Checks pixel format conversion at two levels: raw rows of bytes through a converter object, and
 * whole draw buffers through free functions. The converter tests feed known pixel values through a
 * pair of formats, the destination format given first, and compare the resulting bytes. The buffer
 * tests then follow one 565 buffer through a conversion that has nothing to do, one that succeeds
 * and one that is refused. The tests share no mutable state, so they can run in any order.
 */
#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cJXRGBColorConverter.h"
#include "HBFrame/Graphic/HBDraw/tests/DrawTestBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using tConverterFormat = cJXRGBColorConverter::Format;
using tColor = cHBBufferColorType;

tConverterFormat FormatOf(tColor::eColorType type)
{
    return tConverterFormat::FromColorType(type);
}

// Three bytes a pixel, with the masks in the order alpha, red, green, blue and no alpha. It has to
// be spelled out because kColorType888 names a 32-bit pixel with an unused top byte.
const tConverterFormat kPacked888{24, 0, 0xFF0000, 0xFF00, 0xFF};

// Lays the pixel out low byte first and reads the result back the same way, whatever the pixel
// size. The destination starts at zero, so for a 16-bit or 24-bit result the expected value also
// proves that the bytes above the pixel were not written.
uint32 ConvertOne(const tConverterFormat& to, const tConverterFormat& from, uint32 pixel)
{
    uint8 source[4] = {uint8(pixel), uint8(pixel >> 8), uint8(pixel >> 16), uint8(pixel >> 24)};
    uint8 destination[4] = {};
    cJXRGBColorConverter(to, from).Convert(destination, 4, source, 4, 1, 1);
    return destination[0] | uint32(destination[1]) << 8 | uint32(destination[2]) << 16 |
           uint32(destination[3]) << 24;
}

TEST(RGBColorConverter, ConvertsPixelsAmongThePackedFormats)
{
    struct Case
    {
        tConverterFormat from;
        uint32 pixel;
        tConverterFormat to;
        uint32 expected;
    };
    // Narrowing keeps the top bits and widening repeats them. 0x80FF8000 to 1555 gives alpha 1,
    // red 31, green 16, blue 0, which is 0x8000 + 0x7C00 + 0x0200 = 0xFE00. In the other direction
    // 4444 doubles its digits, 0x1357 to 0x11335577. A source without alpha comes out opaque where
    // the destination has alpha, so black 565 becomes 0x8000 in 1555.
    const Case cases[] = {
        {FormatOf(tColor::kColorType565), 0xFFFF, FormatOf(tColor::kColorType8888), 0xFFFFFFFF},
        {FormatOf(tColor::kColorType565), 0x001F, FormatOf(tColor::kColorType8888), 0xFF0000FF},
        {FormatOf(tColor::kColorType565), 0xF800, FormatOf(tColor::kColorType8888), 0xFFFF0000},
        {FormatOf(tColor::kColorType565), 0x07E0, FormatOf(tColor::kColorType8888), 0xFF00FF00},
        {FormatOf(tColor::kColorType565), 0x0000, FormatOf(tColor::kColorType1555), 0x8000},
        {FormatOf(tColor::kColorType565), 0xFFFF, FormatOf(tColor::kColorType888), 0x00FFFFFF},
        {FormatOf(tColor::kColorType565), 0x001F, kPacked888, 0x0000FF},
        {FormatOf(tColor::kColorType8888), 0xFF00FF00, FormatOf(tColor::kColorType565), 0x07E0},
        {FormatOf(tColor::kColorType8888), 0x80FF8000, FormatOf(tColor::kColorType1555), 0xFE00},
        {FormatOf(tColor::kColorType8888), 0x12345678, FormatOf(tColor::kColorType4444), 0x1357},
        {FormatOf(tColor::kColorType4444), 0x1357, FormatOf(tColor::kColorType8888), 0x11335577},
        {FormatOf(tColor::kColorType555), 0x7FFF, FormatOf(tColor::kColorType565), 0xFFFF},
        // Green straddles the two bytes of a 16-bit pixel.
        {FormatOf(tColor::kColorType555), 0x0200, FormatOf(tColor::kColorType565), 0x0420},
        {FormatOf(tColor::kColorType1555), 0x8000, FormatOf(tColor::kColorType8888), 0xFF000000},
        {FormatOf(tColor::kColorType888), 0x00FF8040, FormatOf(tColor::kColorType565), 0xFC08},
        {kPacked888, 0x00FF8040, FormatOf(tColor::kColorType565), 0xFC08},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertOne(c.to, c.from, c.pixel), c.expected)
            << std::hex << c.pixel << " to " << c.to.redMask;
}

TEST(RGBColorConverter, WalksRowsByTheirStridesAndRefusesOtherPixelSizes)
{
    // Two rows of two 565 pixels, padded to 6 bytes, read bottom row first.
    const uint8 source[12] = {0x1F, 0x00, 0xE0, 0x07, 0xAA, 0xAA, 0x00, 0xF8, 0xFF, 0xFF, 0xAA, 0xAA};
    std::vector<uint8> destination(16, 0x55);
    cJXRGBColorConverter converter(FormatOf(tColor::kColorType8888), FormatOf(tColor::kColorType565));
    // The source pointer is at the second row and the stride is negative, so red and white come
    // out first, then blue and green. The 0xAA padding must not show up in the result.
    converter.Convert(destination.data(), 8, source + 6, -6, 2, 2);
    const std::vector<uint8> expected = {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                         0xFF, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF};
    EXPECT_EQ(destination, expected);

    const tConverterFormat alphaBytes{8, 0xFF, 0, 0, 0};
    // The same converter takes a new pair of formats. With an 8-bit destination Convert writes
    // nothing, which the 0x55 filling makes visible.
    converter.SetFormats(alphaBytes, FormatOf(tColor::kColorType565));
    std::vector<uint8> untouched(16, 0x55);
    converter.Convert(untouched.data(), 8, source, 6, 2, 2);
    EXPECT_EQ(untouched, std::vector<uint8>(16, 0x55));
}

TEST(BufferConversion, PairsColourTypesWithTheirDepths)
{
    EXPECT_EQ(BitDepthOfColorType(tColor::kColorType8Bit), 8u);
    for (auto type : {tColor::kColorTypeScreen16, tColor::kColorType555, tColor::kColorType565,
                      tColor::kColorType1555, tColor::kColorType4444})
        EXPECT_EQ(BitDepthOfColorType(type), 16u);
    EXPECT_EQ(BitDepthOfColorType(tColor::kColorType888), 32u);
    EXPECT_EQ(BitDepthOfColorType(tColor::kColorType8888), 32u);
    // The screen type has no depth of its own and gives 0, as does the number 10 cast to the
    // enumeration, so a caller has to treat 0 as "no depth".
    EXPECT_EQ(BitDepthOfColorType(tColor::kColorTypeScreen), 0u);
    EXPECT_EQ(BitDepthOfColorType(tColor::eColorType(10)), 0u);
}

TEST(BufferConversion, ConvertsPixelsAndTheTransparentColourInPlace)
{
    auto buffer = MakeDrawBuffer(3, 2, kDrawType565);
    buffer->SetPixel(0, 0, 0xF800);
    buffer->SetPixel(2, 1, 0x001F);
    buffer->SetTransparency(0x001F);
    // Converting to the type the buffer already has succeeds without touching it, and the
    // unchanged counter shows that no write took place.
    const uint32 counter = buffer->GetChangeCounter();

    ASSERT_TRUE(ConvertBufferFromFormatToFormat(buffer, tColor::kColorType565));
    EXPECT_EQ(buffer->GetChangeCounter(), counter);
    EXPECT_EQ(buffer->GetPixel(0, 0), 0xF800u);

    ASSERT_TRUE(ConvertBufferFromFormatToFormat(buffer, tColor::kColorType8888));
    EXPECT_EQ(buffer->GetColorType(), kDrawType8888);
    EXPECT_EQ(buffer->Width(), 3u);
    EXPECT_EQ(buffer->Height(), 2u);
    // The comparisons mask out the top byte, so they fix the colour and leave the alpha open.
    EXPECT_EQ(buffer->GetPixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(buffer->GetPixel(1, 0) & 0xFFFFFF, 0u);
    // The key has to be converted together with the pixels: 0x001F becomes blue 0x0000FF, and the
    // pixel at (2, 1), which held the key before, still matches it.
    uint32 key = 0;
    ASSERT_TRUE(buffer->GetTransparentColor(key));
    EXPECT_EQ(key & 0xFFFFFF, 0x0000FFu);
    EXPECT_TRUE(buffer->IsPixelTransparent(2, 1));
}

// A refused conversion returns false and must not leave a half-changed buffer: type, pixel and key
// are each read back with their 565 values.
TEST(BufferConversion, ATypeTheCopyCannotReachLeavesTheBufferAsItWas)
{
    auto buffer = MakeDrawBuffer(2, 2, kDrawType565);
    buffer->SetPixel(1, 1, 0x1234);
    buffer->SetTransparency(0x1234);
    EXPECT_FALSE(ConvertBufferFromFormatToFormat(buffer, tColor::kColorType8Bit));
    EXPECT_EQ(buffer->GetColorType(), kDrawType565);
    EXPECT_EQ(buffer->GetPixel(1, 1), 0x1234u);
    EXPECT_TRUE(buffer->IsPixelTransparent(1, 1));
}
} // namespace
