#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/LitColour.h"
#include "Platform/Main/tests/PixelColourMemo.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Buildings/GameDataGrownBuildings.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

// How many pixels of a screenshot show a model of one flat colour.
namespace ScreenModelColours
{
// The zone types a player zones first, by their keys R and C.
inline constexpr uint8 kLowDensityResidentialZone = 1;
inline constexpr uint8 kLowDensityCommercialZone = 4;

// Over the rows above the control panel, which shows no models.
inline size_t PixelsOfColour(const cX11Window::Picture& screen, uint32_t texture)
{
    const int aboveThePanel = screen.height * 85 / 100;
    cPixelColourMemo<bool> shows;
    const auto test = [texture](uint32_t rgb) { return ShowsLitColour(rgb, texture); };
    size_t count = 0;
    for (int y = 0; y < aboveThePanel; ++y)
        for (int x = 0; x < screen.width; ++x)
            count += shows.Of(screen.At(x, y), test) ? 1 : 0;
    return count;
}

inline bool ShowsAnyLitColour(uint32_t rgb, const std::vector<uint32_t>& textures)
{
    return std::ranges::any_of(textures, [rgb](uint32_t texture) { return ShowsLitColour(rgb, texture); });
}

// The pixels of the area that show any of the colours.
inline size_t PixelsOfColoursIn(const cX11Window::Picture& screen, const cJXRect& area,
                                const std::vector<uint32_t>& textures)
{
    cPixelColourMemo<bool> showsAny;
    const auto test = [&textures](uint32_t rgb) { return ShowsAnyLitColour(rgb, textures); };
    size_t count = 0;
    for (int y = std::max(int(area.top), 0); y < std::min(int(area.bottom), screen.height); ++y)
        for (int x = std::max(int(area.left), 0); x < std::min(int(area.right), screen.width); ++x)
            count += showsAny.Of(screen.At(x, y), test) ? 1 : 0;
    return count;
}

// Above the control panel.
inline size_t PixelsOfColours(const cX11Window::Picture& screen, const std::vector<uint32_t>& textures)
{
    return PixelsOfColoursIn(screen, {0, 0, screen.width, screen.height * 85 / 100}, textures);
}

// The colours of the grown buildings that pass the test, from the starter
// data's table of them.
template <class tTest> std::vector<uint32_t> GrownColours(tTest test)
{
    std::vector<uint32_t> colours;
    for (const GameDataFolder::GrownBuilding& building : GameDataFolder::GrownBuildings())
        if (test(building))
            colours.push_back(building.bgra);
    return colours;
}

// Of everything that grows on the zone type: buildings of several wealths
// compete for a zone's lots, so that a town may grow its shops as
// boutiques alone.
inline std::vector<uint32_t> ColoursGrownOn(uint8 zoneType)
{
    return GrownColours([zoneType](const GameDataFolder::GrownBuilding& building)
                        { return std::ranges::count(GameDataFolder::ZoneTypesOf(building), zoneType) > 0; });
}

// A lit face of a box keeps its colour's proportions to a dozen levels,
// where greys and the ground's blends stray further.
inline constexpr double kFaceTolerance = 12;

// The pixels of the area that show a grown building passing the test
// rather than any other: of the starter data's grown buildings, the one
// whose colour each lies nearest, as a face of it.
template <class tTest>
size_t PixelsOfGrownBuildingsIn(const cX11Window::Picture& screen, const cJXRect& area, tTest test)
{
    const std::span<const GameDataFolder::GrownBuilding> buildings = GameDataFolder::GrownBuildings();
    std::vector<uint32_t> colours;
    for (const GameDataFolder::GrownBuilding& building : buildings)
        colours.push_back(building.bgra);
    cPixelColourMemo<bool> passes;
    const auto passing = [&](uint32_t rgb)
    {
        const int nearest = NearestLitColour(rgb, colours, kFaceTolerance);
        return nearest >= 0 && test(buildings[size_t(nearest)]);
    };
    size_t count = 0;
    for (int y = std::max(int(area.top), 0); y < std::min(int(area.bottom), screen.height); ++y)
        for (int x = std::max(int(area.left), 0); x < std::min(int(area.right), screen.width); ++x)
            count += passes.Of(screen.At(x, y), passing) ? 1 : 0;
    return count;
}

// Homes and shops of a low density zone each show, in more pixels than the
// least given.
inline bool ShowsHomesAndShops(const cX11Window::Picture& screen, size_t leastPixels)
{
    return PixelsOfColours(screen, ColoursGrownOn(kLowDensityResidentialZone)) > leastPixels &&
           PixelsOfColours(screen, ColoursGrownOn(kLowDensityCommercialZone)) > leastPixels;
}
} // namespace ScreenModelColours
