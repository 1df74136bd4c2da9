#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/AdvicePopupOnScreen.h"
#include "Platform/Main/tests/LoanDialogOnScreen.h"
#include "Platform/Main/tests/MenusOnScreen.h"
#include "Platform/Main/tests/NewsWindowOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Interface/GameDataDataWindows.h"
#include "Platform/StarterData/Simulation/GameDataBudget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The budget's figures as a mayor checks them with the mouse: a loan one
// step of the spinner above its first amount lends what the dialog shows;
// the income dialog's tax rows show what the taxes dialog shows for the same
// tax types; and the sheet's yearly figures come back the same after the
// city was saved and opened again.
namespace BudgetFiguresOnScreen
{
using LoanDialogOnScreen::CentreOf;
using LoanDialogOnScreen::sGame;
using LoanDialogOnScreen::WaitForChange;

// The control panel's Mayor tab and its panel's budget button.
inline constexpr uint32 kMayorTab = 0xC988BC79;
inline constexpr uint32 kBudgetButton = 0x41;
inline constexpr uint32 kResidentialTaxesRow = 0;
// The tax types of the income dialog's three rows.
inline constexpr uint32 kIncomeRowTaxTypes[3] = {1, 4, 10};
inline constexpr double kShownShare = 0.2;
// A toggle pressed, or a digit of a figure written anew, changes some of
// its area.
inline constexpr double kFigureShare = 0.01;

inline cJXRect Within(const cJXRect& outer, const cJXRect& inner)
{
    return {outer.left + inner.left, outer.top + inner.top, outer.left + inner.right,
            outer.top + inner.bottom};
}

inline void ClickIn(const sGame& game, const cJXRect& area)
{
    AdvicePopupOnScreen::Click(game.window, CentreOf(area));
}

// An amount as drawn: the pixels of the smallest box around all that
// differs from the area's first pixel, the background it is written on. Two
// texts of one font on one background show the same ink when they say the
// same.
struct sInk
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    bool operator==(const sInk&) const = default;
};

inline sInk InkOf(const cX11Window::Picture& screen, const cJXRect& area)
{
    const int left = std::max(area.left, 0), top = std::max(area.top, 0);
    const int right = std::min(area.right, screen.width), bottom = std::min(area.bottom, screen.height);
    if (left >= right || top >= bottom)
        return {};
    const uint32_t background = screen.At(left, top) & 0xFFFFFF;
    cJXRect box{right, bottom, left, top};
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if ((screen.At(x, y) & 0xFFFFFF) != background)
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
    sInk ink;
    if (box.left >= box.right)
        return ink;
    ink.width = box.Width();
    ink.height = box.Height();
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            ink.pixels.push_back(screen.At(x, y) & 0xFFFFFF);
    return ink;
}

// The budget sheet from the mayor panel's button, shown expanded: a sheet
// left expanded comes back so, and the compact one's More button expands it
// (on the expanded sheet the same place holds a caption).
inline void OpenTheExpandedSheet(const sGame& game, const std::string& step)
{
    const cX11Window::Picture before = game.window.Grab();
    const cJXRect compact = GameDataFolder::BudgetCompactArea();
    ClickIn(game, StarterPanelOnScreen::PanelButton(kBudgetButton));
    const cX11Window::Picture shown = WaitForChange(game, before, compact, kShownShare, step);
    ASSERT_GE(ChangedShare(before, shown, compact), kShownShare) << "the budget button opens no budget sheet";
    const cJXRect expanded = GameDataFolder::BudgetExpandedArea();
    const cJXRect below{expanded.left, compact.bottom, expanded.right, expanded.bottom};
    if (ChangedShare(before, shown, below) >= kShownShare)
        return;
    ClickIn(game, GameDataFolder::BudgetExpandButtonArea());
    const cX11Window::Picture breakdown = WaitForChange(game, shown, below, kShownShare, step + "-expanded");
    ASSERT_GE(ChangedShare(shown, breakdown, below), kShownShare) << "More shows no breakdown";
}

// The spinner's upper half steps it up once from the bond increment it
// offers first; the loan taken lends the amount shown, two increments: a
// spinner stepping by less than the treasury's increment would show an
// amount the treasury rounds down.
inline void LendOneStepAboveTheFirstAmount(const sGame& game)
{
    const long long before = LoanDialogOnScreen::FundsByScript(game, "before-a-step");
    ASSERT_GE(before, 0);
    ASSERT_NO_FATAL_FAILURE(OpenTheExpandedSheet(game, "loan-step-sheet"));
    const cX11Window::Picture sheet = game.window.Grab();
    const cJXRect dialog = LoanDialogOnScreen::LoanDialogArea(sheet);
    ClickIn(game, GameDataFolder::BudgetExpandedRowButtonArea(LoanDialogOnScreen::kLoanPaymentsRow));
    const cX11Window::Picture loans = WaitForChange(game, sheet, dialog, kShownShare, "loan-step-dialog");
    ASSERT_GE(ChangedShare(sheet, loans, dialog), kShownShare) << "the loan row opens no loan dialog";

    const cJXRect spinner = Within(dialog, GameDataFolder::BudgetLoanSpinnerArea());
    AdvicePopupOnScreen::Click(game.window, {CentreOf(spinner).first, spinner.top + spinner.Height() / 4});
    const cJXRect amount = Within(dialog, GameDataFolder::BudgetLoanAmountArea());
    const cX11Window::Picture stepped = WaitForChange(game, loans, amount, kFigureShare, "loan-stepped");
    EXPECT_GE(ChangedShare(loans, stepped, amount), kFigureShare) << "the spinner's step changes no amount";
    ClickIn(game, Within(dialog, GameDataFolder::BudgetLoanTakeButtonArea()));
    const cX11Window::Picture taken = WaitForChange(game, stepped, dialog, kShownShare, "loan-step-taken");
    EXPECT_GE(ChangedShare(stepped, taken, dialog), kShownShare) << "taking the loan leaves its dialog open";
    EXPECT_EQ(LoanDialogOnScreen::FundsByScript(game, "after-a-step") - before,
              2 * LoanDialogOnScreen::kBondIncrement)
        << "the loan is not the amount one step above the first";
    ClickIn(game, GameDataFolder::BudgetExpandedCloseButtonArea());
}

// The taxes dialog from the residential taxes' row and the income dialog
// from the sheet's Details button show the same income for each of the
// income dialog's tax types: the treasury's own estimate of it.
inline void SeeTheIncomeDialogAgreeWithTheTaxes(const sGame& game)
{
    using namespace GameDataFolder;
    ASSERT_NO_FATAL_FAILURE(OpenTheExpandedSheet(game, "income-sheet"));
    const cX11Window::Picture sheet = game.window.Grab();
    ClickIn(game, BudgetExpandedRowButtonArea(kResidentialTaxesRow));
    const cX11Window::Picture taxes =
        WaitForChange(game, sheet, BudgetTaxesDialogArea(), kShownShare, "income-taxes-dialog");
    ASSERT_GE(ChangedShare(sheet, taxes, BudgetTaxesDialogArea()), kShownShare)
        << "the residential taxes' row opens no taxes dialog";
    std::vector<sInk> taxIncome;
    for (uint32 type : kIncomeRowTaxTypes)
        taxIncome.push_back(InkOf(taxes, BudgetTaxIncomeArea(type)));
    ClickIn(game, BudgetTaxesCancelButtonArea());
    const cX11Window::Picture cancelled =
        WaitForChange(game, taxes, BudgetTaxesDialogArea(), kShownShare, "income-taxes-cancelled");
    ASSERT_GE(ChangedShare(taxes, cancelled, BudgetTaxesDialogArea()), kShownShare)
        << "Cancel leaves the taxes dialog open";

    ClickIn(game, BudgetDetailsButtonArea(true));
    const cX11Window::Picture income =
        WaitForChange(game, cancelled, IncomeDialogArea(), kShownShare, "income-dialog");
    ASSERT_GE(ChangedShare(cancelled, income, IncomeDialogArea()), kShownShare)
        << "the sheet's Details button opens no income dialog";
    for (uint32 row = 0; row < 3; ++row)
    {
        const sInk shown = InkOf(income, IncomeDialogRowAmountArea(row));
        ::testing::Test::RecordProperty("income_row_" + std::to_string(row) + "_ink_width",
                                        std::to_string(shown.width));
        EXPECT_GT(shown.width, 0) << "the income dialog's row " << row << " shows no amount";
        EXPECT_TRUE(shown == taxIncome[row])
            << "the income dialog's row " << row << " differs from the taxes dialog's tax type "
            << kIncomeRowTaxTypes[row];
    }
    ClickIn(game, IncomeDialogCloseButtonArea());
    const cX11Window::Picture closed =
        WaitForChange(game, income, IncomeDialogArea(), kShownShare, "income-dialog-closed");
    EXPECT_GE(ChangedShare(income, closed, IncomeDialogArea()), kShownShare)
        << "Close leaves the income dialog";
    ClickIn(game, BudgetExpandedCloseButtonArea());
}

// The screen once the area stands still: the game draws a few frames a
// second while nothing moves, so a command's figures may show some frames
// after the button that gave it.
inline cX11Window::Picture SettledArea(const sGame& game, const cJXRect& area)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    cX11Window::Picture last = game.window.Grab();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        cX11Window::Picture next = game.window.Grab();
        if (ChangedShare(last, next, area) == 0.0)
            return next;
        last = std::move(next);
    }
    return last;
}

// The compact sheet's yearly income and expenses, as the Year toggle shows
// them, the sheet opened from the mayor panel's button and closed again.
// A city just opened shows no panel: its Mayor tab opens the panel first and
// closes it after.
struct sYear
{
    sInk income;
    sInk expenses;
};

inline sYear ReadTheYearOnTheSheet(const sGame& game, const std::string& step,
                                   bool throughTheMayorTab = false)
{
    using namespace GameDataFolder;
    const cX11Window::Picture before = game.window.Grab();
    const cJXRect mayorTab = StarterPanelOnScreen::Tab(before, kMayorTab);
    // The panel's buttons take clicks once the panel shows.
    if (throughTheMayorTab)
    {
        ClickIn(game, mayorTab);
        NewsWindowOnScreen::ShowsAfterAWhile(game, MenusOnScreen::kMayorPanel, true);
    }
    ClickIn(game, StarterPanelOnScreen::PanelButton(kBudgetButton));
    const cX11Window::Picture shown = WaitForChange(game, before, BudgetCompactArea(), kShownShare, step);
    EXPECT_GE(ChangedShare(before, shown, BudgetCompactArea()), kShownShare)
        << "the budget button opens no budget sheet";
    ClickIn(game, BudgetCompactYearButtonArea());
    const cX11Window::Picture year =
        WaitForChange(game, shown, BudgetCompactYearButtonArea(), kFigureShare, step + "-year");
    EXPECT_GE(ChangedShare(shown, year, BudgetCompactYearButtonArea()), kFigureShare)
        << "the Year toggle does not go down";
    const cX11Window::Picture settled = SettledArea(game, BudgetCompactArea());
    game.save(settled, step + "-settled");
    const sYear read{InkOf(settled, BudgetCompactIncomeArea()), InkOf(settled, BudgetCompactExpensesArea())};
    ClickIn(game, BudgetCloseButtonArea(false));
    if (throughTheMayorTab)
        ClickIn(game, mayorTab);
    return read;
}

// The same yearly figures from the city opened again as before it was
// saved: the months booked this year are kept with it.
inline void SeeTheSameYearAsBeforeTheSave(const sGame& game, const sYear& saved)
{
    const sYear opened = ReadTheYearOnTheSheet(game, "year-opened-again", true);
    EXPECT_GT(opened.income.width, 0) << "the sheet shows no yearly income";
    EXPECT_TRUE(opened.income == saved.income) << "the yearly income changed with the save";
    EXPECT_TRUE(opened.expenses == saved.expenses) << "the yearly expenses changed with the save";
}
} // namespace BudgetFiguresOnScreen
