#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Advisors/GameDataAdvisorScreens.h"

#include <algorithm>

// The frame that marks a pause along the view's edges, as its left edge
// shows it.
namespace PauseBorderOnScreen
{
inline cJXRect LeftEdge(const cX11Window::Picture& screen)
{
    return {0, screen.height / 4, 8, screen.height / 2};
}

inline long FramePixels(const cX11Window::Picture& screen)
{
    const cJXRect edge = LeftEdge(screen);
    long count = 0;
    for (int y = std::max(edge.top, 0); y < std::min(edge.bottom, screen.height); ++y)
        for (int x = std::max(edge.left, 0); x < std::min(edge.right, screen.width); ++x)
            count += (screen.At(x, y) & 0xFFFFFF) == GameDataFolder::kBorderRGB;
    return count;
}

// Most of the edge's rows carry the frame.
inline bool Framed(const cX11Window::Picture& screen)
{
    return FramePixels(screen) > LeftEdge(screen).Height();
}
} // namespace PauseBorderOnScreen
