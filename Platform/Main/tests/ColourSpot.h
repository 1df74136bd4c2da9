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
#include <utility>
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

// The spot of the colour's largest patch of touching pixels, above the
// control panel: of two vehicles of one colour, the one's middle, not a
// point between them.
template <class tShows> tColourSpot LargestSpotOf(const cX11Window::Picture& screen, tShows shows)
{
    const int width = screen.width, above = screen.height * 85 / 100;
    std::vector<char> left(size_t(width) * size_t(std::max(above, 0)));
    for (int y = 0; y < above; ++y)
        for (int x = 0; x < width; ++x)
            left[size_t(y) * size_t(width) + size_t(x)] =
                shows(int(screen.At(x, y) >> 16 & 0xFF), int(screen.At(x, y) >> 8 & 0xFF),
                      int(screen.At(x, y) & 0xFF));
    tColourSpot largest;
    std::vector<std::pair<int, int>> open;
    for (size_t first = 0; first < left.size(); ++first)
    {
        if (!left[first])
            continue;
        tColourSpot patch;
        left[first] = 0;
        open.assign(1, {int(first % size_t(width)), int(first / size_t(width))});
        while (!open.empty())
        {
            const auto [x, y] = open.back();
            open.pop_back();
            ++patch.pixels, patch.x += x, patch.y += y;
            for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
                if (nx >= 0 && nx < width && ny >= 0 && ny < above &&
                    left[size_t(ny) * size_t(width) + size_t(nx)])
                {
                    left[size_t(ny) * size_t(width) + size_t(nx)] = 0;
                    open.push_back({nx, ny});
                }
        }
        if (patch.pixels > largest.pixels)
            largest = patch;
    }
    if (largest.pixels > 0)
        largest.x /= double(largest.pixels), largest.y /= double(largest.pixels);
    return largest;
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
