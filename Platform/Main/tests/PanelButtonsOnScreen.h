#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/DataWindowsOnScreen.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/TipOfTheDayOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Interface/GameDataDataViewTable.h"
#include "Platform/StarterData/Interface/GameDataDataViews.h"
#include "Platform/StarterData/Interface/GameDataDataWindows.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Region/GameDataRegionPanels.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

// The city panels' buttons a player meets on the way: the graph of demand
// with its three bars, the larger map that keeps its way to the plain map,
// and the compass that turns the view north up. On the region screen a
// button's tip names what it does.
namespace PanelButtonsOnScreen
{
// What the steps need of the running game: the screen and a place for
// screenshots.
struct sGame
{
    cX11Window& window;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
};

inline constexpr uint32 kMayorTab = 0xC988BC79;
inline constexpr uint32 kOptionsTab = 0x8988BC94;
inline constexpr uint32 kGraphsButton = 0x15200002;
// The graph buttons' row under the graphs' frame, and its Demand button.
inline constexpr cJXRect kDemandButtonInRow{128, 4, 248, 28};
inline constexpr auto kShownWait = std::chrono::seconds(8);
// A bar of some demand covers a few hundred pixels of the plot.
inline constexpr long kSomeBar = 60;
// A tip's call-out box: some hundreds of pixels of its ground.
inline constexpr long kSomeTip = 150;
inline constexpr auto kTipWait = std::chrono::seconds(4);
inline constexpr double kShownShare = 0.3;
inline constexpr double kPanelShownShare = 0.05;

inline long PixelsOf(const cX11Window::Picture& screen, const cJXRect& area, uint32_t rgb)
{
    return DataWindowsOnScreen::PixelsIn(screen, area, [rgb](uint32_t pixel) { return pixel == rgb; });
}

inline long DemandBarPixels(const cX11Window::Picture& screen, size_t bar)
{
    const uint32_t rgb = GameDataFolder::kDemandGraphRGB[bar];
    return DataWindowsOnScreen::PixelsIn(screen, GameDataFolder::GraphsPlotArea(),
                                         [rgb](uint32_t pixel)
                                         { return DataWindowsOnScreen::NearColour(pixel, rgb); });
}

inline int DemandBarsShown(const cX11Window::Picture& screen)
{
    int shown = 0;
    for (size_t bar = 0; bar < std::size(GameDataFolder::kDemandGraphRGB); ++bar)
        shown += DemandBarPixels(screen, bar) >= kSomeBar ? 1 : 0;
    return shown;
}

inline long TipPixels(const cX11Window::Picture& screen)
{
    return PixelsOf(screen, {0, 0, screen.width, screen.height}, GameDataFolder::kCalloutRGB);
}

inline cJXRect DemandButton()
{
    const cJXRect frame = GameDataFolder::GraphsFrameArea();
    return StarterPanelOnScreen::Within({frame.left, frame.bottom + 4, 0, 0}, kDemandButtonInRow);
}

inline bool ShowsTheGraphsFrame(const cX11Window::Picture& screen)
{
    const cJXRect frame = GameDataFolder::GraphsFrameArea();
    return PixelsOf(screen, frame, GameDataFolder::kGraphsFrameRGB) >
           long(frame.Width()) * frame.Height() / 10;
}

// The pointer rests on the button until its tip shows; the screen then.
inline cX11Window::Picture RestOn(const sGame& game, const cJXRect& button)
{
    const long before = TipPixels(game.window.Grab());
    const int x = (button.left + button.right) / 2, y = (button.top + button.bottom) / 2;
    game.window.Move(x - 3, y, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    game.window.Move(x, y, 0);
    return GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen) { return TipPixels(screen) >= before + kSomeTip; }, kTipWait);
}

// The Mayor panel's Graphs button opens the graphs, opening the panel
// first when it is down; the graph buttons' Demand shows the demand of
// homes, shops and industry as bars in the colours of the demand bars.
inline void SeeTheDemandGraph(const sGame& game)
{
    const cX11Window::Picture before = game.window.Grab();
    TipOfTheDayOnScreen::ClickIn(game.window, StarterPanelOnScreen::PanelButton(kGraphsButton));
    cX11Window::Picture graphs = GrabUntil(game.window, ShowsTheGraphsFrame, kShownWait);
    if (!ShowsTheGraphsFrame(graphs))
    {
        TipOfTheDayOnScreen::ClickIn(game.window, StarterPanelOnScreen::Tab(before, kMayorTab));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        TipOfTheDayOnScreen::ClickIn(game.window, StarterPanelOnScreen::PanelButton(kGraphsButton));
        graphs = GrabUntil(game.window, ShowsTheGraphsFrame, kShownWait);
    }
    game.save(graphs, "panel-graphs");
    ASSERT_TRUE(ShowsTheGraphsFrame(graphs)) << "the Graphs button shows no graphs";
    TipOfTheDayOnScreen::ClickIn(game.window, DemandButton());
    const cX11Window::Picture demand = GrabUntil(
        game.window, [](const cX11Window::Picture& screen) { return DemandBarsShown(screen) >= 2; },
        kShownWait);
    game.save(demand, "panel-demand-graph");
    for (size_t bar = 0; bar < std::size(GameDataFolder::kDemandGraphRGB); ++bar)
        ::testing::Test::RecordProperty("demand_bar_" + std::to_string(bar) + "_pixels",
                                        std::to_string(DemandBarPixels(demand, bar)));
    EXPECT_GE(DemandBarsShown(demand), 2) << "the graph of demand shows no bars of the town's demand";
}

// The screen once that share of the area changed from before, or after the
// wait.
inline cX11Window::Picture ChangedFrom(const sGame& game, const cX11Window::Picture& before,
                                       const cJXRect& area, double share = kShownShare)
{
    return GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen) { return ChangedShare(before, screen, area) >= share; },
        kShownWait);
}

// The button is clicked; the screen once that share of the area changed.
inline cX11Window::Picture ClickUntilChanged(const sGame& game, const cJXRect& button, const cJXRect& area,
                                             const std::string& step, double share = kShownShare)
{
    const cX11Window::Picture before = game.window.Grab();
    TipOfTheDayOnScreen::ClickIn(game.window, button);
    const cX11Window::Picture after = ChangedFrom(game, before, area, share);
    game.save(after, step);
    ::testing::Test::RecordProperty(step + "_changed", std::to_string(ChangedShare(before, after, area)));
    EXPECT_GE(ChangedShare(before, after, area), share) << step << " does not show";
    return after;
}

// The Map button's mini map coloured by the land value; the larger map
// shows the legend, and its column's button back to the plain map takes
// the colours off the mini map; Smaller map brings the small layout back.
inline void SeeTheLargerMapKeepItsPlainMap(const sGame& game)
{
    using namespace GameDataFolder;
    const cJXRect panel = DataViewsArea();
    const cJXRect map = StarterPanelOnScreen::Within(panel, MiniMapArea());
    const cJXRect legend = StarterPanelOnScreen::Within(panel, LegendArea());
    const cJXRect small = StarterPanelOnScreen::Within(panel, SmallFrameArea());
    const cJXRect column = StarterPanelOnScreen::Within(panel, LargeColumnArea());
    ClickUntilChanged(game, StarterPanelOnScreen::PanelButton(kDataViewsButton), map, "panel-map");
    ClickUntilChanged(game, StarterPanelOnScreen::Within(small, DataViewButtonArea(kLandValueViewButton)),
                      map, "panel-map-land-value");
    ClickUntilChanged(game, StarterPanelOnScreen::Within(small, DataViewButtonArea(kLargerMapButton)), legend,
                      "panel-larger-map");
    ClickUntilChanged(game,
                      StarterPanelOnScreen::Within(column, DataViewButtonArea(kNoDataViewButton + 0x100)),
                      map, "panel-larger-map-plain");
    ClickUntilChanged(game, StarterPanelOnScreen::Within(column, DataViewButtonArea(kSmallerMapButton)),
                      legend, "panel-smaller-map");
}

// The view turned with the key shows the compass's next face; the
// compass's tip says what it does, and a press on it turns north up again.
inline void TurnNorthUpWithTheCompass(const sGame& game)
{
    const cX11Window::Picture before = game.window.Grab();
    const cJXRect compass = StarterPanelOnScreen::OnControlPanel(before, GameDataFolder::CompassArea());
    const auto northUp = [&](const cX11Window::Picture& screen)
    {
        return PixelsOf(screen, compass, GameDataFolder::kCompassFaceRGB[0]) >
               compass.Width() * compass.Height() / 3;
    };
    game.window.PressKey(XK_period);
    const cX11Window::Picture turned = ChangedFrom(game, before, compass);
    game.save(turned, "panel-compass-turned");
    ASSERT_FALSE(northUp(turned)) << "the turned view's compass still shows north";
    const cX11Window::Picture tipped = RestOn(game, compass);
    game.save(tipped, "panel-compass-tip");
    EXPECT_GE(TipPixels(tipped), kSomeTip) << "the compass shows no tip";
    TipOfTheDayOnScreen::ClickIn(game.window, compass);
    const cX11Window::Picture north = GrabUntil(game.window, northUp, kShownWait);
    game.save(north, "panel-compass-north");
    EXPECT_TRUE(northUp(north)) << "a press on the compass does not turn the view north up";
}

// The city's steps, from a paused town.
inline void UseThePanelButtons(const sGame& game)
{
    TurnNorthUpWithTheCompass(game);
    SeeTheDemandGraph(game);
    SeeTheLargerMapKeepItsPlainMap(game);
}

// On the region screen the main panel's Map button names what it shows.
inline void SeeARegionButtonsTip(const sGame& game)
{
    const cX11Window::Picture screen = game.window.Grab();
    const cJXRect map = GameDataFolder::RegionPanelButtonArea(GameDataFolder::kRegionPanelButtonIDs[1],
                                                              screen.width, screen.height);
    const cX11Window::Picture tipped = RestOn(game, map);
    game.save(tipped, "region-button-tip");
    ::testing::Test::RecordProperty("region_tip_pixels", std::to_string(TipPixels(tipped)));
    EXPECT_GE(TipPixels(tipped), kSomeTip) << "the region's Map button shows no tip";
    game.window.Move(screen.width / 2, screen.height / 3, 0);
}
} // namespace PanelButtonsOnScreen
