/*
 * Checks the frame, tiling and stretching blits pixel by pixel on 32-bit buffers. The source
 * pixels encode their own coordinates, and each test works out which source pixel a destination
 * pixel should show, or that it should still hold the background. Other tests pass empty, reversed
 * or outlying rectangles and check both the returned flag and that no pixel changed. A refusal is
 * false, while a valid call that has nothing to draw is true.
 */
#include "HBFrame/Graphic/HBDraw/tests/DrawTestBuffer.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
constexpr cHBBufferColorType kType888{cHBBufferColorType::kColorType888, 32};
// Differs from every position colour in these small sources, whose third byte is zero, so an
// untouched pixel cannot pass for a copied one.
constexpr uint32 kBackground = 0x00ABCDEF;

// Every pixel names its own position, so a copied pixel tells where it came
// from.
uint32 PositionColor(int32 x, int32 y)
{
    // Column in the low byte and row in the next: (3, 2) gives 0x0203. Colours stay distinct while
    // the column is below 256.
    return uint32(y) << 8 | uint32(x);
}

cJXAutoRefCount<cHBBuffer> PositionBuffer(uint32 width, uint32 height)
{
    auto buffer = MakeDrawBuffer(width, height, kType888);
    for (uint32 y = 0; y < height; ++y)
        for (uint32 x = 0; x < width; ++x)
            buffer->SetPixel(x, y, PositionColor(int32(x), int32(y)));
    return buffer;
}

cJXAutoRefCount<cHBBuffer> BackgroundBuffer(uint32 width, uint32 height)
{
    auto buffer = MakeDrawBuffer(width, height, kType888);
    buffer->Fill(kBackground, nullptr);
    return buffer;
}

int64 Wrap(int64 value, int64 modulus)
{
    // The remainder in C++ takes the sign of the dividend, so the modulus is added once and
    // reduced again: -3 with modulus 10 gives -3, then 7.
    return ((value % modulus) + modulus) % modulus;
}

bool Inside(const cJXRect& rect, int32 x, int32 y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// Compares every pixel's colour (the low 24 bits; blits make the unused top
// byte opaque) with what the model says it should hold; nullopt leaves the
// background.
template <class tModel> void ExpectPixels(const cHBBuffer& buffer, tModel model, const char* what)
{
    for (int32 y = 0; y < int32(buffer.Height()); ++y)
        for (int32 x = 0; x < int32(buffer.Width()); ++x)
        {
            const std::optional<uint32> expected = model(x, y);
            // A failed assertion leaves only this helper, after the first wrong pixel; the calling
            // test goes on with its next case.
            ASSERT_EQ(buffer.GetPixel(uint32(x), uint32(y)) & 0xFFFFFF, expected.value_or(kBackground))
                << what << " at " << x << "," << y;
        }
}

TEST(BltEdge, CopiesCornersAndTilesEdgesBetweenThem)
{
    struct Case
    {
        int32 size;
        bool drawCentre;
    };
    // 8 x 8 leaves no room between the 4 x 4 corners: only corners are drawn.
    const Case cases[] = {{10, true}, {10, false}, {8, true}, {13, true}};
    auto source = PositionBuffer(12, 12);
    for (const Case& c : cases)
    {
        auto destination = BackgroundBuffer(16, 16);
        ASSERT_TRUE(JXDrawBltEdge(destination, source, {0, 0, 4, 4}, {0, 0, c.size, c.size}, c.drawCentre));
        // Source column or row for a destination one: corner cells at both
        // ends, the middle cell repeated from the corner's edge on.
        const auto sourceIndex = [&](int32 at) -> std::optional<int32>
        {
            // With size 13, columns 0 to 3 map to themselves, 4 to 8 map to 4, 5, 6, 7, 4 and 9 to
            // 12 map to 8 to 11. Size 10 leaves only columns 4 and 5 between the corners.
            if (at >= c.size)
                return std::nullopt;
            if (at < 4)
                return at;
            if (at >= c.size - 4)
                return 8 + at - (c.size - 4);
            return 4 + (at - 4) % 4;
        };
        ExpectPixels(
            *destination,
            [&](int32 x, int32 y) -> std::optional<uint32>
            {
                const auto column = sourceIndex(x);
                const auto row = sourceIndex(y);
                // Dividing by the cell size of 4 gives the cell index, so 1 in both directions
                // means the centre cell, which stays background when it is not asked for.
                if (!column || !row || (!c.drawCentre && *column / 4 == 1 && *row / 4 == 1))
                    return std::nullopt;
                return PositionColor(*column, *row);
            },
            "frame");
    }
}

TEST(BltTiled, RepeatsTheSourceShiftedByTheOffsetsWithinBufferAndClip)
{
    struct Case
    {
        cJXRect sourceRect;
        cJXRect destinationRect;
        int32 offsetX;
        int32 offsetY;
        std::optional<cJXRect> clip;
        // The tile the source rectangle leaves inside its buffer.
        cJXRect tile;
    };
    // Between them the cases cover a tile that divides neither side of the target, a target
    // starting left of the buffer, a clip reaching below it, and offsets at both ends of the int32
    // range.
    const Case cases[] = {
        // A 10-wide tile moved 3 right: column 0 shows source column 7.
        {{0, 0, 10, 4}, {0, 0, 24, 20}, 3, 0, std::nullopt, {0, 0, 10, 4}},
        {{2, 1, 7, 6}, {-3, 2, 30, 17}, -5, 7, std::nullopt, {2, 1, 7, 6}},
        {{0, 0, 3, 3}, {1, 1, 20, 20}, 0, 0, cJXRect{4, 5, 9, 30}, {0, 0, 3, 3}},
        {{0, 0, 3, 3}, {0, 0, 24, 24}, INT32_MIN, INT32_MAX, std::nullopt, {0, 0, 3, 3}},
        // Reaching past the source buffer: the tile is what lies inside.
        {{8, 9, 14, 14}, {0, 0, 24, 24}, 0, 0, std::nullopt, {8, 9, 12, 12}},
    };
    auto source = PositionBuffer(12, 12);
    for (const Case& c : cases)
    {
        auto destination = BackgroundBuffer(24, 20);
        const cJXRect* clip = c.clip ? &*c.clip : nullptr;
        ASSERT_TRUE(
            JXDrawBltTiled(destination, source, c.sourceRect, c.destinationRect, c.offsetX, c.offsetY, clip));
        ExpectPixels(
            *destination,
            [&](int32 x, int32 y) -> std::optional<uint32>
            {
                if (!Inside(c.destinationRect, x, y) || (clip && !Inside(*clip, x, y)))
                    return std::nullopt;
                // Worked out in 64 bits because subtracting an offset of INT32_MIN would overflow
                // 32. In the second case x = 0 gives 0 + 3 + 5 = 8, which wraps to 3 in a 5-wide
                // tile, so source column 2 + 3 = 5 is expected.
                const int64 column = Wrap(int64(x) - c.destinationRect.left - c.offsetX, c.tile.Width());
                const int64 row = Wrap(int64(y) - c.destinationRect.top - c.offsetY, c.tile.Height());
                return PositionColor(c.tile.left + int32(column), c.tile.top + int32(row));
            },
            "tiles");
    }
}

TEST(BltTiled, RefusesATileWithNoPixelsAndDrawsNothing)
{
    auto source = PositionBuffer(12, 12);
    auto destination = BackgroundBuffer(8, 8);
    // In order: no width, no height, reversed, starting just past the last source column, and
    // ending just before the first one.
    const cJXRect emptyTiles[] = {{3, 3, 3, 9}, {3, 3, 9, 3}, {5, 5, 2, 2}, {12, 0, 20, 5}, {-4, -4, 0, 0}};
    for (const cJXRect& tile : emptyTiles)
        EXPECT_FALSE(JXDrawBltTiled(destination, source, tile, {0, 0, 8, 8}, 0, 0, nullptr));
    EXPECT_EQ(CountColor(*destination, kBackground), 64);
}

TEST(BltTiled, DrawsNothingWhereTheTargetRectangleMissesBufferOrClip)
{
    auto source = PositionBuffer(12, 12);
    auto destination = BackgroundBuffer(8, 8);
    const cJXRect clip{20, 20, 30, 30};
    // The target starts at column 8, the first one past the 8-wide buffer. The next call has a
    // target that fits but a clip that lies wholly outside it.
    EXPECT_TRUE(JXDrawBltTiled(destination, source, {0, 0, 4, 4}, {8, 0, 20, 8}, 0, 0, nullptr));
    EXPECT_TRUE(JXDrawBltTiled(destination, source, {0, 0, 4, 4}, {0, 0, 8, 8}, 0, 0, &clip));
    EXPECT_EQ(CountColor(*destination, kBackground), 64);
}

TEST(BltTiled, FillsWithASinglePixelSourceUnlessItIsTheColourKey)
{
    auto source = PositionBuffer(4, 4);
    auto destination = BackgroundBuffer(8, 8);
    const cJXRect clip{0, 0, 8, 2};
    // Offsets of 9 change nothing here, since a pattern of one pixel looks the same however far it
    // is moved.
    ASSERT_TRUE(JXDrawBltTiled(destination, source, {2, 1, 3, 2}, {1, 0, 5, 8}, 9, 9, &clip));
    ExpectPixels(
        *destination,
        [&](int32 x, int32 y) -> std::optional<uint32>
        {
            if (x >= 1 && x < 5 && y < 2)
                return PositionColor(2, 1);
            return std::nullopt;
        },
        "single pixel");

    // The key equals the very pixel used as the source, so the call succeeds and leaves all 64
    // pixels alone.
    source->SetTransparency(PositionColor(2, 1));
    auto untouched = BackgroundBuffer(8, 8);
    EXPECT_TRUE(JXDrawBltTiled(untouched, source, {2, 1, 3, 2}, {0, 0, 8, 8}, 0, 0, nullptr));
    EXPECT_EQ(CountColor(*untouched, kBackground), 64);
    // Column 4 is one past the 4-wide source, so there is no pixel to take the colour from.
    EXPECT_FALSE(JXDrawBltTiled(untouched, source, {4, 0, 5, 1}, {0, 0, 8, 8}, 0, 0, nullptr));
}

TEST(BltStretch, ScalesEachSourcePixelOntoItsShareOfTheDestination)
{
    struct Case
    {
        cJXRect sourceRect;
        cJXRect destinationRect;
        std::optional<cJXRect> clip;
    };
    const Case cases[] = {
        // 2 x 2 onto 4 x 4: every source pixel becomes a 2 x 2 block.
        {{0, 0, 2, 2}, {0, 0, 4, 4}, std::nullopt},
        {{1, 2, 7, 5}, {-2, 3, 9, 16}, std::nullopt},
        {{0, 0, 6, 6}, {1, 1, 4, 3}, std::nullopt},
        {{0, 0, 3, 3}, {0, 0, 12, 12}, cJXRect{2, 5, 7, 9}},
    };
    auto source = PositionBuffer(8, 8);
    for (const Case& c : cases)
    {
        auto destination = BackgroundBuffer(12, 12);
        const cJXRect* clip = c.clip ? &*c.clip : nullptr;
        ASSERT_TRUE(JXDrawBltStretch(destination, source, c.sourceRect, c.destinationRect, clip));
        // Steps are 16.16 fixed point and truncated, and the expected value must round the same
        // way. Six source columns over eleven give 393216 / 11 = 35746, not quite 6/11 of a pixel.
        const int64 stepX = (int64(c.sourceRect.Width()) << 16) / c.destinationRect.Width();
        const int64 stepY = (int64(c.sourceRect.Height()) << 16) / c.destinationRect.Height();
        ExpectPixels(
            *destination,
            [&](int32 x, int32 y) -> std::optional<uint32>
            {
                if (!Inside(c.destinationRect, x, y) || (clip && !Inside(*clip, x, y)))
                    return std::nullopt;
                // Half a step is added to sample the middle of each destination pixel. For 2 onto
                // 4 the step is 0x8000: x = 1 gives 0x4000 + 0x8000 = 0xC000, column 0, and x = 2
                // gives 0x14000, column 1. Counting from the rectangle's left keeps the phase when
                // the buffer edge or the clip cuts columns off.
                const int64 column =
                    ((int64(c.sourceRect.left) << 16) + stepX / 2 + (x - c.destinationRect.left) * stepX) >>
                    16;
                const int64 row =
                    ((int64(c.sourceRect.top) << 16) + stepY / 2 + (y - c.destinationRect.top) * stepY) >> 16;
                return PositionColor(int32(column), int32(row));
            },
            "stretch");
    }
    // The same doubling with its results written out, so that it does not rest on the formula
    // above.
    auto doubled = BackgroundBuffer(4, 4);
    ASSERT_TRUE(JXDrawBltStretch(doubled, source, {0, 0, 2, 2}, {0, 0, 4, 4}, nullptr));
    EXPECT_EQ(doubled->GetPixel(1, 1), PositionColor(0, 0));
    EXPECT_EQ(doubled->GetPixel(2, 3), PositionColor(1, 1));
}

TEST(BltStretch, RefusesEmptyOrOutOfRangeRectanglesAndUnsplittableSources)
{
    auto source = PositionBuffer(8, 8);
    auto bytes = MakeDrawBuffer(8, 8, {cHBBufferColorType::kColorType8Bit, 8});
    auto destination = BackgroundBuffer(8, 8);
    struct Case
    {
        cHBBuffer* source;
        cJXRect sourceRect;
        cJXRect destinationRect;
    };
    // The first two have an empty source and an empty destination, the next two reach one column
    // past the right and the left of the source. The last has rectangles in range, so only its
    // 8-bit pixels can cause the refusal.
    const Case cases[] = {
        {source, {0, 0, 0, 4}, {0, 0, 8, 8}}, {source, {0, 0, 4, 4}, {3, 3, 3, 8}},
        {source, {4, 4, 9, 8}, {0, 0, 8, 8}}, {source, {-1, 0, 4, 4}, {0, 0, 8, 8}},
        {bytes, {0, 0, 4, 4}, {0, 0, 8, 8}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(JXDrawBltStretch(destination, c.source, c.sourceRect, c.destinationRect, nullptr));
    EXPECT_EQ(CountColor(*destination, kBackground), 64);
    // A destination wholly outside the buffer is nothing to do, not an error.
    EXPECT_TRUE(JXDrawBltStretch(destination, source, {0, 0, 4, 4}, {INT32_MIN, 0, -5, 8}, nullptr));
    EXPECT_EQ(CountColor(*destination, kBackground), 64);
}
} // namespace
