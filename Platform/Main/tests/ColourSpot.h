#pragma once
#include "Platform/Main/tests/X11Window.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Where the screen shows pixels of a colour, above the control panel: how
// many, and their middle.
struct tColourSpot
{
    size_t pixels = 0;
    double x = 0.0;
    double y = 0.0;
};

template <class tShows> tColourSpot SpotOf(const cX11Window::Picture& screen, tShows shows)
{
    tColourSpot spot;
    const int above = screen.height * 85 / 100;
    for (int y = 0; y < above; ++y)
        for (int x = 0; x < screen.width; ++x)
            if (shows(int(screen.At(x, y) >> 16 & 0xFF), int(screen.At(x, y) >> 8 & 0xFF),
                      int(screen.At(x, y) & 0xFF)))
                ++spot.pixels, spot.x += x, spot.y += y;
    if (spot.pixels > 0)
        spot.x /= double(spot.pixels), spot.y /= double(spot.pixels);
    return spot;
}

// The starter data's cyan bus, a colour neither the grass nor the road
// comes near.
inline bool ShowsBus(int red, int green, int blue)
{
    return red < 80 && green > 120 && blue > 150;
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
