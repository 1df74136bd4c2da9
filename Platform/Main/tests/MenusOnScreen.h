#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/NewsWindowOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/TickOnScreen.h"
#include "Platform/Main/tests/TipOfTheDayOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Interface/GameDataPreferences.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

// The mayor's column as a player uses it: the Styles button opens the style
// panel and closes it again, Fewer folds the panel to the list of styles;
// Escape closes an open menu; the Signs menu opened over the Civic menu
// shows only its own entries.
namespace MenusOnScreen
{
using sGame = NewsWindowOnScreen::sGame;
using NewsWindowOnScreen::ShowsAfterAWhile;

inline constexpr uint32_t kMayorPanel = 0x69E40A1F;
inline constexpr uint32_t kMayorTab = 0xC988BC79;
inline constexpr uint32_t kStylesButton = 0xABC54125;
inline constexpr uint32_t kStylesPanel = 0xABC619D2;
inline constexpr uint32_t kFirstStyle = 0x2000;
inline constexpr uint32_t kFewerButton = 0xCBC61567;
inline constexpr uint32_t kMoreButton = 0xEBC619FD;
inline constexpr uint32_t kTransportButton = 0x6991EE42;
inline constexpr uint32_t kTransportMenu = 0x0992FD17;
inline constexpr uint32_t kCivicButton = 0x0991EE39;
inline constexpr uint32_t kCivicMenu = 0x699306ED;
inline constexpr uint32_t kRewardsButton = 52;
inline constexpr uint32_t kSignsButton = 0xAB9537B7;
inline constexpr uint32_t kSignsMenu = 0xAB954023;
// What a folded panel or a closed menu leaves behind changes little of its
// area: the town runs on under it.
inline constexpr double kUncoveredShare = 0.2;
inline constexpr double kCoveredShare = 0.5;

inline void Press(const sGame& game, uint32_t button)
{
    TipOfTheDayOnScreen::ClickIn(game.window, StarterPanelOnScreen::PanelButton(button));
}

inline void OpenTheMayorPanel(const sGame& game)
{
    if (NewsWindowOnScreen::WindowShows(game, kMayorPanel))
        return;
    TipOfTheDayOnScreen::ClickIn(game.window, StarterPanelOnScreen::Tab(game.window.Grab(), kMayorTab));
    ASSERT_TRUE(ShowsAfterAWhile(game, kMayorPanel, true)) << "the Mayor tab shows no mayor panel";
}

// Styles opens the panel; Fewer folds it to its styles, clear of what lay
// below; More unfolds it, and a second press on Styles closes it.
inline void OpenFoldAndCloseTheStyles(const sGame& game)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheMayorPanel(game));
    const cX11Window::Picture before = game.window.Grab();
    Press(game, kStylesButton);
    ASSERT_TRUE(ShowsAfterAWhile(game, kStylesPanel, true)) << "Styles shows no style panel";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const cX11Window::Picture open = game.window.Grab();
    game.save(open, "styles-open");

    // A chosen style shows its tick: the box's inside turns dark.
    const cJXRect panel = GameDataFolder::BuildingStyleArea();
    const cJXRect style =
        StarterPanelOnScreen::Within(panel, GameDataFolder::BuildingStyleButtonArea(kFirstStyle));
    const cJXRect tick{style.left + 5, style.top + 8, style.left + 11, style.top + 14};
    if (!TickOnScreen::IsTicked(open, tick))
    {
        TipOfTheDayOnScreen::ClickIn(game.window, style);
        const cX11Window::Picture chosen = GrabUntil(
            game.window,
            [&](const cX11Window::Picture& screen) { return TickOnScreen::IsTicked(screen, tick); },
            std::chrono::seconds(5));
        game.save(chosen, "styles-chosen");
        EXPECT_TRUE(TickOnScreen::IsTicked(chosen, tick)) << "the chosen style shows no tick";
    }

    const cJXRect folded = GameDataFolder::BuildingStyleCollapsedArea();
    const cJXRect below{panel.left, folded.bottom + 2, panel.right, panel.bottom};
    TipOfTheDayOnScreen::ClickIn(
        game.window,
        StarterPanelOnScreen::Within(panel, GameDataFolder::BuildingStyleButtonArea(kFewerButton)));
    const cX11Window::Picture fewer = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen)
        { return ChangedShare(before, screen, below) < kUncoveredShare; },
        std::chrono::seconds(5));
    game.save(fewer, "styles-fewer");
    ::testing::Test::RecordProperty("styles_fewer_left_share",
                                    std::to_string(ChangedShare(before, fewer, below)));
    EXPECT_LT(ChangedShare(before, fewer, below), kUncoveredShare) << "Fewer leaves the panel's ground below";
    EXPECT_GE(ChangedShare(before, fewer, folded), kCoveredShare) << "Fewer leaves no list of styles";
    TipOfTheDayOnScreen::ClickIn(
        game.window,
        StarterPanelOnScreen::Within(panel, GameDataFolder::BuildingStyleButtonArea(kMoreButton)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    game.save(game.window.Grab(), "styles-more");

    Press(game, kStylesButton);
    EXPECT_FALSE(ShowsAfterAWhile(game, kStylesPanel, false))
        << "a second press on Styles leaves the panel open";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    game.save(game.window.Grab(), "styles-closed");
}

// Escape closes the open menu; the Signs menu takes the Civic menu's place,
// so that none of the Civic entries shows beside it.
inline void CloseMenusWithEscapeAndOpenSignsOverCivic(const sGame& game)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheMayorPanel(game));
    Press(game, kTransportButton);
    ASSERT_TRUE(ShowsAfterAWhile(game, kTransportMenu, true)) << "Transport shows no menu";
    game.window.PressKey(XK_Escape);
    EXPECT_FALSE(ShowsAfterAWhile(game, kTransportMenu, false)) << "Escape leaves the Transport menu open";
    game.save(game.window.Grab(), "menu-escaped");

    const cX11Window::Picture before = game.window.Grab();
    const cJXRect civic = StarterPanelOnScreen::PanelButton(kCivicButton);
    const cJXRect rewards = StarterPanelOnScreen::MenuButton(civic, kRewardsButton);
    Press(game, kCivicButton);
    ASSERT_TRUE(ShowsAfterAWhile(game, kCivicMenu, true)) << "Civic shows no menu";
    Press(game, kSignsButton);
    ASSERT_TRUE(ShowsAfterAWhile(game, kSignsMenu, true)) << "Signs shows no menu";
    EXPECT_FALSE(NewsWindowOnScreen::WindowShows(game, kCivicMenu))
        << "the Civic menu stays under the Signs menu";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const cX11Window::Picture signs = game.window.Grab();
    game.save(signs, "signs-over-civic");
    ::testing::Test::RecordProperty("civic_rewards_left_share",
                                    std::to_string(ChangedShare(before, signs, rewards)));
    EXPECT_LT(ChangedShare(before, signs, rewards), kUncoveredShare)
        << "the Civic menu's Rewards show beside Signs";
    game.window.PressKey(XK_Escape);
    EXPECT_FALSE(ShowsAfterAWhile(game, kSignsMenu, false)) << "Escape leaves the Signs menu open";
}
} // namespace MenusOnScreen
