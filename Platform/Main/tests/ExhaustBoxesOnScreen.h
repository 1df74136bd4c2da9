#pragma once
#include "Platform/Main/tests/CheatBoxOnScreen.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/PauseBorderOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/ScreenModelColours.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Transport/GameDataTraffic.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The render property cheat's bounding boxes over the cars' exhaust: the
// town runs with the middle speed's key, "RP kShowBoundingBoxes" draws a
// translucent green box around each car's particle system, and the same
// line again takes the boxes away; the pause key stops the town again.
namespace ExhaustBoxesOnScreen
{
struct sGame
{
    cX11Window& window;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
};

inline constexpr const char* kShowBoxesCheat = "RP kShowBoundingBoxes";
// The cheat box's strip along the top is left out of the comparisons.
inline constexpr int kBelowTheCheatBox = 40;
// How much greener than the other picture a pixel under a box stands.
inline constexpr int kGreener = 20;
inline constexpr size_t kSomeBoxPixels = 50;
inline constexpr size_t kFewBoxPixels = 10;
inline constexpr size_t kSomeCarPixels = 20;

inline int GreenLead(uint32_t pixel)
{
    const int red = int((pixel >> 16) & 0xFF), green = int((pixel >> 8) & 0xFF), blue = int(pixel & 0xFF);
    return green - std::max(red, blue);
}

// The pixels whose green leads their red and blue by clearly more than in
// the other picture: a moving car changes its pixels between orange and the
// road, neither of which is greener than the other.
inline size_t GreenedPixels(const cX11Window::Picture& screen, const cX11Window::Picture& other)
{
    size_t greened = 0;
    for (int y = kBelowTheCheatBox; y < screen.height && y < other.height; ++y)
        for (int x = 0; x < screen.width && x < other.width; ++x)
            greened += GreenLead(screen.At(x, y)) >= GreenLead(other.At(x, y)) + kGreener;
    return greened;
}

inline void SeeTheBoxesAroundTheExhaust(const sGame& game)
{
    game.window.PressKey(XK_2);
    const auto showsACar = [](const cX11Window::Picture& screen) {
        return !PauseBorderOnScreen::Framed(screen) &&
               ScreenModelColours::PixelsOfColour(screen, GameDataFolder::kCarBGRA) > kSomeCarPixels;
    };
    const cX11Window::Picture plain = GrabUntil(game.window, showsACar, std::chrono::seconds(30));
    game.save(plain, "exhaust-without-boxes");
    ASSERT_TRUE(showsACar(plain)) << "no car drives on the road";

    ASSERT_NO_FATAL_FAILURE(CheatBoxOnScreen::TypeACheat(game.window, kShowBoxesCheat, game.save));
    const auto boxed = [&plain](const cX11Window::Picture& screen) {
        return GreenedPixels(screen, plain) > kSomeBoxPixels;
    };
    const cX11Window::Picture boxes = GrabUntil(game.window, boxed, std::chrono::seconds(10));
    game.save(boxes, "exhaust-boxes");
    ::testing::Test::RecordProperty("exhaust_box_pixels", std::to_string(GreenedPixels(boxes, plain)));
    EXPECT_TRUE(boxed(boxes)) << "no green box trails the cars";

    ASSERT_NO_FATAL_FAILURE(CheatBoxOnScreen::TypeACheat(game.window, kShowBoxesCheat, game.save));
    const auto unboxed = [&plain](const cX11Window::Picture& screen) {
        return GreenedPixels(screen, plain) < kFewBoxPixels;
    };
    const cX11Window::Picture gone = GrabUntil(game.window, unboxed, std::chrono::seconds(10));
    game.save(gone, "exhaust-boxes-gone");
    EXPECT_TRUE(unboxed(gone)) << "the second cheat leaves the green boxes";

    game.window.PressKey(XK_0);
    EXPECT_TRUE(PauseBorderOnScreen::Framed(
        GrabUntil(game.window, PauseBorderOnScreen::Framed, std::chrono::seconds(5))))
        << "the pause key puts no frame along the view's edges";
}
} // namespace ExhaustBoxesOnScreen
