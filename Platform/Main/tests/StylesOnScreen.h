#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/MenusOnScreen.h"
#include "Platform/Main/tests/NewsWindowOnScreen.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/TickOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Interface/GameDataPreferences.h"
#include "VQMUI/Panels/cVQMBuildingSelectWinProc.h"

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

// The years spinner's arrows lie in cells 16 pixels wide and 10 high at
// its left, up above down; each arrow narrows from its base to its point
// over four rows in the middle of its cell.
inline constexpr int kArrowCellWidth = 16;
inline constexpr int kArrowCellHeight = 10;
inline constexpr int kArrowTopRow = 3;
inline constexpr int kArrowBottomRow = 6;

// The dark pixels of a row of an arrow's cell, inside its edge.
inline long ArrowInk(const cX11Window::Picture& screen, int left, int y)
{
    long ink = 0;
    for (int x = left + 1; x < left + kArrowCellWidth - 1; ++x)
        ink += TickOnScreen::IsInk(screen.At(x, y)) ? 1 : 0;
    return ink;
}

// Of the page's two ways of growing the styles, the chosen one shows its
// dot; the years spinner shows an arrow up above an arrow down.
inline void SeeTheChosenWayAndTheYearsArrows(const cX11Window::Picture& open, const cJXRect& panel)
{
    using BSP = cVQMBuildingSelectWinProc;
    int dots = 0;
    for (uint32_t way : {BSP::kOneStyleRadio, BSP::kAllStylesRadio})
    {
        const cJXRect button =
            StarterPanelOnScreen::Within(panel, GameDataFolder::BuildingStyleButtonArea(way));
        EXPECT_TRUE(TickOnScreen::ShowsARing(open, button)) << std::hex << way << " shows no ring";
        dots += TickOnScreen::IsTicked(open, TickOnScreen::MarkOf(button)) ? 1 : 0;
    }
    EXPECT_EQ(dots, 1) << "the way the styles grow in shows no dot";
    const cJXRect spinner =
        StarterPanelOnScreen::Within(panel, GameDataFolder::BuildingStyleButtonArea(BSP::kYearsSpinner));
    const int up = spinner.top, down = spinner.top + kArrowCellHeight;
    EXPECT_LT(ArrowInk(open, spinner.left, up + kArrowTopRow),
              ArrowInk(open, spinner.left, up + kArrowBottomRow))
        << "the years spinner shows no arrow up";
    EXPECT_GT(ArrowInk(open, spinner.left, down + kArrowTopRow),
              ArrowInk(open, spinner.left, down + kArrowBottomRow))
        << "the years spinner shows no arrow down";
}

// Styles opens the panel with every style of the new city ticked and each
// name drawn in ink, its chosen way of growing them dotted and its years
// spinner with its arrows; a second press closes it.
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
        EXPECT_TRUE(TickOnScreen::IsTicked(open, tick)) << std::hex << style << " is not ticked";
        const cJXRect name{box.left + kTickBoxSide, box.top, box.right, box.bottom};
        EXPECT_EQ(MagentaPixels(open, name), 0) << std::hex << style << "'s name shows magenta";
    }
    SeeTheChosenWayAndTheYearsArrows(open, panel);
    MenusOnScreen::Press(game, MenusOnScreen::kStylesButton);
    EXPECT_FALSE(NewsWindowOnScreen::ShowsAfterAWhile(game, MenusOnScreen::kStylesPanel, false))
        << "a second press on Styles leaves the panel open";
}
} // namespace StylesOnScreen
