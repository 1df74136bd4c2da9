#pragma once
#include "HBFrame/Jaxell/cJXRect.h"
#include "Platform/Main/tests/X11Window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// How the ground looks in a part of a screenshot (right and bottom edges
// excluded): how much of it is lit grass, how bright it is, and how much its
// brightness varies, which is what a texture adds to a flat colour.
struct sGroundLook
{
    int pixels = 0;
    // Share of pixels whose green leads red and blue at kGrassGreen or more.
    double greenShare = 0.0;
    // Brightness is the mean of a pixel's three channels, 0 to 255.
    double meanBrightness = 0.0;
    double brightnessDeviation = 0.0;

    static constexpr int kGrassGreen = 0x40;
};

// The middle of the window, where a new city's ground lies at the view's
// start: the central sixth of the width and eighth of the height.
inline cJXRect CentreGroundArea(const cX11Window::Picture& picture)
{
    return {picture.width * 5 / 12, picture.height * 7 / 16, picture.width * 7 / 12, picture.height * 9 / 16};
}

inline sGroundLook GroundLookOf(const cX11Window::Picture& picture, const cJXRect& area)
{
    sGroundLook look;
    double sum = 0.0, squares = 0.0;
    int green = 0;
    for (int y = std::max(int(area.top), 0); y < std::min(int(area.bottom), picture.height); ++y)
        for (int x = std::max(int(area.left), 0); x < std::min(int(area.right), picture.width); ++x)
        {
            const uint32_t rgb = picture.At(x, y);
            const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
            const double brightness = (r + g + b) / 3.0;
            sum += brightness;
            squares += brightness * brightness;
            green += g > r && g > b && g >= sGroundLook::kGrassGreen;
            ++look.pixels;
        }
    if (look.pixels == 0)
        return look;
    look.greenShare = double(green) / look.pixels;
    look.meanBrightness = sum / look.pixels;
    look.brightnessDeviation =
        std::sqrt(std::max(0.0, squares / look.pixels - look.meanBrightness * look.meanBrightness));
    return look;
}
