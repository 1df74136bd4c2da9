/*
 * Checks the quality encoder S3TC_encode by decoding its blocks with the model from the test
 * support. Encode without its simple flag selects this encoder, and the results are judged by
 * closeness to the source, by the endpoint order that selects each ramp, and by exact bytes where
 * one answer is right. The last test runs both encoders on the same tiles and compares their total
 * colour error.
 */
#include "HBFrame/Package/Pictavo/codex/cmn/S3TC.h"
#include "HBFrame/Package/Pictavo/codex/cmn/DXT.h"
#include "HBFrame/Package/Pictavo/codex/cmn/tests/DXTTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
tModelColor Channels(uint32 argb)
{
    return {int(argb >> 16 & 255), int(argb >> 8 & 255), int(argb & 255), int(argb >> 24)};
}

// Squared colour error of the decoded tiles against the source blocks.
double ColorError(const std::vector<uint8>& blocks, const std::vector<uint8>& stream)
{
    double error = 0;
    for (size_t tile = 0; tile * 64 < blocks.size(); ++tile)
    {
        // Each tile is 64 source bytes but 8 stream bytes, which holds for colour-only streams,
        // not for DXT3 or DXT5.
        const auto colors = ModelColorBlock(&stream[8 + tile * 8], false);
        for (int p = 0; p < 16; ++p)
            for (int ch = 0; ch < 3; ++ch)
            {
                // The source stores blue, green, red and the model red, green, blue, so 2 - ch
                // pairs the same channels.
                const double d = colors[p][ch] - blocks[tile * 64 + p * 4 + 2 - ch];
                error += d * d;
            }
    }
    return error;
}
} // namespace

// Exactly where one endpoint pair reproduces the colour, closely elsewhere.
TEST(S3TC, UniformTileDecodesToItsColour)
{
    // Zero tolerance can need a blend. Blue 200 in 0xFF0882C8 falls between the endpoint values
    // 198 and 206, but endpoints 206 and 189 give (2 * 206 + 189 + 1) / 3 = 200.
    struct
    {
        uint32 color;
        int tolerance;
    } const cases[] = {{0xFFFFFFFF, 0}, {0xFF000000, 0}, {0xFFFF0000, 0}, {0xFF0882C8, 0},
                       {0xFF808080, 1}, {0xFF7B2D43, 2}, {0xFF123456, 2}, {0xFFFEDCBA, 2}};
    for (const auto& c : cases)
    {
        const std::vector<uint8> stream = Encode(Tile({c.color}), 0);
        const auto colors = ModelColorBlock(&stream[8], false);
        const tModelColor want = Channels(c.color);
        for (int p = 0; p < 16; ++p)
            for (int ch = 0; ch < 4; ++ch)
                EXPECT_NEAR(colors[p][ch], want[ch], c.tolerance) << std::hex << c.color << " pixel " << p;
    }
}

TEST(S3TC, WhiteKeepsEqualEndpointsWithoutWrapping)
{
    const std::vector<uint8> stream = Encode(Tile({0xFFFFFFFF}), 0);
    // White is already the largest endpoint value. Adding one to force an order between the
    // endpoints would turn 0xFFFF into 0.
    EXPECT_EQ(stream[8] | stream[9] << 8, 0xFFFF);
    EXPECT_EQ(stream[10] | stream[11] << 8, 0xFFFF);
}

TEST(S3TC, ExplicitAlphaRoundsToNibbles)
{
    // A nibble stands for 17 times its value: 8 / 17 = 0.47 rounds to 0, and 9 / 17 = 0.53 rounds
    // to 1.
    const std::vector<uint8> stream =
        Encode(Tile({0x08FF0000, 0x09FF0000, 0xFFFF0000, 0x00FF0000}), kDXTModeDXT3);
    EXPECT_EQ(stream[0], 0x1A);
    EXPECT_EQ(stream[5], 1);
    // Row 0: alphas 8, 9, 255, 0 become nibbles 0, 1, 15, 0.
    EXPECT_EQ(stream[8] | stream[9] << 8, 0x0F10);
}

TEST(S3TC, OneBitAlphaLeavesFaintPixelsTransparent)
{
    // 0x40 and 0x41 lie on either side of the limit: 0x40 must become transparent and 0x41 stay
    // opaque.
    const std::vector<uint8> stream =
        Encode(Tile({0x40FF0000, 0xFFFF0000, 0xFF00FF00, 0x41808080, 0x00000000}), kDXTModeOneBitAlpha);
    const uint16 c0 = uint16(stream[8] | stream[9] << 8), c1 = uint16(stream[10] | stream[11] << 8);
    EXPECT_LE(c0, c1);
    const auto colors = ModelColorBlock(&stream[8], false);
    for (int p = 0; p < 16; ++p)
    {
        const int alpha = p % 5 == 0 || p % 5 == 4 ? 0 : 255;
        EXPECT_EQ(colors[p][3], alpha) << p;
    }
}

TEST(S3TC, InterpolatedAlphaFitsTheTile)
{
    struct
    {
        std::vector<uint32> alphas;
        bool sixValues;
        // 0 and 255 take the 6-value ramp's fixed codes.
        bool fixedCodes;
    } const cases[] = {
        {{255}, true, false},
        {{0, 255, 100, 110, 120, 130, 140}, true, true},
        {{0, 17, 34, 51, 68, 85, 102, 119, 136, 153, 170, 187, 204, 221, 238, 255}, false, false},
    };
    for (const auto& c : cases)
    {
        std::vector<uint32> pixels;
        for (uint32 a : c.alphas)
            pixels.push_back(a << 24 | 0x404040);
        const std::vector<uint8> blocks = Tile(pixels);
        const std::vector<uint8> stream = Encode(blocks, kDXTModeDXT5);
        ASSERT_EQ(stream.size(), 24u);
        // Endpoint 0 not above endpoint 1 selects the 6-value ramp with fixed 0 and 255. A tile of
        // one alpha may land there with equal endpoints.
        EXPECT_EQ(stream[8] <= stream[9], c.sixValues);
        for (int p = 0; p < 16; ++p)
        {
            const int alpha = blocks[p * 4 + 3];
            // The third case has 16 alphas 17 apart for 8 ramp values, so each value serves two
            // neighbours. A ramp from about 8 to 247 misses by about 9, while one from 0 to 255
            // would miss alpha 17 by 17.
            EXPECT_NEAR(ModelAlpha(&stream[8], p), alpha, 10) << p;
            if (c.fixedCodes && (alpha == 0 || alpha == 255))
            {
                EXPECT_EQ(ModelAlphaCode(&stream[8], p), alpha == 0 ? 6 : 7);
            }
        }
    }
}

// The fit beats the simple encoder on smooth, noisy colour.
TEST(S3TC, FitsBetterThanTheSimpleEncoder)
{
    // A fixed seed and plain remainders instead of a library distribution give the same tiles on
    // every platform.
    std::mt19937 random(3);
    std::vector<uint32> pixels;
    std::vector<uint8> blocks;
    for (int tile = 0; tile < 32; ++tile)
    {
        pixels.clear();
        for (int p = 0; p < 16; ++p)
        {
            // Red can pass 255 in later tiles and wraps, at most 31 * 7 + 15 * 9 + 11 = 363 to
            // 107, so some tiles also hold a sharp step.
            const uint32 r = (tile * 7 + p * 9 + random() % 12) & 255, g = (200 - p * 5 + random() % 9) & 255;
            pixels.push_back(0xFF000000 | r << 16 | g << 8 | ((r + g) / 2));
        }
        const std::vector<uint8> one = Tile(pixels);
        blocks.insert(blocks.end(), one.begin(), one.end());
    }
    EXPECT_LT(ColorError(blocks, Encode(blocks, 0)), ColorError(blocks, Encode(blocks, 0, true)));
}
