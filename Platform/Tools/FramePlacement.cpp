/*
 * Fits a frame into a window by comparing the two shapes and shortening one side, then maps window
 * points back through the same rectangle. An empty placement leaves points unchanged.
 */
#include "Platform/Tools/FramePlacement.h"

#include <cmath>

namespace
{
// Truncated toward minus infinity, so that a point just left of the frame
// stays outside it.
int32 MapCoordinate(int32 value, int32 offset, int32 placed, int32 game)
{
    // With the frame at x 240, 1440 wide for a game of 800, pixel 239 gives -0.56 and so -1; a
    // plain cast would give 0, inside the game.
    return int32(std::floor(double(value - offset) * double(game) / double(placed)));
}
} // namespace

FramePlacement FramePlacement::Fit(int32 gameWidth, int32 gameHeight, int32 windowWidth, int32 windowHeight)
{
    if (gameWidth <= 0 || gameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0)
        return {};
    FramePlacement placed{0, 0, windowWidth, windowHeight};
    // Cross-multiplied in 64 bits: the wider side decides without rounding.
    const int64 game = int64(gameWidth) * windowHeight;
    // 800 x 600 in 1920 x 1080 compares 864000 with 1152000, so the width shrinks to 1440 and x is
    // 240.
    const int64 window = int64(windowWidth) * gameHeight;
    if (game > window)
        placed.height = int32(int64(windowWidth) * gameHeight / gameWidth);
    else if (game < window)
        placed.width = int32(int64(windowHeight) * gameWidth / gameHeight);
    placed.x = (windowWidth - placed.width) / 2;
    placed.y = (windowHeight - placed.height) / 2;
    return placed;
}

bool FramePlacement::CoversWindow(int32 windowWidth, int32 windowHeight) const
{
    return x == 0 && y == 0 && width == windowWidth && height == windowHeight;
}

void FramePlacement::WindowToGame(int32 gameWidth, int32 gameHeight, int32& px, int32& py) const
{
    if (width <= 0 || height <= 0)
        return;
    px = MapCoordinate(px, x, width, gameWidth);
    py = MapCoordinate(py, y, height, gameHeight);
}
