#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/AdvicePopupOnScreen.h"
#include "Platform/Main/tests/LandToolsOnScreen.h"
#include "Platform/Main/tests/ListenerCounts.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "VQM000App/CityView/DisasterTools/cVQMViewInputControlEffectDisaster.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The disasters menu's earthquake in the running town: a click on open
// ground tears the land along a line through the click, which shows as a
// long, narrow band of changed ground, while the days stand still; once the
// ground has settled they go on.
namespace QuakeOnScreen
{
struct sGame
{
    cX11Window& window;
    // The debug listener's answer to a line.
    std::function<std::string(const std::string&)> ask;
    std::function<void(int, int)> click;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
    // Picks the earthquake from the disasters menu.
    std::function<void()> takeTheEarthquake;
    // The view's tool.
    std::function<long()> currentTool;
};

// The changed ground is looked for this far round the click, in pixels.
inline constexpr int kReach = 220;
inline constexpr int kFrameMargin = 24;
// The tear has gone its length within this, and the ground settles within
// the other.
inline constexpr auto kTearingTime = std::chrono::seconds(20);
inline constexpr auto kSettlingTime = std::chrono::seconds(30);
// A band of changed pixels at least this many, this many times longer than
// it is wide, whose middle line passes this close to the click.
inline constexpr long kTornPixels = 600;
inline constexpr double kLongerThanWide = 2.0;
inline constexpr double kNearTheClick = 25.0;

// How the changed pixels round a point spread: their count, their spread
// along their long and their short axis (standard deviations), and how far
// the point lies off the long axis through their middle.
struct sBand
{
    long pixels = 0;
    double length = 0.0;
    double width = 0.0;
    double offAxis = 0.0;
};

inline sBand ChangedBand(const cX11Window::Picture& before, const cX11Window::Picture& after,
                         std::pair<int, int> at)
{
    // The emergency pause frames the view along its edges.
    const cJXRect land = LandToolsOnScreen::LandInSight(after);
    const cJXRect area{std::max(at.first - kReach, int(land.left)),
                       std::max(at.second - kReach, int(land.top) + kFrameMargin),
                       std::min(at.first + kReach, int(land.right) - kFrameMargin),
                       std::min(at.second + kReach, int(land.bottom))};
    std::vector<std::pair<double, double>> changed;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (ColourDiffers(before.At(x, y), after.At(x, y)))
                changed.emplace_back(x, y);
    sBand band;
    band.pixels = long(changed.size());
    if (changed.size() < 2)
        return band;
    double mx = 0.0, my = 0.0;
    for (const auto& [x, y] : changed)
        mx += x, my += y;
    mx /= double(changed.size());
    my /= double(changed.size());
    double xx = 0.0, yy = 0.0, xy = 0.0;
    for (const auto& [x, y] : changed)
        xx += (x - mx) * (x - mx), yy += (y - my) * (y - my), xy += (x - mx) * (y - my);
    xx /= double(changed.size());
    yy /= double(changed.size());
    xy /= double(changed.size());
    // The covariance's eigenvalues, and the long axis's direction.
    const double mean = (xx + yy) / 2.0, spread = std::sqrt((xx - yy) * (xx - yy) / 4.0 + xy * xy);
    band.length = std::sqrt(mean + spread);
    band.width = std::sqrt(std::max(mean - spread, 0.0));
    const double angle = 0.5 * std::atan2(2.0 * xy, xx - yy);
    band.offAxis = std::abs(-(at.first - mx) * std::sin(angle) + (at.second - my) * std::cos(angle));
    return band;
}

inline bool IsTorn(const sBand& band)
{
    return band.pixels >= kTornPixels && band.length >= kLongerThanWide * band.width &&
           band.offAxis <= kNearTheClick;
}

// Escape puts the tool away and, with no tool left, closes the menu; the
// Mayor tab comes back.
inline void PutTheToolAway(const sGame& game)
{
    game.window.PressKey(XK_Escape);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (game.currentTool() == cVQMViewInputControlEffectDisaster::kToolID &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_NE(game.currentTool(), cVQMViewInputControlEffectDisaster::kToolID)
        << "Escape leaves the earthquake's tool in hand";
    game.window.PressKey(XK_Escape);
    AdvicePopupOnScreen::Click(game.window, LoanDialogOnScreen::CentreOf(StarterPanelOnScreen::Tab(
                                                game.window.Grab(), LandToolsOnScreen::kMayorTab)));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
}

inline void ShakeTheGround(const sGame& game)
{
    game.window.PressKey(XK_2);
    EXPECT_TRUE(ListenerCounts::DaysGoOn(game.ask)) << "the middle speed's key runs no days";
    game.takeTheEarthquake();
    EXPECT_EQ(game.currentTool(), cVQMViewInputControlEffectDisaster::kToolID)
        << "the view's tool is not the earthquake's";
    const cX11Window::Picture before = game.window.Grab();
    const std::pair<int, int> at = LandToolsOnScreen::OpenGroundForAStroke(before);
    ::testing::Test::RecordProperty("quake_click",
                                    std::to_string(at.first) + "," + std::to_string(at.second));
    ASSERT_GE(at.first, 0) << "no open ground for the earthquake";

    game.click(at.first, at.second);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(ListenerCounts::DaysStandStill(game.ask)) << "the days go on while the ground shakes";
    const cX11Window::Picture torn = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen) { return IsTorn(ChangedBand(before, screen, at)); },
        kTearingTime);
    game.save(torn, "earthquake-torn");
    const sBand band = ChangedBand(before, torn, at);
    ::testing::Test::RecordProperty("quake_band", std::to_string(band.pixels) + " pixels, " +
                                                      std::to_string(band.length) + " by " +
                                                      std::to_string(band.width) + ", " +
                                                      std::to_string(band.offAxis) + " off the click");
    EXPECT_GE(band.pixels, kTornPixels) << "the earthquake changes hardly any ground";
    EXPECT_GE(band.length, kLongerThanWide * band.width) << "the changed ground is no line";
    EXPECT_LE(band.offAxis, kNearTheClick) << "the torn line passes far from the click";

    EXPECT_TRUE(ListenerCounts::DaysGoOn(game.ask, kSettlingTime))
        << "the days stand still after the earthquake";
    game.save(game.window.Grab(), "earthquake-settled");
    PutTheToolAway(game);
    game.window.PressKey(XK_0);
}
} // namespace QuakeOnScreen
