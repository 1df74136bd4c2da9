#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/DispatchOnScreen.h"
#include "Platform/Main/tests/GameNotice.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/GroundCellsOnScreen.h"
#include "Platform/Main/tests/LandToolsOnScreen.h"
#include "Platform/Main/tests/ListenerCounts.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Disasters/GameDataDisasterMenu.h"
#include "Platform/StarterData/Effects/GameDataEffects.h"
#include "Platform/StarterData/Interface/GameDataCatalogItems.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>

// Toxic waste spilt beside the town's road from the disasters menu: the
// spill shows its ooze's colour and holds the days still until the fire
// station's crew has hosed it away.
namespace ToxicSpillOnScreen
{
struct sGame
{
    cX11Window& window;
    // The debug listener's answer to a line.
    std::function<std::string(const std::string&)> ask;
    std::function<void(int, int)> click;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
    // Brings the Land tab up.
    std::function<void()> openTheLandTab;
    // The town's road across the screen.
    cJXRect road;
    // The game's run folder, where a saved city goes.
    std::filesystem::path folder;
};

// The ooze, lit by the sun, keeps a strong green over its red and little
// blue; the town's grass is far darker.
inline constexpr int kOozeGreen = 170;
inline constexpr int kOozeRed = 110;
inline constexpr int kOozeGreenOverRed = 25;
inline constexpr int kOozeBlue = 100;
inline constexpr long kOozePixels = 40;
inline constexpr int kAroundTheSpill = 50;
// The menu's icons draw their glyph in the entry's colour.
inline constexpr int kIconTolerance = 24;
inline constexpr long kIconPixels = 10;

inline long Answer(const sGame& game, const std::string& line)
{
    return ListenerCounts::Answer(game.ask, line);
}

inline std::string SpillCount(int x, int z)
{
    return "GetOccupantCount 0x5006 \"CellRect:" + std::to_string(x) + " " + std::to_string(z) + " " +
           std::to_string(x) + " " + std::to_string(z) + "\"";
}

template <class tCondition>
long CountUntil(const sGame& game, const std::string& line, tCondition condition,
                std::chrono::milliseconds timeout)
{
    return ListenerCounts::CountUntil(game.ask, line, condition, timeout);
}

inline bool IsOoze(uint32_t rgb)
{
    const int red = int(rgb >> 16 & 0xFF), green = int(rgb >> 8 & 0xFF), blue = int(rgb & 0xFF);
    return green >= kOozeGreen && red >= kOozeRed && red <= green - kOozeGreenOverRed && blue <= kOozeBlue;
}

inline long OozePixels(const cX11Window::Picture& screen, std::pair<int, int> at)
{
    long count = 0;
    const int bottom = std::min(StarterPanelOnScreen::ControlPanelTop(screen), screen.height);
    for (int y = std::max(at.second - kAroundTheSpill, 0); y < std::min(at.second + kAroundTheSpill, bottom);
         ++y)
        for (int x = std::max(at.first - kAroundTheSpill, 0);
             x < std::min(at.first + kAroundTheSpill, screen.width); ++x)
            count += IsOoze(screen.At(x, y)) ? 1 : 0;
    return count;
}

inline bool IsNear(uint32_t rgb, uint32_t wanted)
{
    for (const int shift : {16, 8, 0})
        if (std::abs(int(rgb >> shift & 0xFF) - int(wanted >> shift & 0xFF)) > kIconTolerance)
            return false;
    return true;
}

// The middle of the spill entry's icon in the menu beside its button;
// (-1, -1) when the menu shows none.
inline std::pair<int, int> SpillEntry(const cX11Window::Picture& menu, const cJXRect& opener)
{
    const int bottom = std::min(StarterPanelOnScreen::ControlPanelTop(menu), menu.height);
    const int from = std::max(int(opener.right) + 1, 0);
    const int to = std::min(from + 2 * GameDataFolder::kMenuStripWidth + 40, menu.width);
    long sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < bottom; ++y)
        for (int x = from; x < to; ++x)
            if (IsNear(menu.At(x, y), GameDataFolder::kToxicSpillRGB))
                sumX += x, sumY += y, ++count;
    if (count < kIconPixels)
        return {-1, -1};
    return {int(sumX / count), int(sumY / count)};
}

// The road's cell half-way along it, and the cell beside it across the
// road's run, with their points on the screen.
struct sPlace
{
    int roadX = -1, roadZ = -1;
    int spillX = -1, spillZ = -1;
    std::pair<int, int> roadPoint{-1, -1};
    std::pair<int, int> spillPoint{-1, -1};
};

inline sPlace BesideTheRoad(const sGame& game)
{
    const cX11Window::Picture screen = game.window.Grab();
    const cGroundCellsOnScreen cells(game.ask, screen.width / 2, screen.height / 2);
    const auto [startX, startZ] = cells.CellAt(game.road.left, game.road.top);
    const auto [endX, endZ] = cells.CellAt(game.road.right, game.road.bottom);
    const auto [middleX, middleZ] =
        cells.CellAt((game.road.left + game.road.right) / 2, (game.road.top + game.road.bottom) / 2);
    sPlace place;
    if (!cells.IsValid() || std::isnan(startX) || std::isnan(endX) || std::isnan(middleX))
        return place;
    const bool alongX = std::abs(endX - startX) >= std::abs(endZ - startZ);
    place.roadX = int(std::floor(middleX));
    place.roadZ = int(std::floor(middleZ));
    place.spillX = place.roadX + (alongX ? 0 : 1);
    place.spillZ = place.roadZ + (alongX ? 1 : 0);
    place.roadPoint = cells.PointOf(place.roadX, place.roadZ);
    place.spillPoint = cells.PointOf(place.spillX, place.spillZ);
    return place;
}

// The disasters menu opened from the Land tab, and its toxic spill taken;
// false, with a failure, when the menu lists none.
inline bool TakeTheSpill(const sGame& game)
{
    game.openTheLandTab();
    const cJXRect opener = StarterPanelOnScreen::PanelButton(GameDataFolder::kDisastersMenuButton);
    game.click((opener.left + opener.right) / 2, (opener.top + opener.bottom) / 2);
    const cX11Window::Picture menu = GrabUntil(
        game.window, [&](const cX11Window::Picture& shown) { return SpillEntry(shown, opener).first >= 0; },
        std::chrono::seconds(5));
    game.save(menu, "toxic-disasters-menu");
    const auto [x, y] = SpillEntry(menu, opener);
    if (x < 0)
    {
        ADD_FAILURE() << "the disasters menu lists no toxic spill";
        return false;
    }
    game.click(x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return true;
}

// Escape puts the tool away and, with no tool left, closes the menu; the
// Mayor tab comes back.
inline void PutTheToolAway(const sGame& game)
{
    game.window.PressKey(XK_Escape);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    game.window.PressKey(XK_Escape);
    const cJXRect mayor = StarterPanelOnScreen::Tab(game.window.Grab(), LandToolsOnScreen::kMayorTab);
    game.click((mayor.left + mayor.right) / 2, (mayor.top + mayor.bottom) / 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
}

// Spilt beside the town's road: the cell and the road beside it, or none
// when the step failed before the spill.
inline sPlace SpillTheWaste(const sGame& game)
{
    game.window.PressKey(XK_2);
    EXPECT_TRUE(ListenerCounts::DaysGoOn(game.ask)) << "the middle speed's key runs no days";
    const sPlace place = BesideTheRoad(game);
    if (place.spillPoint.first < 0 || place.roadPoint.first < 0)
    {
        ADD_FAILURE() << "the view shows no road with a cell beside it";
        return {};
    }
    // Only its own menu stops the step here: stopping for an earlier step's
    // failure would leave the spill's tool in hand for the next.
    if (!TakeTheSpill(game))
        return {};
    const long oozeBefore = OozePixels(game.window.Grab(), place.spillPoint);

    const std::string spills = SpillCount(place.spillX, place.spillZ);
    game.click(place.spillPoint.first, place.spillPoint.second);
    EXPECT_EQ(CountUntil(
                  game, spills, [](long count) { return count == 1; }, std::chrono::seconds(3)),
              1)
        << "the click beside the road spills nothing on cell " << place.spillX << "," << place.spillZ;
    PutTheToolAway(game);
    const cX11Window::Picture spilt = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen)
        { return OozePixels(screen, place.spillPoint) >= oozeBefore + kOozePixels; },
        std::chrono::seconds(5));
    game.save(spilt, "toxic-spill");
    const long ooze = OozePixels(spilt, place.spillPoint) - oozeBefore;
    ::testing::Test::RecordProperty("toxic_ooze_pixels", std::to_string(ooze));
    EXPECT_GE(ooze, kOozePixels) << "the spill shows none of its ooze's colour";

    EXPECT_TRUE(ListenerCounts::DaysStandStill(game.ask)) << "the days go on while the waste lies spilt";
    return place;
}

inline constexpr auto kHosingTimeout = std::chrono::seconds(60);

// The firefighters' button and a click on the road beside the spill send
// the fire station's truck; its crew hoses the waste away, and the days go
// on again.
inline void HoseTheSpillAway(const sGame& game, const sPlace& place)
{
    const cJXRect button =
        StarterPanelOnScreen::SmallButton(game.window.Grab(), DispatchOnScreen::kFirefightersButton);
    game.click((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto sent = std::chrono::steady_clock::now();
    game.click(place.roadPoint.first, place.roadPoint.second);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    game.window.PressKey(XK_Escape);
    const long left = CountUntil(
        game, SpillCount(place.spillX, place.spillZ), [](long count) { return count == 0; }, kHosingTimeout);
    const auto hosed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
    ::testing::Test::RecordProperty("toxic_hosed_ms", std::to_string(hosed.count()));
    game.save(game.window.Grab(), "toxic-spill-hosed");
    EXPECT_EQ(left, 0) << "the firefighters leave the spill on cell " << place.spillX << "," << place.spillZ;
    EXPECT_TRUE(ListenerCounts::DaysGoOn(game.ask)) << "the days stand still after the spill is hosed away";
}

inline constexpr auto kSavingTimeout = std::chrono::seconds(20);

// With the spill gone Ctrl+S saves the city again, and says so in a notice
// that Return closes.
inline void SaveTheCityAgain(const sGame& game)
{
    const size_t saved = SavedCityFiles(game.folder).size();
    game.window.PressKey(XK_s, ControlMask);
    const auto deadline = std::chrono::steady_clock::now() + kSavingTimeout;
    while (SavedCityFiles(game.folder).size() == saved && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_GT(SavedCityFiles(game.folder).size(), saved) << "Ctrl+S after the hosing saves no city";
    const cX11Window::Picture notice = GrabUntil(game.window, GameNotice::Shows, std::chrono::seconds(5));
    game.save(notice, "toxic-saved-again");
    EXPECT_TRUE(GameNotice::AnswerAndSeeItGo(game.window)) << "Return leaves the notice open";
}

// Spilt beside the road, seen, hosed away by the firefighters, and the city
// saved again.
inline void SpillAndHoseTheWaste(const sGame& game)
{
    const sPlace place = SpillTheWaste(game);
    if (place.roadPoint.first < 0)
        return;
    HoseTheSpillAway(game, place);
    SaveTheCityAgain(game);
}
} // namespace ToxicSpillOnScreen
