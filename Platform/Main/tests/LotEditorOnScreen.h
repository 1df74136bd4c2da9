#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/CheatBoxOnScreen.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Buildings/GameDataLots.h"
#include "Platform/StarterData/Interface/GameDataLotEditor.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

// A modder's run of the lot editor: the chooser from the cheat box's console
// line, the house lot's loose copy opened on its plan with the city view at
// its preview, the building dragged along the lot and saved with Control+S,
// the chooser closed with it, and the saved lot placed beside the town with the building where it was
// dragged to. The debug listener only tells where windows are and counts
// buildings.
namespace LotEditorOnScreen
{
struct sGame
{
    cX11Window& window;
    std::function<std::string(const std::string&)> ask;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
    // The data folder the game runs on.
    std::filesystem::path data;
    // A cell of open ground beside the town, its lowest corner.
    int cellX = 0;
    int cellZ = 0;
};

inline constexpr uint32_t kEditorWindowID = 0xC9235387;
inline constexpr uint32_t kCanvasID = 0x692352B5;
inline constexpr uint32_t kMessageBoxID = 0xA999B756;
inline constexpr uint32_t kEditCommandID = 0x091C91BC;
inline constexpr uint32_t kCloseCommandID = 0x42B7C353;
// The chooser's grid: its rows begin below its top edge.
inline constexpr uint32_t kChooserGridID = 0x091C91BA;
inline constexpr int kFirstRowMiddle = 8;
// The plan's scale for a 2 × 2 lot on the editor's canvas, metres a pixel;
// the building, 16 m square, stands in the lot's middle.
inline constexpr double kPlanScale = 0.16;
inline constexpr double kLotMiddleMetres = 16.0;
// The drag moves the building half a cell along the lot, off its first
// column of cells.
inline constexpr double kDragMetres = 8.0;
inline constexpr auto kShowTimeout = std::chrono::seconds(10);

// The window's place on the screen, empty while it is absent.
inline cJXRect AreaOf(const sGame& game, uint32_t id, uint32_t ancestor = 0)
{
    std::istringstream answer(
        game.ask("HBWinGetWindowState " + std::to_string(id) + " " + std::to_string(ancestor)));
    int exists = 0, shows = 0, enabled = 0;
    cJXRect area{};
    if (!(answer >> exists >> shows >> enabled >> area.left >> area.top >> area.right >> area.bottom) ||
        exists != 1 || shows != 1)
        return {};
    return area;
}

inline bool Shows(const sGame& game, uint32_t id)
{
    return AreaOf(game, id).Width() > 0;
}

inline bool WaitUntilShown(const sGame& game, uint32_t id, bool shown)
{
    const auto deadline = std::chrono::steady_clock::now() + kShowTimeout;
    while (Shows(game, id) != shown)
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return true;
}

inline void ClickAt(cX11Window& window, int x, int y)
{
    window.Move(x, y, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    window.Button(Button1, true, x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    window.Button(Button1, false, x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

inline void ClickIn(cX11Window& window, const cJXRect& area)
{
    ClickAt(window, (area.left + area.right) / 2, (area.top + area.bottom) / 2);
}

template <class tTest> long PixelsIn(const cX11Window::Picture& screen, const cJXRect& area, tTest test)
{
    long found = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, screen.height); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, screen.width); ++x)
            found += test(screen.At(x, y) & 0xFFFFFF);
    return found;
}

inline bool GridGrey(uint32_t rgb)
{
    const auto near = [](uint32_t value) { return value + 3 >= 128 && value <= 128 + 3; };
    return near(rgb >> 16 & 0xFF) && near(rgb >> 8 & 0xFF) && near(rgb & 0xFF);
}

// The building's blue, drawn half see-through over the plan's grey.
inline bool BuildingBlue(uint32_t rgb)
{
    const int red = int(rgb >> 16 & 0xFF), green = int(rgb >> 8 & 0xFF), blue = int(rgb & 0xFF);
    return blue >= red + 40 && blue >= green + 40;
}

inline std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::filesystem::path HouseLotCopy(const sGame& game)
{
    char name[32];
    std::snprintf(name, sizeof name, "%08x.exemplar", unsigned(GameDataFolder::kHouseLotCopyID));
    return game.data / "Exemplar" / "Lot Templates" / name;
}

inline std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", unsigned(value));
    return text;
}

// Buildings standing over a ground point, in metres.
inline long BuildingsAt(const sGame& game, double x, double z)
{
    return std::atol(
        game.ask("GetOccupantCount Building \"Position:" + std::to_string(x) + " " + std::to_string(z) + "\"")
            .c_str());
}

// The cells a lot placed at the corner may cover, a building over any of
// them counted once.
inline long BuildingsAround(const sGame& game)
{
    const std::string from = std::to_string(game.cellX - 2) + " " + std::to_string(game.cellZ - 2);
    const std::string to = std::to_string(game.cellX + 2) + " " + std::to_string(game.cellZ + 2);
    return std::atol(game.ask("GetOccupantCount Building \"CellRect:" + from + " " + to + "\"").c_str());
}

// Points three quarters of a cell off the placed lot's middle, one each way
// along the ground: the building in the lot's middle covers none of them,
// one dragged half a cell along the lot one.
inline std::string BuildingsOffTheMiddle(const sGame& game, long& covered)
{
    constexpr double kOff = 12.0;
    const double middleX = game.cellX * 16.0, middleZ = game.cellZ * 16.0;
    const std::pair<double, double> points[] = {{middleX - kOff, middleZ},
                                                {middleX + kOff, middleZ},
                                                {middleX, middleZ - kOff},
                                                {middleX, middleZ + kOff}};
    covered = 0;
    std::string counts;
    for (const auto& [x, z] : points)
    {
        const long here = BuildingsAt(game, x, z);
        covered += here;
        counts += std::to_string(here) + " ";
    }
    return counts;
}

// The console line of the chooser's layout opens the chooser with the
// starter lots listed, the house lot's copy first.
inline cJXRect OpenTheChooser(const sGame& game)
{
    const cX11Window::Picture before = game.window.Grab();
    CheatBoxOnScreen::TypeACheat(game.window,
                                 "HBWinCreateWindow " + Hex(GameDataFolder::kLotChooserWindowID) + " 0 " +
                                     Hex(GameDataFolder::kLotChooserLayout),
                                 game.save);
    EXPECT_TRUE(WaitUntilShown(game, GameDataFolder::kLotChooserWindowID, true)) << "no lot chooser";
    const cJXRect grid = AreaOf(game, kChooserGridID);
    const cX11Window::Picture listed = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& shown) { return ChangedShare(before, shown, grid) > 0.3; },
        kShowTimeout);
    game.save(listed, "lot-chooser");
    // Rows of dark letters on the grid.
    EXPECT_GT(DarkPixelsIn(listed, grid, 80), 200) << "the chooser lists no lots";
    return grid;
}

// Picking the first row and Edit opens the editor on the copy's plan and
// takes the view to the preview in the city's corner.
inline cJXRect EditTheHouseLotCopy(const sGame& game, const cJXRect& grid)
{
    const cX11Window::Picture city = game.window.Grab();
    ClickAt(game.window, grid.left + 40, grid.top + kFirstRowMiddle);
    ClickIn(game.window, AreaOf(game, kEditCommandID));
    EXPECT_TRUE(WaitUntilShown(game, kEditorWindowID, true)) << "no lot editor";
    const cJXRect canvas = AreaOf(game, kCanvasID);
    const auto drawn = [&](const cX11Window::Picture& shown)
    { return PixelsIn(shown, canvas, GridGrey) > 100 && PixelsIn(shown, canvas, BuildingBlue) > 1000; };
    const cX11Window::Picture plan = GrabUntil(game.window, drawn, kShowTimeout);
    game.save(plan, "lot-editor-plan");
    ::testing::Test::RecordProperty("plan_grid_pixels", std::to_string(PixelsIn(plan, canvas, GridGrey)));
    ::testing::Test::RecordProperty("plan_blue_pixels", std::to_string(PixelsIn(plan, canvas, BuildingBlue)));
    EXPECT_TRUE(drawn(plan)) << "the plan shows no grid lines or no blue building";
    EXPECT_FALSE(Shows(game, kMessageBoxID)) << "opening the copy asks or tells something";
    // The view behind the windows left the town for the preview.
    const cJXRect belowTheWindows{plan.width / 2, plan.height / 2, plan.width - 20, plan.height - 40};
    ::testing::Test::RecordProperty("view_changed_share",
                                    std::to_string(ChangedShare(city, plan, belowTheWindows)));
    EXPECT_GT(ChangedShare(city, plan, belowTheWindows), 0.3) << "the view stayed on the town";
    return canvas;
}

// The building dragged half a cell along the lot marks the lot changed in
// the editor's title; Control+S saves it into its loose file and says so.
inline void DragTheBuildingAndSave(const sGame& game, const cJXRect& canvas)
{
    const cJXRect editor = AreaOf(game, kEditorWindowID);
    const cJXRect title{editor.left, editor.top, editor.right, canvas.top - 8};
    const cX11Window::Picture before = game.window.Grab();
    const int middle = int(kLotMiddleMetres / kPlanScale);
    const int drag = int(kDragMetres / kPlanScale);
    DragAcross(game.window, Button1, canvas.left + middle, canvas.top + middle, canvas.left + middle + drag,
               canvas.top + middle);
    const cX11Window::Picture dragged = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& shown) { return ChangedShare(before, shown, title) > 0.0; },
        kShowTimeout);
    game.save(dragged, "lot-editor-dragged");
    EXPECT_GT(ChangedShare(before, dragged, title), 0.0) << "the title stays as it was after the drag";

    const std::string opened = FileText(HouseLotCopy(game));
    game.window.PressKey(XK_s, ControlMask);
    EXPECT_TRUE(WaitUntilShown(game, kMessageBoxID, true)) << "Control+S says nothing";
    game.save(game.window.Grab(), "lot-editor-saved");
    game.window.PressKey(XK_Return);
    EXPECT_TRUE(WaitUntilShown(game, kMessageBoxID, false)) << "the saved notice stays";
    EXPECT_NE(FileText(HouseLotCopy(game)), opened) << "the loose file was not written";
}

// The chooser's Close puts it away with the saved editor.
inline void CloseTheChooser(const sGame& game)
{
    ClickIn(game.window, AreaOf(game, kCloseCommandID, GameDataFolder::kLotChooserWindowID));
    EXPECT_TRUE(WaitUntilShown(game, GameDataFolder::kLotChooserWindowID, false)) << "the chooser stays";
    EXPECT_FALSE(Shows(game, kEditorWindowID)) << "the editor stays without its chooser";
}

// The saved lot, placed from the cheat box on the open cell, stands with
// its building where it was dragged to.
inline void PlaceTheSavedLot(const sGame& game)
{
    ASSERT_EQ(BuildingsAround(game), 0) << "the cell beside the town is not open";
    // The closed chooser held the keys: a click on the sky above the corner
    // gives them back to the city view.
    const cX11Window::Picture screen = game.window.Grab();
    ClickAt(game.window, screen.width - 100, 150);
    CheatBoxOnScreen::TypeACheat(game.window,
                                 "PlaceLot " + Hex(GameDataFolder::kHouseLotCopyID) + " " +
                                     std::to_string(game.cellX) + " " + std::to_string(game.cellZ) + " 0",
                                 game.save);
    const auto deadline = std::chrono::steady_clock::now() + kShowTimeout;
    while (BuildingsAround(game) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    game.save(game.window.Grab(), "lot-placed");
    EXPECT_EQ(BuildingsAround(game), 1) << "no lot placed beside the town";
    long covered = 0;
    const std::string counts = BuildingsOffTheMiddle(game, covered);
    ::testing::Test::RecordProperty("buildings_off_the_middle", counts);
    EXPECT_EQ(covered, 1) << "the placed building does not stand where it was dragged to: " << counts;
}
} // namespace LotEditorOnScreen
