#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/AdvicePopupOnScreen.h"
#include "Platform/Main/tests/BudgetFiguresOnScreen.h"
#include "Platform/Main/tests/CheatBoxOnScreen.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/LoanDialogOnScreen.h"
#include "Platform/Main/tests/MissionIndicatorOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Advisors/GameDataCoverageMission.h"
#include "Platform/StarterData/Effects/GameDataMissionEffects.h"
#include "Platform/StarterData/Simulation/GameDataBudget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

// The town's missions as a player starts them: a click on the mission
// picture over a car offers that car's race and marks the house to drive
// to; the coverage mission, started on a car through the cheat box, marks
// its cells in yellow, is won once its start's countdown has run out, which
// the log says, and pays its money into the funds the budget sheet shows.
namespace CoverageMissionOnScreen
{
using sGame = LoanDialogOnScreen::sGame;

// The offer's message and the wait on it by name: 1 while waiting, 0 once
// it came.
inline constexpr const char* kWaitForTheOffer = "WaitForMessage2 0xEBB67EF7 mission-offer";
inline constexpr auto kOfferTimeout = std::chrono::seconds(5);
// Pixels from the car's picture beyond which another picture is the
// target's.
inline constexpr int kPictureReach = 48;
// Nine marked cells close up cover some thousands of pixels; the town
// shows no such yellow of its own.
inline constexpr long kSomeMarkerPixels = 1000;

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

// Mission violet away from the car's picture: the target's.
inline long VioletAwayFrom(const cX11Window::Picture& screen, std::pair<int, int> car)
{
    long count = 0;
    const int bottom = StarterPanelOnScreen::ControlPanelTop(screen);
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < screen.width; ++x)
            if ((std::abs(x - car.first) > kPictureReach || std::abs(y - car.second) > kPictureReach) &&
                MissionIndicatorOnScreen::IsMissionViolet(screen.At(x, y)))
                ++count;
    return count;
}

// The markers' yellow as the lit ground shades it: the texture's colour
// made darker, its green and blue in the same proportions to its red. The
// pause frame's yellow holds more blue.
inline bool IsMarkerYellow(uint32_t pixel)
{
    constexpr uint32_t argb = GameDataFolder::kMissionYellowBGRA;
    constexpr double kGreenShare = double((argb >> 8) & 0xFF) / double((argb >> 16) & 0xFF);
    constexpr int kLeastRed = 96;
    const int r = int((pixel >> 16) & 0xFF), g = int((pixel >> 8) & 0xFF), b = int(pixel & 0xFF);
    return r >= kLeastRed && std::abs(double(g) / r - kGreenShare) < 0.07 && b * 9 < r;
}

// Inside the pause frame and above the control panel.
inline long MarkerPixels(const cX11Window::Picture& screen)
{
    constexpr int kFrame = 24;
    long count = 0;
    const int bottom = StarterPanelOnScreen::ControlPanelTop(screen);
    for (int y = kFrame; y < bottom; ++y)
        for (int x = kFrame; x < screen.width - kFrame; ++x)
            count += IsMarkerYellow(screen.At(x, y)) ? 1 : 0;
    return count;
}

// What the game's log says of the coverage mission's win.
inline std::string WonInTheLog()
{
    char line[64];
    std::snprintf(line, sizeof line, "Situations: Mission 0x%08X won",
                  unsigned(GameDataFolder::kCoverageMissionGUID));
    return line;
}

// A press and a release on the car's picture: the offer's message comes,
// and the picture over the house to drive to flashes.
inline void OfferTheMarkedCarsRace(const sGame& game)
{
    // A picture fades in and out as its car comes and goes: one is aimed at
    // once it shows whole.
    const cX11Window::Picture paused = GrabUntil(
        game.window, [](const cX11Window::Picture& screen) { return FirstPicture(screen).first >= 0; },
        std::chrono::seconds(5));
    game.save(paused, "mission-picture-aimed-at");
    const std::pair<int, int> car = FirstPicture(paused);
    ASSERT_GE(car.first, 0) << "no car's mission picture shows";
    const long before = VioletAwayFrom(paused, car);
    ASSERT_EQ(Answer(game, kWaitForTheOffer), 1) << "a mission was offered before the click";
    AdvicePopupOnScreen::Click(game.window, car);
    EXPECT_TRUE(WaitAnswersZero(game, kWaitForTheOffer, kOfferTimeout)) << "the click offered no mission";
    const auto flashes = [&](const cX11Window::Picture& screen)
    { return VioletAwayFrom(screen, car) > before + long(MissionIndicatorOnScreen::kLeastPixels); };
    const cX11Window::Picture target = GrabUntil(game.window, flashes, std::chrono::seconds(5));
    game.save(target, "mission-target");
    ::testing::Test::RecordProperty("mission_target_pixels", std::to_string(VioletAwayFrom(target, car)));
    EXPECT_TRUE(flashes(target)) << "no picture marks the race's target";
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
    const long long fundsBefore = LoanDialogOnScreen::FundsByScript(game, "before-the-mission");
    ASSERT_GE(fundsBefore, 0);
    const BudgetFiguresOnScreen::sInk shownBefore = FundsOnTheSheet(game, "funds-before-the-mission");
    EXPECT_GT(shownBefore.width, 0) << "the sheet shows no funds";
    const long yellowBefore = MarkerPixels(game.window.Grab());
    ASSERT_NO_FATAL_FAILURE(CheatBoxOnScreen::TypeACheat(game.window, StartCheat(), game.save));
    const auto marked = [&](const cX11Window::Picture& screen)
    { return MarkerPixels(screen) > yellowBefore + kSomeMarkerPixels; };
    const cX11Window::Picture cells = GrabUntil(game.window, marked, std::chrono::seconds(5));
    game.save(cells, "coverage-cells");
    ::testing::Test::RecordProperty("coverage_marker_pixels", std::to_string(MarkerPixels(cells)));
    EXPECT_TRUE(marked(cells)) << "the mission's cells show no yellow";
    EXPECT_TRUE(game.outputHolds(WonInTheLog())) << "the coverage mission was not won\n" << game.output();
    EXPECT_EQ(LoanDialogOnScreen::FundsByScript(game, "after-the-mission") - fundsBefore,
              GameDataFolder::kCoverageMissionMoney)
        << "the win did not pay the mission's money";
    const BudgetFiguresOnScreen::sInk shownAfter = FundsOnTheSheet(game, "funds-after-the-mission");
    EXPECT_FALSE(shownAfter == shownBefore) << "the sheet shows the funds of before the mission";
}
} // namespace CoverageMissionOnScreen
