#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Interface/GameDataScreens.h"
#include "Platform/StarterData/Region/GameDataRegionPanels.h"
#include "Platform/StarterData/Region/GameDataRegionScreen.h"

#include <algorithm>
#include <utility>
#include <vector>

// What the region screen shows: its ground, the pictures of its tiles over
// it and a signpost over a chosen tile.
namespace RegionOnScreen
{
inline bool IsGround(uint32_t pixel)
{
    return (pixel & 0xFFFFFF) == GameDataFolder::kLoadingBackgroundRGB;
}

// A colour, or that colour under a translucent white cloud: every channel
// the same share of the way from it to white.
inline bool IsUnderACloud(uint32_t pixel, uint32_t colour)
{
    float lowest = 1.0f, highest = -1.0f;
    for (int shift : {0, 8, 16})
    {
        const float base = float((colour >> shift) & 0xFF);
        const float share = base < 255.0f ? (float((pixel >> shift) & 0xFF) - base) / (255.0f - base) : 0.0f;
        lowest = std::min(lowest, share);
        highest = std::max(highest, share);
    }
    return lowest > -0.01f && highest < 0.8f && highest - lowest < 0.02f;
}

// Not the ground, whether a cloud drifts over it or not.
inline bool IsTile(uint32_t pixel)
{
    return !IsUnderACloud(pixel, GameDataFolder::kLoadingBackgroundRGB) && (pixel & 0xFFFFFF) != 0;
}

inline long Count(const cX11Window::Picture& screen, bool (*is)(uint32_t))
{
    return long(std::count_if(screen.pixels.begin(), screen.pixels.end(), is));
}

// The ground covers a good part of the screen and tiles lie on it.
inline bool ShowsTheRegion(const cX11Window::Picture& screen)
{
    const long all = long(screen.pixels.size());
    return all > 0 && Count(screen, IsGround) > all / 5 && Count(screen, IsTile) > all / 50;
}

// Where the region's panels stand along the bottom: the main panel and
// the panels that open above it.
inline bool UnderThePanels(const cX11Window::Picture& screen, int x, int y)
{
    const cJXRect panels = GameDataFolder::RegionPanelsArea(screen.width, screen.height);
    return x >= panels.left && x < panels.right && y >= panels.top;
}

// The middle one of the points, on a coarse grid, that pass the test;
// (-1, -1) without one.
template <class tInside> std::pair<int, int> MiddlePointWhere(const cX11Window::Picture& screen, tInside inside)
{
    constexpr int kStep = 6;
    std::vector<std::pair<int, int>> points;
    for (int y = kStep; y < screen.height - kStep; y += kStep)
        for (int x = kStep; x < screen.width - kStep; x += kStep)
            if (inside(x, y))
                points.push_back({x, y});
    return points.empty() ? std::pair{-1, -1} : points[points.size() / 2];
}

// A point well inside a tile's picture, clear of the panels: the middle one
// of the points whose surroundings are all tile; (-1, -1) without one.
inline std::pair<int, int> ATileOf(const cX11Window::Picture& screen)
{
    constexpr int kReach = 6;
    return MiddlePointWhere(screen,
                            [&](int x, int y)
                            {
                                for (int dy = -kReach; dy <= kReach; dy += kReach)
                                    for (int dx = -kReach; dx <= kReach; dx += kReach)
                                        if (!IsTile(screen.At(x + dx, y + dy)) ||
                                            UnderThePanels(screen, x + dx, y + dy))
                                            return false;
                                return true;
                            });
}

// The signpost's colour, under a cloud or not.
inline bool IsSignpost(uint32_t pixel)
{
    return IsUnderACloud(pixel, GameDataFolder::kSignpostRGB);
}

inline bool ShowsASignpost(const cX11Window::Picture& screen)
{
    return Count(screen, IsSignpost) > 1000;
}

// The rectangle round every pixel of the signpost's colour; empty without
// a signpost.
inline cJXRect SignpostBounds(const cX11Window::Picture& screen)
{
    cJXRect bounds{screen.width, screen.height, 0, 0};
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            if (IsSignpost(screen.At(x, y)))
                bounds = {std::min(int(bounds.left), x), std::min(int(bounds.top), y),
                          std::max(int(bounds.right), x + 1), std::max(int(bounds.bottom), y + 1)};
    return bounds.left < bounds.right ? bounds : cJXRect{};
}
} // namespace RegionOnScreen
