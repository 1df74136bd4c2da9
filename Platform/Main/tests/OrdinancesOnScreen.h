#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/AdvicePopupOnScreen.h"
#include "Platform/Main/tests/BudgetDialogsOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Simulation/GameDataBudget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>

// The budget's ordinances as a new city's mayor enacts one with the mouse:
// the ordinance income row of the expanded sheet opens the ordinances, the
// income ordinance the starter data offers is ticked, and the keep button
// enacts it, so that the row shows what it earns.
namespace OrdinancesOnScreen
{
inline constexpr uint32 kOrdinanceIncomeRow = 1;
// A figure of the sheet that changes by one digit changes a few dozen of
// its row's pixels, the digit's dark letters against the window.
inline constexpr double kFiguresShare = 0.01;
// Each row's tick box stands left of its information button, which shows
// the starter row button's shade.
inline constexpr int kBoxLeftOfInfo = 16, kBoxSide = 16;

inline std::pair<int, int> MiddleOf(const cJXRect& area)
{
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

inline bool ShowsOrdinances(const cX11Window::Picture& screen)
{
    return BudgetDialogsOnScreen::ShowsARowButton(screen);
}

// The income section comes first, so the topmost information button is
// that of the income ordinance.
inline std::pair<int, int> FirstTickBox(const cX11Window::Picture& screen)
{
    const cJXRect info = BudgetDialogsOnScreen::AreaOfColour(screen, GameDataFolder::kBudgetRowButtonRGB);
    return {info.left - kBoxLeftOfInfo + kBoxSide / 2, info.top + kBoxSide / 2};
}

// The tick fills the middle of the box with its dark ink; an empty box is
// light there, pressed or not.
inline bool ShowsATick(const cX11Window::Picture& screen, std::pair<int, int> box)
{
    constexpr int kDarkSum = 3 * 0x80;
    const uint32_t rgb = screen.At(box.first, box.second);
    return int((rgb >> 16) & 0xFF) + int((rgb >> 8) & 0xFF) + int(rgb & 0xFF) < kDarkSum;
}

// The keep button stands where the other budget dialogs keep theirs.
inline cJXRect KeepButton(const cX11Window::Picture& screen)
{
    using namespace BudgetDialogsOnScreen;
    const cJXRect dialog = AreaOfColour(screen, GameDataFolder::kBudgetFrameLightRGB);
    const int top = dialog.bottom - kKeepAboveBottom;
    return {dialog.left + kKeepLeft, top, dialog.left + kKeepLeft + kKeepWidth, top + kKeepHeight};
}

// From the expanded sheet, which stays open.
inline void
EnactTheIncomeOrdinance(cX11Window& window,
                        const std::function<void(const cX11Window::Picture&, const std::string&)>& save)
{
    const cX11Window::Picture sheet = window.Grab();
    const cJXRect amount = GameDataFolder::BudgetExpandedRowAmountArea(kOrdinanceIncomeRow);
    AdvicePopupOnScreen::Click(window,
                               MiddleOf(GameDataFolder::BudgetExpandedRowButtonArea(kOrdinanceIncomeRow)));
    const cX11Window::Picture ordinances = GrabUntil(window, ShowsOrdinances, std::chrono::seconds(10));
    save(ordinances, "ordinances");
    ASSERT_TRUE(ShowsOrdinances(ordinances)) << "the ordinance income row opens no ordinances";

    const std::pair<int, int> box = FirstTickBox(ordinances);
    AdvicePopupOnScreen::Click(window, box);
    const cX11Window::Picture ticked = GrabUntil(
        window, [&](const cX11Window::Picture& screen) { return ShowsATick(screen, box); },
        std::chrono::seconds(10));
    save(ticked, "ordinance-ticked");
    EXPECT_TRUE(ShowsATick(ticked, box)) << "the click does not tick the box";

    AdvicePopupOnScreen::Click(window, MiddleOf(KeepButton(ordinances)));
    const cX11Window::Picture enacted = GrabUntil(
        window,
        [&](const cX11Window::Picture& screen)
        { return !ShowsOrdinances(screen) && ChangedShare(sheet, screen, amount) >= kFiguresShare; },
        std::chrono::seconds(10));
    save(enacted, "ordinance-enacted");
    EXPECT_FALSE(ShowsOrdinances(enacted)) << "the keep button leaves the ordinances open";
    EXPECT_GE(ChangedShare(sheet, enacted, amount), kFiguresShare)
        << "the ordinance income row shows no amount";
    ::testing::Test::RecordProperty("ordinance_income_changed_share",
                                    std::to_string(ChangedShare(sheet, enacted, amount)));
}
} // namespace OrdinancesOnScreen
