/*
 * Checks the pixel packers, name and palette rules, swizzle order and byte-order helpers against
 * small tables of worked values. The swizzle test builds on the twiddle test, since its expected
 * bytes follow from the same index order. Nothing is shared between tests.
 */
#include "HBFrame/Package/Pictavo/pictavo/ShapePixels.h"

#include <gtest/gtest.h>

namespace
{
// A source pixel from 0xAARRGGBB, as bytes blue, green, red, alpha.
struct sPixel
{
    uint8 bytes[4];
    explicit sPixel(uint32 argb)
    {
        // The lowest byte goes first: 0x80884422 becomes 0x22, 0x44, 0x88, 0x80.
        for (int i = 0; i < 4; ++i)
            bytes[i] = uint8(argb >> (8 * i));
    }
};
} // namespace

TEST(ShapePixels, PackersMatchTheirLayouts)
{
    // Colours are cut to their top bits, while 4-bit and 6-bit alpha is rounded: 0x08 gives 1 in
    // 4444, where cutting would give 0, and 0xFF stays at 15 without overflowing. In FSHWpixel8To5
    // alpha is a single bit, set for 0x80 and clear for 0x7F. For 565, FF8040 becomes 31, 32 and
    // 8, which pack to 0xFC08.
    struct
    {
        uint32 (*pack)(const uint8*);
        uint32 argb;
        uint32 packed;
    } const cases[] = {
        {FSHWpixel8To4444, 0x00FFFFFF, 0x0FFF},        {FSHWpixel8To4444, 0x08000000, 0x1000},
        {FSHWpixel8To4444, 0x09000000, 0x1000},        {FSHWpixel8To4444, 0xFF000000, 0xF000},
        {FSHWpixel8To4444, 0x80884422, 0x8842},        {FSHWpixel8To565, 0x00FF8040, 0xFC08},
        {FSHWpixel8To5, 0x80FF8040, 0xFE08},           {FSHWpixel8To5, 0x7FFF8040, 0x7E08},
        {FSHWpixel8To655, 0x00FF8040, 0xFE08},         {FSHWpixel8To6666, 0x02000000, 0x040000},
        {FSHWpixel8To6666, 0xFFFFFFFF, 0xFFFFFF},      {FSHWpixel8To2101010, 0xFFFF0000, 0xFFF00000},
        {FSHWpixel8To2101010, 0x550000FF, 0x400003FF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.pack(sPixel(c.argb).bytes), c.packed) << std::hex << c.argb;
}

TEST(ShapePixels, MipmapNames)
{
    // The marker mm must start the name or follow an underscore, and a digit must come next.
    // Length 0 takes the whole name; a positive length cuts it, so a_mm9b at 4 is only a_mm and
    // fails.
    struct
    {
        const char* name;
        int length;
        bool level;
    } const cases[] = {{"mm0", 0, true},  {"tree_mm1", 0, true}, {"tree_mm", 0, false}, {"treemm1", 0, false},
                       {"mmx", 0, false}, {"a_mm9b", 0, true},   {"a_mm9b", 4, false},  {"mm7", 3, true}};
    for (const auto& c : cases)
        EXPECT_EQ(ismipmap(c.name, c.length), c.level) << c.name;
}

TEST(ShapePixels, PaletteChoosers)
{
    // The two choosers agree except in the last three rows: 6-bit colour without alpha, and 4-bit
    // alpha with 565 or 555 colour.
    struct
    {
        int alpha, red, green, blue, code, advanced;
    } const cases[] = {{0, 8, 8, 8, 0x24, 0x24}, {3, 8, 8, 8, 0x2A, 0x2A}, {8, 8, 8, 8, 0x2A, 0x2A},
                       {1, 5, 5, 5, 0x2D, 0x2D}, {0, 5, 6, 5, 0x29, 0x29}, {0, 6, 6, 6, 0x24, 0x22},
                       {4, 5, 6, 5, 0x2A, 0x2C}, {4, 5, 5, 5, 0x2A, 0x2E}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(fshcluttype(c.alpha, c.red, c.green, c.blue), c.code);
        EXPECT_EQ(fshadvancedcluttype(c.alpha, c.red, c.green, c.blue), c.advanced);
    }
}

TEST(ShapePixels, TwiddleIsMortonOrderWithinTheSides)
{
    // The bits of x and y interleave with x lowest, so (1, 0) is 1, (0, 1) is 2, (2, 0) is 4 and
    // (3, 3) is 15.
    const uint32 morton[16] = {0, 1, 4, 5, 2, 3, 6, 7, 8, 9, 12, 13, 10, 11, 14, 15};
    for (uint32 i = 0; i < 16; ++i)
        EXPECT_EQ(SHPWtwiddleXSH(i % 4, i / 4, 4, 4), morton[i]) << i;
    // With a single row there are no y bits to interleave, so the index is just x.
    for (uint32 x = 0; x < 4; ++x)
        EXPECT_EQ(SHPWtwiddleXSH(x, 0, 4, 1), x);
    // A wide image deals the bits left over to the columns.
    EXPECT_EQ(SHPWtwiddleXSH(5, 1, 8, 2), 7u);
}

TEST(ShapePixels, SwizzleOfNibblesKeepsPairsInABytes)
{
    // 4 x 2 pixels at 4 bits, values 0..7 in row order.
    const uint8 pixels[4] = {0x10, 0x32, 0x54, 0x76};
    const std::vector<uint8> out = SwizzleAll(pixels, 4, 2, 4, 0x79, 2, 2);
    ASSERT_GE(out.size(), 4u);
    // Output (x, y) takes source index twiddle(x, y): 0 1 4 5 / 2 3 6 7.
    EXPECT_EQ(out[0], 0x10);
    // The low nibble is the left pixel, so 0x54 holds values 4 and 5. The lowest index bit comes
    // from x, which is why neighbouring pairs move together and whole bytes can be compared.
    EXPECT_EQ(out[1], 0x54);
    EXPECT_EQ(out[2], 0x32);
    EXPECT_EQ(out[3], 0x76);
}

TEST(ShapePixels, Log2AndFieldOrder)
{
    // The logarithm rounds down, and zero gives 0 instead of failing.
    EXPECT_EQ(SHPWintlog2(0), 0);
    EXPECT_EQ(SHPWintlog2(1), 0);
    EXPECT_EQ(SHPWintlog2(1023), 9);
    EXPECT_EQ(SHPWintlog2(0x80000000u), 31);
    uint8 bytes[4];
    // Order 2 stores the low byte first, giving 0x56, 0x34, 0x12; order 5 reads the same bytes
    // high byte first, hence 0x563412.
    gputx(bytes, 0x123456, 3, 2);
    EXPECT_EQ(bytes[0], 0x56);
    EXPECT_EQ(ggetx(bytes, 3, 5), 0x563412u);
    EXPECT_EQ(SHPWcsmsize(9), 17u);
    EXPECT_EQ(SHPWcsmsize(20), 24u);
    EXPECT_EQ(SHPWcsmsize(33), 33u);
}
