#include "Platform/Tools/FramePlacement.h"

#include <gtest/gtest.h>

TEST(FramePlacement, TheFrameKeepsItsShapeCentredWithBars)
{
    struct Case
    {
        int32 gameWidth, gameHeight, windowWidth, windowHeight;
        FramePlacement expected;
    };
    const Case cases[] = {
        {1280, 800, 1280, 800, {0, 0, 1280, 800}},   // the display's own size
        {1024, 768, 1280, 800, {107, 0, 1066, 800}}, // 4:3 on 16:10: bars left and right
        {1280, 720, 1280, 800, {0, 40, 1280, 720}},  // 16:9 on 16:10: bars above and below
        {640, 400, 1280, 800, {0, 0, 1280, 800}},    // same shape, twice the size
        {960, 600, 1280, 1024, {0, 112, 1280, 800}}, {0, 600, 1280, 800, {0, 0, 0, 0}},
        {800, 600, 1280, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const FramePlacement placed =
            FramePlacement::Fit(c.gameWidth, c.gameHeight, c.windowWidth, c.windowHeight);
        EXPECT_EQ(placed.x, c.expected.x) << c.gameWidth << "x" << c.gameHeight;
        EXPECT_EQ(placed.y, c.expected.y) << c.gameWidth << "x" << c.gameHeight;
        EXPECT_EQ(placed.width, c.expected.width) << c.gameWidth << "x" << c.gameHeight;
        EXPECT_EQ(placed.height, c.expected.height) << c.gameWidth << "x" << c.gameHeight;
    }
}

TEST(FramePlacement, WindowPointsMapToTheGamePixelsDrawnUnderThem)
{
    const FramePlacement placed = FramePlacement::Fit(1024, 768, 1280, 800);
    struct Case
    {
        int32 x, y, gameX, gameY;
    };
    const Case cases[] = {
        {107, 0, 0, 0},
        {1172, 799, 1023, 767}, // the frame's corners
        {106, 400, -1, 384},    // on the left bar: outside
        {640, 400, 512, 384},   // the middle
    };
    for (const Case& c : cases)
    {
        int32 x = c.x, y = c.y;
        placed.WindowToGame(1024, 768, x, y);
        EXPECT_EQ(x, c.gameX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.gameY) << c.x << "," << c.y;
    }
    // A window the window manager made 20 rows lower than the game: its
    // picture is drawn from the bottom, so its rows sit 20 higher.
    const FramePlacement lower{0, -20, 1280, 800};
    int32 x = 10, y = 705;
    lower.WindowToGame(1280, 800, x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 725);
}
