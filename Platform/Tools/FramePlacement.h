#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Where the game's frame lands in a window of another size: as large as
// fits, its shape kept, centred, with bars on the two sides left over.
struct FramePlacement
{
    int32 x = 0;
    int32 y = 0;
    int32 width = 0;
    int32 height = 0;

    // Empty when either size is empty.
    static FramePlacement Fit(int32 gameWidth, int32 gameHeight, int32 windowWidth, int32 windowHeight);
    bool CoversWindow(int32 windowWidth, int32 windowHeight) const;
    // A window pixel as a game pixel; a point on a bar lies outside the game.
    void WindowToGame(int32 gameWidth, int32 gameHeight, int32& x, int32& y) const;
};
