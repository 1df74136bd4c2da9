#pragma once
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/GameDataBuildings.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// Where a model of one flat texture colour shows on a screenshot: its pixels
// are that colour under the scene's light, each channel the same share of
// the texture's. An untextured model shows a lit white instead, and ground,
// rails and roads are too dark a shade of any of the generated colours.
namespace ScreenModelColours
{
// The scene's light shows a model's faces at about two thirds of their
// texture or more; the dark road is a third of a light colour.
constexpr double kLeastShade = 0.45;
constexpr double kMostShade = 1.2;
constexpr int kChannelTolerance = 24;

// texture is 0x..RRGGBB (the alpha byte of a BGRA texel word is ignored).
inline bool ShowsLitColour(uint32_t rgb, uint32_t texture)
{
    const int shifts[] = {16, 8, 0};
    double dot = 0.0, square = 0.0;
    for (const int shift : shifts)
    {
        const double shown = double(rgb >> shift & 0xFF), wanted = double(texture >> shift & 0xFF);
        dot += shown * wanted;
        square += wanted * wanted;
    }
    const double shade = square > 0.0 ? dot / square : 0.0;
    if (shade < kLeastShade || shade > kMostShade)
        return false;
    return std::all_of(std::begin(shifts), std::end(shifts),
                       [&](int shift)
                       {
                           const double wanted = shade * double(texture >> shift & 0xFF);
                           return std::abs(double(rgb >> shift & 0xFF) - wanted) <= kChannelTolerance;
                       });
}

// Over the rows above the control panel, which shows no models.
inline size_t PixelsOfColour(const cX11Window::Picture& screen, uint32_t texture)
{
    const int aboveThePanel = screen.height * 85 / 100;
    size_t count = 0;
    for (int y = 0; y < aboveThePanel; ++y)
        for (int x = 0; x < screen.width; ++x)
            count += ShowsLitColour(screen.At(x, y), texture) ? 1 : 0;
    return count;
}

// Both the starter data's homes and its shops show, each in more pixels
// than the least given.
inline bool ShowsHomesAndShops(const cX11Window::Picture& screen, size_t leastPixels)
{
    return PixelsOfColour(screen, GameDataFolder::kHouseBGRA) > leastPixels &&
           PixelsOfColour(screen, GameDataFolder::kShopBGRA) > leastPixels;
}
} // namespace ScreenModelColours
