#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/X11Window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// How the ground looks in a part of a screenshot (right and bottom edges
// excluded): how much of it is lit grass, how bright it is, and how much the
// grass's brightness varies, which is what a texture adds to a flat colour.
struct sGroundLook
{
    int pixels = 0;
    // Share of the pixels that are lit grass.
    double greenShare = 0.0;
    // Brightness is the mean of a pixel's three channels, 0 to 255; the mean
    // is over every pixel of the part.
    double meanBrightness = 0.0;
    // Over the grass alone, so that the city's edge beside it adds nothing.
    double brightnessDeviation = 0.0;

    // Unlit ground is darker than this.
    static constexpr int kLitBrightness = 40;
};

inline int PixelBrightness(uint32_t rgb)
{
    return (int(rgb >> 16 & 0xFF) + int(rgb >> 8 & 0xFF) + int(rgb & 0xFF)) / 3;
}

// Green leads red and blue, brighter than the dark.
inline bool IsLitGrass(uint32_t rgb)
{
    const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
    return g > r && g > b && PixelBrightness(rgb) > sGroundLook::kLitBrightness;
}

// The middle of the window, where a new city's ground lies at the view's
// start: the central sixth of the width and eighth of the height.
inline cJXRect CentreGroundArea(const cX11Window::Picture& picture)
{
    return {picture.width * 5 / 12, picture.height * 7 / 16, picture.width * 7 / 12, picture.height * 9 / 16};
}

inline sGroundLook GroundLookOf(const cX11Window::Picture& picture, const cJXRect& area)
{
    sGroundLook look;
    double sum = 0.0, grassSum = 0.0, grassSquares = 0.0;
    int grass = 0;
    for (int y = std::max(int(area.top), 0); y < std::min(int(area.bottom), picture.height); ++y)
        for (int x = std::max(int(area.left), 0); x < std::min(int(area.right), picture.width); ++x)
        {
            const uint32_t rgb = picture.At(x, y);
            const double brightness = PixelBrightness(rgb);
            sum += brightness;
            ++look.pixels;
            if (!IsLitGrass(rgb))
                continue;
            ++grass;
            grassSum += brightness;
            grassSquares += brightness * brightness;
        }
    if (look.pixels == 0)
        return look;
    look.greenShare = double(grass) / look.pixels;
    look.meanBrightness = sum / look.pixels;
    if (grass > 0)
    {
        const double grassMean = grassSum / grass;
        look.brightnessDeviation = std::sqrt(std::max(0.0, grassSquares / grass - grassMean * grassMean));
    }
    return look;
}

// Where the lit ground lies on the whole screen, in one pass: its pixels and
// their middle (the screen's middle when none shows).
struct sGroundSpot
{
    long pixels = 0;
    int x = 0;
    int y = 0;
};

inline sGroundSpot GroundSpotOf(const cX11Window::Picture& screen)
{
    sGroundSpot spot{0, screen.width / 2, screen.height / 2};
    long sumX = 0, sumY = 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            if (IsLitGrass(screen.At(x, y)))
            {
                ++spot.pixels;
                sumX += x;
                sumY += y;
            }
    if (spot.pixels > 0)
        spot.x = int(sumX / spot.pixels), spot.y = int(sumY / spot.pixels);
    return spot;
}
