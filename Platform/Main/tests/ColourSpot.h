#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/LitColour.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Buildings/GameDataGrownBuildings.h"
#include "Platform/StarterData/Transport/GameDataTransit.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

// Where the screen shows pixels of a colour, above the control panel: how
// many, and their middle.
struct tColourSpot
{
    size_t pixels = 0;
    double x = 0.0;
    double y = 0.0;
};

// The spot of the pixels of the colour in the area, clipped to the screen
// above the control panel.
template <class tShows>
tColourSpot SpotOfIn(const cX11Window::Picture& screen, tShows shows, const cJXRect& area)
{
    tColourSpot spot;
    const int above = std::min(area.bottom, screen.height * 85 / 100);
    for (int y = std::max(area.top, 0); y < above; ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, screen.width); ++x)
            if (shows(int(screen.At(x, y) >> 16 & 0xFF), int(screen.At(x, y) >> 8 & 0xFF),
                      int(screen.At(x, y) & 0xFF)))
                ++spot.pixels, spot.x += x, spot.y += y;
    if (spot.pixels > 0)
        spot.x /= double(spot.pixels), spot.y /= double(spot.pixels);
    return spot;
}

template <class tShows> tColourSpot SpotOf(const cX11Window::Picture& screen, tShows shows)
{
    return SpotOfIn(screen, shows, {0, 0, screen.width, screen.height});
}

// The spot of the colour's densest patch: its pixels in and half a square
// around the square of a coarse grid that holds most of them. Of two
// vehicles of one colour, it is the one's middle, not a point between them.
template <class tShows>
tColourSpot DensestSpotOf(const cX11Window::Picture& screen, tShows shows, int side = 32)
{
    tColourSpot densest;
    cJXRect patch;
    for (int top = 0; top < screen.height; top += side)
        for (int left = 0; left < screen.width; left += side)
        {
            const tColourSpot spot = SpotOfIn(screen, shows, {left, top, left + side, top + side});
            if (spot.pixels > densest.pixels)
            {
                densest = spot;
                patch = {left - side / 2, top - side / 2, left + side * 3 / 2, top + side * 3 / 2};
            }
        }
    return densest.pixels > 0 ? SpotOfIn(screen, shows, patch) : densest;
}

// The starter data's cyan bus, a colour neither the grass nor the road
// comes near; of the grown buildings, some come near it, and a pixel is the
// bus's where the bus's colour is the nearest of them all.
inline bool ShowsBus(int red, int green, int blue)
{
    if (red >= 80 || green <= 120 || blue <= 150)
        return false;
    static const std::vector<uint32_t> models = []
    {
        std::vector<uint32_t> colours{GameDataFolder::kBusBGRA};
        for (const GameDataFolder::GrownBuilding& building : GameDataFolder::GrownBuildings())
            colours.push_back(building.bgra);
        return colours;
    }();
    const uint32_t rgb = uint32_t(red) << 16 | uint32_t(green) << 8 | uint32_t(blue);
    return ScreenModelColours::NearestLitColour(rgb, models, 2 * ScreenModelColours::kChannelTolerance) == 0;
}

// Pixels of a flat picture's colour, within a few steps of it in each
// channel.
inline auto NearColour(uint32_t rgb, int tolerance = 12)
{
    return [rgb, tolerance](int red, int green, int blue)
    {
        return std::abs(red - int(rgb >> 16 & 0xFF)) <= tolerance &&
               std::abs(green - int(rgb >> 8 & 0xFF)) <= tolerance &&
               std::abs(blue - int(rgb & 0xFF)) <= tolerance;
    };
}
