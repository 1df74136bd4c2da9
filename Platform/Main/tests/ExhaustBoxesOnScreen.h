#pragma once
#include "Platform/Main/tests/CheatBoxOnScreen.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/PauseBorderOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/ScreenModelColours.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Interface/GameDataDataWindows.h"
#include "Platform/StarterData/Transport/GameDataTraffic.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

// The render property cheat's bounding boxes over the cars' exhaust: the
// town runs with the middle speed's key, "RP ShowBoundingBoxes" draws a
// translucent green box around each car's particle system; paused again with
// its key, the same line takes the boxes away.
namespace ExhaustBoxesOnScreen
{
struct sGame
{
    cX11Window& window;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
};

// The render properties go by their names without the leading "k". Every
// model's red and blue boxes come and go with the same property; only the
// particle systems' boxes are green.
inline constexpr const char* kShowBoxesCheat = "RP ShowBoundingBoxes";
// The cheat box's strip along the top is left out of the comparisons, and
// the news strip, whose green lines scroll on in a paused town.
inline constexpr int kBelowTheCheatBox = 40;
inline int BelowTheTopStrips()
{
    return std::max(kBelowTheCheatBox, int(GameDataFolder::TickerStripArea().bottom));
}
// How far a pixel's green leads its red and blue under a green box.
inline constexpr int kGreenLead = 15;
// Grey is what the road and the lots' paving show.
inline constexpr int kGreySpread = 12;
inline constexpr size_t kSomeBoxPixels = 200;
inline constexpr size_t kFewBoxPixels = 20;
inline constexpr size_t kSomeCarPixels = 20;
inline constexpr int kPausesTried = 5;

inline bool Grey(uint32_t pixel)
{
    const int red = int((pixel >> 16) & 0xFF), green = int((pixel >> 8) & 0xFF), blue = int(pixel & 0xFF);
    return std::abs(red - green) < kGreySpread && std::abs(green - blue) < kGreySpread;
}

inline bool Greenish(uint32_t pixel)
{
    const int red = int((pixel >> 16) & 0xFF), green = int((pixel >> 8) & 0xFF), blue = int(pixel & 0xFF);
    return green >= red + kGreenLead && green >= blue + kGreenLead;
}

// The grey pixels of the other picture that are green in this one: a green
// box over the road and the paving, which the models' red and blue boxes
// never make.
inline size_t GreyTurnedGreen(const cX11Window::Picture& screen, const cX11Window::Picture& other)
{
    size_t greened = 0;
    for (int y = BelowTheTopStrips(); y < screen.height && y < other.height; ++y)
        for (int x = 0; x < screen.width && x < other.width; ++x)
            greened += Grey(other.At(x, y)) && Greenish(screen.At(x, y));
    return greened;
}

inline void SeeTheBoxesAroundTheExhaust(const sGame& game)
{
    game.window.PressKey(XK_2);
    const auto showsACar = [](const cX11Window::Picture& screen)
    {
        return !PauseBorderOnScreen::Framed(screen) &&
               ScreenModelColours::PixelsOfColour(screen, GameDataFolder::kCarBGRA) > kSomeCarPixels;
    };
    const cX11Window::Picture cars = GrabUntil(game.window, showsACar, std::chrono::seconds(30));
    game.save(cars, "exhaust-cars");
    ASSERT_TRUE(showsACar(cars)) << "no car drives on the road";
    // Nothing of the running town but the boxes turns the grey of the road
    // and the paving green. The town is paused once the boxes show, so that
    // only they come and go; a town past its first commutes has few cars at
    // a time, so it runs again until boxes are caught paused.
    const cX11Window::Picture before = game.window.Grab();
    ASSERT_NO_FATAL_FAILURE(CheatBoxOnScreen::TypeACheat(game.window, kShowBoxesCheat, game.save));
    const auto boxed = [&before](const cX11Window::Picture& screen)
    { return GreyTurnedGreen(screen, before) > kSomeBoxPixels; };
    cX11Window::Picture boxes = before;
    for (int attempt = 0; attempt < kPausesTried && !boxed(boxes); ++attempt)
    {
        if (attempt > 0)
            game.window.PressKey(XK_2);
        GrabUntil(game.window, boxed, std::chrono::seconds(10));
        game.window.PressKey(XK_0);
        boxes = GrabUntil(game.window, PauseBorderOnScreen::Framed, std::chrono::seconds(5));
    }
    game.save(boxes, "exhaust-boxes");
    ASSERT_TRUE(PauseBorderOnScreen::Framed(boxes)) << "the pause key puts no frame along the view's edges";
    ::testing::Test::RecordProperty("exhaust_box_pixels", std::to_string(GreyTurnedGreen(boxes, before)));
    EXPECT_TRUE(boxed(boxes)) << "no green boxes around the cars' exhaust came with the cheat";
    ASSERT_NO_FATAL_FAILURE(CheatBoxOnScreen::TypeACheat(game.window, kShowBoxesCheat, game.save));
    const auto unboxed = [&boxes](const cX11Window::Picture& screen)
    { return GreyTurnedGreen(boxes, screen) > kSomeBoxPixels; };
    const cX11Window::Picture gone = GrabUntil(game.window, unboxed, std::chrono::seconds(10));
    game.save(gone, "exhaust-boxes-gone");
    EXPECT_TRUE(unboxed(gone)) << "the green boxes stayed after the cheat again";
    EXPECT_LT(GreyTurnedGreen(gone, boxes), kFewBoxPixels) << "the paused town changed besides the boxes";
}
} // namespace ExhaustBoxesOnScreen
