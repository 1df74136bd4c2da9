#pragma once
#include "Platform/Main/tests/BuildingQueryOnScreen.h"
#include "Platform/Main/tests/GameNotice.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/GroundCellsOnScreen.h"
#include "Platform/Main/tests/ListenerCounts.h"
#include "Platform/Main/tests/PauseBorderOnScreen.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A house (or, where none grew, a shop) set on fire with the torch in the
// running town: the fire shows its flames' orange round the house, the days
// stand still and the city cannot be saved while it burns; with no truck
// sent the house burns down and the days go on.
namespace FireOnScreen
{
struct sGame
{
    cX11Window& window;
    // The debug listener's answer to a line.
    std::function<std::string(const std::string&)> ask;
    std::function<void(int, int)> click;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
    // Picks the torch from the disasters menu, and puts it away again.
    std::function<void()> takeTheTorch;
    std::function<void()> putTheTorchAway;
    // The game's run folder, where a saved city would go.
    std::filesystem::path folder;
};

inline constexpr const char* kCountFires = "GetOccupantCount Fire \"CellRect:0 0 255 255\"";
// The fire of a house lights up within this, and a house burns down within
// the other.
inline constexpr auto kLightingTime = std::chrono::seconds(2);
inline constexpr auto kBurningTime = std::chrono::seconds(30);
// The starter flames run from yellow-orange to red: a strong red, a green
// well below it and hardly any blue, which neither the town's blue and
// violet buildings nor its ground show.
inline constexpr int kFlameRed = 180;
inline constexpr int kFlameRedOverGreen = 40;
inline constexpr int kFlameBlue = 90;
// Flame pixels round the house that the fire must add.
inline constexpr long kFlamePixels = 20;
inline constexpr int kAroundTheHouse = 60;
// The ground of a building's cell shows within this many pixels of its
// colour.
inline constexpr long kNearEnough = 48;
// The cells either side of the house whose buildings the fire leaves.
inline constexpr int kNeighbours = 2;

inline long Answer(const sGame& game, const std::string& line)
{
    return ListenerCounts::Answer(game.ask, line);
}

inline std::string CellRect(int x, int z, int reach = 0)
{
    return "\"CellRect:" + std::to_string(x - reach) + " " + std::to_string(z - reach) + " " +
           std::to_string(x + reach) + " " + std::to_string(z + reach) + "\"";
}

inline bool IsFlame(uint32_t rgb)
{
    const int red = int(rgb >> 16 & 0xFF), green = int(rgb >> 8 & 0xFF), blue = int(rgb & 0xFF);
    return red >= kFlameRed && green <= red - kFlameRedOverGreen && blue <= kFlameBlue;
}

inline long FlamePixels(const cX11Window::Picture& screen, std::pair<int, int> at)
{
    long count = 0;
    for (int y = std::max(at.second - 2 * kAroundTheHouse, 0);
         y < std::min(at.second + kAroundTheHouse / 2, screen.height); ++y)
        for (int x = std::max(at.first - kAroundTheHouse, 0);
             x < std::min(at.first + kAroundTheHouse, screen.width); ++x)
            count += IsFlame(screen.At(x, y)) ? 1 : 0;
    return count;
}

// A building's cell, which holds that one building, and the point that shows
// the cell's ground, where the torch lands; (-1, -1) in the point for none.
struct sBuilding
{
    int cellX = -1;
    int cellZ = -1;
    std::pair<int, int> point{-1, -1};
    // What the search tried, for a failure to tell.
    std::string tried;
};

// A building is a few dozen pixels across; a lake's blue, which a house's
// colour may pass for, runs on much further.
inline bool IsNarrow(const cX11Window::Picture& screen, std::pair<int, int> at, uint8 purpose)
{
    constexpr int kWidest = 60;
    int run = 1;
    for (int x = at.first - 1; x >= 0 && run < kWidest &&
                               BuildingQueryOnScreen::ShowsAGrownBuilding(screen.At(x, at.second), purpose);
         --x)
        ++run;
    for (int x = at.first + 1; x < screen.width && run < kWidest &&
                               BuildingQueryOnScreen::ShowsAGrownBuilding(screen.At(x, at.second), purpose);
         ++x)
        ++run;
    return run < kWidest;
}

// Grown buildings, unlike the civic ones whose colours may pass for theirs,
// belong to the town's building styles.
inline bool HoldsAGrownBuilding(const sGame& game, int x, int z)
{
    char group[16];
    std::snprintf(group, sizeof group, "0x%X", unsigned(GameDataFolder::kBuildingStyles[0]));
    return Answer(game, "GetOccupantCount Building " + std::string(group) + " " + CellRect(x, z)) == 1;
}

inline sBuilding FindABuilding(const sGame& game, const cX11Window::Picture& town, uint8 purpose)
{
    constexpr size_t kMostTried = 12;
    const cGroundCellsOnScreen cells(game.ask, town.width / 2, town.height / 2);
    std::vector<std::pair<int, int>> points;
    // The town grew round the middle of the view; the lake lies off it.
    const cJXRect middle{town.width / 4, town.height / 4, 3 * town.width / 4,
                         BuildingQueryOnScreen::AboveThePanel(town).bottom};
    // One point a building: the points that show most of one building's
    // colour come first and lie close together.
    constexpr int kApart = 20;
    const auto isNewBuilding = [&points](std::pair<int, int> point)
    {
        return std::ranges::none_of(points,
                                    [point](std::pair<int, int> taken) {
                                        return std::abs(taken.first - point.first) < kApart &&
                                               std::abs(taken.second - point.second) < kApart;
                                    });
    };
    for (const auto& point : BuildingQueryOnScreen::GrownBuildingPoints(town, purpose, middle))
        if (points.size() < kMostTried && isNewBuilding(point) && IsNarrow(town, point, purpose))
            points.push_back(point);
    sBuilding none;
    none.tried = std::to_string(points.size()) + " points:";
    for (size_t at = 0; at < points.size(); ++at)
    {
        const auto [cellX, cellZ] = cells.CellAt(points[at].first, points[at].second);
        none.tried += " (" + std::to_string(points[at].first) + "," + std::to_string(points[at].second) + ")";
        if (std::isnan(cellX))
            continue;
        // Of the cells round it that hold one building, the one whose
        // ground shows nearest the colour: the ground under a building's
        // face lies behind it, and a neighbour may be another building.
        sBuilding nearest;
        long nearestDistance = kNearEnough * kNearEnough;
        for (const int dz : {0, -1, 1})
            for (const int dx : {0, -1, 1})
            {
                const int x = int(std::floor(cellX)) + dx, z = int(std::floor(cellZ)) + dz;
                const long count = Answer(game, "GetOccupantCount Building " + CellRect(x, z));
                none.tried += " " + std::to_string(x) + ":" + std::to_string(z) + "=" + std::to_string(count);
                if (count != 1 || !HoldsAGrownBuilding(game, x, z))
                    continue;
                const std::pair<int, int> point = cells.PointOf(x, z);
                none.tried += "@" + std::to_string(point.first) + "," + std::to_string(point.second);
                const long distance =
                    long(point.first - points[at].first) * (point.first - points[at].first) +
                    long(point.second - points[at].second) * (point.second - points[at].second);
                if (point.first >= 0 && distance < nearestDistance)
                {
                    nearest = {x, z, point, {}};
                    nearestDistance = distance;
                }
            }
        if (nearest.point.first >= 0)
            return nearest;
    }
    return none;
}

// A house, or a shop where the town grew no house: both burn.
inline sBuilding FindAHouse(const sGame& game, const cX11Window::Picture& town)
{
    sBuilding house = FindABuilding(game, town, GameDataFolder::kHousePurpose);
    if (house.point.first >= 0)
        return house;
    sBuilding shop = FindABuilding(game, town, GameDataFolder::kShopPurpose);
    shop.tried = "houses: " + house.tried + "; shops: " + shop.tried;
    return shop;
}

// A cell round the house, by its offset from the house's cell, and the
// buildings in it.
struct sCellCount
{
    int dx = 0;
    int dz = 0;
    long buildings = 0;
};

// The buildings in each cell round the house, its own cell among them.
inline std::vector<sCellCount> BuildingsByCell(const sGame& game, const sBuilding& house)
{
    std::vector<sCellCount> cells;
    for (int dz = -kNeighbours; dz <= kNeighbours; ++dz)
        for (int dx = -kNeighbours; dx <= kNeighbours; ++dx)
            cells.push_back(
                {dx, dz,
                 Answer(game, "GetOccupantCount Building " + CellRect(house.cellX + dx, house.cellZ + dz))});
    return cells;
}

// The cells that lost a building other than the house, as "dx:dz
// before>after"; none when every loss is the house's. The house stands on at
// most two cells each way, its own cell among them, and takes one building
// from each.
inline std::string LossesBeyondTheHouse(const std::vector<sCellCount>& before,
                                        const std::vector<sCellCount>& after)
{
    std::string losses;
    int lowX = 0, highX = 0, lowZ = 0, highZ = 0;
    bool onlyTheHouse = true;
    for (size_t at = 0; at < before.size() && at < after.size(); ++at)
    {
        const sCellCount& cell = before[at];
        const long lost = cell.buildings - after[at].buildings;
        if (lost <= 0)
            continue;
        losses += " " + std::to_string(cell.dx) + ":" + std::to_string(cell.dz) + " " +
                  std::to_string(cell.buildings) + ">" + std::to_string(after[at].buildings);
        lowX = std::min(lowX, cell.dx), highX = std::max(highX, cell.dx);
        lowZ = std::min(lowZ, cell.dz), highZ = std::max(highZ, cell.dz);
        onlyTheHouse = onlyTheHouse && lost == 1;
    }
    return onlyTheHouse && highX - lowX <= 1 && highZ - lowZ <= 1 ? std::string() : losses;
}

// The count once the condition holds of it, or after the timeout.
template <class tCondition>
long CountUntil(const sGame& game, const std::string& line, tCondition condition,
                std::chrono::milliseconds timeout)
{
    return ListenerCounts::CountUntil(game.ask, line, condition, timeout);
}

// While the house burns Ctrl+S shows the notice that saving is off and
// writes no city.
inline void SeeTheSaveRefused(const sGame& game)
{
    const size_t saved = SavedCityFiles(game.folder).size();
    game.window.PressKey(XK_s, ControlMask);
    const cX11Window::Picture notice = GrabUntil(game.window, GameNotice::Shows, std::chrono::seconds(5));
    game.save(notice, "fire-save-refused");
    EXPECT_TRUE(GameNotice::Shows(notice)) << "Ctrl+S during the fire shows no notice";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(SavedCityFiles(game.folder).size(), saved) << "the city was saved while it burned";
    EXPECT_TRUE(GameNotice::AnswerAndSeeItGo(game.window)) << "Return leaves the notice open";
}

inline void BurnAHouseDown(const sGame& game)
{
    game.window.PressKey(XK_2);
    EXPECT_TRUE(ListenerCounts::DaysGoOn(game.ask)) << "the middle speed's key runs no days";
    game.takeTheTorch();
    const cX11Window::Picture town = game.window.Grab();
    const sBuilding house = FindAHouse(game, town);
    ASSERT_GE(house.point.first, 0) << "no house of the town shows to set on fire: " << house.tried;
    const long flamesBefore = FlamePixels(town, house.point);
    // Counted before the fire, which must answer Ctrl+S while it still
    // burns: the town grows on until the fire holds it, and again once it is
    // out, so a cell round the house may gain a building, but only the
    // house's own cells may lose one.
    const std::vector<sCellCount> beforeTheFire = BuildingsByCell(game, house);

    game.click(house.point.first, house.point.second);
    const std::string houseFires = "GetOccupantCount Fire " + CellRect(house.cellX, house.cellZ);
    EXPECT_EQ(CountUntil(
                  game, houseFires, [](long fires) { return fires == 1; }, kLightingTime),
              1)
        << "the torch on the house lights no fire";
    const std::string onTheHouse = "GetOccupantCount Building " + CellRect(house.cellX, house.cellZ);
    game.putTheTorchAway();
    const cX11Window::Picture burning = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen)
        { return FlamePixels(screen, house.point) >= flamesBefore + kFlamePixels; },
        std::chrono::seconds(5));
    game.save(burning, "house-on-fire");
    const long flames = FlamePixels(burning, house.point) - flamesBefore;
    ::testing::Test::RecordProperty("fire_flame_pixels", std::to_string(flames));
    EXPECT_GE(flames, kFlamePixels) << "no flames show round the burning house";

    EXPECT_TRUE(ListenerCounts::DaysStandStill(game.ask)) << "the days go on while the house burns";
    SeeTheSaveRefused(game);

    EXPECT_EQ(CountUntil(
                  game, kCountFires, [](long fires) { return fires == 0; }, kBurningTime),
              0)
        << "the house still burns";
    EXPECT_EQ(Answer(game, onTheHouse), 0) << "the house stands after its fire";
    // While the fire holds the town it shows as paused, and the pause key
    // would only ask it to go on: the player pauses once the days go on.
    EXPECT_TRUE(ListenerCounts::DaysGoOn(game.ask)) << "the days stand still after the fire";
    game.window.PressKey(XK_0);
    const cX11Window::Picture burnedDown =
        GrabUntil(game.window, PauseBorderOnScreen::Framed, std::chrono::seconds(5));
    game.save(burnedDown, "house-burned-down");
    EXPECT_TRUE(PauseBorderOnScreen::Framed(burnedDown)) << "the pause key shows no pause after the fire";
    EXPECT_EQ(LossesBeyondTheHouse(beforeTheFire, BuildingsByCell(game, house)), "")
        << "the fire took other than the house";
}
} // namespace FireOnScreen
