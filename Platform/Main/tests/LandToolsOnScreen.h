#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/AdvicePopupOnScreen.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/LoanDialogOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/ScreenGroundLook.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Terrain/GameDataTerrainBrushes.h"

#include <X11/X.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

// The Land tab as a player uses it with the mouse: before the city is
// founded it offers the whole-map tools, whose Lower all and Erode more
// change the land in sight; a founded city's Land tab offers only the
// brushes, which reshape the land under the pointer for money.
namespace LandToolsOnScreen
{
// The screen, the listener's questions (window states and the funds
// script), the run folder and a place for screenshots.
using sGame = LoanDialogOnScreen::sGame;

inline constexpr uint32 kLandTab = 0x2988BC85;
inline constexpr uint32 kMayorTab = 0xC988BC79;
inline constexpr uint32 kTerrainMenuButton = 54;
inline constexpr uint32 kLowerAllButton = 0x0AA44505;
inline constexpr uint32 kErodeMoreButton = 0x0AA44503;
// The god panels' windows, by the decimal IDs the listener takes.
inline constexpr const char* kUnfoundedPanelState = "HBWinGetWindowState 3381783976 0";
inline constexpr const char* kFoundedPanelState = "HBWinGetWindowState 175669882 0";
// A whole-map tool changes a good deal of the city in sight at the farthest
// zoom; a brush stroke much of the ground around it.
inline constexpr double kWholeMapShare = 0.005;
inline constexpr double kStrokeShare = 0.1;

// The listener answers whether the window exists, whether it shows and
// whether it takes input, then its status.
inline bool Shows(const sGame& game, const char* state)
{
    std::istringstream answer(game.ask(state));
    int exists = 0, shows = 0;
    return answer >> exists >> shows && exists == 1 && shows == 1;
}

// The land above the control panel, right of the panels and their menus.
inline cJXRect LandInSight(const cX11Window::Picture& screen)
{
    return {screen.width / 3, 0, screen.width, StarterPanelOnScreen::ControlPanelTop(screen)};
}

using LoanDialogOnScreen::CentreOf;

// The share of the land in sight that the button's click changes.
inline double ClickAndWatch(const sGame& game, const cJXRect& button, double share, const std::string& step)
{
    const cX11Window::Picture before = game.window.Grab();
    AdvicePopupOnScreen::Click(game.window, CentreOf(button));
    const cX11Window::Picture after = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen)
        { return ChangedShare(before, screen, LandInSight(screen)) >= share; },
        std::chrono::seconds(10));
    game.save(after, step);
    const double changed = ChangedShare(before, after, LandInSight(after));
    ::testing::Test::RecordProperty(step + "_changed_share", std::to_string(changed));
    return changed;
}

inline void OpenTheLandTab(const sGame& game, const std::string& step)
{
    const cX11Window::Picture screen = game.window.Grab();
    AdvicePopupOnScreen::Click(game.window, CentreOf(StarterPanelOnScreen::Tab(screen, kLandTab)));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    game.save(game.window.Grab(), step);
}

// Before founding: the Land tab's terrain menu offers the whole-map tools,
// whose Lower all and Erode more each change the land in sight. Played by
// the screen alone, so a game without the listener plays it too.
inline void LowerAndErodeTheWholeLand(const sGame& game)
{
    OpenTheLandTab(game, "land-tab-unfounded");
    const cJXRect opener = StarterPanelOnScreen::PanelButton(kTerrainMenuButton);
    AdvicePopupOnScreen::Click(game.window, CentreOf(opener));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (const auto& [button, step] :
         {std::pair{kLowerAllButton, "lower-all"}, {kErodeMoreButton, "erode-more"}})
        EXPECT_GE(ClickAndWatch(game, StarterPanelOnScreen::MenuButton(opener, button), kWholeMapShare, step),
                  kWholeMapShare)
            << step << " changes nothing in sight";
    game.window.PressKey(XK_Escape);
}

// The stroke's half length, and the margin around it where the land shows
// its new shape.
inline constexpr int kStrokeHalf = 40;
inline constexpr int kStrokeMargin = 40;
inline constexpr int kGrassStep = 8;
inline constexpr std::chrono::milliseconds kBrushHeld{2000};

// The middle of a stroke's worth of lit grass, looked for from the bottom
// right of the land in sight, where the town's buildings and roads are not;
// (-1, -1) for none.
inline std::pair<int, int> OpenGroundForAStroke(const cX11Window::Picture& screen)
{
    const cJXRect land = LandInSight(screen);
    const auto grassAround = [&](int x, int y)
    {
        for (int dy = -kStrokeMargin; dy <= kStrokeMargin; dy += kGrassStep)
            for (int dx = -kStrokeHalf - kStrokeMargin; dx <= kStrokeHalf + kStrokeMargin; dx += kGrassStep)
                if (!IsLitGrass(screen.At(x + dx, y + dy)))
                    return false;
        return true;
    };
    for (int y = land.bottom - kStrokeMargin - 1; y >= land.top + kStrokeMargin; y -= 2 * kGrassStep)
        for (int x = land.right - kStrokeHalf - kStrokeMargin - 1;
             x >= land.left + kStrokeHalf + kStrokeMargin; x -= 2 * kGrassStep)
            if (grassAround(x, y))
                return {x, y};
    return {-1, -1};
}

// The cost label's text, white once the stroke ends, shows as white on the
// screen only while the label is opaque.
inline bool IsOpaqueLabelWhite(uint32_t rgb)
{
    return (rgb >> 16 & 0xFF) >= 250 && (rgb >> 8 & 0xFF) >= 250 && (rgb & 0xFF) >= 250;
}

// Where the label can be while it fades: left of and above the point where
// the stroke ended, up to its rise.
inline constexpr int kLabelWidth = 128;
inline constexpr int kLabelHeight = 32;
inline constexpr int kLabelGap = 15;
inline constexpr int kLabelRise = 200;
inline constexpr auto kFadeUnder = std::chrono::milliseconds(500);
inline constexpr auto kFadeWatched = std::chrono::milliseconds(1200);

// From half a second after the stroke on, over the rest of the label's
// fade and after it: the most pixels of opaque label text a grab shows.
inline size_t MostOpaqueCostLabelPixels(cX11Window& window, int x, int y)
{
    std::this_thread::sleep_for(kFadeUnder);
    const auto until = std::chrono::steady_clock::now() + kFadeWatched;
    size_t most = 0;
    do
    {
        const cX11Window::Picture screen = window.Grab();
        size_t opaque = 0;
        for (int row = std::max(y - kLabelGap - kLabelRise, 0);
             row < std::min(y - kLabelGap + kLabelHeight, screen.height); ++row)
            for (int column = std::max(x - kLabelGap - kLabelWidth, 0);
                 column < std::min(x - kLabelGap, screen.width); ++column)
                opaque += IsOpaqueLabelWhite(screen.At(column, row)) ? 1 : 0;
        most = std::max(most, opaque);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < until);
    return most;
}

// After founding: the Land tab shows the founded city's panel, not the
// whole-map one; the raise brush held down on open ground changes the
// land there and takes money off the treasury.
inline void RaiseTheLandForMoney(const sGame& game)
{
    OpenTheLandTab(game, "land-tab-founded");
    ASSERT_TRUE(Shows(game, kFoundedPanelState)) << "the founded city's Land tab shows no brush panel";
    EXPECT_FALSE(Shows(game, kUnfoundedPanelState))
        << "the founded city's Land tab offers the whole-map tools";
    AdvicePopupOnScreen::Click(game.window,
                               CentreOf(StarterPanelOnScreen::PanelButton(GameDataFolder::kRaiseLandButton)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const long long fundsBefore = LoanDialogOnScreen::FundsByScript(game, "before-the-brush");
    const cX11Window::Picture before = game.window.Grab();
    const auto [x, y] = OpenGroundForAStroke(before);
    ::testing::Test::RecordProperty("raise_brush_point", std::to_string(x) + "," + std::to_string(y));
    ASSERT_GE(x, 0) << "no open ground to raise";
    // Held still, the brush goes on working: a player raises a hill.
    game.window.Move(x, y, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    game.window.Button(Button1, true, x, y);
    std::this_thread::sleep_for(kBrushHeld);
    game.window.Button(Button1, false, x, y);
    // The pointer leaves for the control panel; the view's edges would
    // scroll it. The stroke's cost stays where the stroke ended, drifting
    // up and fading out.
    game.window.Move(before.width / 8, StarterPanelOnScreen::ControlPanelTop(before) + kStrokeMargin, 0);
    const size_t opaque = MostOpaqueCostLabelPixels(game.window, x, y);
    ::testing::Test::RecordProperty("raise_brush_opaque_label_pixels", std::to_string(opaque));
    EXPECT_EQ(opaque, 0u) << "the stroke's cost label stays on screen as it was once the brush is released";
    const cJXRect around{x - kStrokeHalf - kStrokeMargin, y - kStrokeMargin, x + kStrokeHalf + kStrokeMargin,
                         y + kStrokeMargin};
    const cX11Window::Picture after = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen)
        { return ChangedShare(before, screen, around) >= kStrokeShare; },
        std::chrono::seconds(10));
    game.save(after, "raised-land");
    ::testing::Test::RecordProperty("raised_land_changed_share",
                                    std::to_string(ChangedShare(before, after, around)));
    EXPECT_GE(ChangedShare(before, after, around), kStrokeShare)
        << "the raise brush changes nothing in sight";
    const long long fundsAfter = LoanDialogOnScreen::FundsByScript(game, "after-the-brush");
    ::testing::Test::RecordProperty("raise_brush_cost", std::to_string(fundsBefore - fundsAfter));
    EXPECT_LT(fundsAfter, fundsBefore) << "the raise brush costs nothing";
    game.window.PressKey(XK_Escape);
    // The Mayor tab brings back the panel the Land tab took the place of.
    AdvicePopupOnScreen::Click(game.window,
                               CentreOf(StarterPanelOnScreen::Tab(game.window.Grab(), kMayorTab)));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
}
} // namespace LandToolsOnScreen
