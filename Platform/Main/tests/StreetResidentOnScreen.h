#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/ColourSpot.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/GroundCellsOnScreen.h"
#include "Platform/Main/tests/ListenerCounts.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/Main/tests/ZonedBlockStreetsInCells.h"
#include "Platform/StarterData/Residents/GameDataStreetResident.h"
#include "Platform/StarterData/Transport/GameDataTransit.h"

#include <X11/X.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The street resident rides along with a bus: the player puts bus stops
// beside the streets of the town's homes and of its shops with the
// Transport menu's Bus stop and lets the town run at top speed until
// commuters ride a bus from a stop by their homes to one by their work, and
// the traffic puts the bus on the road;
// the People tab's Vehicles button, then the menu's Ride along button,
// start the street resident's tool; a click on the bus gives it the street
// resident, whose indicator then shows over the bus, and within a few days
// its speech balloon above it.
namespace StreetResidentOnScreen
{
// What the step needs of the running game: the screen, the debug listener
// (it only counts and says which cell a point shows), a place for
// screenshots, and where on the screen the town's road and its blocks of
// homes and of shops lie, each as its drag ran from the road away.
struct sGame
{
    cX11Window& window;
    std::function<std::string(const std::string&)> ask;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
    cJXRect road;
    cJXRect homes;
    cJXRect shops;
};

inline constexpr uint32 kPeopleTab = 0x4988BC6A;
inline constexpr uint32 kVehiclesButton = 0xABB27A7A;
inline constexpr uint32 kTransportButton = 0x6991EE42;
inline constexpr uint32 kBusStopButton = 0xE99237B4;
inline constexpr size_t kSpotPixels = 20;
// The indicator and the balloon stand above the bus, within this many
// pixels of it.
inline constexpr double kBalloonReach = 300.0;
inline constexpr auto kPausedBalloonWait = std::chrono::seconds(4);
inline constexpr auto kRunningBalloonWait = std::chrono::seconds(8);
// A menu counts as shown once this share of its button changed; the People
// panel's Vehicles button may replace a button much like it.
inline constexpr double kButtonShownShare = 0.3;
inline constexpr double kPanelShownShare = 0.05;
// The Transport menu may take the place of another menu of the same column,
// whose buttons differ from its own in their glyphs and words alone.
inline constexpr double kMenuReplacedShare = 0.1;
// The stops by the shops stand at least this many cells apart.
inline constexpr int kShopStopSpacing = 3;
inline constexpr auto kShownWait = std::chrono::seconds(5);
inline constexpr auto kRidingWait = std::chrono::seconds(3);
// A click that the game took before its tool was up is given again.
inline constexpr int kRideAlongTries = 3;
// The commuters beyond a stop ride a bus once they have moved in and the
// traffic has routed them: some months of the town's days at top speed,
// most of a year in some towns, whose homes grow slowly.
inline constexpr long kBusDays = 730;
// At top speed a day passes within this, however loaded the machine.
inline constexpr auto kDayWait = std::chrono::seconds(15);
inline constexpr uint32 kWalk = 0, kCar = 1, kBus = 2;
inline constexpr uint32 kFailedTrip = 5;

inline long FirstNumber(const std::string& answer)
{
    std::istringstream words(answer);
    long number = -1;
    words >> number;
    return number;
}

// How many occupants of the kinds stand in the cells from the one corner
// to the other.
inline long CountIn(const sGame& game, const char* kinds, std::pair<int, int> from, std::pair<int, int> to)
{
    const auto [x1, x2] = std::minmax(from.first, to.first);
    const auto [z1, z2] = std::minmax(from.second, to.second);
    return FirstNumber(game.ask(std::string("GetOccupantCount ") + kinds +
                                " \"CellRect:" + std::to_string(x1) + " " + std::to_string(z1) + " " +
                                std::to_string(x2) + " " + std::to_string(z2) + "\""));
}

inline long BusesInTheCity(const sGame& game)
{
    char group[16];
    std::snprintf(group, sizeof group, "0x%08X", GameDataFolder::kBusGroup);
    return FirstNumber(
        game.ask(std::string("GetOccupantCount Vehicle ") + group + " \"CellRect:0 0 255 255\""));
}

inline void Click(cX11Window& window, int x, int y)
{
    window.Move(x, y, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    window.Button(Button1, true, x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    window.Button(Button1, false, x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

inline void ClickIn(cX11Window& window, const cJXRect& area)
{
    Click(window, (area.left + area.right) / 2, (area.top + area.bottom) / 2);
}

// The balloon's picture, drawn as it stands, which nothing else in the town
// shows.
inline bool ShowsBalloonPicture(int red, int green, int blue)
{
    return uint32(red << 16 | green << 8 | blue) == GameDataFolder::kStreetBalloonIconRGB;
}

// Escape ends the street tool and the People tab puts its panel away.
inline void PutThePanelAway(const sGame& game, const cJXRect& vehicles)
{
    game.window.PressKey(XK_Escape);
    const cX11Window::Picture up = game.window.Grab();
    ClickIn(game.window, StarterPanelOnScreen::Tab(up, kPeopleTab));
    const cX11Window::Picture away = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen) { return ChangedShare(up, screen, vehicles) >= 0.5; },
        std::chrono::seconds(10));
    EXPECT_GE(ChangedShare(up, away, vehicles), 0.5) << "the People tab leaves its panel up";
}

// The screen once that share of the area changed from before, or after the
// wait.
inline cX11Window::Picture ChangedFrom(const sGame& game, const cX11Window::Picture& before,
                                       const cJXRect& area, double share,
                                       std::chrono::steady_clock::duration wait)
{
    return GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen) { return ChangedShare(before, screen, area) >= share; }, wait);
}

inline cZonedBlockStreetsInCells StreetsOf(const sGame& game, const cGroundCellsOnScreen& cells,
                                           const cJXRect& block)
{
    return cZonedBlockStreetsInCells(
        cells, game.road, block,
        [&game](const char* kinds, std::pair<int, int> from, std::pair<int, int> to)
        { return CountIn(game, kinds, from, to); });
}

// The Transport menu's Bus stop, then a click on each of the stops' cells
// the view shows: a stop stands at each. Stops go by the shops as well as
// by the homes: a bus that stops only among the homes brings a commuter no
// nearer work than the walk does. Answers how many stand.
inline int PlaceBusStopsAlongTheBlocksStreets(const sGame& game)
{
    const cGroundCellsOnScreen cells(game.ask, (game.road.left + game.road.right) / 2,
                                     (game.road.top + game.road.bottom) / 2);
    // The shops' streets may run along the road as well as across it.
    std::vector<std::pair<int, int>> stops = StreetsOf(game, cells, game.homes).BusStopCells();
    const std::vector<std::pair<int, int>> byTheShops =
        StreetsOf(game, cells, game.shops).BusStopCellsBesideItsStreets(kShopStopSpacing);
    ::testing::Test::RecordProperty("bus_stop_cells", std::to_string(stops.size()));
    ::testing::Test::RecordProperty("shop_bus_stop_cells", std::to_string(byTheShops.size()));
    stops.insert(stops.end(), byTheShops.begin(), byTheShops.end());
    const cJXRect transport = StarterPanelOnScreen::PanelButton(kTransportButton);
    const cJXRect busStop = StarterPanelOnScreen::MenuButton(transport, kBusStopButton);
    const cX11Window::Picture before = game.window.Grab();
    ClickIn(game.window, transport);
    const cX11Window::Picture menu = ChangedFrom(game, before, busStop, kMenuReplacedShare, kShownWait);
    EXPECT_GE(ChangedShare(before, menu, busStop), kMenuReplacedShare) << "the Transport menu does not show";
    ClickIn(game.window, busStop);
    int clicked = 0, standing = 0;
    for (const auto& [x, z] : stops)
    {
        const auto [pointX, pointY] = cells.PointOf(x, z);
        if (pointX < 0)
            continue;
        Click(game.window, pointX, pointY);
        ++clicked;
        const auto deadline = std::chrono::steady_clock::now() + kShownWait;
        while (CountIn(game, "Building", {x, z}, {x, z}) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        standing += CountIn(game, "Building", {x, z}, {x, z}) > 0 ? 1 : 0;
    }
    game.save(game.window.Grab(), "street-bus-stops");
    game.window.PressKey(XK_Escape);
    EXPECT_EQ(standing, clicked) << "a click of the bus stop tool placed no stop";
    return standing;
}

// The People tab shows its panel with the Vehicles button, whose area it
// answers.
inline cJXRect ShowThePeoplePanel(const sGame& game, const cX11Window::Picture& before)
{
    ClickIn(game.window, StarterPanelOnScreen::Tab(before, kPeopleTab));
    const cJXRect vehicles = StarterPanelOnScreen::PanelButton(kVehiclesButton);
    const cX11Window::Picture shown = ChangedFrom(game, before, vehicles, kPanelShownShare, kShownWait);
    EXPECT_GE(ChangedShare(before, shown, vehicles), kPanelShownShare) << "the People tab shows no panel";
    return vehicles;
}

inline cJXRect RideAlongButton(const cJXRect& vehicles)
{
    return StarterPanelOnScreen::MenuButton(vehicles, GameDataFolder::kStreetResidentButton);
}

// The Vehicles button's menu, then its Ride along button, start the street
// resident's tool; a menu still up is used as it stands. Answers the screen
// with the menu up.
inline cX11Window::Picture StartTheTool(const sGame& game, const cJXRect& vehicles,
                                        const cX11Window::Picture* menuUp)
{
    const cJXRect rideAlong = RideAlongButton(vehicles);
    const cX11Window::Picture before = game.window.Grab();
    if (menuUp && ChangedShare(*menuUp, before, rideAlong) < kButtonShownShare)
    {
        ClickIn(game.window, rideAlong);
        return *menuUp;
    }
    ClickIn(game.window, vehicles);
    const cX11Window::Picture menu = ChangedFrom(game, before, rideAlong, kButtonShownShare, kShownWait);
    game.save(menu, "street-vehicle-menu");
    EXPECT_GE(ChangedShare(before, menu, rideAlong), kButtonShownShare) << "the Vehicles menu does not show";
    ClickIn(game.window, rideAlong);
    return menu;
}

// A spot of the screen above the bus, near it.
inline bool AboveTheBus(const tColourSpot& spot, const tColourSpot& bus)
{
    return spot.pixels > kSpotPixels && bus.pixels > 0 && spot.y < bus.y &&
           std::hypot(spot.x - bus.x, spot.y - bus.y) < kBalloonReach;
}

// The bus a spot of the screen may stand over: the bus's pixels below it,
// within reach.
inline tColourSpot BusBelow(const cX11Window::Picture& screen, const tColourSpot& spot)
{
    const int x = int(std::lround(spot.x)), y = int(std::lround(spot.y)), reach = int(kBalloonReach);
    return SpotOfIn(screen, ShowsBus, {x - reach, y, x + reach, y + reach});
}

// The street resident's indicator shows its portrait above a bus.
inline bool PortraitOverTheBus(const cX11Window::Picture& screen)
{
    const tColourSpot portrait = SpotOf(screen, NearColour(GameDataFolder::kStreetResidentPortraitRGB));
    return AboveTheBus(portrait, BusBelow(screen, portrait));
}

// Over the bus, then a click: the street resident rides along, its
// indicator standing over the bus. A player whose click came too early
// starts the tool and clicks again. Answers whether it rides along.
inline bool FollowTheBus(const sGame& game, const cJXRect& vehicles, const tColourSpot& bus)
{
    const int x = int(std::lround(bus.x));
    const int y = int(std::lround(bus.y));
    cX11Window::Picture riding = game.window.Grab();
    std::optional<cX11Window::Picture> menu;
    for (int tries = 0; tries < kRideAlongTries && !PortraitOverTheBus(riding); ++tries)
    {
        menu = StartTheTool(game, vehicles, menu ? &*menu : nullptr);
        Click(game.window, x + 2, y + 2);
        Click(game.window, x, y);
        riding = GrabUntil(game.window, PortraitOverTheBus, kRidingWait);
    }
    game.save(riding, "street-resident-rides");
    ::testing::Test::RecordProperty(
        "street_portrait_pixels",
        std::to_string(SpotOf(riding, NearColour(GameDataFolder::kStreetResidentPortraitRGB)).pixels));
    EXPECT_TRUE(PortraitOverTheBus(riding)) << "the street resident's portrait shows over the bus";
    return PortraitOverTheBus(riding);
}

// The balloon stands above a bus, near it, with its picture.
inline bool BalloonOverTheBus(const cX11Window::Picture& screen)
{
    const tColourSpot balloon = SpotOf(screen, ShowsBalloonPicture);
    return AboveTheBus(balloon, BusBelow(screen, balloon));
}

// The street resident tests its balloons every few seconds while the town
// stands paused and every day while it runs: its balloon shows its picture
// above the bus it rides with while paused or within a few days at top
// speed, before the bus's trip ends. The town stands paused again after.
inline void SeeItsBalloon(const sGame& game)
{
    cX11Window::Picture shown = GrabUntil(game.window, BalloonOverTheBus, kPausedBalloonWait);
    if (!BalloonOverTheBus(shown))
    {
        game.window.PressKey(XK_3);
        shown = GrabUntil(game.window, BalloonOverTheBus, kRunningBalloonWait);
        game.window.PressKey(XK_0);
    }
    game.save(shown, "street-resident-balloon");
    ::testing::Test::RecordProperty("street_balloon_pixels",
                                    std::to_string(SpotOf(shown, ShowsBalloonPicture).pixels));
    EXPECT_TRUE(BalloonOverTheBus(shown)) << "the street resident's balloon shows above the bus";
}

inline bool ShowsABus(const cX11Window::Picture& screen)
{
    return LargestSpotOf(screen, ShowsBus).pixels > kSpotPixels;
}

inline long Today(const sGame& game)
{
    return ListenerCounts::Answer(game.ask, ListenerCounts::kSimulationDay);
}

inline bool BusOnTheRoad(const sGame& game, const cX11Window::Picture& screen)
{
    return ShowsABus(screen) && BusesInTheCity(game) > 0;
}

// The town running, until a bus drives on its road and shows, or until the
// last day, or a day that never ends. Answers whether a bus showed.
inline bool RunUntilABusShows(const sGame& game, long lastDay)
{
    long day = Today(game);
    auto dayStarted = std::chrono::steady_clock::now();
    while (!BusOnTheRoad(game, game.window.Grab()))
    {
        const long now = Today(game);
        if (now != day)
        {
            day = now;
            dayStarted = std::chrono::steady_clock::now();
        }
        if (day >= lastDay || std::chrono::steady_clock::now() - dayStarted > kDayWait)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// At top speed, until a bus drives on the town's road and shows: the
// screen then, the town paused again. A bus that went behind a building
// as the town paused is waited for a moment more, for as many of the
// town's days as a bus may take.
inline cX11Window::Picture WaitForABus(const sGame& game)
{
    const long firstDay = Today(game);
    long day = firstDay;
    cX11Window::Picture paused = game.window.Grab();
    while (!BusOnTheRoad(game, paused) && day < firstDay + kBusDays)
    {
        game.window.PressKey(XK_3);
        RunUntilABusShows(game, firstDay + kBusDays);
        game.window.PressKey(XK_0);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        paused = game.window.Grab();
        const long now = Today(game);
        if (now == day)
            break;
        day = now;
    }
    ::testing::Test::RecordProperty("street_bus_days", std::to_string(day - firstDay));
    return paused;
}

inline long Commuters(const sGame& game, const char* by, uint32 number)
{
    return FirstNumber(game.ask(std::string("GetCommuterCount ") + by + " " + std::to_string(number)));
}

// What the town's commuters follow and ride, as walk/car/bus, and how many
// found no way to work: a town whose commuters all drive brings no bus.
inline std::string CommuterFigures(const sGame& game)
{
    std::ostringstream figures;
    figures << "strategies " << Commuters(game, "strategy", 0) << "/" << Commuters(game, "strategy", 1) << "/"
            << Commuters(game, "strategy", 2) << ", riding " << Commuters(game, "riding", kWalk) << "/"
            << Commuters(game, "riding", kCar) << "/" << Commuters(game, "riding", kBus) << ", failed "
            << Commuters(game, "state", kFailedTrip) << " on day " << Today(game);
    return figures.str();
}

// The town with its bus stops runs until a bus comes, and the tool's click
// on it shows the street resident over the bus.
inline void RideAlongWithABus(const sGame& game)
{
    const cX11Window::Picture paused = WaitForABus(game);
    game.save(paused, "street-bus");
    const std::string commuters = CommuterFigures(game);
    ::testing::Test::RecordProperty("street_buses", std::to_string(BusesInTheCity(game)));
    ::testing::Test::RecordProperty("street_commuters", commuters);
    // Of the buses on the road, the player follows one.
    const tColourSpot bus = LargestSpotOf(paused, ShowsBus);
    ASSERT_GT(bus.pixels, kSpotPixels) << "the bus shows; the commuters' " << commuters;
    ASSERT_GT(BusesInTheCity(game), 0) << "no bus drives in the town; the commuters' " << commuters;

    const cJXRect vehicles = ShowThePeoplePanel(game, paused);
    if (FollowTheBus(game, vehicles, bus))
        SeeItsBalloon(game);
    PutThePanelAway(game, vehicles);
}
} // namespace StreetResidentOnScreen
