/*
 * Checks the alpha operations on buffers of a few pixels, small enough to work out each expected
 * value by hand. The helpers fill buffers and maps pixel by pixel, an operation runs, and the
 * result is read back in the buffer's native format. The fixture asks for the 555 tables before
 * each of its tests; since the first such call binds the whole process, the test of that rule runs
 * in a child process. The later tests read map files from a scratch folder and reach the blitter
 * through its service interface.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/KorGL/HBAlphaBlt.h"
#include "HBFrame/Graphic/KorGL/HBAlphaTables.h"
#include "HBFrame/Graphic/KorGL/cHBAlphaBlt.h"
#include "HBFrame/Graphic/KorGL/tests/AlphaMapFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Platform/Tools/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr cHBBufferColorType kAlpha555{cHBBufferColorType::kColorType555, 16};
// 565 shares its 16 bits with 555, so the depth alone does not tell the two apart.
constexpr cHBBufferColorType kAlpha565{cHBBufferColorType::kColorType565, 16};
constexpr cHBBufferColorType kAlpha888Packed{cHBBufferColorType::kColorType888, 24};
constexpr cHBBufferColorType kAlpha8888{cHBBufferColorType::kColorType8888, 32};
// Level maps, shade maps and masks all use this one format.
constexpr cHBBufferColorType kAlphaMap{cHBBufferColorType::kColorType8Bit, 8};

using tAlphaBuffer = cJXAutoRefCount<cHBBuffer>;

// The fill value is a native pixel of the given type, not an RGB colour.
tAlphaBuffer MakeAlphaBuffer(uint32 width, uint32 height, cHBBufferColorType type, uint32 fill)
{
    tAlphaBuffer buffer(new cHBBuffer);
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so only fit
    // void functions.
    EXPECT_TRUE(buffer->Init(width, height, type));
    // Pixel by pixel: fills do not take every format.
    for (uint32 y = 0; y < height; ++y)
        for (uint32 x = 0; x < width; ++x)
            buffer->SetPixel(x, y, fill);
    return buffer;
}

// The width comes from the first row, so there must be at least one row and none longer than the
// first.
tAlphaBuffer MakeAlphaMap(const std::vector<std::vector<uint8>>& rows)
{
    tAlphaBuffer map = MakeAlphaBuffer(uint32(rows[0].size()), uint32(rows.size()), kAlphaMap, 0);
    for (uint32 y = 0; y < rows.size(); ++y)
        for (uint32 x = 0; x < rows[y].size(); ++x)
            map->SetPixel(x, y, rows[y][x]);
    return map;
}

// Indexed by row, then column, so that a whole buffer compares with a literal laid out as it
// appears.
std::vector<std::vector<uint32>> AlphaPixels(const cIHBBuffer& buffer)
{
    std::vector<std::vector<uint32>> rows(buffer.Height(), std::vector<uint32>(buffer.Width()));
    for (uint32 y = 0; y < buffer.Height(); ++y)
        for (uint32 x = 0; x < buffer.Width(); ++x)
            rows[y][x] = buffer.GetPixel(x, y);
    return rows;
}

// Holds a reference handed out by the call.
template <class T> cJXAutoRefCount<T> AdoptAlphaObject(T* object)
{
    // The pointer goes straight into the holder's slot, as QueryInterface would put it there. That
    // takes over the reference the caller already owns; a null result leaves the holder empty.
    cJXAutoRefCount<T> held;
    *reinterpret_cast<T**>(held.AsPPVoidParam()) = object;
    return held;
}

// Both are native 555 values: five bits each for red, green and blue, with 31 as the top. The grey
// has 16 in each channel.
constexpr uint32 k555White = 0x7FFF;
constexpr uint32 k555Grey = 16 << 10 | 16 << 5 | 16;
} // namespace

// The 555 tables: the screen format of these tests.
class AlphaBltTest : public ::testing::Test
{
protected:
    // Runs before each test, but repeats change nothing: the process keeps the tables of its first
    // call.
    void SetUp() override { InitAlphaSystem(kAlpha555); }
};

// Uses TEST, not the fixture, whose SetUp would make the first call itself. The threadsafe style
// starts the test program again for the child, so tables built by earlier tests in this process do
// not reach it.
TEST(AlphaBltTables, FirstInitDecidesOnceForTheProcess)
{
    // A fresh process, so that this call is the first of its kind.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child's memory is out of reach here, so its exit code carries the verdict. Shadow entry
    // 0xFFFF must still be 0, while the blend entry must hold 31 * 16 / 32 = 15 even though the
    // first format was refused.
    EXPECT_EXIT(
        {
            const bool first = InitAlphaSystem(kAlpha8888);
            const bool second = InitAlphaSystem(kAlpha565);
            // The 565 tables were not built by the second call, while the
            // blend table that fills and lines use exists.
            const bool ok =
                !first && second && defaultShadowTable[0xFFFF] == 0 && blendTable5Bit[31][0][16] == 15;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(AlphaBltTest, TablesHoldTheirKnownValues)
{
    EXPECT_EQ(GetAlphaLevelCount(), 32u);
    // Blend entries are indexed by source, destination and level, as source * level / 32 plus the
    // rest of the destination: [31][0][31] gives 30, so the top level is not quite opaque. Shade
    // level 0 takes 31 down to 7, and level 24 would double 20 to 40 but stops at 31. The
    // modification table takes the shade first and the alpha second: [31][16] lies midway between
    // 15 and 31, at 23.
    const struct
    {
        const char* what;
        int got;
        int expected;
    } cases[] = {
        {"blend [31][0][16]", blendTable5Bit[31][0][16], 15},
        {"blend [0][31][16]", blendTable5Bit[0][31][16], 15},
        {"blend [31][0][31]", blendTable5Bit[31][0][31], 30},
        {"blend [9][22][0]", blendTable5Bit[9][22][0], 22},
        {"shade [31][0]", shadeTable5Bit[31][0], 7},
        {"shade [31][31]", shadeTable5Bit[31][31], 31},
        {"shade [16][15]", shadeTable5Bit[16][15], 16},
        {"shade [16][16]", shadeTable5Bit[16][16], 16},
        {"shade [20][24]", shadeTable5Bit[20][24], 31},
        {"modification [0][31]", shadeAlphaModificationTable[0][31], 0},
        {"modification [0][0]", shadeAlphaModificationTable[0][0], 15},
        {"modification [31][16]", shadeAlphaModificationTable[31][16], 23},
        {"shadow of white", defaultShadowTable[k555White], 15 << 10 | 15 << 5 | 15},
        {"bright of grey", defaultBrightTable[k555Grey], k555White},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST_F(AlphaBltTest, AlphaFillBlendsEachLayoutAndKeepsLevelsInRange)
{
    // Alpha 7 acts as 1, while -3 and NaN act as 0. Half of 255 rounds up to 0x80 in 8888, whereas
    // half of 15 becomes 7 in 4444, whose top four bits end up set.
    const struct
    {
        cHBBufferColorType type;
        uint32 pixel;
        uint32 color;
        float alpha;
        uint32 expected;
    } cases[] = {
        {kAlpha8888, 0xFF000000, 0xFFFFFFFF, 0.5f, 0xFF808080},
        {kAlpha8888, 0x00000000, 0xFFFFFFFF, 7.0f, 0xFFFFFFFF},
        {kAlpha8888, 0x12345678, 0xFFFFFFFF, -3.0f, 0x12345678},
        {kAlpha555, 0, k555White, 0.5f, 15 << 10 | 15 << 5 | 15},
        // Alpha 1 and beyond blend at the top level, 31 of 32.
        {kAlpha555, 0, k555White, 1.0f, 30 << 10 | 30 << 5 | 30},
        {kAlpha555, 0, k555White, 100.0f, 30 << 10 | 30 << 5 | 30},
        {kAlpha555, k555Grey, 0, std::nanf(""), k555Grey},
        // 565 green blends its upper five bits; bit 5 ends at 0.
        {kAlpha565, 0, 0xFFFF, 0.5f, 15 << 11 | 15 << 6 | 15},
        {{cHBBufferColorType::kColorType4444, 16}, 0x0000, 0x0FFF, 0.5f, 0xF777},
    };
    for (const auto& c : cases)
    {
        tAlphaBuffer buffer = MakeAlphaBuffer(3, 2, c.type, c.pixel);
        // Right and bottom are exclusive, so this rectangle covers just pixel (1, 0); the two
        // neighbours checked below must keep their value.
        EXPECT_TRUE(AlphaFill(c.color, c.alpha, buffer, {1, 0, 2, 1}, nullptr));
        EXPECT_EQ(buffer->GetPixel(1, 0), c.expected) << std::hex << c.expected;
        EXPECT_EQ(buffer->GetPixel(0, 0), c.pixel);
        EXPECT_EQ(buffer->GetPixel(1, 1), c.pixel);
    }
    tAlphaBuffer buffer = MakeAlphaBuffer(3, 2, kAlpha8888, 0);
    const cJXRect clip{0, 0, 1, 1};
    // Neither rectangle leaves anything to fill: the first misses the clip, the second lies
    // outside the 3 by 2 buffer.
    EXPECT_FALSE(AlphaFill(0xFFFFFFFF, 0.5f, buffer, {2, 0, 3, 2}, &clip));
    EXPECT_FALSE(AlphaFill(0xFFFFFFFF, 0.5f, buffer, {5, 5, 9, 9}, nullptr));
}

TEST_F(AlphaBltTest, AntialiasedLinesSetEndPointsAndBlendBetween)
{
    tAlphaBuffer straight = MakeAlphaBuffer(9, 5, kAlpha8888, 0);
    // Drawn from right to left, and both end points count: columns 2 to 7 get the full colour with
    // no blending.
    EXPECT_TRUE(DrawLineAntialiased(straight, 7, 3, 2, 3, 0xFFFFFFFF, 1, nullptr));
    for (uint32 x = 0; x < 9; ++x)
        EXPECT_EQ(straight->GetPixel(x, 3), x >= 2 && x <= 7 ? 0xFFFFFFFFu : 0u) << x;

    // Steep: step 16384, so rows 1 to 3 split the colour a quarter, a half
    // and three quarters towards the right.
    tAlphaBuffer steep = MakeAlphaBuffer(3, 5, kAlpha8888, 0);
    EXPECT_TRUE(DrawLineAntialiased(steep, 1, 4, 0, 0, 0xFFFFFFFF, 1, nullptr));
    // The two weights of a row add up to 255 and are taken out of 256. In row 1 the right pixel
    // has 64, and 255 * 64 / 256 rounds to 0x40; the left has 191, which gives 0xBE.
    const std::vector<std::vector<uint32>> expected{
        {0xFFFFFFFF, 0, 0},          {0xBEBEBEBE, 0x40404040, 0}, {0x7F7F7F7F, 0x80808080, 0},
        {0x3F3F3F3F, 0xBFBFBFBF, 0}, {0, 0xFFFFFFFF, 0},
    };
    EXPECT_EQ(AlphaPixels(*steep), expected);

    // 16-bit levels: 31 - f and f of the same error word.
    tAlphaBuffer shallow = MakeAlphaBuffer(5, 2, kAlpha555, 0);
    EXPECT_TRUE(DrawLineAntialiased(shallow, 0, 0, 4, 1, k555White, 1, nullptr));
    // A quarter of the way down is level 8 of 32, leaving 31 - 8 = 23 for the row above. The
    // entries are 7 and 22, so the two pixels together stay a little below the full 31.
    const uint32 quarter = blendTable5Bit[31][0][8];
    const uint32 rest = blendTable5Bit[31][0][23];
    EXPECT_EQ(shallow->GetPixel(1, 0), rest << 10 | rest << 5 | rest);
    EXPECT_EQ(shallow->GetPixel(1, 1), quarter << 10 | quarter << 5 | quarter);
    EXPECT_EQ(shallow->GetPixel(4, 1), k555White);
}

TEST_F(AlphaBltTest, AntialiasedLinesInPackedBuffersWriteThreeBytePixels)
{
    tAlphaBuffer buffer = MakeAlphaBuffer(4, 4, kAlpha888Packed, 0);
    // An exact diagonal needs no blending, so any other pixel that changes shows a write running
    // past its three bytes.
    EXPECT_TRUE(DrawLineAntialiased(buffer, 0, 0, 3, 3, 0x112233, 1, nullptr));
    for (uint32 y = 0; y < 4; ++y)
        for (uint32 x = 0; x < 4; ++x)
            EXPECT_EQ(buffer->GetPixel(x, y), x == y ? 0x112233u : 0u) << x << "," << y;
    tAlphaBuffer steep = MakeAlphaBuffer(2, 5, kAlpha888Packed, 0);
    EXPECT_TRUE(DrawLineAntialiased(steep, 0, 0, 1, 4, 0xFFFFFF, 1, nullptr));
    // Halfway down, the line lies midway between the two columns, hence half of 0xFF in each
    // channel.
    EXPECT_EQ(steep->GetPixel(1, 2), 0x808080u);
    EXPECT_EQ(steep->GetPixel(1, 4), 0xFFFFFFu);
}

TEST_F(AlphaBltTest, AntialiasedLinesAreClippedToBufferAndClip)
{
    tAlphaBuffer buffer = MakeAlphaBuffer(4, 4, kAlpha8888, 0);
    const cJXRect clip{0, 0, 4, 2};
    // The three lines cover three cases: one cut at both sides, one inside the buffer but below
    // the clip, and one outside the buffer with no clip. All answer true, even where nothing is
    // drawn, unlike AlphaFill.
    EXPECT_TRUE(DrawLineAntialiased(buffer, -5, 1, 40, 1, 0xFFFFFFFF, 1, &clip));
    EXPECT_TRUE(DrawLineAntialiased(buffer, 0, 3, 3, 3, 0xFFFFFFFF, 1, &clip));
    EXPECT_TRUE(DrawLineAntialiased(buffer, 10, 10, 20, 20, 0xFFFFFFFF, 1, nullptr));
    for (uint32 y = 0; y < 4; ++y)
        for (uint32 x = 0; x < 4; ++x)
            EXPECT_EQ(buffer->GetPixel(x, y), y == 1 ? 0xFFFFFFFFu : 0u) << x << "," << y;
}

TEST_F(AlphaBltTest, LevelMapsBlendSourceIntoDestination)
{
    tAlphaBuffer source = MakeAlphaBuffer(4, 1, kAlpha555, k555White);
    // The last pixel has the transparent colour, so it must be skipped although its map level is
    // the highest.
    source->SetPixel(3, 0, 0x1234);
    source->SetTransparency(0x1234);
    tAlphaBuffer destination = MakeAlphaBuffer(4, 1, kAlpha555, 0);
    // Bytes above 31 count as 31.
    tAlphaBuffer map = MakeAlphaMap({{0, 16, 200, 31}});
    EXPECT_TRUE(AlphaBlt(source, destination, map, {0, 0, 4, 1}, {0, 0}, nullptr));
    // The top level gives 31 * 31 / 32 = 30 in each channel, not 31.
    const uint32 top = 30 << 10 | 30 << 5 | 30;
    EXPECT_EQ(AlphaPixels(*destination),
              (std::vector<std::vector<uint32>>{{0, 15 << 10 | 15 << 5 | 15, top, 0}}));

    // The same map with a plain colour: nothing is transparent now, so the fourth pixel is blended
    // too.
    tAlphaBuffer colored = MakeAlphaBuffer(4, 1, kAlpha555, 0);
    EXPECT_TRUE(AlphaBltConstSource(k555White, colored, map, {0, 0, 4, 1}, {0, 0}, nullptr));
    EXPECT_EQ(colored->GetPixel(3, 0), top);
}

TEST_F(AlphaBltTest, BlitsClipToTheDestinationAndRefuseRectanglesOutsideTheirBuffers)
{
    tAlphaBuffer source = MakeAlphaBuffer(4, 4, kAlpha555, k555White);
    tAlphaBuffer destination = MakeAlphaBuffer(4, 4, kAlpha555, 0);
    // Of the 4 by 4 source placed at (2, 3), only columns 2 and 3 of row 3 fall inside the
    // destination, hence two changed pixels.
    EXPECT_TRUE(AlphaBltConstAlpha(source, destination, 1.0f, {0, 0, 4, 4}, {2, 3}, nullptr));
    int changed = 0;
    for (const auto& row : AlphaPixels(*destination))
        for (uint32 pixel : row)
            changed += pixel != 0;
    EXPECT_EQ(changed, 2);
    EXPECT_NE(destination->GetPixel(3, 3), 0u);
    // Here nothing is left after clipping, and the answer is false.
    EXPECT_FALSE(AlphaBltConstAlpha(source, destination, 1.0f, {0, 0, 4, 4}, {9, 9}, nullptr));

    // A map smaller than the source rectangle is refused, not read past.
    tAlphaBuffer smallMap = MakeAlphaMap({{31}});
    EXPECT_FALSE(AlphaBlt(source, destination, smallMap, {0, 0, 4, 4}, {0, 0}, nullptr));
    EXPECT_FALSE(AlphaBltNoClip(source, destination, smallMap, {0, 0, 2, 2}, {0, 0}));
    // A null map is refused in the same way as one that is too small.
    EXPECT_FALSE(AlphaBltNoClip(source, destination, nullptr, {0, 0, 2, 2}, {0, 0}));
}

TEST_F(AlphaBltTest, OtherDestinationFormatsStayUntouched)
{
    tAlphaBuffer source = MakeAlphaBuffer(2, 2, kAlpha8888, 0xFFFFFFFF);
    tAlphaBuffer destination = MakeAlphaBuffer(2, 2, kAlpha8888, 0x11223344);
    // The answer is true although a 32-bit destination is left alone, so callers can't take it as
    // proof of drawing.
    EXPECT_TRUE(AlphaBltConstAlpha(source, destination, 0.5f, {0, 0, 2, 2}, {0, 0}, nullptr));
    EXPECT_EQ(destination->GetPixel(1, 1), 0x11223344u);
}

TEST_F(AlphaBltTest, ShadeMapsDarkenBrightenOrKeep)
{
    const uint32 grey = 8 << 10 | 8 << 5 | 8;
    // Each channel starts at 8. Level 0 quarters it to 2, level 24 doubles it to 16, and 255, far
    // past the last level, ends at the maximum of 31.
    const struct
    {
        uint8 shade;
        float alpha;
        uint32 expected;
    } cases[] = {
        {15, 1.0f, grey},
        {0, 1.0f, 2 << 10 | 2 << 5 | 2},
        {24, 1.0f, 16 << 10 | 16 << 5 | 16},
        {255, 1.0f, 31 << 10 | 31 << 5 | 31},
        // Alpha 0 pulls every level to 15.
        {0, 0.0f, grey},
    };
    for (const auto& c : cases)
    {
        tAlphaBuffer destination = MakeAlphaBuffer(2, 2, kAlpha555, grey);
        tAlphaBuffer map = MakeAlphaMap({{c.shade, c.shade}, {c.shade, c.shade}});
        EXPECT_TRUE(ShadeBltWithAdditionalAlpha(destination, map, c.alpha, {0, 0, 2, 2}, {0, 0}, nullptr));
        EXPECT_EQ(destination->GetPixel(1, 1), c.expected) << int(c.shade);
    }

    // This pixel has three different channels, 4, 17 and 20, so a neutral level that shifted any
    // of them would show.
    tAlphaBuffer destination = MakeAlphaBuffer(3, 3, kAlpha555, 0x1234);
    tAlphaBuffer neutral = MakeAlphaMap({{15, 15, 15}, {15, 15, 15}, {15, 15, 15}});
    const auto before = AlphaPixels(*destination);
    EXPECT_TRUE(ShadeBlt(destination, neutral, {0, 0, 3, 3}, {0, 0}, nullptr));
    EXPECT_EQ(AlphaPixels(*destination), before);
}

TEST_F(AlphaBltTest, StretchedShadeCoversTwoByTwoBlocksWithinTheMapRows)
{
    const uint32 grey = 8 << 10 | 8 << 5 | 8;
    const uint32 dark = 2 << 10 | 2 << 5 | 2;
    // The first map pixel darkens columns 0 and 1, and the second, at the neutral 15, keeps
    // columns 2 and 3.
    tAlphaBuffer map = MakeAlphaMap({{0, 15}});
    tAlphaBuffer destination = MakeAlphaBuffer(4, 6, kAlpha555, grey);
    // Six rows asked for, but the map has one: only two are shaded.
    EXPECT_TRUE(ShadeBltStretchNoClip(destination, map, {0, 0, 2, 1}, {0, 0, 4, 6}));
    const std::vector<uint32> shadedRow{dark, dark, grey, grey};
    const std::vector<uint32> plainRow(4, grey);
    EXPECT_EQ(AlphaPixels(*destination), (std::vector<std::vector<uint32>>{shadedRow, shadedRow, plainRow,
                                                                           plainRow, plainRow, plainRow}));

    // Three columns are not twice the map's two, so nothing is shaded, yet the answer is true.
    tAlphaBuffer untouched = MakeAlphaBuffer(4, 2, kAlpha555, grey);
    EXPECT_TRUE(ShadeBltStretch(untouched, map, {0, 0, 2, 1}, {0, 0, 3, 2}, nullptr));
    EXPECT_EQ(untouched->GetPixel(0, 0), grey);
}

TEST_F(AlphaBltTest, MaskedShadowsAndClearsFollowTheMaskAndKey)
{
    tAlphaBuffer destination = MakeAlphaBuffer(2, 1, kAlpha555, k555White);
    // The mask selects pixels instead of grading them: 1 applies the shadow to the first, and 0
    // keeps the second white.
    tAlphaBuffer mask = MakeAlphaMap({{1, 0}});
    EXPECT_TRUE(ShadowBlitConstAlpha(destination, mask, {0, 0, 2, 1}, {0, 0}, nullptr));
    EXPECT_EQ(AlphaPixels(*destination),
              (std::vector<std::vector<uint32>>{{15 << 10 | 15 << 5 | 15, k555White}}));
    // Without a table there are no new pixel values to write, so the call is refused.
    EXPECT_FALSE(ShadeBltConstAlpha(destination, mask, {0, 0, 2, 1}, {0, 0}, nullptr, nullptr));

    // The first pixel is not of the transparent colour, so the destination takes colour 0 in full,
    // not a mix with white. The second matches the key and keeps its white.
    tAlphaBuffer source = MakeAlphaBuffer(2, 1, kAlpha555, 0x0001);
    source->SetPixel(1, 0, 0x0042);
    source->SetTransparency(0x0042);
    tAlphaBuffer cleared = MakeAlphaBuffer(2, 1, kAlpha555, k555White);
    EXPECT_TRUE(
        AlphaBltHalfAlphaVariableSource1ConstSource2(source, cleared, 0, {0, 0, 2, 1}, {0, 0}, nullptr));
    EXPECT_EQ(AlphaPixels(*cleared), (std::vector<std::vector<uint32>>{{0, k555White}}));

    // The source's blue channel is its own level.
    tAlphaBuffer self = MakeAlphaBuffer(1, 1, kAlpha555, 0);
    // Red is 31 and blue 16, so the level is 16: red becomes 31 * 16 / 32 = 15 and blue 16 * 16 /
    // 32 = 8.
    tAlphaBuffer bluish = MakeAlphaBuffer(1, 1, kAlpha555, 31 << 10 | 16);
    EXPECT_TRUE(AlphaBltSelfAlpha(bluish, self, {0, 0, 1, 1}, {0, 0}, nullptr));
    EXPECT_EQ(self->GetPixel(0, 0), 15u << 10 | 8);
}

TEST_F(AlphaBltTest, MapFilesBecomeLevelsOrMasks)
{
    ScratchFolder folder;
    const std::string path = folder.Path() + "/map.bmp";
    // The two rows differ, so an upside-down read would fail. A width of 3 also brings in the
    // padding of BMP rows to four bytes.
    WriteAlphaMapFile(path, AlphaMapFileBytes({{255, 7, 8}, {16, 0, 128}}));

    // With 32 levels a byte is divided by 8: 255 gives 31, 7 gives 0 and 128 gives 16. With 2
    // levels the border lies at 128. A count of 0 acts as 1, which leaves level 0 as the only one.
    const struct
    {
        std::function<cIHBBuffer*()> read;
        std::vector<std::vector<uint32>> expected;
    } cases[] = {
        {[&] { return AlphaSurfaceFromFile(path.c_str(), 32); }, {{31, 0, 1}, {2, 0, 16}}},
        {[&] { return MaskSurfaceFromFile(path.c_str()); }, {{255, 7, 8}, {16, 0, 128}}},
        // Levels are kept within 1 to 32.
        {[&] { return AlphaSurfaceFromFile(path.c_str(), 0); }, {{0, 0, 0}, {0, 0, 0}}},
        {[&] { return AlphaSurfaceFromFile(path.c_str(), 1000); }, {{31, 0, 1}, {2, 0, 16}}},
        {[&] { return AlphaSurfaceFromFile(path.c_str(), 2); }, {{1, 0, 0}, {0, 0, 1}}},
    };
    for (const auto& c : cases)
    {
        cJXAutoRefCount<cIHBBuffer> map = AdoptAlphaObject(c.read());
        // ASSERT ends the test here, because the lines below go through the pointer.
        ASSERT_TRUE(map);
        EXPECT_EQ(map->GetColorType(), kAlphaMap);
        EXPECT_EQ(AlphaPixels(*map), c.expected);
        // Filling the map must not leave a lock open on the buffer that the caller receives.
        EXPECT_FALSE(map->IsLocked());
    }
}

TEST_F(AlphaBltTest, HostileMapFilesGiveNull)
{
    ScratchFolder folder;
    const std::string path = folder.Path() + "/map.bmp";
    // Each case starts from this good file and spoils one thing, so that a null result can be put
    // down to that one change.
    const std::vector<uint8> valid = AlphaMapFileBytes({{1, 2, 3}, {4, 5, 6}});
    // Writes the value lowest byte first, as BMP fields are stored: 20000 over four bytes becomes
    // 0x20, 0x4E, 0, 0.
    auto withField = [&](size_t offset, uint32 value, int bytes)
    {
        std::vector<uint8> file = valid;
        for (int i = 0; i < bytes; ++i)
            file[offset + size_t(i)] = uint8(value >> (8 * i));
        return file;
    };
    // The offsets are those of the BMP header: 14 its size, 18 the width, 22 the height and 28 the
    // bits per pixel. A negative height, which BMP uses for rows stored from the top, is refused
    // here too. Asking for 3 rows when the file holds 2 must fail instead of reading past the
    // data.
    const struct
    {
        const char* what;
        std::vector<uint8> file;
    } cases[] = {
        {"wrong magic", withField(0, 'X', 1)},
        {"core header", withField(14, 12, 4)},
        {"24 bits", withField(28, 24, 2)},
        {"zero width", withField(18, 0, 4)},
        {"negative height", withField(22, uint32(-2), 4)},
        {"width past the cap", withField(18, 20000, 4)},
        {"rows past the end", withField(22, 3, 4)},
        {"one byte short", {valid.begin(), valid.end() - 1}},
        {"header only", {valid.begin(), valid.begin() + 1078}},
        {"cut inside the palette", {valid.begin(), valid.begin() + 100}},
        {"empty", {}},
    };
    for (const auto& c : cases)
    {
        WriteAlphaMapFile(path, c.file);
        // Both readers get the same file, because each must refuse it by itself.
        EXPECT_EQ(AlphaSurfaceFromFile(path.c_str(), 32), nullptr) << c.what;
        EXPECT_EQ(MaskSurfaceFromFile(path.c_str()), nullptr) << c.what;
    }
    // A path with no file behind it and a null path give null as well.
    EXPECT_EQ(MaskSurfaceFromFile((folder.Path() + "/missing.bmp").c_str()), nullptr);
    EXPECT_EQ(MaskSurfaceFromFile(nullptr), nullptr);
}

TEST_F(AlphaBltTest, ServiceAnswersItsInterfaceAndForwards)
{
    cJXAutoRefCount<cIHBUnknown> object(cHBAlphaBlt::CreateObject());
    cJXAutoRefCount<cIHBAlphaBlt> blitter;
    // ASSERT again, as the blitter pointer is used right below.
    ASSERT_TRUE(object->QueryInterface(cIHBAlphaBlt::kIID, blitter.AsPPVoidParam()));
    EXPECT_EQ(blitter->GetAlphaLevelCount(), 32u);
    tAlphaBuffer destination = MakeAlphaBuffer(2, 2, kAlpha555, k555White);
    tAlphaBuffer mask = MakeAlphaMap({{1, 1}, {1, 1}});
    EXPECT_TRUE(blitter->BrightBlitConstAlphaNoClip(destination, mask, {0, 0, 2, 2}, {0, 0}));
    // White is already at the top of each channel, so brightening must leave it there and not
    // carry over into the next channel.
    EXPECT_EQ(destination->GetPixel(0, 0), k555White);
}
