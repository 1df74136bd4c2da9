#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/GroundCellsOnScreen.h"
#include "Platform/Main/tests/ListenerCounts.h"
#include "Platform/Main/tests/PauseBorderOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/ScreenModelColours.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Buildings/GameDataGrownBuildings.h"
#include "Platform/StarterData/Buildings/GameDataZotProps.h"
#include "Platform/StarterData/Civic/GameDataCivic.h"
#include "Platform/StarterData/Civic/GameDataEmergency.h"
#include "Platform/StarterData/Civic/GameDataParks.h"
#include "Platform/StarterData/Civic/GameDataSchools.h"
#include "Platform/StarterData/Civic/GameDataUtilities.h"
#include "Platform/StarterData/Interface/GameDataDataViewTable.h"
#include "Platform/StarterData/Interface/GameDataDataViews.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"

#include <X11/X.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A new city's first powered town, built with the mouse and the keys as the
// tip of the day tells a player: a road, homes, shops and farms zoned
// beside it, which show the power sign and grow nothing; a coal plant from
// the Utilities menu out by the lake, power lines to the zones and a water
// pump on the shore with pipes under the homes; a fire station, which with
// the water lets the medium density homes grow in their darker shades; a
// school, a clinic and a park from the Civic menu; and the map panel's
// power, water, crime and education views, each painted over the town.
// Beside it, on open land, an avenue, a highway and a subway line; and
// every catalog of the Transport, Utilities and Civic menus lists an item.
namespace PoweredTownOnScreen
{
// What the steps need of the running game: the screen; a line to the debug
// listener, which only asks and counts; the fixture's clicks and its way
// through the panel's menus to a catalog (the point of its first item, (-1,
// -1) for none) and to an item of it (by its place in the column), whose
// tool it starts; and a place for screenshots.
struct sPlayer
{
    cX11Window& window;
    std::function<std::string(const std::string&)> ask;
    std::function<void(int, int)> click;
    std::function<std::pair<int, int>(uint32, uint32, const std::string&)> openCatalog;
    std::function<void(uint32, uint32, size_t, const std::string&)> choose;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
};

// A rectangle of cells, both corners included.
struct sCells
{
    int x1, z1, x2, z2;
};

// The panel's and the menus' buttons.
inline constexpr uint32 kTransportButton = 0x6991EE42;
inline constexpr uint32 kRoadsButton = 0x2B730C5B;
inline constexpr uint32 kHighwaysButton = 49;
inline constexpr uint32 kRailButton = 41;
inline constexpr uint32 kSubwayButton = 0x299237BF;
inline constexpr uint32 kAirportsButton = 0xE99234B3;
inline constexpr uint32 kFerriesButton = 0xA99234A6;
inline constexpr uint32 kUtilitiesButton = 0xA994824D;
inline constexpr uint32 kPowerLinesButton = 50;
inline constexpr uint32 kPowerPlantsButton = 57;
inline constexpr uint32 kPipesButton = 0x2992F72C;
inline constexpr uint32 kWaterButton = 53;
inline constexpr uint32 kGarbageButton = 64;
inline constexpr uint32 kCivicButton = 0x0991EE39;
inline constexpr uint32 kPoliceButton = 55;
inline constexpr uint32 kFireButton = 56;
inline constexpr uint32 kSchoolsButton = 66;
inline constexpr uint32 kHealthButton = 0x89DD5405;
inline constexpr uint32 kParksButton = 3;
inline constexpr uint32 kLandmarksButton = 0x09930709;
inline constexpr uint32 kRewardsButton = 52;

// The catalogs list their network item first, then their buildings from
// the cheapest: the avenue after the road and the street, the coal plant
// after the power lines and the wind turbine, the pump after the pipes and
// the water tower.
inline constexpr size_t kAvenueItem = 2;
inline constexpr size_t kCoalPlantItem = 2;
inline constexpr size_t kWaterPumpItem = 2;
static_assert(GameDataFolder::kWindTurbineCost < GameDataFolder::kCoalPlantCost);
static_assert(GameDataFolder::kWaterTowerCost < GameDataFolder::kWaterPumpCost);
// The elementary school, the clinic and the small park are the cheapest of
// their catalogs.
static_assert(GameDataFolder::kElementarySchoolCost < GameDataFolder::kHighSchoolCost);
static_assert(GameDataFolder::kClinicCost < GameDataFolder::kHospitalCost);
static_assert(GameDataFolder::kSmallParkCost < GameDataFolder::kPlazaCost);

// The town, in cells of the starter city, whose lake lies south-west of its
// middle behind steep shores. The road runs east along row 31; north of it
// shops and farms, south of it homes of medium density and, east of them,
// of low density, each zone four cells deep. The pump stands on the lake's
// east shore, where the ground rises gently enough for a pipe to run from
// under it straight north to the medium density homes, whose lots the water
// reaches on both sides of it. The coal plant stands beside the pump, which
// its power reaches, further from the zones than zoned land and buildings
// conduct power: a power line runs from it north to the homes. A fire
// station, a school, a clinic and a park stand south of the homes.
inline constexpr sCells kRoad{23, 31, 40, 31};
inline constexpr sCells kShops{24, 27, 31, 30};
inline constexpr sCells kFarms{33, 27, 40, 30};
inline constexpr sCells kMediumHomes{24, 32, 31, 35};
inline constexpr sCells kLowHomes{33, 32, 40, 35};
inline constexpr sCells kTown{kRoad.x1, kShops.z1, kRoad.x2, kLowHomes.z2};
// A lot's middle cell, or for a lot of an even side its top left one.
inline constexpr std::pair<int, int> kWaterPump{24, 44};
inline constexpr sCells kPipe{24, 44, 24, 32};
inline constexpr std::pair<int, int> kCoalPlant{28, 45};
inline constexpr sCells kPowerLine{28, 43, 28, 37};
inline constexpr std::pair<int, int> kFireStation{26, 37};
inline constexpr std::pair<int, int> kSchool{30, 37};
inline constexpr std::pair<int, int> kClinic{32, 37};
inline constexpr std::pair<int, int> kPark{34, 37};
// North-east of the town, on open land.
inline constexpr sCells kHighway{42, 20, 50, 20};
inline constexpr sCells kSubway{42, 23, 50, 23};
inline constexpr sCells kAvenue{42, 26, 50, 26};

inline constexpr auto kShownTimeout = std::chrono::seconds(10);
inline constexpr auto kCountTimeout = std::chrono::seconds(10);
// A data view's colours come with the simulator's next map of them, which
// an unpaced town busy growing on a loaded machine may take a while to give.
inline constexpr auto kViewTimeout = std::chrono::seconds(40);
// The town's first lots show their signs in a few months and its medium
// density homes rise within a few years: at top speed, unpaced, each in a
// minute at most on a loaded machine.
inline constexpr auto kSignsTimeout = std::chrono::seconds(30);
inline constexpr auto kGrowthTimeout = std::chrono::seconds(90);
// A few of the signs' boxes at this zoom; a few buildings' sides.
inline constexpr size_t kSignPixels = 40;
inline constexpr size_t kBuildingPixels = 300;
inline constexpr size_t kMediumHomePixels = 300;
// The population figure's digits cover a few hundredths of its box.
inline constexpr double kPopulationChangedShare = 0.01;
// A data view paints a good part of the town's ground, and the next one
// changes some of it.
inline constexpr double kPaintedShare = 0.1;
inline constexpr double kRepaintedShare = 0.05;

inline long FirstNumber(const std::string& answer)
{
    try
    {
        return std::stol(answer);
    }
    catch (const std::exception&)
    {
        return -1;
    }
}

inline long Count(const sPlayer& player, const std::string& what, const sCells& cells = {0, 0, 255, 255})
{
    return FirstNumber(player.ask("GetOccupantCount " + what + " \"CellRect:" + std::to_string(cells.x1) +
                                  " " + std::to_string(cells.z1) + " " + std::to_string(cells.x2) + " " +
                                  std::to_string(cells.z2) + "\""));
}

// The count once it differs from before, or after the timeout.
inline long CountOnceChanged(const sPlayer& player, const std::string& what, long before)
{
    const auto deadline = std::chrono::steady_clock::now() + kCountTimeout;
    long now = Count(player, what);
    while (now == before && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        now = Count(player, what);
    }
    return now;
}

// Buildings of an occupant group.
inline std::string OfGroup(uint32 group)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", unsigned(group));
    return std::string("Building ") + text;
}

// The counts the town keeps through a save and a reopening.
inline constexpr const char* kKeptCounts[] = {
    "Building",  "Network SurfaceLevel", "Network SubwayLevel", "Network PlumbingLevel",
    "PowerLine", "LotBaseTexture"};

inline std::vector<long> KeptCounts(const sPlayer& player)
{
    std::vector<long> counts;
    for (const char* what : kKeptCounts)
        counts.push_back(Count(player, what));
    return counts;
}

// A medium density home of any wealth.
inline bool IsMediumDensityHome(const GameDataFolder::GrownBuilding& building)
{
    return building.purpose == GameDataFolder::kHousePurpose &&
           building.density == GameDataFolder::eDensity::kMedium;
}

inline size_t MediumDensityHomePixels(const cX11Window::Picture& screen, const cJXRect& area)
{
    return ScreenModelColours::PixelsOfGrownBuildingsIn(screen, area, IsMediumDensityHome);
}

// The town as the player sees it: where the view shows its cells.
class cTown
{
public:
    cTown(const sPlayer& player, const cX11Window::Picture& screen)
        : mPlayer(player), mCells([&player](const std::string& line) { return player.ask(line); },
                                  screen.width / 2, screen.height / 2)
    {
    }

    bool IsSeen() const { return mCells.IsValid(); }

    std::pair<int, int> PointOf(std::pair<int, int> cell) const
    {
        return mCells.PointOf(cell.first, cell.second);
    }

    // The screen's rectangle around the cells' corners, a little wider.
    cJXRect Around(const sCells& cells) const
    {
        int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
        for (const auto& corner : {std::pair{cells.x1, cells.z1},
                                   {cells.x2, cells.z1},
                                   {cells.x1, cells.z2},
                                   {cells.x2, cells.z2}})
        {
            const auto [x, y] = PointOf(corner);
            left = std::min(left, x), top = std::min(top, y), right = std::max(right, x),
            bottom = std::max(bottom, y);
        }
        constexpr int kMargin = 16;
        return {left - kMargin, top - kMargin, right + kMargin, bottom + kMargin};
    }

    // A drag with the tool that is on from the first corner's cell to the
    // second's: how much the count grew.
    long Drag(const sCells& cells, const std::string& what, const std::string& step) const
    {
        const long before = Count(mPlayer, what);
        const auto [fromX, fromY] = PointOf({cells.x1, cells.z1});
        const auto [toX, toY] = PointOf({cells.x2, cells.z2});
        if (fromX < 0 || toX < 0)
            return ADD_FAILURE() << step << ": the view does not show the cells", 0;
        DragAcross(mPlayer.window, Button1, fromX, fromY, toX, toY);
        const long after = CountOnceChanged(mPlayer, what, before);
        mPlayer.save(mPlayer.window.Grab(), step);
        return after - before;
    }

    // A click with the tool that is on at the cell: how much the count grew.
    long ClickOn(std::pair<int, int> cell, const std::string& what, const std::string& step) const
    {
        const long before = Count(mPlayer, what);
        const auto [x, y] = PointOf(cell);
        if (x < 0)
            return ADD_FAILURE() << step << ": the view does not show the cell", 0;
        mPlayer.click(x, y);
        const long after = CountOnceChanged(mPlayer, what, before);
        mPlayer.save(mPlayer.window.Grab(), step);
        return after - before;
    }

private:
    const sPlayer& mPlayer;
    cGroundCellsOnScreen mCells;
};

inline void PressKey(const sPlayer& player, KeySym key, unsigned modifiers = 0)
{
    player.window.PressKey(key, modifiers);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

// The town held still with the pause key, which goes on again as well: the
// view's edges then carry the pause frame.
inline void PauseTheTown(const sPlayer& player)
{
    if (!PauseBorderOnScreen::Framed(player.window.Grab()))
        PressKey(player, XK_0);
    EXPECT_TRUE(
        PauseBorderOnScreen::Framed(GrabUntil(player.window, PauseBorderOnScreen::Framed, kShownTimeout)))
        << "the town does not hold still";
}

// A menu's button that starts its tool at once, as the power lines' and
// the pipes' do.
inline void PressAMenusButton(const sPlayer& player, uint32 panelButton, uint32 menuButton)
{
    const cJXRect opener = StarterPanelOnScreen::PanelButton(panelButton);
    const cJXRect button = StarterPanelOnScreen::MenuButton(opener, menuButton);
    const cX11Window::Picture before = player.window.Grab();
    player.click((opener.left + opener.right) / 2, (opener.top + opener.bottom) / 2);
    const cX11Window::Picture menu = GrabUntil(
        player.window,
        [&](const cX11Window::Picture& screen) { return ChangedShare(before, screen, button) > 0.05; },
        kShownTimeout);
    ASSERT_GT(ChangedShare(before, menu, button), 0.05)
        << "the panel's button shows no menu with the button " << std::hex << menuButton;
    player.click((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

// Waits until the game has drawn two frames more than it had: a key
// pressed before then has been handled.
inline void WaitForTwoFrames(const sPlayer& player)
{
    ListenerCounts::WaitForFrames(player.ask, 2, kShownTimeout);
}

// Puts the tool away and closes the open menus: each press closes one,
// once the game has handled the one before (a slow frame could take in two
// presses while the first menu is still closing).
inline void PutTheToolsAway(const sPlayer& player)
{
    for (int press = 0; press < 3; ++press)
    {
        player.window.PressKey(XK_Escape, 0);
        WaitForTwoFrames(player);
    }
}

// The road from the Transport menu and the zones by their keys; none of the
// town's lots has power.
inline void LayOutTheTown(const sPlayer& player, const cTown& town)
{
    ASSERT_NO_FATAL_FAILURE(player.choose(kTransportButton, kRoadsButton, 0, "town-road"));
    EXPECT_GT(town.Drag(kRoad, "Network SurfaceLevel", "town-road"), 0) << "the road tool laid no road";
    const struct
    {
        KeySym key;
        unsigned modifiers;
        sCells cells;
        const char* step;
    } zones[] = {{XK_r, ShiftMask, kMediumHomes, "town-medium-homes"},
                 {XK_r, 0, kLowHomes, "town-low-homes"},
                 {XK_c, 0, kShops, "town-shops"},
                 {XK_i, 0, kFarms, "town-farms"}};
    for (const auto& zone : zones)
    {
        PressKey(player, zone.key, zone.modifiers);
        EXPECT_GT(town.Drag(zone.cells, "LotBaseTexture", zone.step), 0) << zone.step << ": nothing zoned";
    }
    PutTheToolsAway(player);
}

// At top speed the unpowered lots float the power sign, and nothing grows.
// The town is watched, not counted, for the sign: the town's props include
// more than signs. It is paused as soon as the first sign shows, so that its
// first months pass and not its years.
inline void SeeThePowerSigns(const sPlayer& player, const cTown& town)
{
    const cJXRect around = town.Around(kTown);
    const std::vector<uint32_t> yellow{GameDataFolder::kPowerZotBGRA};
    const auto showsSigns = [&](const cX11Window::Picture& screen)
    { return ScreenModelColours::PixelsOfColoursIn(screen, around, yellow) > kSignPixels; };
    PressKey(player, XK_3);
    GrabUntil(player.window, showsSigns, kSignsTimeout);
    PauseTheTown(player);
    const cX11Window::Picture shown = GrabUntil(player.window, showsSigns, kShownTimeout);
    player.save(shown, "power-signs");
    EXPECT_TRUE(showsSigns(shown)) << "the unpowered lots show no power sign";
    EXPECT_EQ(Count(player, "Building"), 0) << "something grew without power";
}

// The pump from the Utilities menu on the shore and the pipe from it under
// the homes; the coal plant beside it and the power line from it to the
// homes.
inline void PowerAndWaterTheTown(const sPlayer& player, const cTown& town)
{
    ASSERT_NO_FATAL_FAILURE(player.choose(kUtilitiesButton, kWaterButton, kWaterPumpItem, "water-pump"));
    EXPECT_EQ(town.ClickOn(kWaterPump, "Building", "water-pump"), 1) << "the water pump was not placed";
    PutTheToolsAway(player);
    EXPECT_EQ(Count(player, OfGroup(GameDataFolder::kWaterBuildingGroup)), 1) << "no water pump stands";
    ASSERT_NO_FATAL_FAILURE(PressAMenusButton(player, kUtilitiesButton, kPipesButton));
    EXPECT_GT(town.Drag(kPipe, "Network PlumbingLevel", "pipe"), 0) << "the pipe tool laid no pipe";
    PutTheToolsAway(player);

    ASSERT_NO_FATAL_FAILURE(
        player.choose(kUtilitiesButton, kPowerPlantsButton, kCoalPlantItem, "coal-plant"));
    EXPECT_EQ(town.ClickOn(kCoalPlant, "Building", "coal-plant"), 1) << "the coal plant was not placed";
    PutTheToolsAway(player);
    EXPECT_EQ(Count(player, OfGroup(GameDataFolder::kPowerPlantGroup)), 1) << "no power plant stands";
    ASSERT_NO_FATAL_FAILURE(PressAMenusButton(player, kUtilitiesButton, kPowerLinesButton));
    EXPECT_GT(town.Drag(kPowerLine, "PowerLine", "power-line"), 0) << "the power line tool laid no line";
    PutTheToolsAway(player);
}

// A fire station, a school, a clinic and a park from the Civic menu, south
// of the homes.
inline void PlaceCivicBuildings(const sPlayer& player, const cTown& town)
{
    const struct
    {
        uint32 menu;
        std::pair<int, int> cell;
        const char* step;
    } buildings[] = {{kFireButton, kFireStation, "fire-station"},
                     {kSchoolsButton, kSchool, "school"},
                     {kHealthButton, kClinic, "clinic"},
                     {kParksButton, kPark, "park"}};
    for (const auto& building : buildings)
    {
        ASSERT_NO_FATAL_FAILURE(player.choose(kCivicButton, building.menu, 0, building.step));
        EXPECT_EQ(town.ClickOn(building.cell, "Building", building.step), 1)
            << building.step << " was not placed";
        PutTheToolsAway(player);
    }
}

// At top speed, with power, water and the fire station's cover, the town
// grows: homes and shops, and on the medium density zone, once demand
// allows, homes in their darker shades. Homes can stand before anyone moves
// in: the town has grown once the control panel's population figure has
// changed too.
inline void SeeMediumDensityHomesGrow(const sPlayer& player, const cTown& town)
{
    const cJXRect zone = town.Around(kMediumHomes);
    const cX11Window::Picture before = player.window.Grab();
    const cJXRect population = StarterPanelOnScreen::OnControlPanel(
        before, GameDataFolder::StatusTextArea(GameDataFolder::kPopulationStatus));
    const size_t zoned = MediumDensityHomePixels(before, zone);
    const auto grown = [&](const cX11Window::Picture& screen)
    {
        return MediumDensityHomePixels(screen, zone) > zoned + kMediumHomePixels &&
               ChangedShare(before, screen, population) >= kPopulationChangedShare;
    };
    PressKey(player, XK_3);
    const cX11Window::Picture shown = GrabUntil(player.window, grown, kGrowthTimeout);
    PauseTheTown(player);
    player.save(shown, "medium-density-homes");
    ::testing::Test::RecordProperty("medium_home_pixels",
                                    std::to_string(MediumDensityHomePixels(shown, zone)));
    EXPECT_TRUE(grown(shown)) << "no medium density homes show, or no one moved in";
    EXPECT_TRUE(ScreenModelColours::ShowsHomesAndShops(shown, kBuildingPixels)) << "no homes and shops show";
}

// A colour's share of each channel: lit or blended over the ground, a data
// view's colour keeps it.
inline std::array<double, 3> Hue(uint32_t rgb)
{
    const double red = double(rgb >> 16 & 0xFF), green = double(rgb >> 8 & 0xFF), blue = double(rgb & 0xFF);
    const double sum = std::max(red + green + blue, 1.0);
    return {red / sum, green / sum, blue / sum};
}

inline double HueDistance(uint32_t one, uint32_t other)
{
    const std::array<double, 3> a = Hue(one), b = Hue(other);
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The share of the area's pixels that the view's painting took well towards
// one of its legend's colours from what they showed before.
inline double PaintedShare(const cX11Window::Picture& before, const cX11Window::Picture& after,
                           const cJXRect& area, const GameDataFolder::sDataView& view)
{
    constexpr double kLeastDistance = 0.08;
    constexpr double kCloser = 0.6;
    long painted = 0, all = 0;
    for (int y = std::max(area.top, 0); y < std::min({area.bottom, before.height, after.height}); ++y)
        for (int x = std::max(area.left, 0); x < std::min({area.right, before.width, after.width}); ++x)
        {
            ++all;
            const uint32_t was = before.At(x, y), is = after.At(x, y);
            painted += std::ranges::any_of(view.legend,
                                           [&](const GameDataFolder::sLegendRow& row)
                                           {
                                               const double from = HueDistance(was, row.rgb);
                                               return from > kLeastDistance &&
                                                      HueDistance(is, row.rgb) < kCloser * from;
                                           })
                           ? 1
                           : 0;
        }
    return all > 0 ? double(painted) / double(all) : 0.0;
}

// The map panel from the Mayor panel; each of its power, water and
// education buttons paints the town in its view's colours, and the crime
// button draws the town anew in its own. The crime grid holds the crimes
// the town's residents commit, which a town of some hundred residents does
// not yet: the crime view then shows the town's ground as it is. The panel
// stays: its button only shows it, and another of the mayor's windows
// replaces it.
inline void LookAtTheDataViews(const sPlayer& player, const cTown& town)
{
    using namespace GameDataFolder;
    const cX11Window::Picture plain = player.window.Grab();
    const cJXRect panel = DataViewsArea();
    const cJXRect map = StarterPanelOnScreen::Within(panel, MiniMapArea());
    const cJXRect opener = StarterPanelOnScreen::PanelButton(kDataViewsButton);
    player.click((opener.left + opener.right) / 2, (opener.top + opener.bottom) / 2);
    const cX11Window::Picture shown = GrabUntil(
        player.window,
        [&](const cX11Window::Picture& screen) { return ChangedShare(plain, screen, map) > 0.5; },
        kShownTimeout);
    ASSERT_GT(ChangedShare(plain, shown, map), 0.5) << "the map button shows no map";
    const cJXRect around = town.Around(kTown);
    cX11Window::Picture previous = shown;
    const struct
    {
        uint32 button;
        const char* step;
        bool paints;
    } views[] = {{kPowerViewButton, "power-view", true},
                 {kWaterViewButton, "water-view", true},
                 {kEducationViewButton, "education-view", true},
                 {kCrimeViewButton, "crime-view", false}};
    for (const auto& view : views)
    {
        const auto found =
            std::ranges::find(DataViews(), view.button, [](const sDataView& row) { return row.button.id; });
        ASSERT_NE(found, DataViews().end()) << view.step;
        const cJXRect button = StarterPanelOnScreen::Within(
            StarterPanelOnScreen::Within(panel, SmallFrameArea()), DataViewButtonArea(view.button));
        player.click((button.left + button.right) / 2, (button.top + button.bottom) / 2);
        // The view is drawn anew once the town's ground looks different
        // from the last view's, then painted in its own colours.
        const auto redrawn = [&](const cX11Window::Picture& screen)
        { return ChangedShare(previous, screen, around) >= kRepaintedShare; };
        const auto painted = [&](const cX11Window::Picture& screen)
        { return redrawn(screen) && PaintedShare(plain, screen, around, *found) >= kPaintedShare; };
        const cX11Window::Picture screen = GrabUntil(
            player.window,
            [&](const cX11Window::Picture& shown) { return view.paints ? painted(shown) : redrawn(shown); },
            kViewTimeout);
        player.save(screen, view.step);
        ::testing::Test::RecordProperty(std::string(view.step) + "_painted_share",
                                        std::to_string(PaintedShare(plain, screen, around, *found)));
        EXPECT_TRUE(redrawn(screen)) << view.step << ": the view does not change the town's look";
        EXPECT_TRUE(!view.paints || painted(screen)) << view.step << ": the view does not paint the town";
        previous = screen;
    }
}

// On open land: an avenue from the Roads catalog, a highway and a subway
// line.
inline void BuildNetworksOnOpenLand(const sPlayer& player, const cTown& town)
{
    const struct
    {
        uint32 menu;
        size_t item;
        sCells cells;
        const char* level;
        const char* step;
    } networks[] = {{kRoadsButton, kAvenueItem, kAvenue, "Network SurfaceLevel", "avenue"},
                    {kHighwaysButton, 0, kHighway, "Network SurfaceLevel", "highway"},
                    {kSubwayButton, 0, kSubway, "Network SubwayLevel", "subway"}};
    for (const auto& network : networks)
    {
        ASSERT_NO_FATAL_FAILURE(player.choose(kTransportButton, network.menu, network.item, network.step));
        EXPECT_GT(town.Drag(network.cells, network.level, network.step), 0) << network.step << " not built";
        PutTheToolsAway(player);
    }
}

// The catalogs of the Transport, Utilities and Civic menus that the town's
// steps did not open each list an item.
inline void OpenTheOtherCatalogs(const sPlayer& player)
{
    const std::pair<uint32, uint32> catalogs[] = {
        {kTransportButton, kRailButton},    {kTransportButton, kAirportsButton},
        {kTransportButton, kFerriesButton}, {kUtilitiesButton, kGarbageButton},
        {kCivicButton, kPoliceButton},      {kCivicButton, kLandmarksButton},
        {kCivicButton, kRewardsButton}};
    for (const auto& [panel, menu] : catalogs)
    {
        char step[32];
        std::snprintf(step, sizeof step, "catalog-%X", unsigned(menu));
        EXPECT_GT(player.openCatalog(panel, menu, step).first, 0) << step << " lists no item";
        PutTheToolsAway(player);
    }
}

// The town opened again from its save: what it held, and close up its coal
// plant and its medium density homes.
inline void SeeTheTownBack(const sPlayer& player, const std::vector<long>& kept)
{
    const std::vector<uint32_t> plant{GameDataFolder::kCoalPlantBGRA};
    const auto shows = [&](const cX11Window::Picture& screen)
    {
        const cJXRect all{0, 0, screen.width, screen.height * 85 / 100};
        return ScreenModelColours::PixelsOfColoursIn(screen, all, plant) > kBuildingPixels &&
               MediumDensityHomePixels(screen, all) > kMediumHomePixels;
    };
    const cX11Window::Picture back = GrabUntil(player.window, shows, kShownTimeout);
    player.save(back, "powered-town-again");
    EXPECT_TRUE(shows(back)) << "the coal plant or the medium density homes do not show";
    const std::vector<long> counts = KeptCounts(player);
    for (size_t kind = 0; kind < std::size(kKeptCounts); ++kind)
        EXPECT_EQ(counts[kind], kept[kind]) << kKeptCounts[kind];
}

} // namespace PoweredTownOnScreen
