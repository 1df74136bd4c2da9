/*
 * Checks circles and flood fills against shapes worked out independently: listed columns, a filled
 * ellipse, or a breadth-first search over a maze drawn in text. The flood fill runs on a buffer
 * that counts reads outside its area, so a scan that strays past an edge fails even when the
 * picture is right. The last test shuts a buffer down and checks that the drawing calls refuse it
 * and leave no lock behind.
 */
#include "HBFrame/Graphic/HBDraw/JXBufferDrawing.h"
#include "HBFrame/Graphic/HBDraw/tests/DrawTestBuffer.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <set>
#include <utility>

namespace
{
constexpr uint32 kInk = 0xFF102030;

// Columns lit on one row.
std::set<int32> LitColumns(const cHBBuffer& buffer, int32 row)
{
    // Only an exact match with the ink counts, alpha included.
    std::set<int32> columns;
    for (uint32 x = 0; x < buffer.Width(); ++x)
        if (buffer.GetPixel(x, uint32(row)) == kInk)
            columns.insert(int32(x));
    return columns;
}

// Both ends are included; a last value below the first gives an empty set.
std::set<int32> Range(int32 first, int32 last)
{
    std::set<int32> values;
    for (int32 value = first; value <= last; ++value)
        values.insert(value);
    return values;
}

TEST(DrawCircle, ThinCircleTouchesItsBoxInFivePixelsPerSide)
{
    auto buffer = MakeDrawBuffer(21, 21);
    // Right and bottom are lit too: the box 2 to 18 gives radius 8 around (10, 10).
    ASSERT_TRUE(JXDrawDrawCircle(buffer, 2, 2, 18, 18, kInk, 1));
    EXPECT_EQ(LitColumns(*buffer, 2), Range(8, 12));
    EXPECT_EQ(LitColumns(*buffer, 18), Range(8, 12));
    for (int32 y = 0; y < 21; ++y)
    {
        // The circle is symmetric, so the left and right sides light the same five places as the
        // top and bottom rows.
        const bool onSide = y >= 8 && y <= 12;
        EXPECT_EQ(buffer->GetPixel(2, uint32(y)) == kInk, onSide) << y;
        EXPECT_EQ(buffer->GetPixel(18, uint32(y)) == kInk, onSide) << y;
    }
    // One row beyond the box on either side must stay empty.
    EXPECT_TRUE(LitColumns(*buffer, 1).empty());
    EXPECT_TRUE(LitColumns(*buffer, 19).empty());
}

TEST(DrawCircle, ThickRingRunsFromTheInnerToTheOuterOutline)
{
    // Radius 10, thickness 2: the lit half-row dy spans columns first..last
    // either side of the centre (10, 10).
    const std::pair<int32, int32> runs[] = {{8, 9}, {8, 9}, {8, 9}, {7, 9}, {7, 9}, {6, 8},
                                            {5, 8}, {3, 7}, {0, 6}, {0, 4}, {0, 0}};
    auto buffer = MakeDrawBuffer(21, 21);
    ASSERT_TRUE(JXDrawDrawCircle(buffer, 0, 0, 20, 20, kInk, 2));
    for (int32 dy = 0; dy <= 10; ++dy)
    {
        std::set<int32> expected;
        // Each distance is mirrored about column 10. For dy = 8 the run 0 to 6 lights columns 4 to
        // 16, and the set merges the two equal entries at distance 0.
        for (int32 x = runs[dy].first; x <= runs[dy].second; ++x)
            expected.insert({10 - x, 10 + x});
        // The outline's extreme points stand alone on the middle row.
        if (dy == 0)
            expected.insert({0, 20});
        EXPECT_EQ(LitColumns(*buffer, 10 + dy), expected) << dy;
        EXPECT_EQ(LitColumns(*buffer, 10 - dy), expected) << dy;
    }
}

TEST(DrawCircle, ThicknessReachingTheRadiusFillsTheDisc)
{
    auto circle = MakeDrawBuffer(24, 24);
    auto disc = MakeDrawBuffer(24, 24);
    // The bottom of 7 does not count: the height follows from the diameter of 20, so the matching
    // ellipse ends at 1 + 20 = 21.
    ASSERT_TRUE(JXDrawDrawCircle(circle, 0, 1, 20, 7, kInk, 10));
    FillEllipse(disc, 0, 1, 20, 21, kInk);
    EXPECT_EQ(Picture(*circle, kInk), Picture(*disc, kInk));
    // A disc of radius 10 covers about 314 pixels; without this check two empty pictures would
    // also be equal.
    EXPECT_GT(CountColor(*circle, kInk), 300);
}

TEST(DrawCircle, RefusesOutOfRangeReversedOrZeroThicknessCircles)
{
    struct Case
    {
        int32 left, top, right;
        uint32 thickness;
    };
    // The fourth case has all its arguments in range, but top plus diameter is 4100, beyond 4096.
    // The last one has a width that does not fit in int32.
    const Case cases[] = {
        {0, 0, 5000, 1}, {0, 0, 5000, 3000},           {-4097, 0, 10, 1}, {0, 4090, 10, 1}, {0, 0, 20, 0},
        {10, 0, 4, 1},   {INT32_MIN, 0, INT32_MAX, 1},
    };
    auto buffer = MakeDrawBuffer(16, 16);
    for (const Case& c : cases)
        EXPECT_FALSE(JXDrawDrawCircle(buffer, c.left, c.top, c.right, 0, kInk, c.thickness)) << c.right;
    EXPECT_EQ(CountColor(*buffer, kInk), 0);
}

TEST(DrawCircle, SkipsThePixelsOutsideTheBuffer)
{
    // Centred near the top-left corner, so most of each outline is outside.
    for (const uint32 thickness : {1u, 5u})
    {
        auto buffer = MakeDrawBuffer(24, 24);
        // The diameter is 40, so the centre is (2, 2) and the radius 20. The two points checked
        // are the rightmost and the lowest, both just inside the 24 x 24 buffer.
        EXPECT_TRUE(JXDrawDrawCircle(buffer, -18, -18, 22, 0, kInk, thickness));
        EXPECT_EQ(buffer->GetPixel(22, 2), kInk) << thickness;
        EXPECT_EQ(buffer->GetPixel(2, 22), kInk) << thickness;
    }
}

// A buffer that records reads beyond its rows.
class cCheckedBuffer : public cHBBuffer
{
public:
    // The flood fill reads through the virtual call and so lands here. The read is still passed
    // on, which lets the fill run to its end and the test report the count.
    uint32 GetPixel(uint32 x, uint32 y) const override
    {
        if (x >= Width() || y >= Height())
            ++mOutsideReads;
        return cHBBuffer::GetPixel(x, y);
    }
    // Mutable because reading a pixel is a const call.
    mutable int mOutsideReads = 0;
};

// Walls drawn with '#', open pixels with '.'.
cJXAutoRefCount<cCheckedBuffer> MakeMaze(const std::vector<std::string>& rows, cHBBufferColorType type,
                                         uint32 wall, uint32 open)
{
    // The first row sets the width, so there must be at least one row and all rows must be equally
    // long.
    cJXAutoRefCount<cCheckedBuffer> buffer(new cCheckedBuffer);
    EXPECT_TRUE(buffer->Init(uint32(rows[0].size()), uint32(rows.size()), type));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            buffer->SetPixel(uint32(x), uint32(y), rows[y][x] == '#' ? wall : open);
    return buffer;
}

// The open pixels 4-connected to the seed, by breadth-first search.
std::vector<std::string> Reachable(const std::vector<std::string>& rows, int32 seedX, int32 seedY)
{
    // The result also serves as the visited set. A cell is marked when it is queued, not when it
    // is taken out, so none is queued twice. A '#' means reached here but wall in the input, which
    // lets the result be compared with a picture of the fill colour.
    std::vector<std::string> result(rows.size(), std::string(rows[0].size(), '.'));
    std::deque<std::pair<int32, int32>> queue{{seedX, seedY}};
    result[size_t(seedY)][size_t(seedX)] = '#';
    while (!queue.empty())
    {
        const auto [x, y] = queue.front();
        queue.pop_front();
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        {
            const int32 nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || ny >= int32(rows.size()) || nx >= int32(rows[0].size()) ||
                rows[size_t(ny)][size_t(nx)] == '#' || result[size_t(ny)][size_t(nx)] == '#')
                continue;
            result[size_t(ny)][size_t(nx)] = '#';
            queue.push_back({nx, ny});
        }
    }
    return result;
}

TEST(FloodFill, FillsExactlyTheRegionConnectedToTheSeed)
{
    const std::vector<std::string> maze = {
        "..........#.....", ".########.#.###.", ".#......#.#...#.", ".#.####.#.###.#.",
        ".#.#..#.#...#.#.", ".#.#.##.####.#..", ".#.#........#.##", ".#.##########...",
        ".#..............", "#########.######", "....#.....#.....",
    };
    struct Case
    {
        cHBBufferColorType type;
        uint32 wall;
        uint32 open;
        uint32 fill;
        int32 seedX, seedY;
    };
    // Seed (5, 4) lies in a pocket that opens only downwards through column 4, so the fill has to
    // turn back to get out. Of the seeds on the bottom row, (15, 10) and (0, 10) are walled in
    // with five and four pixels, while (6, 10) escapes upwards through the gap at column 9.
    const Case cases[] = {
        {kDrawType8888, 0xFF000001, 0xFF000000, kInk, 5, 4},
        // 32-bit pixels match on their colour bits: the open alpha differs.
        {kDrawType8888, 0xFF000001, 0x00000000, kInk, 0, 0},
        {{cHBBufferColorType::kColorType8Bit, 8}, 1, 0, 0x77, 15, 10},
        {{cHBBufferColorType::kColorType565, 16}, 0xF800, 0x001F, 0x07E0, 6, 10},
        {{cHBBufferColorType::kColorType565, 16}, 0xF800, 0x001F, 0x07E0, 0, 10},
    };
    for (const Case& c : cases)
    {
        auto buffer = MakeMaze(maze, c.type, c.wall, c.open);
        ASSERT_TRUE(JXDrawFloodFill(buffer, c.seedX, c.seedY, c.fill));
        // The fill differs from wall and open colours in every case, so the picture shows just the
        // pixels that were written.
        EXPECT_EQ(Picture(*buffer, c.fill), Reachable(maze, c.seedX, c.seedY)) << c.seedX << "," << c.seedY;
        // Seeds on the bottom row must not look at the row below it.
        EXPECT_EQ(buffer->mOutsideReads, 0);
    }
}

TEST(FloodFill, LeavesTheBufferAloneForSeedsOutsideOrTheSameColour)
{
    auto buffer = MakeMaze({"....", "...."}, kDrawType8888, 0, 0xFF000005);
    // The fill matches the open pixels in the low 24 bits and differs only in alpha. It counts as
    // the same colour, so the alpha must stay 0xFF, as the count below requires.
    EXPECT_TRUE(JXDrawFloodFill(buffer, 1, 1, 0x00000005));
    EXPECT_TRUE(JXDrawFloodFill(buffer, -1, 0, kInk));
    // Row 2 is the first one below this two-row buffer.
    EXPECT_TRUE(JXDrawFloodFill(buffer, 0, 2, kInk));
    EXPECT_EQ(CountColor(*buffer, 0xFF000005), 8);
    EXPECT_EQ(buffer->mOutsideReads, 0);
}
// A buffer shut down keeps its size but has no pixel memory: every pixel
// step refuses it rather than reading or writing through a null pointer.
TEST(PixelSteps, RefuseABufferWithoutPixelMemory)
{
    auto live = MakeDrawBuffer(8, 8);
    auto released = MakeDrawBuffer(8, 8);
    released->Shutdown();
    // The kept size matters: the coordinates below all lie inside it, so a refusal cannot come
    // from a range check.
    ASSERT_EQ(released->Width(), 8u);
    struct Case
    {
        const char* step;
        std::function<bool()> run;
    };
    // The thin and the thick circle are separate cases, and stretching is tried with the released
    // buffer on either end.
    const Case cases[] = {
        {"flood fill", [&] { return JXDrawFloodFill(released, 1, 1, kInk); }},
        {"thin circle", [&] { return JXDrawDrawCircle(released, 0, 0, 7, 7, kInk, 1); }},
        {"thick circle", [&] { return JXDrawDrawCircle(released, 0, 0, 7, 7, kInk, 2); }},
        {"stretch into",
         [&] {
             return JXDrawBltStretch(released, live, {0, 0, 2, 2}, {0, 0, 8, 8}, nullptr);
         }},
        {"stretch from",
         [&] {
             return JXDrawBltStretch(live, released, {0, 0, 2, 2}, {0, 0, 8, 8}, nullptr);
         }},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(c.run()) << c.step;
    // A single pixel write must be dropped quietly, and the read then gives 0.
    released->SetPixel(1, 1, kInk);
    EXPECT_EQ(released->GetPixel(1, 1), 0u);
    // A refused call must not keep a lock, not even on the live buffer that was its partner.
    EXPECT_FALSE(released->IsLocked());
    EXPECT_FALSE(live->IsLocked());
}
} // namespace
