/*
 * Feeds hand-built blocks to the DXT1, DXT3 and DXT5 decoders and compares the 32-bit pixels that
 * come back. ColorBlock packs endpoints and indices into eight bytes; Decode runs the chosen
 * decoder over them and takes ownership of its buffer. Expected words read alpha, red, green, blue
 * from the top byte down.
 */
#include "HBFrame/Package/Pictavo/pictavo/VantrelDXTTools.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
std::unique_ptr<uint32[]> Decode(uint32* (*decode)(const uint8*, uint32, uint32, uint32),
                                 const std::vector<uint8>& data, uint32 width, uint32 height,
                                 uint32 pitch = 0)
{
    return std::unique_ptr<uint32[]>(decode(data.data(), width, height, pitch));
}

// A DXT1 block: both endpoints, then one index per pixel (row after row).
std::vector<uint8> ColorBlock(uint16 c0, uint16 c1, const int (&indices)[16])
{
    std::vector<uint8> block = {uint8(c0), uint8(c0 >> 8), uint8(c1), uint8(c1 >> 8), 0, 0, 0, 0};
    // The first pixel of a row takes the lowest two bits: a kRamp row packs to 0 + 1 x 4 + 2 x 16
    // + 3 x 64 = 0xE4.
    for (int p = 0; p < 16; ++p)
        block[4 + p / 4] |= uint8(indices[p] << (2 * (p % 4)));
    return block;
}

constexpr int kRamp[16] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};
} // namespace

TEST(VantrelDXTTools, EqualEndpointsGiveTheTransparentColourAtIndexThree)
{
    const auto out = Decode(VantrelDXTTools::DecompressDXT1_8888, ColorBlock(0xF800, 0xF800, kRamp), 4, 4);
    // Endpoints that do not descend select the three-colour form: index 2 is their average, here
    // the same red, and only index 3 has alpha 0.
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ(out[p], p % 4 == 3 ? 0x00286028u : 0xFFF80000u) << p;
}

TEST(VantrelDXTTools, FourColourRampTruncates)
{
    // Red 31 and 0: (2 x 248 + 0) / 3 = 165, (248 + 0) / 3 = 82.
    const auto out = Decode(VantrelDXTTools::DecompressDXT1_8888, ColorBlock(0xF800, 0x0000, kRamp), 4, 4);
    EXPECT_EQ(out[0], 0xFFF80000u);
    EXPECT_EQ(out[1], 0xFF000000u);
    EXPECT_EQ(out[2], 0xFFA50000u);
    EXPECT_EQ(out[3], 0xFF520000u);
}

TEST(VantrelDXTTools, SmallImageWritesOnlyItsOwnPixels)
{
    // ASan holds the decoder to the 2 x 2 words it allocates.
    const auto out = Decode(VantrelDXTTools::DecompressDXT1_8888, ColorBlock(0x001F, 0xF800, kRamp), 2, 2);
    EXPECT_EQ(out[0], 0xFF0000F8u);
    EXPECT_EQ(out[1], 0xFFF80000u);
    EXPECT_EQ(out[2], 0xFF0000F8u);
    EXPECT_EQ(out[3], 0xFFF80000u);
}

TEST(VantrelDXTTools, AlphaBlocks)
{
    // Alpha nibbles run low first, so pixel p holds the value p, widened as p x 17: 15 gives 255.
    std::vector<uint8> dxt3 = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
    const std::vector<uint8> colors = ColorBlock(0x07E0, 0x07E0, {});
    dxt3.insert(dxt3.end(), colors.begin(), colors.end());
    const auto three = Decode(VantrelDXTTools::DecompressDXT3_8888, dxt3, 4, 4);
    for (uint32 p = 0; p < 16; ++p)
        EXPECT_EQ(three[p], (p * 17) << 24 | 0x00FC00u) << p;

    // a0 255, a1 0: code 2 is (6 x 255) / 7 = 218; in the 6-value form code
    // 6 is 0 and code 7 is 255.
    std::vector<uint8> dxt5 = {255, 0, 2, 0, 0, 0, 0, 0};
    dxt5.insert(dxt5.end(), colors.begin(), colors.end());
    EXPECT_EQ(Decode(VantrelDXTTools::DecompressDXT5_8888, dxt5, 4, 4)[0] >> 24, 218u);
    // With a0 below a1 the 6-value form applies; 6 | 7 << 3 gives pixel 0 code 6 and pixel 1 code
    // 7.
    dxt5[0] = 10, dxt5[1] = 20, dxt5[2] = 6 | 7 << 3;
    const auto five = Decode(VantrelDXTTools::DecompressDXT5_8888, dxt5, 4, 4);
    EXPECT_EQ(five[0] >> 24, 0u);
    EXPECT_EQ(five[1] >> 24, 255u);
}

TEST(VantrelDXTTools, SourcePitchSeparatesBlockRows)
{
    // 4 x 8: two block rows 24 bytes apart (16 bytes of padding).
    std::vector<uint8> data = ColorBlock(0xF800, 0xF800, {});
    data.resize(24, 0xEE);
    const std::vector<uint8> second = ColorBlock(0x001F, 0x001F, {});
    data.insert(data.end(), second.begin(), second.end());
    const auto out = Decode(VantrelDXTTools::DecompressDXT1_8888, data, 4, 8, 24);
    EXPECT_EQ(out[0], 0xFFF80000u);
    EXPECT_EQ(out[31], 0xFF0000F8u);
    // Padding counts only between block rows: 24 + 8 = 32, with none after the last.
    EXPECT_EQ(VantrelDXTTools::SourceBytes(4, 8, 8, 24), 32u);
}
