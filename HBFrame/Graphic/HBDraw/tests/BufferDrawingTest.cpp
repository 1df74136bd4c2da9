/*
 * Draws frames, outlines, lines and triangles into small buffers and compares the result with
 * pictures made of characters. FramePicture tells three colours apart, while Picture and
 * CountColor look for a single ink.
 */
#include "HBFrame/Graphic/HBDraw/JXBufferDrawing.h"
#include "HBFrame/Graphic/HBDraw/tests/DrawTestBuffer.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32 kOutlineInk = 0xFF445566;

// The picture with each pixel named: 'L' light, 'D' dark, 'B' base, '.'
// untouched.
std::vector<std::string> FramePicture(const cHBBuffer& buffer, uint32 light, uint32 dark, uint32 base)
{
    std::vector<std::string> rows;
    for (uint32 y = 0; y < buffer.Height(); ++y)
    {
        std::string row;
        for (uint32 x = 0; x < buffer.Width(); ++x)
        {
            const uint32 pixel = buffer.GetPixel(x, y);
            // The first match wins, so the three colours must differ in the buffer's format for
            // the picture to be readable.
            row += pixel == light ? 'L' : pixel == dark ? 'D' : pixel == base ? 'B' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(BufferDrawing, RaisedAndSunkenFramesShadeTheirSidesAndClampTheChannels)
{
    struct Case
    {
        bool raised;
        bool fill;
        std::vector<std::string> expected;
    };
    // The rectangle {1, 1, 5, 4} covers columns 1 to 4 and rows 1 to 3. The right and bottom sides
    // own the two corners they share with the left and top sides.
    const Case cases[] = {
        {true, true, {"......", ".LLLD.", ".LBBD.", ".DDDD.", "......"}},
        {false, false, {"......", ".DDDL.", ".D..L.", ".LLLL.", "......"}},
    };
    for (const Case& c : cases)
    {
        auto buffer = MakeDrawBuffer(6, 5);
        // Both shades lie 56 from the base in each channel, held to 0 and 255: 230 + 56 gives 255
        // and 10 - 56 gives 0.
        const uint32 bright = buffer->ConvertRGBValueToNative(255, 66, 184);
        const uint32 dim = buffer->ConvertRGBValueToNative(174, 0, 72);
        const uint32 base = buffer->ConvertRGBValueToNative(230, 10, 128);
        EXPECT_TRUE(DrawRaisedRect(buffer, {1, 1, 5, 4}, 230, 10, 128, c.raised, c.fill));
        EXPECT_EQ(FramePicture(*buffer, bright, dim, base), c.expected) << c.raised;
        EXPECT_FALSE(buffer->IsLocked());
    }

    cJXAutoRefCount<cHBBuffer> empty(new cHBBuffer);
    EXPECT_FALSE(DrawRaisedRect(empty, {0, 0, 4, 4}, 1, 2, 3, true, true));
}

TEST(BufferDrawing, OutlinesDrawTheirThicknessInsideTheRectangle)
{
    auto buffer = MakeDrawBuffer(8, 7);
    // Two pixels off each side of the 6 by 6 rectangle leave a 2 by 2 hole.
    EXPECT_TRUE(DrawRectangleOutline(buffer, {1, 1, 7, 7}, kOutlineInk, 2));
    const std::vector<std::string> expected = {
        "........", ".######.", ".######.", ".##..##.", ".##..##.", ".######.", ".######.",
    };
    EXPECT_EQ(Picture(*buffer, kOutlineInk), expected);
}

TEST(BufferDrawing, OutlinesAndLinesReachingTheEndsOfTheIntRangeDrawOnlyWhatIsInside)
{
    auto buffer = MakeDrawBuffer(8, 7);
    // Right and bottom at the lowest int: the edges stay far outside.
    EXPECT_TRUE(DrawRectangleOutline(buffer, {-10, -10, INT32_MIN, INT32_MIN}, kOutlineInk, 3));
    // One row high, so it shows as a full row 2, although its width does not fit an int.
    EXPECT_TRUE(DrawRectangleOutline(buffer, {INT32_MIN, 2, INT32_MAX, 3}, kOutlineInk, 1));
    // A line from one end of the range to the other crosses the buffer.
    EXPECT_TRUE(buffer->DrawLine(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, int32(kOutlineInk), 1));
    const std::vector<std::string> expected = {
        "#.......", ".#......", "########", "...#....", "....#...", ".....#..", "......#.",
    };
    EXPECT_EQ(Picture(*buffer, kOutlineInk), expected);
}

TEST(BufferDrawing, TrianglesFillOnlyWhenTheSecondPointRunsDownTheLeftSide)
{
    auto buffer = MakeDrawBuffer(18, 18);
    // The same three corners as below, but with the second point at the top right, draw nothing.
    DrawTriangle(buffer, 0, 0, 16, 0, 8, 16, kOutlineInk);
    EXPECT_EQ(CountColor(*buffer, kOutlineInk), 0);
    DrawTriangle(buffer, 0, 0, 8, 16, 16, 0, kOutlineInk);
    const std::vector<std::string> picture = Picture(*buffer, kOutlineInk);
    // Pointing down: full width along the top, narrowing to the tip.
    EXPECT_EQ(picture[0], "################..");
    // The left edge is at 14 / 2 = 7 and the right at 16 - 7 = 9, exclusive, which leaves columns
    // 7 and 8.
    EXPECT_EQ(picture[14], ".......##.........");
    EXPECT_EQ(picture[16], "..................");
    EXPECT_FALSE(buffer->IsLocked());
}
} // namespace
