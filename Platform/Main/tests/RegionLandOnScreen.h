#pragma once
#include "Platform/Main/tests/RegionOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Interface/GameDataScreens.h"

#include <algorithm>
#include <utility>

// The region's empty tiles show as one stretch of land, and a city's own
// picture shows whole among them.
namespace RegionLandOnScreen
{
inline bool IsLand(uint32_t pixel)
{
    return RegionOnScreen::IsUnderACloud(pixel, GameDataFolder::kLoadingThumbnailLeftRGB);
}

inline bool IsWater(uint32_t pixel)
{
    return RegionOnScreen::IsUnderACloud(pixel, GameDataFolder::kLoadingThumbnailRightRGB);
}

// A land region: most of its tiles' pixels are land and none is the water
// of a water region's stock picture.
inline bool ShowsLandTiles(const cX11Window::Picture& screen)
{
    const long tiles = RegionOnScreen::Count(screen, RegionOnScreen::IsTile);
    return tiles > 0 && RegionOnScreen::Count(screen, IsLand) > tiles / 2 &&
           RegionOnScreen::Count(screen, IsWater) < tiles / 1000;
}

// A point inside an empty tile: every pixel within the reach is its land,
// clear of the tiles' edges and of the panels, so that the tile under it is
// the one a click there plays; (-1, -1) without one.
inline std::pair<int, int> APointInsideALandTile(const cX11Window::Picture& screen)
{
    constexpr int kReach = 6;
    return RegionOnScreen::MiddlePointWhere(
        screen,
        [&](int x, int y)
        {
            for (int dy = -kReach; dy <= kReach; ++dy)
                for (int dx = -kReach; dx <= kReach; ++dx)
                    if (!IsLand(screen.At(x + dx, y + dy)) || RegionOnScreen::UnderThePanels(screen, x + dx, y + dy))
                        return false;
            return true;
        });
}

// The share of the stock land around a point of a city's picture, within
// the reach in pixels: none where no empty tile lies over the city.
inline double LandShareAround(const cX11Window::Picture& screen, std::pair<int, int> point, int reach = 16)
{
    long land = 0, all = 0;
    for (int y = std::max(0, point.second - reach); y < std::min(screen.height, point.second + reach); ++y)
        for (int x = std::max(0, point.first - reach); x < std::min(screen.width, point.first + reach); ++x)
        {
            land += IsLand(screen.At(x, y)) ? 1 : 0;
            ++all;
        }
    return all ? double(land) / double(all) : 1.0;
}
} // namespace RegionLandOnScreen
