#pragma once
#include "Platform/Main/tests/LitColour.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/GameDataBuildings.h"

#include <cstdint>

// How many pixels of a screenshot show a model of one flat colour.
namespace ScreenModelColours
{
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
