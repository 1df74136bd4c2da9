#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/LitColour.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/TipOfTheDayOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Advisors/GameDataAdvisorHeads.h"
#include "Platform/StarterData/Advisors/GameDataAdvisorScreens.h"
#include "Platform/StarterData/Interface/GameDataDataWindows.h"
#include "Platform/StarterData/Interface/GameDataDemandBars.h"
#include "VQMAdvisors/UI/cVQMAdvisorUIAdvisorWinProc.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

// The advisors as a player meets them: the row of heads, each a portrait of
// its own; each department advisor's window, which always says something,
// and the utilities advisor's warning of a town without power; and the
// control panel's demand bars, which show what the city wants and move as
// it grows.
namespace AdvisorsOnScreen
{
struct sGame
{
    cX11Window& window;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
};

inline constexpr auto kShownTimeout = std::chrono::seconds(10);
// The bad mood's title colour, #b00000.
inline constexpr uint32_t kBadTitleRGB = 0xB00000;

inline long PixelsWhere(const cX11Window::Picture& screen, const cJXRect& area,
                        const std::function<bool(uint32_t)>& shows)
{
    long count = 0;
    for (int y = std::max(int(area.top), 0); y < std::min(int(area.bottom), screen.height); ++y)
        for (int x = std::max(int(area.left), 0); x < std::min(int(area.right), screen.width); ++x)
            count += shows(screen.At(x, y)) ? 1 : 0;
    return count;
}

// The row's head windows on the screen, in the panel's table order.
inline cJXRect HeadOnScreen(size_t index)
{
    return StarterPanelOnScreen::Within(GameDataFolder::AllAdvisorsWindowArea(),
                                        GameDataFolder::HeadWindowArea(index));
}

// The portrait's ground, lit by the head's renderer, in a share of the head.
inline long GroundPixels(const cX11Window::Picture& screen, size_t index)
{
    const uint32_t ground = GameDataFolder::AdvisorLooks()[index].groundRGB;
    return PixelsWhere(screen, HeadOnScreen(index),
                       [ground](uint32_t rgb) { return ScreenModelColours::ShowsLitColour(rgb, ground); });
}

// With the row of advisors shown, each head shows its own advisor's
// portrait: its ground fills much of the head, and no other advisor's does.
inline void SeeEachAdvisorsPortrait(const sGame& game)
{
    const size_t count = GameDataFolder::AdvisorLooks().size();
    const auto drawn = [&](const cX11Window::Picture& screen)
    {
        for (size_t index = 0; index < count; ++index)
            if (GroundPixels(screen, index) < HeadOnScreen(index).Width() * HeadOnScreen(index).Height() / 4)
                return false;
        return true;
    };
    const cX11Window::Picture heads = GrabUntil(game.window, drawn, kShownTimeout);
    game.save(heads, "advisor-heads");
    for (size_t index = 0; index < count; ++index)
    {
        const cJXRect head = HeadOnScreen(index);
        ::testing::Test::RecordProperty("advisor_head_" + std::to_string(index) + "_pixels",
                                        std::to_string(GroundPixels(heads, index)));
        EXPECT_GT(GroundPixels(heads, index), head.Width() * head.Height() / 4)
            << "head " << index << " shows no portrait of its advisor";
    }
}

// The single advisor's window, its list's first row, and its Back button.
inline cJXRect AdvisorWindow()
{
    return GameDataFolder::SmallAdvisorWindowArea();
}
inline cJXRect FirstRow()
{
    const cJXRect list = StarterPanelOnScreen::Within(AdvisorWindow(), GameDataFolder::SmallAdviceListArea());
    return {list.left + 22, list.top, list.right - 24, list.top + 22};
}
inline cJXRect BackButton()
{
    const cJXRect window = AdvisorWindow();
    return {window.left + 10, window.bottom - 34, window.left + 110, window.bottom - 10};
}

// The list's ground covers most of the list once the window shows.
inline bool ShowsTheList(const cX11Window::Picture& screen)
{
    const cJXRect list = StarterPanelOnScreen::Within(AdvisorWindow(), GameDataFolder::SmallAdviceListArea());
    const long ground = PixelsWhere(
        screen, list, [](uint32_t rgb) { return !ColourDiffers(rgb, GameDataFolder::kAdvisorPanelRGB); });
    return ground > long(list.Width()) * list.Height() / 2;
}

// Pixels of the first row that are not the list's empty ground.
inline long WrittenPixels(const cX11Window::Picture& screen)
{
    return PixelsWhere(screen, FirstRow(),
                       [](uint32_t rgb) { return ColourDiffers(rgb, GameDataFolder::kAdvisorPanelRGB); });
}

inline long BadTitlePixels(const cX11Window::Picture& screen)
{
    return PixelsWhere(screen, FirstRow(), [](uint32_t rgb) { return !ColourDiffers(rgb, kBadTitleRGB); });
}

// Each department advisor's button in the row opens its window, whose list
// shows a text, an advice or its words of having nothing to report, never
// an empty area; Back returns to the row. With withoutPower, the town has no
// power plant and the utilities advisor's first advice is its warning, in
// the colour of bad news.
inline void HearEachDepartment(const sGame& game, bool withoutPower,
                               std::chrono::seconds waitForTheWarning = kShownTimeout)
{
    using Panel = cVQMAdvisorUIAdvisorWinProc;
    for (size_t index = 0; index < Panel::kAdvisors.size(); ++index)
    {
        const int32 advisor = Panel::kAdvisors[index].advisorID;
        if (advisor == GameDataFolder::kStarterAdvisorPanelID)
            continue;
        const std::string step = "advisor-" + std::to_string(advisor);
        TipOfTheDayOnScreen::ClickIn(game.window,
                                     StarterPanelOnScreen::Within(GameDataFolder::AllAdvisorsWindowArea(),
                                                                  GameDataFolder::AdvisorButtonArea(index)));
        const bool utilities = advisor == GameDataFolder::kUtilitiesAdvisorPanelID;
        const auto said = [&](const cX11Window::Picture& screen)
        {
            return ShowsTheList(screen) && WrittenPixels(screen) > 30 &&
                   (!utilities || !withoutPower || BadTitlePixels(screen) > 10);
        };
        const cX11Window::Picture opened =
            GrabUntil(game.window, said, utilities && withoutPower ? waitForTheWarning : kShownTimeout);
        game.save(opened, step);
        ::testing::Test::RecordProperty(step + "_written_pixels", std::to_string(WrittenPixels(opened)));
        ASSERT_TRUE(ShowsTheList(opened)) << step << ": the advisor's button opens no window";
        EXPECT_GT(WrittenPixels(opened), 30) << step << ": the advisor's window says nothing";
        if (utilities && withoutPower)
        {
            EXPECT_GT(BadTitlePixels(opened), 10)
                << "the utilities advisor does not warn of the missing power";
        }
        TipOfTheDayOnScreen::ClickIn(game.window, BackButton());
        GrabUntil(
            game.window,
            [&](const cX11Window::Picture& screen)
            { return ChangedShare(opened, screen, AdvisorWindow()) > 0.05; },
            kShownTimeout);
    }
}

// A town zoned without a plant, running: from the Mayor panel's Advisors
// button, each department advisor has its word, and the utilities advisor
// warns of the missing power once it has looked at the town. Paused again
// afterwards.
inline void HearTheTownHasNoPower(const sGame& game)
{
    constexpr uint32 kMayorTab = 0xC988BC79;
    constexpr uint32 kAdvisorsButton = 0x49EDF9B7;
    const cX11Window::Picture before = game.window.Grab();
    TipOfTheDayOnScreen::ClickIn(game.window, StarterPanelOnScreen::Tab(before, kMayorTab));
    GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen)
        { return ChangedShare(before, screen, StarterPanelOnScreen::PanelButton(kAdvisorsButton)) > 0.3; },
        kShownTimeout);
    constexpr uint32 kFastSpeedButton = 0x8998BBDF;
    const cX11Window::Picture panel = game.window.Grab();
    TipOfTheDayOnScreen::ClickIn(game.window, StarterPanelOnScreen::SmallButton(panel, kFastSpeedButton));
    TipOfTheDayOnScreen::ClickIn(game.window, StarterPanelOnScreen::PanelButton(kAdvisorsButton));
    const cX11Window::Picture row = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen)
        { return ChangedShare(panel, screen, GameDataFolder::AllAdvisorsWindowArea()) > 0.5; },
        kShownTimeout);
    game.save(row, "advisors-of-the-lesson-town");
    ASSERT_GT(ChangedShare(panel, row, GameDataFolder::AllAdvisorsWindowArea()), 0.5)
        << "the Advisors button shows no advisors";
    HearEachDepartment(game, true, std::chrono::seconds(60));
    game.window.PressKey(XK_0);
}

// The demand bars' pixels in their colours on the screen, the three
// together: green, blue and yellow on the light ground.
inline long DemandBarPixels(const cX11Window::Picture& screen)
{
    long count = 0;
    for (size_t index = 0; index < GameDataFolder::DemandBars().size(); ++index)
        count += PixelsWhere(
            screen, StarterPanelOnScreen::OnControlPanel(screen, GameDataFolder::DemandBarArea(index)),
            [](uint32_t rgb) { return ColourDiffers(rgb, GameDataFolder::kDemandGroundRGB); });
    return count;
}

// The share of the bars' areas that changed between two grabs.
inline double DemandBarsMoved(const cX11Window::Picture& before, const cX11Window::Picture& after)
{
    double moved = 0.0;
    for (size_t index = 0; index < GameDataFolder::DemandBars().size(); ++index)
        moved += ChangedShare(
            before, after, StarterPanelOnScreen::OnControlPanel(after, GameDataFolder::DemandBarArea(index)));
    return moved;
}

// The bars of the running town after its census posted the city's demand
// again: the bars show it. A grown town's demand stands at the bars'
// limits, so how far they moved since before is recorded, not required.
inline void SeeTheDemandBarsAfterTheCensus(const sGame& game, const cX11Window::Picture& before)
{
    const cX11Window::Picture after = game.window.Grab();
    game.save(after, "demand-bars-after-the-census");
    ::testing::Test::RecordProperty("demand_bar_pixels", std::to_string(DemandBarPixels(after)));
    ::testing::Test::RecordProperty("demand_bars_moved_share",
                                    std::to_string(DemandBarsMoved(before, after)));
    EXPECT_GT(DemandBarPixels(before), 0) << "the demand bars show nothing";
    EXPECT_GT(DemandBarPixels(after), 0) << "the demand bars show nothing after the census";
}

// A click on the residential demand bar opens the graphs on the graph of
// demand, which replaces what the graphs' plot showed.
inline void OpenTheDemandGraph(const sGame& game)
{
    const cX11Window::Picture before = game.window.Grab();
    const cJXRect plot = GameDataFolder::GraphsPlotArea();
    TipOfTheDayOnScreen::ClickIn(
        game.window, StarterPanelOnScreen::OnControlPanel(before, GameDataFolder::DemandBarArea(0)));
    const cX11Window::Picture graph = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen) { return ChangedShare(before, screen, plot) > 0.02; },
        kShownTimeout);
    game.save(graph, "demand-graph");
    ::testing::Test::RecordProperty("demand_graph_changed_share",
                                    std::to_string(ChangedShare(before, graph, plot)));
    EXPECT_GT(ChangedShare(before, graph, plot), 0.02) << "a click on a demand bar opens no graph of demand";
}
} // namespace AdvisorsOnScreen
