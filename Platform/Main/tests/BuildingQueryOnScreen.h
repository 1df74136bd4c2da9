#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/GroundCellsOnScreen.h"
#include "Platform/Main/tests/LitColour.h"
#include "Platform/Main/tests/QueryDialogOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/ScreenModelColours.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/TickOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Buildings/GameDataGrownBuildings.h"
#include "Platform/StarterData/Interface/GameDataBuildingQueryDialogs.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Interface/GameDataQueryDialog.h"
#include "Platform/StarterData/Interface/GameDataTrafficLegend.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The query tool over a grown town, played with the mouse and the keys: a
// click on a home opens the homes' dialog with its figures, and the traffic
// query's tip over the road counts who passes there.
namespace BuildingQueryOnScreen
{
// What the steps need of the running game: the screen, a line to the debug
// listener (it only asks: the cells under points, what stands on them, and
// whether the dialog's window is there), a click at a point and a place for
// screenshots.
struct sGame
{
    cX11Window& window;
    std::function<std::string(const std::string&)> ask;
    std::function<void(int, int)> click;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
};

using GameDataFolder::eBuildingQuery;

// The control panel's traffic query button.
inline constexpr uint32 kTrafficQueryButton = 0x8B96B73E;
// A value's letters cover some of its row; the fill the rest.
inline constexpr size_t kSomeLetterPixels = 12;
// A tip's box with a line or two of words, lit a little darker than its
// picture, covers some thousands of pixels beside the pointer.
inline constexpr long kTipPixels = 1000;
// The legend's window covers most of its place.
inline constexpr double kLegendShare = 0.5;
inline constexpr int kTipTolerance = 16;

inline cJXRect InDialog(eBuildingQuery kind, const cJXRect& area)
{
    const cJXRect dialog = GameDataFolder::BuildingQueryDialogArea(kind);
    return {dialog.left + area.left, dialog.top + area.top, dialog.left + area.right,
            dialog.top + area.bottom};
}

inline bool Shows(const cX11Window::Picture& screen, eBuildingQuery kind)
{
    const cJXRect dialog = GameDataFolder::BuildingQueryDialogArea(kind);
    return QueryDialogOnScreen::PixelsOfColour(screen, dialog, GameDataFolder::kQueryDialogRGB) >
           QueryDialogOnScreen::AreaOf(dialog) / 6;
}

// The pixels of a value's row that are not the dialog's fill: its letters.
inline size_t LetterPixels(const cX11Window::Picture& screen, eBuildingQuery kind, size_t row)
{
    const cJXRect value = InDialog(kind, GameDataFolder::BuildingQueryValueArea(row));
    return QueryDialogOnScreen::AreaOf(value) -
           QueryDialogOnScreen::PixelsOfColour(screen, value, GameDataFolder::kQueryDialogRGB);
}

// The first number the listener answered, -1 for none.
inline long Answer(const sGame& game, const std::string& line)
{
    try
    {
        return std::stol(game.ask(line));
    }
    catch (const std::exception&)
    {
        return -1;
    }
}

inline long CountAt(const sGame& game, const char* kind, int x, int z)
{
    const std::string cell = std::to_string(x) + " " + std::to_string(z);
    return Answer(game, std::string("GetOccupantCount ") + kind + " \"CellRect:" + cell + " " + cell + "\"");
}

// Whether the pixel shows a face of a grown building of the purpose rather
// than of another one.
inline bool ShowsAGrownBuilding(uint32_t rgb, uint8 purpose)
{
    static const std::vector<uint32_t> colours =
        ScreenModelColours::GrownColours([](const GameDataFolder::GrownBuilding&) { return true; });
    const int nearest =
        ScreenModelColours::NearestLitColour(rgb, colours, ScreenModelColours::kFaceTolerance);
    return nearest >= 0 && GameDataFolder::GrownBuildings()[size_t(nearest)].purpose == purpose;
}

// The whole view above the control panel.
inline cJXRect AboveThePanel(const cX11Window::Picture& screen)
{
    return {0, 0, screen.width, StarterPanelOnScreen::ControlPanelTop(screen)};
}

// The points of a coarse grid within the area that show a grown building of
// the purpose, those with most of its pixels around first: the middles of
// the buildings that show most.
inline std::vector<std::pair<int, int>> GrownBuildingPoints(const cX11Window::Picture& screen, uint8 purpose,
                                                            const cJXRect& area)
{
    constexpr int kGrid = 4, kReach = 8;
    const int top = std::max(area.top, 0) + kReach, left = std::max(area.left, 0) + kReach;
    const int bottom = std::min(area.bottom, StarterPanelOnScreen::ControlPanelTop(screen)) - kReach;
    const int right = std::min(area.right, screen.width) - kReach;
    std::vector<std::pair<int, std::pair<int, int>>> found;
    for (int y = top; y < bottom; y += kGrid)
        for (int x = left; x < right; x += kGrid)
        {
            if (!ShowsAGrownBuilding(screen.At(x, y), purpose))
                continue;
            int count = 0;
            for (int dy = -kReach; dy <= kReach; dy += 2)
                for (int dx = -kReach; dx <= kReach; dx += 2)
                    count += ShowsAGrownBuilding(screen.At(x + dx, y + dy), purpose) ? 1 : 0;
            found.push_back({-count, {x, y}});
        }
    std::ranges::sort(found);
    std::vector<std::pair<int, int>> points;
    for (const auto& [count, point] : found)
        points.push_back(point);
    return points;
}

// A point on a grown building of the purpose, where the ground under it or
// just behind it holds a building: a lake's blue may pass for a building's
// colour, but no building stands in it; (-1, -1) for none.
inline std::pair<int, int> GrownBuildingPoint(const sGame& game, const cX11Window::Picture& screen,
                                              uint8 purpose, const cJXRect& area)
{
    constexpr size_t kMostTried = 12;
    const cGroundCellsOnScreen cells(game.ask, screen.width / 2, screen.height / 2);
    const std::vector<std::pair<int, int>> points = GrownBuildingPoints(screen, purpose, area);
    for (size_t at = 0; at < std::min(points.size(), kMostTried); ++at)
    {
        const auto [x, y] = points[at];
        const auto [cellX, cellZ] = cells.CellAt(x, y);
        if (std::isnan(cellX))
            continue;
        const int cx = int(std::floor(cellX)), cz = int(std::floor(cellZ));
        const std::string rect = std::to_string(cx - 1) + " " + std::to_string(cz - 1) + " " +
                                 std::to_string(cx + 1) + " " + std::to_string(cz + 1);
        if (Answer(game, "GetOccupantCount Building \"CellRect:" + rect + "\"") > 0)
            return {x, y};
    }
    return {-1, -1};
}

// A click on the dialog's historical building box shows its tick, and a
// second takes it away, leaving the building as it was.
inline void TickAndUntickTheHistoricalBox(const sGame& game, eBuildingQuery kind)
{
    const cJXRect box = InDialog(kind, GameDataFolder::BuildingQueryCheckBoxArea(kind));
    const cJXRect mark = TickOnScreen::MarkOf(box);
    for (const bool ticked : {true, false})
    {
        game.click((mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2);
        const cX11Window::Picture clicked = GrabUntil(
            game.window,
            [&](const cX11Window::Picture& screen) { return TickOnScreen::IsTicked(screen, mark) == ticked; },
            std::chrono::seconds(5));
        game.save(clicked, ticked ? "query-house-ticked" : "query-house-unticked");
        EXPECT_EQ(TickOnScreen::IsTicked(clicked, mark), ticked)
            << (ticked ? "the ticked historical box shows no tick" : "the unticked box keeps its tick");
    }
}

// The query key and a click on the building at the point open its kind's
// dialog, whose rows show their values: how many live or work there, the
// land's value and the power; its historical box ticks and unticks; OK
// closes it and Escape puts the tool away.
inline void QueryTheBuildingAt(const sGame& game, eBuildingQuery kind, std::pair<int, int> point)
{
    const auto [x, y] = point;
    ::testing::Test::RecordProperty("query_building_point", std::to_string(x) + "," + std::to_string(y));
    ::testing::Test::RecordProperty("query_building_kind", int(kind));
    ASSERT_GE(x, 0) << "no home or shop shows to query";
    game.window.PressKey(XK_q);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    game.click(x, y);
    const auto shows = [kind](const cX11Window::Picture& screen) { return Shows(screen, kind); };
    const cX11Window::Picture shown = GrabUntil(game.window, shows, std::chrono::seconds(15));
    game.save(shown, "query-house");
    ASSERT_TRUE(Shows(shown, kind)) << "a query click on a grown building opens no dialog";
    EXPECT_EQ(Answer(game, QueryDialogOnScreen::kIsOpen), 0) << "the dialog's window is not there";
    const auto rows = GameDataFolder::BuildingQueryRows(kind);
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row].id == 0x1051 || rows[row].id == 0x1056 || rows[row].id == 0x1076)
        {
            ::testing::Test::RecordProperty("query_house_letters_" + std::to_string(row),
                                            std::to_string(LetterPixels(shown, kind, row)));
            EXPECT_GE(LetterPixels(shown, kind, row), kSomeLetterPixels)
                << "the building's " << rows[row].label << " shows no value";
        }
    TickAndUntickTheHistoricalBox(game, kind);
    const cJXRect ok = InDialog(kind, GameDataFolder::BuildingQueryOKButtonArea(kind));
    game.click((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
    const cX11Window::Picture closed = GrabUntil(
        game.window, [kind](const cX11Window::Picture& screen) { return !Shows(screen, kind); },
        std::chrono::seconds(10));
    game.save(closed, "query-house-closed");
    EXPECT_FALSE(Shows(closed, kind)) << "OK leaves the building's dialog open";
    game.window.PressKey(XK_Escape);
}

// Escape closes the menu left open, and a home is queried, or in a town
// whose homes do not show yet a shop.
inline void QueryAHouse(const sGame& game)
{
    game.window.PressKey(XK_Escape);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const cX11Window::Picture town = game.window.Grab();
    const std::pair<int, int> home =
        GrownBuildingPoint(game, town, GameDataFolder::kHousePurpose, AboveThePanel(town));
    if (home.first >= 0)
        QueryTheBuildingAt(game, eBuildingQuery::kResidential, home);
    else
        QueryTheBuildingAt(game, eBuildingQuery::kCommercial,
                           GrownBuildingPoint(game, town, GameDataFolder::kShopPurpose, AboveThePanel(town)));
}

// In a town whose homes have grown within the area, a home's own dialog:
// the area keeps a lake's blue out of the search.
inline void QueryAHome(const sGame& game, const cJXRect& homes)
{
    const cX11Window::Picture town = game.window.Grab();
    const std::pair<int, int> home = GrownBuildingPoint(game, town, GameDataFolder::kHousePurpose, homes);
    ASSERT_GE(home.first, 0) << "no home shows to query";
    QueryTheBuildingAt(game, eBuildingQuery::kResidential, home);
}

// The pixels of the area in the colour of a tip's box.
inline long CalloutPixels(const cX11Window::Picture& screen, const cJXRect& area)
{
    const auto near = [](uint32_t rgb, int shift)
    {
        return std::abs(int(rgb >> shift & 0xFF) - int(GameDataFolder::kCalloutRGB >> shift & 0xFF)) <=
               kTipTolerance;
    };
    long count = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, screen.height); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, screen.width); ++x)
        {
            const uint32_t rgb = screen.At(x, y);
            count += near(rgb, 16) && near(rgb, 8) && near(rgb, 0) ? 1 : 0;
        }
    return count;
}

// Where the tool puts the traffic query's legend: at the view's top right,
// two pixels in.
inline cJXRect LegendOnScreen(const cX11Window::Picture& screen)
{
    const cJXRect legend = GameDataFolder::TrafficLegendArea();
    return {screen.width - 2 - legend.Width(), 2, screen.width - 2, 2 + legend.Height()};
}

// The middle of a road cell near the drag's start with no building on it;
// (-1, -1) for none.
inline std::pair<int, int> RoadPoint(const sGame& game, const cJXRect& drag)
{
    const cX11Window::Picture screen = game.window.Grab();
    const cGroundCellsOnScreen cells(game.ask, screen.width / 2, screen.height / 2);
    const auto [startX, startZ] = cells.CellAt(drag.left, drag.top);
    const auto [endX, endZ] = cells.CellAt(drag.right, drag.bottom);
    if (!cells.IsValid() || std::isnan(startX) || std::isnan(endX))
        return {-1, -1};
    const int x0 = int(std::floor(startX)), z0 = int(std::floor(startZ));
    const int stepX = endX >= startX ? 1 : -1, stepZ = endZ >= startZ ? 1 : -1;
    // A cell or two in, clear of the road's end, along either way it runs.
    for (int along = 2; along < 6; ++along)
        for (const auto& [x, z] : {std::pair{x0 + stepX * along, z0}, std::pair{x0, z0 + stepZ * along}})
            if (CountAt(game, "Network", x, z) > 0 && CountAt(game, "Building", x, z) == 0)
                return cells.PointOf(x, z);
    return {-1, -1};
}

// The traffic query from its panel button shows its legend; the pointer
// rested on the road shows the tip beside it, which names the road and who
// drives there; a click draws the routes of the trips through it; Escape
// ends the tool.
inline void QueryARoad(const sGame& game, const cJXRect& drag)
{
    const auto [x, y] = RoadPoint(game, drag);
    ASSERT_GE(x, 0) << "no road cell shows to query";
    const cX11Window::Picture before = game.window.Grab();
    const cJXRect button = StarterPanelOnScreen::SmallButton(before, kTrafficQueryButton);
    game.click((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    const cJXRect legend = LegendOnScreen(before);
    const cX11Window::Picture away = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen)
        { return ChangedShare(before, screen, legend) >= kLegendShare; },
        std::chrono::seconds(5));
    game.save(away, "traffic-query-legend");
    EXPECT_GE(ChangedShare(before, away, legend), kLegendShare)
        << "the traffic query shows no legend at the view's top right";
    game.window.Move(x, y, 0);
    const cJXRect beside{x - 200, y - 120, x + 200, y + 120};
    const long shownBefore = CalloutPixels(away, beside);
    const cX11Window::Picture tip = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen)
        { return CalloutPixels(screen, beside) - shownBefore >= kTipPixels; },
        std::chrono::seconds(5));
    game.save(tip, "traffic-query-tip");
    ::testing::Test::RecordProperty("traffic_tip_pixels",
                                    std::to_string(CalloutPixels(tip, beside) - shownBefore));
    EXPECT_GE(CalloutPixels(tip, beside) - shownBefore, kTipPixels)
        << "the traffic query shows no tip over the road";
    game.click(x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    game.save(game.window.Grab(), "traffic-query-routes");
    game.window.PressKey(XK_Escape);
}
} // namespace BuildingQueryOnScreen
