#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/CheatBoxOnScreen.h"
#include "Platform/Main/tests/ExhaustPuffsOnScreen.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/X11Window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

// The developers' Effect cheat, typed in the cheat box: "Effect 1 exhaust X
// Z" starts the cars' exhaust in slot 1 a few metres above the ground at the
// view's target, and its light-grey puffs rise in the middle of the view;
// "Effect 1" alone stops it at once and the puffs are gone; an effect nobody
// defined starts nothing. The view is zoomed in close for the step and back
// out after it.
namespace EffectCheatOnScreen
{
struct sGame
{
    cX11Window& window;
    // A line to the debug listener and its answer.
    std::function<std::string(const std::string&)> send;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
};

// Wheel notches from the founded city's farthest zoom to the closest.
inline constexpr int kZoomNotches = 4;
inline constexpr const char* kStartCheat = "Effect 1 exhaust";
inline constexpr const char* kStopCheat = "Effect 1";
inline constexpr const char* kUnknownCheat = "Effect nosuch";
inline constexpr size_t kSomePuffPixels = 20;
inline constexpr size_t kFewPuffPixels = 3;
// The share of the view that may change while nothing happens in it: the
// ground's shading flickers here and there.
inline constexpr double kStillShare = 0.01;

// The square of the screen about its middle, where the view's target is.
inline cJXRect Middle(const cX11Window::Picture& screen)
{
    const int half = screen.height / 6;
    return {screen.width / 2 - half, screen.height / 2 - half, screen.width / 2 + half,
            screen.height / 2 + half};
}

// The puffs' pixels in the middle of the screen: pale, and lighter than the
// ground the other picture shows there.
inline size_t PuffsInTheMiddle(const cX11Window::Picture& screen, const cX11Window::Picture& other)
{
    const cJXRect middle = Middle(screen);
    size_t puffs = 0;
    for (const ExhaustPuffsOnScreen::sSpot& spot : ExhaustPuffsOnScreen::PuffPixels(screen, other))
        puffs +=
            spot.x >= middle.left && spot.x < middle.right && spot.y >= middle.top && spot.y < middle.bottom;
    return puffs;
}

// The view's target in metres, as "x z"; empty when the listener gives none.
inline std::string TargetMetres(const sGame& game)
{
    std::istringstream answer(game.send("GetViewTarget"));
    float x = 0, y = 0, z = 0;
    if (!(answer >> x >> y >> z))
        return "";
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", double(x), double(z));
    return text;
}

// A grab once the view has drawn the last cheat's outcome.
inline cX11Window::Picture Settled(cX11Window& window)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return window.Grab();
}

inline void TurnTheWheel(cX11Window& window, bool in)
{
    const cX11Window::Picture screen = window.Grab();
    for (int notch = 0; notch < kZoomNotches; ++notch)
    {
        window.Wheel(in, screen.width / 2, screen.height / 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

inline void PlaceAndStopTheExhaust(const sGame& game)
{
    TurnTheWheel(game.window, true);
    const cX11Window::Picture before = Settled(game.window);
    game.save(before, "effect-cheat-before");
    const std::string target = TargetMetres(game);
    ASSERT_FALSE(target.empty()) << "the listener gives no view target";

    ASSERT_NO_FATAL_FAILURE(
        CheatBoxOnScreen::TypeACheat(game.window, std::string(kStartCheat) + " " + target, game.save));
    const auto puffing = [&before](const cX11Window::Picture& screen)
    { return PuffsInTheMiddle(screen, before) > kSomePuffPixels; };
    const cX11Window::Picture started = GrabUntil(game.window, puffing, std::chrono::seconds(10));
    game.save(started, "effect-cheat-exhaust");
    ::testing::Test::RecordProperty("effect_cheat_puff_pixels",
                                    std::to_string(PuffsInTheMiddle(started, before)));
    EXPECT_TRUE(puffing(started)) << "no exhaust rises in the middle of the view at " << target;

    ASSERT_NO_FATAL_FAILURE(CheatBoxOnScreen::TypeACheat(game.window, kStopCheat, game.save));
    const auto gone = [&before](const cX11Window::Picture& screen)
    { return PuffsInTheMiddle(screen, before) < kFewPuffPixels; };
    const cX11Window::Picture stopped = GrabUntil(game.window, gone, std::chrono::seconds(10));
    game.save(stopped, "effect-cheat-stopped");
    EXPECT_TRUE(gone(stopped)) << "the exhaust goes on after its slot was stopped";

    const cX11Window::Picture still = Settled(game.window);
    ASSERT_NO_FATAL_FAILURE(CheatBoxOnScreen::TypeACheat(game.window, kUnknownCheat, game.save));
    const cX11Window::Picture unknown = Settled(game.window);
    game.save(unknown, "effect-cheat-unknown");
    const cJXRect view{0, ExhaustBoxesOnScreen::BelowTheTopStrips(), unknown.width, unknown.height * 85 / 100};
    EXPECT_LT(ChangedShare(still, unknown, view), kStillShare) << "an unknown effect changed the view";
    TurnTheWheel(game.window, false);
    Settled(game.window);
}
} // namespace EffectCheatOnScreen
