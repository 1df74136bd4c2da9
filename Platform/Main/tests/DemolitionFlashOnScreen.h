#pragma once
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Effects/GameDataEffects.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The bulldozer's key and a click on a building: the building goes, and its
// demolition effect flashes the whole view white for a moment. The town
// stands paused, as the step before leaves it, so that nothing grows while
// the buildings are counted: the flash fades as it does in a running town.
namespace DemolitionFlashOnScreen
{
struct sGame
{
    cX11Window& window;
    std::function<long()> countBuildings;
    // The count once it differs from the one given, or after a timeout.
    std::function<long(long)> countOnceChanged;
    std::function<void(int, int)> click;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
};

// How much brighter, in levels of 255, the flashed view is on average: the
// white flash lifts it by far more, and the building going, the moving cars
// and the tool's highlight by far less.
inline constexpr double kFlashLift = 30;
// Grabs go on this long after the click.
inline constexpr std::chrono::milliseconds kWatched{3000};
// The game sees the click, and draws its frames, a little after the grab
// that follows them: the flash's grabs are over this long after its first.
inline constexpr double kFrameSlack = 0.5;

// The mean of the three channels over the city's view above the panel.
inline double Brightness(const cX11Window::Picture& screen)
{
    const int rows = StarterPanelOnScreen::ControlPanelTop(screen);
    double sum = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < screen.width; ++x)
        {
            const uint32_t pixel = screen.At(x, y);
            sum += ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
        }
    return rows > 0 && screen.width > 0 ? sum / (3.0 * rows * screen.width) : 0;
}

struct sGrab
{
    double seconds;
    double brightness;
};

// How bright every grab the server gives for the time watched is, and when
// it came; the first one at least as bright as lit is kept to look at.
inline std::vector<sGrab> WatchTheView(cX11Window& window, std::chrono::steady_clock::time_point from,
                                       double lit, cX11Window::Picture& firstLit)
{
    std::vector<sGrab> grabs;
    bool seen = false;
    while (std::chrono::steady_clock::now() - from < kWatched)
    {
        cX11Window::Picture screen = window.Grab();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
        grabs.push_back({seconds, Brightness(screen)});
        if (!seen && grabs.back().brightness >= lit)
            firstLit = std::move(screen), seen = true;
    }
    return grabs;
}

inline void BulldozeAndSeeTheFlash(const sGame& game, std::pair<int, int> building)
{
    const auto [x, y] = building;
    ASSERT_GE(x, 0) << "no building on the view to bulldoze";
    const long buildings = game.countBuildings();
    game.window.PressKey(XK_b);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    game.window.Move(x, y, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const cX11Window::Picture before = game.window.Grab();
    const double unlit = Brightness(before);
    game.save(before, "demolish-before");
    const auto clicked = std::chrono::steady_clock::now();
    game.click(x, y);
    cX11Window::Picture flashed;
    const std::vector<sGrab> grabs = WatchTheView(game.window, clicked, unlit + kFlashLift, flashed);
    game.window.PressKey(XK_Escape);
    EXPECT_EQ(game.countOnceChanged(buildings), buildings - 1) << "the bulldozer did not take the building";

    const auto lit = [unlit](const sGrab& grab) { return grab.brightness >= unlit + kFlashLift; };
    const auto first = std::find_if(grabs.begin(), grabs.end(), lit);
    ::testing::Test::RecordProperty("demolish_grabs", std::to_string(grabs.size()));
    ASSERT_NE(first, grabs.end()) << "no grab after the click is brighter than the view before it";
    game.save(flashed, "demolish-flash");
    ::testing::Test::RecordProperty("demolish_flash_at", std::to_string(first->seconds));
    ::testing::Test::RecordProperty("demolish_flash_lift", std::to_string(first->brightness - unlit));
    const double over = first->seconds + double(GameDataFolder::kDemolitionFlashSeconds) + kFrameSlack;
    const auto later =
        std::find_if(first, grabs.end(), [over](const sGrab& grab) { return grab.seconds > over; });
    ASSERT_NE(later, grabs.end()) << "no grab came after the flash";
    game.save(game.window.Grab(), "demolish-after");
    for (auto grab = later; grab != grabs.end(); ++grab)
        EXPECT_FALSE(lit(*grab)) << "the view is still flashed " << grab->seconds << " s after the click";
}
} // namespace DemolitionFlashOnScreen
