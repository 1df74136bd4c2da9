/*
 * Decodes small hand-made S3TC blocks and compares the texels with fixed values, covering
 * palettes, explicit alpha, block placement and cut edges. DXT1Block builds the colour data the
 * tests feed in, and Decode8888 handles the common case of one block into 32-bit texels. The
 * ConvertTexture calls count source pitch and size in blocks, while the nsTexelOp calls take a
 * source pitch in bytes and a size in texels; the destination pitch is in bytes for both.
 */
#include "HBFrame/Graphic/KorGLHelp/DXTDecode.h"
#include "HBFrame/Graphic/KorGLHelp/sDXTColorBlock.h"

#include <gtest/gtest.h>

#include <vector>

using namespace nJXKorGL;

namespace
{
// Texels 0 to 3 use indices 0 to 3; the rest index 0.
std::vector<uint8> DXT1Block(uint16 color0, uint16 color1, uint32 indices = 0xE4)
{
    std::vector<uint8> bytes(8);
    sDXTColorBlock{color0, color1, indices}.Write(bytes.data());
    return bytes;
}

std::vector<uint32> Decode8888(const std::vector<uint8>& block)
{
    std::vector<uint32> out(16);
    ConvertTextureDXT1ToARGB8888(out.data(), 16, block.data(), 1, 1, 1);
    return out;
}

TEST(DXTDecode, EqualEndsDecodeInThreeColorModeWithTransparentBlack)
{
    std::vector<uint32> out = Decode8888(DXT1Block(0xF800, 0xF800));
    EXPECT_EQ(out[0], 0xFFFF0000u);
    EXPECT_EQ(out[1], 0xFFFF0000u);
    EXPECT_EQ(out[2], 0xFFFF0000u);
    EXPECT_EQ(out[3], 0x00000000u);
    // Colour 2 is the average rounded up.
    out = Decode8888(DXT1Block(0x0000, 0x0841));
    // 0x0841 widens to 8 in every colour channel, and halfway from 0 to 8 is 4. Mixing must
    // therefore follow the widening: five-bit 0 and 1 have no value between them.
    EXPECT_EQ(out[2], 0xFF040404u);
}

TEST(DXTDecode, FourColorMixesInEachDestinationsPrecision)
{
    std::vector<uint8> block = DXT1Block(0xFFFF, 0x0000);
    std::vector<uint32> wide = Decode8888(block);
    EXPECT_EQ(std::vector<uint32>(wide.begin(), wide.begin() + 4),
              (std::vector<uint32>{0xFFFFFFFF, 0xFF000000, 0xFFAAAAAA, 0xFF555555}));

    std::vector<uint16> nibbles(16);
    ConvertTextureDXT1ToARGB4444(nibbles.data(), 8, block.data(), 1, 1, 1);
    EXPECT_EQ(std::vector<uint16>(nibbles.begin(), nibbles.begin() + 4),
              (std::vector<uint16>{0xFFFF, 0xF000, 0xFAAA, 0xF555}));

    std::vector<uint16> fives(16);
    ConvertTextureDXT1ToARGB1555(fives.data(), 8, block.data(), 1, 1, 1);
    // Repeats one five-bit value in the three colour fields under a set alpha bit.
    auto grey = [](uint16 n) { return uint16(0x8000 | n << 10 | n << 5 | n); };
    // Two thirds and one third of 31 are 20.67 and 10.33, expected here as 20 and 11. Narrowing
    // the 8-bit mixes 0xAA and 0x55 would give 21 and 10 instead, so this pins the mixing to five
    // bits.
    EXPECT_EQ(std::vector<uint16>(fives.begin(), fives.begin() + 4),
              (std::vector<uint16>{0xFFFF, 0x8000, grey(20), grey(11)}));
}

TEST(DXTDecode, DXT3TakesExplicitAlpha)
{
    // Alpha nibbles 0, 8, F, 1 for texels 0 to 3; colour white.
    std::vector<uint8> block = {0x80, 0x1F, 0, 0, 0, 0, 0, 0};
    std::vector<uint8> colour = DXT1Block(0xFFFF, 0xFFFF, 0);
    // The alpha half comes first in the 16 bytes; within an alpha byte the low nibble belongs to
    // the earlier texel.
    block.insert(block.end(), colour.begin(), colour.end());

    std::vector<uint32> wide(16);
    ConvertTextureDXT3ToARGB8888(wide.data(), 16, block.data(), 1, 1, 1);
    EXPECT_EQ(std::vector<uint32>(wide.begin(), wide.begin() + 4),
              (std::vector<uint32>{0x00FFFFFF, 0x88FFFFFF, 0xFFFFFFFF, 0x11FFFFFF}));
    std::vector<uint16> nibbles(16);
    ConvertTextureDXT3ToARGB4444(nibbles.data(), 8, block.data(), 1, 1, 1);
    EXPECT_EQ(std::vector<uint16>(nibbles.begin(), nibbles.begin() + 4),
              (std::vector<uint16>{0x0FFF, 0x8FFF, 0xFFFF, 0x1FFF}));
    std::vector<uint16> fives(16);
    ConvertTextureDXT3ToARGB1555(fives.data(), 8, block.data(), 1, 1, 1);
    // The single alpha bit is the nibble's top bit: 8 and F give 1, 0 and 1 give 0.
    EXPECT_EQ(std::vector<uint16>(fives.begin(), fives.begin() + 4),
              (std::vector<uint16>{0x7FFF, 0xFFFF, 0xFFFF, 0x7FFF}));
}

TEST(DXTDecode, BlocksLandInPlaceAcrossRows)
{
    // 2 x 2 blocks, source rows 3 blocks apart; each block a flat colour.
    std::vector<uint8> source;
    // The third colour of each group of three lies outside the two blocks asked for. Were the
    // source pitch ignored, texel (0, 4) would come out white instead of blue.
    const uint16 colours[6] = {0xF800, 0x07E0, 0xFFFF, 0x001F, 0xFFE0, 0xFFFF};
    for (uint16 c : colours)
    {
        std::vector<uint8> block = DXT1Block(c, 0, 0);
        source.insert(source.end(), block.begin(), block.end());
    }
    std::vector<uint32> out(8 * 8, 0x12345678);
    ConvertTextureDXT1ToARGB8888(out.data(), 32, source.data(), 3, 2, 2);
    EXPECT_EQ(out[0], 0xFFFF0000u);
    EXPECT_EQ(out[3 * 8 + 7], 0xFF00FF00u);
    EXPECT_EQ(out[4 * 8 + 0], 0xFF0000FFu);
    EXPECT_EQ(out[7 * 8 + 7], 0xFFFFFF00u);
}

TEST(DXTDecode, PartialBlocksWriteOnlyTheTexelsInside)
{
    // A 2 x 2 level and a 6 x 5 level: the blocks are cut at the edges.
    std::vector<uint8> block = DXT1Block(0xFFFF, 0x0000, 0x000000E4);
    // The fill value is none of the block's colours, so a texel still holding it was not written.
    std::vector<uint32> small(3 * 3, 0x12345678);
    nsTexelOp::Convert_DXT1_to_ARGB8(small.data(), block.data(), 12, 8, 2, 2);
    EXPECT_EQ(small, (std::vector<uint32>{0xFFFFFFFF, 0xFF000000, 0x12345678, 0xFFFFFFFF, 0xFFFFFFFF,
                                          0x12345678, 0x12345678, 0x12345678, 0x12345678}));

    std::vector<uint8> four;
    for (int i = 0; i < 4; ++i)
        four.insert(four.end(), block.begin(), block.end());
    // One texel wider and one row taller than the level, to show writes past either edge.
    std::vector<uint32> level(7 * 6, 0x12345678);
    nsTexelOp::Convert_DXT1_to_ARGB8(level.data(), four.data(), 28, 16, 6, 5);
    for (uint32 y = 0; y < 6; ++y)
        for (uint32 x = 0; x < 7; ++x)
            EXPECT_EQ(level[y * 7 + x] == 0x12345678u, x >= 6 || y >= 5) << x << "," << y;
    EXPECT_EQ(level[4 * 7 + 5], 0xFF000000u); // texel 1 of the bottom right block
}
} // namespace
