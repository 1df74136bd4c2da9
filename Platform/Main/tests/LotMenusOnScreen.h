#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/LotEditorOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/X11Window.h"

#include <X11/X.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

// The designer's menus on the lot editor's plan: a right click on the open
// plan shows the edit-area menu, whose "Set Lot Size..." runs the size
// dialog; a right click on the building shows its menu, whose first row
// lists the building families and buildings to choose from.
namespace LotMenusOnScreen
{
inline constexpr uint32_t kSizeDialogID = 0x8926EEBE;
inline constexpr uint32_t kBuildingFamiliesDialogID = 0x89264BF9;
inline constexpr uint32_t kBuildingFamiliesGridID = 0xE9264E71;
inline constexpr uint32_t kSortByNameID = 0xE9432DD8;
inline constexpr uint32_t kOKID = 0x42B7C356;
inline constexpr uint32_t kCancelID = 0x42B7C353;
inline constexpr int kEditAreaRows = 25;
inline constexpr int kSetLotSizeRow = 5;
inline constexpr int kBuildingRows = 8;
inline constexpr int kSetFamiliesRow = 0;
// The plan's pixels: the 2 × 2 lot is 200 wide, its cell lines 100 apart.
inline constexpr int kCellPixels = 100;

// The pop-up list's light blue ground.
inline bool MenuGround(uint32_t rgb)
{
    const auto near = [](uint32_t value, uint32_t wanted)
    { return value + 3 >= wanted && value <= wanted + 3; };
    return near(rgb >> 16 & 0xFF, 214) && near(rgb >> 8 & 0xFF, 219) && near(rgb & 0xFF, 255);
}

// Where the menu's ground lies on the screen; empty without one.
inline cJXRect MenuArea(const cX11Window::Picture& screen)
{
    cJXRect area{screen.width, screen.height, 0, 0};
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            if (MenuGround(screen.At(x, y) & 0xFFFFFF))
            {
                area.left = std::min(area.left, x);
                area.top = std::min(area.top, y);
                area.right = std::max(area.right, x + 1);
                area.bottom = std::max(area.bottom, y + 1);
            }
    return area.right > area.left ? area : cJXRect{};
}

// A right click at the point; the menu it shows, saved under the step.
inline cJXRect OpenMenuAt(const LotEditorOnScreen::sGame& game, int x, int y, const std::string& step)
{
    game.window.Move(x, y, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    game.window.Button(Button3, true, x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    game.window.Button(Button3, false, x, y);
    const cX11Window::Picture shown = GrabUntil(
        game.window, [](const cX11Window::Picture& screen) { return MenuArea(screen).Height() > 40; },
        LotEditorOnScreen::kShowTimeout);
    game.save(shown, step);
    return MenuArea(shown);
}

// A click on the menu's row, its rows sharing the menu's height.
inline void ClickRow(const LotEditorOnScreen::sGame& game, const cJXRect& menu, int rows, int row)
{
    const double rowHeight = double(menu.Height()) / rows;
    LotEditorOnScreen::ClickAt(game.window, menu.left + menu.Width() / 3,
                               menu.top + int(rowHeight * (row + 0.5)));
}

inline void ClickInDialog(const LotEditorOnScreen::sGame& game, uint32_t button, uint32_t dialog)
{
    LotEditorOnScreen::ClickIn(game.window, LotEditorOnScreen::AreaOf(game, button, dialog));
    EXPECT_TRUE(LotEditorOnScreen::WaitUntilShown(game, dialog, false)) << "the dialog stays";
}

// Grid pixels in a short column of the plan, above the building.
inline long GridPixelsDown(const cX11Window::Picture& plan, const cJXRect& canvas, int x)
{
    return LotEditorOnScreen::PixelsIn(
        plan, {canvas.left + x - 1, canvas.top + 4, canvas.left + x + 2, canvas.top + 40},
        LotEditorOnScreen::GridGrey);
}

// "Set Lot Size..." from the open plan's menu, kept at 2 × 2: the plan
// stands drawn with two cells a side.
inline void SetTheLotSize(const LotEditorOnScreen::sGame& game, const cJXRect& canvas)
{
    // Open ground of the lot, off the building and the cell lines.
    const cJXRect menu = OpenMenuAt(game, canvas.left + 20, canvas.top + 12, "lot-editor-edit-area-menu");
    ASSERT_GT(menu.Height(), 0) << "no menu on the open plan";
    ::testing::Test::RecordProperty("edit_area_menu_height", std::to_string(menu.Height()));
    ClickRow(game, menu, kEditAreaRows, kSetLotSizeRow);
    ASSERT_TRUE(LotEditorOnScreen::WaitUntilShown(game, kSizeDialogID, true)) << "no size dialog";
    game.save(game.window.Grab(), "lot-editor-size-dialog");
    ClickInDialog(game, kOKID, kSizeDialogID);
    const cX11Window::Picture plan = GrabUntil(
        game.window, [](const cX11Window::Picture& screen) { return MenuArea(screen).Height() == 0; },
        LotEditorOnScreen::kShowTimeout);
    game.save(plan, "lot-editor-sized");
    for (int line : {kCellPixels, 2 * kCellPixels})
        EXPECT_GT(GridPixelsDown(plan, canvas, line), 20) << "no cell line " << line << " pixels in";
    EXPECT_EQ(GridPixelsDown(plan, canvas, 3 * kCellPixels), 0) << "a third cell across the plan";
}

// The building's menu lists the families and buildings to choose from;
// Cancel leaves the building as it was.
inline void ListTheBuildingFamilies(const LotEditorOnScreen::sGame& game, const cJXRect& canvas)
{
    const cJXRect menu =
        OpenMenuAt(game, canvas.left + kCellPixels, canvas.top + kCellPixels, "lot-editor-building-menu");
    ASSERT_GT(menu.Height(), 0) << "no menu on the building";
    ClickRow(game, menu, kBuildingRows, kSetFamiliesRow);
    ASSERT_TRUE(LotEditorOnScreen::WaitUntilShown(game, kBuildingFamiliesDialogID, true)) << "no family list";
    const cJXRect grid = LotEditorOnScreen::AreaOf(game, kBuildingFamiliesGridID, kBuildingFamiliesDialogID);
    const cX11Window::Picture listed = GrabUntil(
        game.window, [&](const cX11Window::Picture& screen) { return DarkPixelsIn(screen, grid, 80) > 200; },
        LotEditorOnScreen::kShowTimeout);
    game.save(listed, "lot-editor-building-families");
    ::testing::Test::RecordProperty("family_list_dark_pixels",
                                    std::to_string(DarkPixelsIn(listed, grid, 80)));
    EXPECT_GT(DarkPixelsIn(listed, grid, 80), 200) << "the family list is empty";
    // "Family: " rows follow the "Bldg: " rows by name: by name the other way
    // round, with Shift held, the family heads the list.
    const cJXRect firstRows{grid.left, grid.top, grid.right, grid.top + 40};
    game.window.HoldKey(XK_Shift_L, true);
    LotEditorOnScreen::ClickIn(game.window,
                               LotEditorOnScreen::AreaOf(game, kSortByNameID, kBuildingFamiliesDialogID));
    game.window.HoldKey(XK_Shift_L, false);
    const cX11Window::Picture sorted = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen) { return ChangedShare(listed, screen, firstRows) > 0.02; },
        LotEditorOnScreen::kShowTimeout);
    game.save(sorted, "lot-editor-building-families-by-name");
    EXPECT_GT(ChangedShare(listed, sorted, firstRows), 0.02) << "sorting by name left the first rows";
    ClickInDialog(game, kCancelID, kBuildingFamiliesDialogID);
}

inline void UseTheMenus(const LotEditorOnScreen::sGame& game, const cJXRect& canvas)
{
    ASSERT_NO_FATAL_FAILURE(SetTheLotSize(game, canvas));
    ASSERT_NO_FATAL_FAILURE(ListTheBuildingFamilies(game, canvas));
}
} // namespace LotMenusOnScreen
