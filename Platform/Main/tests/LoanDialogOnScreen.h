#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/AdvicePopupOnScreen.h"
#include "Platform/Main/tests/BudgetDialogsOnScreen.h"
#include "Platform/Main/tests/OrdinancesOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Simulation/GameDataBudget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The budget's expanded sheet as a new city's mayor uses it with the mouse:
// the neighbour deals' row shows that no neighbour can make a deal yet, and
// the loan row opens the loan dialog in the middle of the view, whose take
// button borrows the amount it offers first, which a test script sees
// arrive in the city's funds.
namespace LoanDialogOnScreen
{
// What the step needs of the running game: the screen, a line to the debug
// listener (it only asks, here to run a script that reads the funds), the
// game's output as it comes, the run folder and a place for screenshots.
struct sGame
{
    cX11Window& window;
    std::function<std::string(const std::string&)> ask;
    std::function<bool(const std::string&)> outputHolds;
    std::function<const std::string&()> output;
    std::filesystem::path runFolder;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
};

// The budget's own increment of a bond: the starter tuning keeps it.
inline constexpr long long kBondIncrement = 1000;
inline constexpr uint32 kNeighbourDealsRow = 2;
inline constexpr uint32 kLoanPaymentsRow = 13;
inline constexpr double kShownShare = 0.2;
inline constexpr double kFiguresShare = OrdinancesOnScreen::kFiguresShare;
inline constexpr const char* kReportWord = "loan-step";

inline std::pair<int, int> CentreOf(const cJXRect& area)
{
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

// Where the game centres the loan dialog in the view.
inline cJXRect LoanDialogArea(const cX11Window::Picture& screen)
{
    const cJXRect layout = GameDataFolder::BudgetLoanDialogArea();
    const int left = (screen.width - layout.Width()) / 2, top = (screen.height - layout.Height()) / 2;
    return {left, top, left + layout.Width(), top + layout.Height()};
}

inline cJXRect TakeButtonArea(const cX11Window::Picture& screen)
{
    const cJXRect dialog = LoanDialogArea(screen), button = GameDataFolder::BudgetLoanTakeButtonArea();
    return {dialog.left + button.left, dialog.top + button.top, dialog.left + button.right,
            dialog.top + button.bottom};
}

// The city's funds as a script run through the debug listener reads them;
// the moment names the script's report.
inline long long FundsByScript(const sGame& game, const std::string& moment)
{
    const std::string name = "funds-" + moment;
    const std::string script = "print(\"" + std::string(kReportWord) + " " + name +
                               " \" .. string.format(\"%.0f\", vqmgame.budget.total_funds()))\n"
                               "io.stdout:flush()\n";
    EXPECT_TRUE(WriteTestScript(game.runFolder, name + ".lua", script));
    game.ask("ExecuteScript " + name + ".lua");
    EXPECT_TRUE(game.outputHolds(std::string(kReportWord) + " " + name + " "))
        << "the funds script reports nothing\n"
        << game.output();
    const std::vector<std::string> values = ReportedValues(game.output(), kReportWord, name);
    return values.empty() ? -1 : std::stoll(values.front());
}

inline cX11Window::Picture WaitForChange(const sGame& game, const cX11Window::Picture& before,
                                         const cJXRect& area, double share, const std::string& step)
{
    const cX11Window::Picture after = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen) { return ChangedShare(before, screen, area) >= share; },
        std::chrono::seconds(10));
    game.save(after, step);
    ::testing::Test::RecordProperty(step + "_changed_share",
                                    std::to_string(ChangedShare(before, after, area)));
    return after;
}

// No neighbour is founded beside a new city: the row shows the dialog's
// empty message, whose whole area closes it.
inline void SeeNoNeighbourDealsYet(const sGame& game)
{
    using BudgetDialogsOnScreen::ShowsDepartments;
    AdvicePopupOnScreen::Click(game.window,
                               CentreOf(GameDataFolder::BudgetExpandedRowButtonArea(kNeighbourDealsRow)));
    const cX11Window::Picture deals = GrabUntil(game.window, ShowsDepartments, std::chrono::seconds(10));
    game.save(deals, "budget-neighbour-deals");
    ASSERT_TRUE(ShowsDepartments(deals)) << "the neighbour deals' row opens no dialog";
    const cJXRect empty = BudgetDialogsOnScreen::AreaOfColour(deals, GameDataFolder::kBudgetFrameLightRGB);
    AdvicePopupOnScreen::Click(game.window, CentreOf(empty));
    const cX11Window::Picture closed = GrabUntil(
        game.window, [](const cX11Window::Picture& screen) { return !ShowsDepartments(screen); },
        std::chrono::seconds(10));
    game.save(closed, "budget-neighbour-deals-closed");
    EXPECT_FALSE(ShowsDepartments(closed)) << "a click leaves the empty neighbour deals' dialog open";
}

// From the compact sheet: expand it, look at the deals, take a loan with
// the take button, and close the sheet.
inline void TakeALoanWithTheMouse(const sGame& game)
{
    const long long before = FundsByScript(game, "before");
    ASSERT_GE(before, 0);
    const cX11Window::Picture compact = game.window.Grab();
    const cJXRect sheet = GameDataFolder::BudgetCompactArea();
    const cJXRect breakdown = GameDataFolder::BudgetExpandedArea();
    const cJXRect below{breakdown.left, sheet.bottom, breakdown.right, breakdown.bottom};
    AdvicePopupOnScreen::Click(game.window, CentreOf(GameDataFolder::BudgetExpandButtonArea()));
    const cX11Window::Picture expanded =
        WaitForChange(game, compact, below, kShownShare, "loan-sheet-expanded");
    ASSERT_GE(ChangedShare(compact, expanded, below), kShownShare) << "expand shows no breakdown";
    ASSERT_NO_FATAL_FAILURE(SeeNoNeighbourDealsYet(game));

    const cX11Window::Picture sheetShown = game.window.Grab();
    const cJXRect dialog = LoanDialogArea(sheetShown);
    AdvicePopupOnScreen::Click(game.window,
                               CentreOf(GameDataFolder::BudgetExpandedRowButtonArea(kLoanPaymentsRow)));
    const cX11Window::Picture loans = WaitForChange(game, sheetShown, dialog, kShownShare, "loan-dialog");
    ASSERT_GE(ChangedShare(sheetShown, loans, dialog), kShownShare) << "the loan row opens no loan dialog";

    AdvicePopupOnScreen::Click(game.window, CentreOf(TakeButtonArea(loans)));
    const cX11Window::Picture taken = WaitForChange(game, loans, dialog, kShownShare, "loan-taken");
    EXPECT_GE(ChangedShare(loans, taken, dialog), kShownShare) << "taking the loan leaves its dialog open";
    const cJXRect funds = GameDataFolder::BudgetExpandedFundsArea();
    const cX11Window::Picture shownFunds =
        WaitForChange(game, sheetShown, funds, kFiguresShare, "loan-funds");
    EXPECT_GE(ChangedShare(sheetShown, shownFunds, funds), kFiguresShare)
        << "the sheet's funds stay as they were";
    EXPECT_EQ(FundsByScript(game, "after") - before, kBondIncrement) << "the loan did not reach the funds";
    ASSERT_NO_FATAL_FAILURE(OrdinancesOnScreen::EnactTheIncomeOrdinance(game.window, game.save));
    AdvicePopupOnScreen::Click(game.window, CentreOf(GameDataFolder::BudgetExpandedCloseButtonArea()));
}
} // namespace LoanDialogOnScreen
