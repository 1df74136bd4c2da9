#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/AdvicePopupOnScreen.h"
#include "Platform/Main/tests/BudgetFiguresOnScreen.h"
#include "Platform/Main/tests/CheatBoxOnScreen.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/LoanDialogOnScreen.h"
#include "Platform/Main/tests/MissionDialogsOnScreen.h"
#include "Platform/Main/tests/MissionIndicatorOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Advisors/GameDataCoverageMission.h"
#include "Platform/StarterData/Simulation/GameDataBudget.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

// The town's missions as a player plays them: a click on the mission
// picture over a car offers that car's race, which the player accepts and
// drives until it is won; the coverage mission, started on a car through
// the cheat box, shows its briefing, is won once its start's countdown has
// run out, which the log says, and pays its money into the funds the budget
// sheet shows.
namespace CoverageMissionOnScreen
{
using sGame = LoanDialogOnScreen::sGame;

// The offer's message and the wait on it by name: 1 while waiting, 0 once
// it came.
inline constexpr const char* kWaitForTheOffer = "WaitForMessage2 0xEBB67EF7 mission-offer";
inline constexpr auto kOfferTimeout = std::chrono::seconds(5);
inline constexpr auto kClockHeldFor = std::chrono::milliseconds(1200);
inline constexpr const char* kViewTargetCell = "GetViewTarget cell";
inline constexpr auto kDriveTimeout = std::chrono::seconds(10);
// Pixels from the car's picture beyond which another picture is the
// target's.
inline constexpr int kPictureReach = 48;

inline long Answer(const sGame& game, const std::string& command)
{
    return std::strtol(game.ask(command).c_str(), nullptr, 10);
}

inline bool WaitAnswersZero(const sGame& game, const std::string& command, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Answer(game, command) != 0)
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return true;
}

// Inside a mission picture: its violet all around the pixel.
inline bool InsideAPicture(const cX11Window::Picture& screen, int x, int y)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (!MissionIndicatorOnScreen::IsMissionViolet(screen.At(x + dx, y + dy)))
                return false;
    return true;
}

// The middle of the first mission picture from the top, above the control
// panel; (-1, -1) for none.
inline std::pair<int, int> FirstPicture(const cX11Window::Picture& screen)
{
    const int bottom = StarterPanelOnScreen::ControlPanelTop(screen) - 2;
    for (int y = 2; y < bottom; ++y)
        for (int x = 2; x < screen.width - 2; ++x)
            if (InsideAPicture(screen, x, y))
            {
                long sumX = 0, sumY = 0, count = 0;
                for (int near = std::max(y - 4, 2); near < std::min(y + 2 * kPictureReach, bottom); ++near)
                    for (int across = std::max(x - kPictureReach, 2);
                         across < std::min(x + kPictureReach, screen.width - 2); ++across)
                        if (InsideAPicture(screen, across, near))
                            sumX += across, sumY += near, ++count;
                return {int(sumX / count), int(sumY / count)};
            }
    return {-1, -1};
}

// What the game's log says of the coverage mission's win.
inline std::string WonInTheLog()
{
    char line[64];
    std::snprintf(line, sizeof line, "Situations: Mission 0x%08X won",
                  unsigned(GameDataFolder::kCoverageMissionGUID));
    return line;
}

// Holds the Up key until the view's target, which follows the driven car,
// leaves its cell. Keys are swallowed while the drive's start counts down,
// so the key is pressed again each second until the car moves.
inline void DriveOnWithTheUpKey(const sGame& game)
{
    const std::string start = game.ask(kViewTargetCell);
    const auto deadline = std::chrono::steady_clock::now() + kDriveTimeout;
    std::string cell = start;
    while (cell == start && std::chrono::steady_clock::now() < deadline)
    {
        game.window.HoldKey(XK_Up, true);
        for (int poll = 0; poll < 4 && cell == start; ++poll)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            cell = game.ask(kViewTargetCell);
        }
        game.window.HoldKey(XK_Up, false);
    }
    game.save(game.window.Grab(), "car-driven");
    ::testing::Test::RecordProperty("driven_from_to", start + " -> " + cell);
    EXPECT_NE(cell, start) << "the Up key did not drive the car on";
}

// A press and a release on the car's picture offers the car's race, with
// the clock standing still behind the offer. Accept starts it: the
// mission's status panel counts down, the driving panel takes the control
// panel's place and the Up key drives the car on. The race is won anywhere
// in the town once the car has been driven a few seconds, and the
// outcome's button ends the drive.
inline void RaceTheMarkedCar(const sGame& game)
{
    using namespace GameDataFolder;
    // A picture fades in and out as its car comes and goes: one is aimed at
    // once it shows whole.
    const cX11Window::Picture paused = GrabUntil(
        game.window, [](const cX11Window::Picture& screen) { return FirstPicture(screen).first >= 0; },
        std::chrono::seconds(5));
    game.save(paused, "mission-picture-aimed-at");
    const std::pair<int, int> car = FirstPicture(paused);
    ASSERT_GE(car.first, 0) << "no car's mission picture shows";
    ASSERT_EQ(Answer(game, kWaitForTheOffer), 1) << "a mission was offered before the click";
    AdvicePopupOnScreen::Click(game.window, car);
    const cX11Window::Picture offer = MissionDialogsOnScreen::WaitForTheDialog(game, "mission-offer");
    ASSERT_TRUE(MissionDialogsOnScreen::ShowsADialog(offer)) << "the click offered no mission";
    const long day = Answer(game, AdvicePopupOnScreen::kCountDays);
    std::this_thread::sleep_for(kClockHeldFor);
    EXPECT_EQ(Answer(game, AdvicePopupOnScreen::kCountDays), day) << "the days went on behind the offer";
    ASSERT_NO_FATAL_FAILURE(MissionDialogsOnScreen::PressTheButton(game, kMissionOfferLayout,
                                                                   kMissionAcceptButton, "mission-accepted"));
    EXPECT_TRUE(WaitAnswersZero(game, kWaitForTheOffer, kOfferTimeout)) << "the offer's message never came";
    MissionDialogsOnScreen::SeeTheCountdownRun(game);
    const cX11Window::Picture driving =
        GrabUntil(game.window, MissionDialogsOnScreen::ShowsTheDrivingPanel, std::chrono::seconds(10));
    game.save(driving, "driving-panel");
    EXPECT_TRUE(MissionDialogsOnScreen::ShowsTheDrivingPanel(driving))
        << "no driving panel at the bottom centre";
    DriveOnWithTheUpKey(game);
    const cX11Window::Picture won = MissionDialogsOnScreen::WaitForTheDialog(game, "mission-won");
    ASSERT_TRUE(MissionDialogsOnScreen::ShowsADialog(won)) << "the race was not won";
    MissionDialogsOnScreen::EndTheDrive(game, "mission-ended");
}

// The compact sheet's funds as drawn, from the mayor panel's budget button.
inline BudgetFiguresOnScreen::sInk FundsOnTheSheet(const sGame& game, const std::string& step)
{
    using namespace GameDataFolder;
    const cX11Window::Picture before = game.window.Grab();
    AdvicePopupOnScreen::Click(game.window, LoanDialogOnScreen::CentreOf(StarterPanelOnScreen::PanelButton(
                                                BudgetFiguresOnScreen::kBudgetButton)));
    const cX11Window::Picture shown = LoanDialogOnScreen::WaitForChange(
        game, before, BudgetCompactArea(), BudgetFiguresOnScreen::kShownShare, step);
    EXPECT_GE(ChangedShare(before, shown, BudgetCompactArea()), BudgetFiguresOnScreen::kShownShare)
        << "the budget button opens no budget sheet";
    const cX11Window::Picture settled = BudgetFiguresOnScreen::SettledArea(game, BudgetCompactArea());
    game.save(settled, step + "-settled");
    const BudgetFiguresOnScreen::sInk funds = BudgetFiguresOnScreen::InkOf(settled, BudgetCompactFundsArea());
    AdvicePopupOnScreen::Click(game.window, LoanDialogOnScreen::CentreOf(BudgetCloseButtonArea(false)));
    return funds;
}

inline std::string StartCheat()
{
    char guid[16];
    std::snprintf(guid, sizeof guid, "0x%08X", unsigned(GameDataFolder::kCoverageMissionGUID));
    return std::string("SendMessage 0xAC1045EF post ") + guid + " 0 0";
}

// With the town paused, the cheat box starts the coverage mission on one
// of the town's cars: its cells show yellow, the win comes once the
// countdown has passed, and the funds, which nothing else moves while the
// town stands, rise by the mission's money.
inline void WinTheCoverageMission(const sGame& game)
{
    using namespace GameDataFolder;
    const long long fundsBefore = LoanDialogOnScreen::FundsByScript(game, "before-the-mission");
    ASSERT_GE(fundsBefore, 0);
    const BudgetFiguresOnScreen::sInk shownBefore = FundsOnTheSheet(game, "funds-before-the-mission");
    EXPECT_GT(shownBefore.width, 0) << "the sheet shows no funds";
    ASSERT_NO_FATAL_FAILURE(CheatBoxOnScreen::TypeACheat(game.window, StartCheat(), game.save));
    const cX11Window::Picture briefing = MissionDialogsOnScreen::WaitForTheDialog(game, "coverage-briefing");
    ASSERT_TRUE(MissionDialogsOnScreen::ShowsADialog(briefing)) << "the coverage mission shows no briefing";
    ASSERT_NO_FATAL_FAILURE(MissionDialogsOnScreen::PressTheButton(
        game, kMissionOfferLayout, kMissionAcceptButton, "coverage-accepted"));
    const cX11Window::Picture won = MissionDialogsOnScreen::WaitForTheDialog(game, "coverage-won");
    ASSERT_TRUE(MissionDialogsOnScreen::ShowsADialog(won)) << "the coverage mission shows no outcome";
    EXPECT_TRUE(game.outputHolds(WonInTheLog())) << "the coverage mission was not won\n" << game.output();
    MissionDialogsOnScreen::EndTheDrive(game, "coverage-ended");
    EXPECT_EQ(LoanDialogOnScreen::FundsByScript(game, "after-the-mission") - fundsBefore,
              GameDataFolder::kCoverageMissionMoney)
        << "the win did not pay the mission's money";
    const BudgetFiguresOnScreen::sInk shownAfter = FundsOnTheSheet(game, "funds-after-the-mission");
    EXPECT_FALSE(shownAfter == shownBefore) << "the sheet shows the funds of before the mission";
}
} // namespace CoverageMissionOnScreen
