#pragma once
#include "Platform/Main/tests/CheatBoxOnScreen.h"
#include "Platform/Main/tests/ExhaustBoxesOnScreen.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/LitColour.h"
#include "Platform/Main/tests/PauseBorderOnScreen.h"
#include "Platform/Main/tests/ScreenModelColours.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Transport/GameDataTraffic.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// The cars' exhaust drawn: light-grey puffs behind each car on the road.
// The town is paused with cars in view, and the render property cheat
// turns the particle effects off and on again; what it takes away and
// brings back is the puffs, and they lie behind the cars alone.
namespace ExhaustPuffsOnScreen
{
using ExhaustBoxesOnScreen::sGame;

// Set outright rather than toggled, so that a cheat lost on a loaded
// machine leaves the next try as it found it.
inline constexpr const char* kParticlesOffCheat = "RP RenderParticleEffects 0";
inline constexpr const char* kParticlesOnCheat = "RP RenderParticleEffects 1";
// The menus along the view's left side show the car's colour in an icon.
inline constexpr int kMenusRight = 320;
inline constexpr int kMenusBottom = 400;
// A car's pixels lie this close together; its puffs trail it by less than
// a second's drive.
inline constexpr int kCarSpan = 20;
inline constexpr int kTrailReach = 60;
// The scene's warm light tints the puffs' grey; the road below them is no
// darker than this in any channel, and they show a good deal lighter than
// it, where shadows and grid lines shift by less from frame to frame.
inline constexpr int kPaleSpread = 32;
inline constexpr int kLeastPuffChannel = 60;
inline constexpr int kLighter = 60;
inline constexpr size_t kSomePuffPixels = 20;
// A building finishing between the two pictures lightens a few pixels too.
inline constexpr size_t kStrayShare = 5;
inline constexpr int kPausesTried = 3;

struct sSpot
{
    int x;
    int y;
};

inline int Brightness(uint32_t pixel)
{
    return int((pixel >> 16) & 0xFF) + int((pixel >> 8) & 0xFF) + int(pixel & 0xFF);
}

inline bool InTheView(const cX11Window::Picture& screen, int x, int y)
{
    return y >= ExhaustBoxesOnScreen::BelowTheTopStrips() && y < screen.height * 85 / 100 &&
           !(x < kMenusRight && y < kMenusBottom);
}

inline bool Pale(uint32_t pixel)
{
    const int red = int((pixel >> 16) & 0xFF), green = int((pixel >> 8) & 0xFF), blue = int(pixel & 0xFF);
    return std::max({red, green, blue}) - std::min({red, green, blue}) < kPaleSpread &&
           std::min({red, green, blue}) >= kLeastPuffChannel;
}

// The pixels the particles make pale and lighter than the town shows without them.
inline std::vector<sSpot> PuffPixels(const cX11Window::Picture& with, const cX11Window::Picture& without)
{
    std::vector<sSpot> puffs;
    for (int y = 0; y < with.height && y < without.height; ++y)
        for (int x = 0; x < with.width && x < without.width; ++x)
            if (InTheView(with, x, y) && Pale(with.At(x, y)) &&
                Brightness(with.At(x, y)) > Brightness(without.At(x, y)) + kLighter)
                puffs.push_back({x, y});
    return puffs;
}

// The power plant's red-brown passes for a car's orange in shadow at the
// models' tolerance, not at the faces'.
inline bool ShowsACar(uint32_t pixel)
{
    const double distance = ScreenModelColours::LitColourDistance(pixel, GameDataFolder::kCarBGRA);
    return distance >= 0.0 && distance <= ScreenModelColours::kFaceTolerance;
}

// One spot for each car in view: the first of its pixels met.
inline std::vector<sSpot> Cars(const cX11Window::Picture& screen)
{
    std::vector<sSpot> cars;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
        {
            if (!InTheView(screen, x, y) || !ShowsACar(screen.At(x, y)))
                continue;
            bool known = false;
            for (const sSpot& car : cars)
                known = known || (std::abs(car.x - x) < kCarSpan && std::abs(car.y - y) < kCarSpan);
            if (!known)
                cars.push_back({x, y});
        }
    return cars;
}

inline bool Near(const sSpot& a, const sSpot& b)
{
    return std::abs(a.x - b.x) <= kTrailReach && std::abs(a.y - b.y) <= kTrailReach;
}

inline size_t PuffsNear(const std::vector<sSpot>& puffs, const sSpot& car)
{
    size_t near = 0;
    for (const sSpot& puff : puffs)
        near += Near(puff, car) ? 1 : 0;
    return near;
}

inline size_t PuffsAwayFromCars(const std::vector<sSpot>& puffs, const std::vector<sSpot>& cars)
{
    size_t away = 0;
    for (const sSpot& puff : puffs)
    {
        bool near = false;
        for (const sSpot& car : cars)
            near = near || Near(puff, car);
        away += near ? 0 : 1;
    }
    return away;
}

inline size_t CarsPuffing(const std::vector<sSpot>& puffs, const std::vector<sSpot>& cars)
{
    size_t puffing = 0;
    for (const sSpot& car : cars)
        puffing += PuffsNear(puffs, car) >= kSomePuffPixels ? 1 : 0;
    return puffing;
}

// The town paused with a car in view, drawn with and without its particles.
struct sPausedTown
{
    cX11Window::Picture with;
    cX11Window::Picture without;
};

inline sPausedTown PauseWithCarsInView(const sGame& game)
{
    game.window.PressKey(XK_2);
    const auto showsACar = [](const cX11Window::Picture& screen)
    { return !PauseBorderOnScreen::Framed(screen) && !Cars(screen).empty(); };
    GrabUntil(game.window, showsACar, std::chrono::seconds(20));
    game.window.PressKey(XK_0);
    sPausedTown town;
    town.with = GrabUntil(game.window, PauseBorderOnScreen::Framed, std::chrono::seconds(5));
    CheatBoxOnScreen::TypeACheat(game.window, kParticlesOffCheat, game.save);
    const cX11Window::Picture& with = town.with;
    const auto puffsGone = [&with](const cX11Window::Picture& screen)
    { return PuffPixels(with, screen).size() >= kSomePuffPixels; };
    town.without = GrabUntil(game.window, puffsGone, std::chrono::seconds(10));
    CheatBoxOnScreen::TypeACheat(game.window, kParticlesOnCheat, game.save);
    const cX11Window::Picture& without = town.without;
    const auto puffsBack = [&without](const cX11Window::Picture& screen)
    { return PuffPixels(screen, without).size() >= kSomePuffPixels; };
    GrabUntil(game.window, puffsBack, std::chrono::seconds(10));
    return town;
}

// Now and then a car in view shows no exhaust at all, so the town runs
// again until every car in view is caught with its puffs; the step asks
// for a car puffing and for the puffs to lie behind cars.
inline void SeeThePuffsBehindTheCars(const sGame& game)
{
    sPausedTown town;
    std::vector<sSpot> cars, puffs;
    const auto everyCarPuffs = [&] { return !cars.empty() && CarsPuffing(puffs, cars) == cars.size(); };
    for (int attempt = 0; attempt < kPausesTried && !everyCarPuffs(); ++attempt)
    {
        town = PauseWithCarsInView(game);
        cars = Cars(town.without);
        puffs = PuffPixels(town.with, town.without);
        game.save(town.with, "exhaust-puffs-" + std::to_string(attempt));
        game.save(town.without, "exhaust-puffs-off-" + std::to_string(attempt));
    }
    ASSERT_FALSE(cars.empty()) << "no car drives on the road";
    ASSERT_TRUE(PauseBorderOnScreen::Framed(town.with)) << "the town did not pause";
    ::testing::Test::RecordProperty("exhaust_puff_pixels", std::to_string(puffs.size()));
    ::testing::Test::RecordProperty("exhaust_cars_puffing", std::to_string(CarsPuffing(puffs, cars)) +
                                                                " of " + std::to_string(cars.size()));
    EXPECT_GT(CarsPuffing(puffs, cars), 0u) << "no car shows light-grey puffs behind it";
    EXPECT_LE(PuffsAwayFromCars(puffs, cars), puffs.size() / kStrayShare)
        << "the particles drew where no car passed";
}
} // namespace ExhaustPuffsOnScreen
