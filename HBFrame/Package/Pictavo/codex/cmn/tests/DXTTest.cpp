/*
 * Checks the simple DXT encoder, the stream prefix and the kind tests against known bytes and a
 * separate decoder model. Most tests build one 16-pixel tile with Tile, run it through Encode with
 * simple set, which selects DXT_encode, and look at the stream from byte 8 on, where the first
 * block follows the prefix. ModelColorBlock and ModelAlpha turn that block back into pixels, so
 * the encoder is judged by what a decoder would show and not only by its raw bytes.
 */
#include "HBFrame/Package/Pictavo/codex/cmn/DXT.h"
#include "HBFrame/Package/Pictavo/codex/cmn/tests/DXTTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The blocks start at byte 8 and store endpoints low byte first. This holds for streams whose
// first block is a colour block; DXT3 and DXT5 streams have alpha there.
uint16 Endpoint(const std::vector<uint8>& stream, int which)
{
    return uint16(stream[8 + 2 * which] | stream[9 + 2 * which] << 8);
}
} // namespace

TEST(DXT, DetectionTestsKnowEveryKind)
{
    // The DXT3 and DXT5 tests answer 100 and not 1, so they are compared as integers. The last two
    // rows fail for different reasons: a wrong second byte, then a first byte that is no known
    // kind.
    struct
    {
        uint8 kind, magic;
        bool any;
        int dxt3, dxt5;
    } const cases[] = {
        {0x18, 0xFB, true, 0, 0},   {0x1A, 0xFB, true, 100, 0}, {0x1C, 0xFB, true, 0, 100},
        {0x28, 0xFB, true, 0, 0},   {0x98, 0xFB, true, 0, 0},   {0x9A, 0xFB, true, 100, 0},
        {0x9C, 0xFB, true, 0, 100}, {0xA8, 0xFB, true, 0, 0},   {0x1A, 0xFA, false, 0, 0},
        {0x10, 0xFB, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        const char data[2] = {char(c.kind), char(c.magic)};
        EXPECT_EQ(DXT_is(data), c.any) << int(c.kind);
        EXPECT_EQ(DXT3_is(data), c.dxt3) << int(c.kind);
        EXPECT_EQ(DXT5_is(data), c.dxt5) << int(c.kind);
    }
}

TEST(DXT, OneColourTileHasEqualEndpointsAndIndicesZero)
{
    const std::vector<uint8> stream = Encode(Tile({0xFF336699}), 0, true);
    EXPECT_EQ(Endpoint(stream, 0), Endpoint(stream, 1));
    // Equal endpoints select the 3-colour mode, where index 3 is transparent, so the indices
    // matter even though the colours are the same.
    for (int i = 12; i < 16; ++i)
        EXPECT_EQ(stream[i], 0);
}

TEST(DXT, TwoOpaqueColoursPutTheLargerFirst)
{
    const std::vector<uint8> stream = Encode(Tile({0xFF0000FF, 0xFFFF0000}), 0, true);
    // Pure red packs to 31 << 11 = 0xF800 and pure blue to 0x001F. Red must come first although
    // the tile starts with blue, because endpoint 0 > endpoint 1 selects the 4-colour ramp.
    EXPECT_EQ(Endpoint(stream, 0), 0xF800);
    EXPECT_EQ(Endpoint(stream, 1), 0x001F);
    const auto colors = ModelColorBlock(&stream[8], false);
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ(colors[p], (p % 2 ? tModelColor{255, 0, 0, 255} : tModelColor{0, 0, 255, 255}));
}

TEST(DXT, ImageOf64x64Is2056BytesWithItsSizeInThePrefix)
{
    const std::vector<uint8> blocks(64 * 64 * 4, 0x80);
    const std::vector<uint8> stream = Encode(blocks, 0, true);
    // 4096 pixels make 256 blocks of 8 bytes, 2048 in all, plus the 8-byte prefix. The size in the
    // prefix is that of the source, 64 * 64 * 4 = 16384, stored high byte first.
    EXPECT_EQ(stream.size(), 2056u);
    EXPECT_EQ(stream[0], 0x18);
    EXPECT_EQ(stream[2] << 16 | stream[3] << 8 | stream[4], 16384);
}

TEST(DXT, LargeBlockDataTakesTheLongPrefix)
{
    uint8 prefix[8];
    // Above 16000000 the kind gains 0x80 and the size takes four bytes, which moves the byte after
    // it from 5 to 6.
    DXTWritePrefix(prefix, 0x1A, 16000001);
    EXPECT_EQ(prefix[0], 0x9A);
    EXPECT_EQ(prefix[1], 0xFB);
    EXPECT_EQ(prefix[2] << 24 | prefix[3] << 16 | prefix[4] << 8 | prefix[5], 16000001);
    EXPECT_EQ(prefix[6], 1);
    DXTWritePrefix(prefix, 0x1A, 16000000);
    EXPECT_EQ(prefix[0], 0x1A);
    EXPECT_EQ(prefix[5], 1);
}

// DXT3 and DXT5 requests write an alpha block before each colour block, and
// their colour blocks read correctly with the 4-colour ramp those decoders use.
TEST(DXT, AlphaRequestsWriteTheirOwnBlocks)
{
    std::vector<uint32> pixels;
    for (int p = 0; p < 16; ++p)
        pixels.push_back(uint32(p * 17) << 24 | (p % 2 ? 0xFF0000u : 0x0000FFu));
    const std::vector<uint8> tile = Tile(pixels);
    for (int32 mode : {kDXTModeDXT3, kDXTModeDXT5})
    {
        const std::vector<uint8> stream = Encode(tile, mode, true);
        ASSERT_EQ(stream.size(), 24u);
        EXPECT_EQ(stream[0], mode == kDXTModeDXT3 ? 0x1A : 0x1C);
        const auto colors = ModelColorBlock(&stream[16], true);
        for (int p = 0; p < 16; ++p)
        {
            const int alpha = mode == kDXTModeDXT3 ? ((stream[8 + p / 2] >> (4 * (p % 2))) & 15) * 17
                                                   : ModelAlpha(&stream[8], p);
            // DXT3 steps are 17 apart, so rounding misses by at most 8. DXT5 has eight values over
            // 0 to 255, about 36 apart, so half a step is about 18.
            EXPECT_NEAR(alpha, p * 17, mode == kDXTModeDXT3 ? 8 : 19) << p;
            EXPECT_EQ(colors[p][0] + colors[p][1] + colors[p][2], 255) << p;
        }
    }
}

// With one-bit alpha, faint pixels decode transparent and the rest keep
// their colours in the 3-colour mode.
TEST(DXT, OneBitAlphaLeavesFaintPixelsTransparent)
{
    struct
    {
        std::vector<uint32> pixels;
    } const cases[] = {{{0x00000000}},
                       {{0x3FFFFFFF, 0xFF0000FF}},
                       {{0xFF0000FF, 0x00123456, 0xFFFF0000}},
                       {{0xFFFF0000, 0x10FFFFFF, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}}};
    for (const auto& c : cases)
    {
        const std::vector<uint8> tile = Tile(c.pixels);
        const std::vector<uint8> stream = Encode(tile, kDXTModeOneBitAlpha, true);
        // This order selects the 3-colour mode, the one in which index 3 means transparent.
        EXPECT_LE(Endpoint(stream, 0), Endpoint(stream, 1));
        const auto colors = ModelColorBlock(&stream[8], false);
        for (int p = 0; p < 16; ++p)
        {
            const uint32 source = c.pixels[p % c.pixels.size()];
            const bool opaque = source >= 0x40000000;
            EXPECT_EQ(colors[p][3], opaque ? 255 : 0) << p;
            // Lists of up to three pixels hold at most two opaque colours, which can be the
            // endpoints themselves. The longer list needs blended colours, so only its alpha is
            // checked.
            if (opaque && c.pixels.size() <= 3)
            {
                EXPECT_EQ(colors[p][0], int(source >> 16 & 0xF8) | int(source >> 21 & 7)) << p;
            }
        }
    }
}
