/*
 * Feeds small hand-made texels and DXT blocks through the tint and colour key functions and
 * compares exact results. The DXT1 tests go through TintDXT1, which tints one block, and then
 * mostly through DecodeDXT1, because a block may be rewritten with swapped ends and still show the
 * same colours. The colour key test covers three pixel formats with the alpha bits of key and
 * texel differing in places.
 */
#include "HBFrame/Graphic/KorGLHelp/ColorKeyToAlpha.h"
#include "HBFrame/Graphic/KorGLHelp/DXTDecode.h"
#include "HBFrame/Graphic/KorGLHelp/TintTexture.h"
#include "HBFrame/Graphic/KorGLHelp/sDXTColorBlock.h"

#include <gtest/gtest.h>

#include <vector>

using namespace nJXKorGL;

namespace
{
TEST(TintTexture, MultipliesEachChannelRounded)
{
    const uint32 source[2] = {0x80FF4020, 0xFFFFFFFF};
    uint32 out[2] = {};
    TintTexture_ARGB8888(out, 0, source, 0, 2, 1, 0x80808080);
    // Each product adds half a step before the shift: red is (0x40 * 0x80 + 0x80) >> 8 = 0x20.
    EXPECT_EQ(out[0], 0x40802010u);
    EXPECT_EQ(out[1], 0x80808080u);

    const uint8 rgb[3] = {0xFF, 0x80, 0x40}; // blue, green, red
    uint8 rgbOut[3] = {};
    TintTexture_RGB888(rgbOut, 0, rgb, 0, 1, 1, 0x00FF8000);
    EXPECT_EQ(std::vector<uint8>(rgbOut, rgbOut + 3), (std::vector<uint8>{0x00, 0x40, 0x40}));

    const uint16 nibbles = 0xF8F4;
    uint16 nibblesOut = 0;
    TintTexture_ARGB4444(&nibblesOut, 0, &nibbles, 0, 1, 1, 0xFF80FF80);
    // In four bits 15 * 15 + 8 = 233, and 233 >> 4 = 14, hence the E nibbles.
    EXPECT_EQ(nibblesOut, 0xE4E2); // full times full loses a step, as the rounding rule says
}

TEST(TintTexture, The1555AlphaBitFollowsTheTintsTopAlphaBit)
{
    const uint16 texel = 0xFFFF;
    uint16 out = 0;
    TintTexture_ARGB1555(&out, 0, &texel, 0, 1, 1, 0x80FFFFFF);
    // Each colour is (31 * 31 + 16) >> 5 = 30. Alpha stays set because 0x80 has its top bit; 0x7F
    // below clears it.
    EXPECT_EQ(out, 0xFBDEu);
    TintTexture_ARGB1555(&out, 0, &texel, 0, 1, 1, 0x7F808080);
    EXPECT_EQ(out, 0x4210u);
}

std::vector<uint32> DecodeDXT1(const sDXTColorBlock& block)
{
    uint8 bytes[8];
    block.Write(bytes);
    std::vector<uint32> out(16);
    ConvertTextureDXT1ToARGB8888(out.data(), 16, bytes, 1, 1, 1);
    return out;
}

sDXTColorBlock TintDXT1(const sDXTColorBlock& block, uint32 tint)
{
    uint8 in[8], out[8];
    block.Write(in);
    TintTexture_DXT1(out, 0, in, 0, 4, 4, tint);
    return sDXTColorBlock::Read(out);
}

TEST(TintTexture, FourColorBlockWhoseEndsSwapKeepsEveryTexel)
{
    // Red over blue, tinted without red: the ends change order.
    sDXTColorBlock tinted = TintDXT1({0xF800, 0x001F, 0xE4}, 0xFF0000FF);
    // The tint turns the ends into 0 and 30, and a first end not above the second would mean three
    // colours. The ends must swap, and the indices with them. Indices 0xE4 make the first four
    // texels use entries 0, 1, 2 and 3, so the row below shows the whole palette.
    EXPECT_TRUE(tinted.IsFourColor());
    std::vector<uint32> texels = DecodeDXT1(tinted);
    EXPECT_EQ(std::vector<uint32>(texels.begin(), texels.begin() + 4),
              (std::vector<uint32>{0xFF000000, 0xFF0000F7, 0xFF000052, 0xFF0000A5}));
}

TEST(TintTexture, ThreeColorBlockKeepsItsModeAndTransparency)
{
    // Green under red, tinted without red: the ends would make four colours.
    sDXTColorBlock tinted = TintDXT1({0x07E0, 0xF800, 0xE4}, 0xFF00FF00);
    // Here the tinted green end exceeds the other, now 0, which would select four colours and make
    // the transparent fourth texel opaque. Swapping the ends keeps three-colour mode, where index
    // 3 is transparent.
    EXPECT_FALSE(tinted.IsFourColor());
    std::vector<uint32> texels = DecodeDXT1(tinted);
    EXPECT_EQ(std::vector<uint32>(texels.begin(), texels.begin() + 4),
              (std::vector<uint32>{0xFF00F700, 0xFF000000, 0xFF007C00, 0x00000000}));
}

TEST(TintTexture, FourColorBlockWithEqualTintedEndsUsesIndexZero)
{
    sDXTColorBlock tinted = TintDXT1({0xF800, 0x7800, 0xE4}, 0xFF000000);
    EXPECT_EQ(tinted.color0, 0);
    EXPECT_EQ(tinted.color1, 0);
    // Equal ends select three-colour mode, so an index 3 left in place would turn an opaque texel
    // transparent.
    EXPECT_EQ(tinted.indices, 0u);
}

TEST(TintTexture, SixteenByteBlocksKeepTheirAlphaHalf)
{
    std::vector<uint8> block = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8 colour[8];
    sDXTColorBlock{0xFFFF, 0x0000, 0x1B}.Write(colour);
    block.insert(block.end(), colour, colour + 8);
    std::vector<uint8> out(16);
    TintTexture_DXT2345(out.data(), 0, block.data(), 0, 4, 4, 0xFF808080);
    EXPECT_EQ(std::vector<uint8>(out.begin(), out.begin() + 8),
              std::vector<uint8>(block.begin(), block.begin() + 8));
    sDXTColorBlock tinted = sDXTColorBlock::Read(out.data() + 8);
    EXPECT_EQ(tinted.color0, 0x8410); // (31 * 16 + 16) >> 5 = 16, (63 * 16 + 16) >> 5 = 32
    // The tinted ends keep their order, 0x8410 above 0, so the indices need no change.
    EXPECT_EQ(tinted.indices, 0x1Bu);
}

TEST(ColorKeyToAlpha, KeyedTexelsLoseTheirAlpha)
{
    const uint16 fives[3] = {0xFC00, 0xFC01, 0x7C00};
    uint16 fivesOut[3] = {};
    // The key matches without the alpha bit: 0xFC00 becomes 0x7C00, while 0xFC01 differs in blue
    // and stays whole.
    BltColorkeyToAlpha_ARGB1555(fivesOut, 6, fives, 6, 3, 1, 0xFC00);
    EXPECT_EQ(std::vector<uint16>(fivesOut, fivesOut + 3), (std::vector<uint16>{0x7C00, 0xFC01, 0x7C00}));

    const uint16 nibbles[2] = {0xF123, 0xF124};
    uint16 nibblesOut[2] = {};
    BltColorkeyToAlpha_ARGB4444(nibblesOut, 4, nibbles, 4, 2, 1, 0x0123);
    EXPECT_EQ(std::vector<uint16>(nibblesOut, nibblesOut + 2), (std::vector<uint16>{0x0123, 0xF124}));

    // Two rows, the second keyed, with their own pitches.
    const uint32 wide[4] = {0xFF123456, 0xDEADBEEF, 0x80123456, 0xDEADBEEF};
    uint32 wideOut[2] = {};
    // The pitches count bytes: 8 steps over the unused second word of each source row, 4 packs the
    // output.
    BltColorkeyToAlpha_ARGB8888(wideOut, 4, wide, 8, 1, 2, 0x00123456);
    EXPECT_EQ(wideOut[0], 0x00123456u);
    EXPECT_EQ(wideOut[1], 0x00123456u);
}
} // namespace
