#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/MenusOnScreen.h"
#include "Platform/Main/tests/NewsWindowOnScreen.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Interface/GameDataPreferences.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

// The style panel of a new city as a player first sees it: the city's four
// styles ticked, their names in ink, never in the see-through colour's
// magenta.
namespace StylesOnScreen
{
using sGame = NewsWindowOnScreen::sGame;

inline constexpr uint32_t kStyleCount = 4;
// The check box picture is 16 pixels wide; the name follows it.
inline constexpr int32_t kTickBoxSide = 16;
// How far red and blue both stand above green in a pixel of magenta, or of
// ink mixed with it.
inline constexpr int kMagentaMargin = 24;

inline bool IsMagenta(uint32_t rgb)
{
    const int red = int((rgb >> 16) & 0xFF);
    const int green = int((rgb >> 8) & 0xFF);
    const int blue = int(rgb & 0xFF);
    return red > green + kMagentaMargin && blue > green + kMagentaMargin;
}

inline long MagentaPixels(const cX11Window::Picture& screen, const cJXRect& area)
{
    long count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += IsMagenta(screen.At(x, y)) ? 1 : 0;
    return count;
}

// Styles opens the panel with every style of the new city ticked and each
// name drawn in ink; a second press closes it.
inline void SeeTheCitysStylesTicked(const sGame& game)
{
    ASSERT_NO_FATAL_FAILURE(MenusOnScreen::OpenTheMayorPanel(game));
    MenusOnScreen::Press(game, MenusOnScreen::kStylesButton);
    ASSERT_TRUE(NewsWindowOnScreen::ShowsAfterAWhile(game, MenusOnScreen::kStylesPanel, true))
        << "Styles shows no style panel";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const cX11Window::Picture open = game.window.Grab();
    game.save(open, "styles-ticked");
    const cJXRect panel = GameDataFolder::BuildingStyleArea();
    for (uint32_t style = MenusOnScreen::kFirstStyle; style < MenusOnScreen::kFirstStyle + kStyleCount;
         ++style)
    {
        const cJXRect box =
            StarterPanelOnScreen::Within(panel, GameDataFolder::BuildingStyleButtonArea(style));
        const cJXRect tick{box.left + 5, box.top + 8, box.left + 11, box.top + 14};
        EXPECT_TRUE(MenusOnScreen::IsTicked(open, tick)) << std::hex << style << " is not ticked";
        const cJXRect name{box.left + kTickBoxSide, box.top, box.right, box.bottom};
        EXPECT_EQ(MagentaPixels(open, name), 0) << std::hex << style << "'s name shows magenta";
    }
    MenusOnScreen::Press(game, MenusOnScreen::kStylesButton);
    EXPECT_FALSE(NewsWindowOnScreen::ShowsAfterAWhile(game, MenusOnScreen::kStylesPanel, false))
        << "a second press on Styles leaves the panel open";
}
} // namespace StylesOnScreen
