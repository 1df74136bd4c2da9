#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/GroundCellsOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/ScreenModelColours.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Civic/GameDataEmergency.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

// The firefighters sent from the control panel's row: its button takes up
// the fire dispatch tool, and a click on a road sends the fire station's
// truck there, which drives once the days go on.
namespace DispatchOnScreen
{
struct sGame
{
    cX11Window& window;
    std::function<std::string(const std::string&)> ask;
    std::function<long(const char*)> count;
    std::function<void(int, int)> click;
    // Opens the panel's menu and its catalog and takes up the first item.
    std::function<void(uint32, uint32, const std::string&)> choose;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
};

inline constexpr uint32 kCivicButton = 0x0991EE39;
inline constexpr uint32 kFireMenuButton = 56;
inline constexpr const char* kCountBuildings = "GetOccupantCount Building \"CellRect:0 0 255 255\"";

// A fire station on the two cells by two just past the start of the road
// dragged across the rectangle, so that its lot meets the road's first
// cell: a station sends its trucks only over the roads its lot reaches.
inline void PlaceAFireStationAtTheRoadsStart(const sGame& game, const cJXRect& road)
{
    const cX11Window::Picture screen = game.window.Grab();
    const cGroundCellsOnScreen cells(game.ask, screen.width / 2, screen.height / 2);
    const auto [startX, startZ] = cells.CellAt(road.left, road.top);
    const auto [endX, endZ] = cells.CellAt(road.right, road.bottom);
    ASSERT_TRUE(cells.IsValid() && !std::isnan(startX) && !std::isnan(endX)) << "the view shows no road";
    // The road runs along its longer side; the lot lies before its start,
    // its middle on the corner two cells off.
    const bool alongX = std::abs(endX - startX) >= std::abs(endZ - startZ);
    const int backX = alongX ? (endX > startX ? -1 : 1) : 0;
    const int backZ = alongX ? 0 : (endZ > startZ ? -1 : 1);
    const int firstX = int(std::floor(startX)), firstZ = int(std::floor(startZ));
    const auto [nearX, nearY] = cells.PointOf(firstX + backX, firstZ + backZ);
    const auto [farX, farY] = cells.PointOf(firstX + 2 * backX + backZ, firstZ + 2 * backZ + backX);
    ASSERT_TRUE(nearX >= 0 && farX >= 0) << "the view does not show the ground before the road";
    ASSERT_NO_FATAL_FAILURE(game.choose(kCivicButton, kFireMenuButton, "roadside-fire-station"));
    const long buildings = game.count(kCountBuildings);
    game.click((nearX + farX) / 2, (nearY + farY) / 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    game.save(game.window.Grab(), "roadside-fire-station");
    game.window.PressKey(XK_Escape);
    ASSERT_GT(game.count(kCountBuildings), buildings) << "no fire station stands by the road";
}

inline constexpr uint32 kFirefightersButton = 0x69A30679;
inline constexpr const char* kCountVehicles = "GetOccupantCount Vehicle \"CellRect:0 0 255 255\"";
inline constexpr auto kDrivingTimeout = std::chrono::seconds(20);
// Close up a truck's side is some dozens of pixels of its red.
inline constexpr size_t kTruckPixels = 30;

inline size_t TruckPixels(const cX11Window::Picture& screen)
{
    return ScreenModelColours::PixelsOfColour(screen, GameDataFolder::kFireTruckBGRA);
}

// The firefighters' button and a click on the middle of the road dragged
// across the rectangle: one vehicle more in the city, and the fire truck
// shows on the screen once the game runs. The game is paused again and the
// tool put away.
inline void SendTheFirefightersTo(const sGame& game, const cJXRect& road)
{
    ASSERT_NO_FATAL_FAILURE(PlaceAFireStationAtTheRoadsStart(game, road));
    const int x = (road.left + road.right) / 2, y = (road.top + road.bottom) / 2;
    const cX11Window::Picture before = game.window.Grab();
    const cJXRect button = StarterPanelOnScreen::SmallButton(before, kFirefightersButton);
    game.click((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    game.window.Move(x, y, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    game.save(game.window.Grab(), "fire-dispatch-tool");
    const long vehicles = game.count(kCountVehicles);
    // Models of a colour near the truck's may stand in the town already.
    const size_t redBefore = TruckPixels(game.window.Grab());
    const auto showsTheTruck = [&](const cX11Window::Picture& screen)
    { return TruckPixels(screen) > redBefore + kTruckPixels; };
    game.click(x, y);
    game.window.PressKey(XK_3);
    const cX11Window::Picture driving = GrabUntil(game.window, showsTheTruck, kDrivingTimeout);
    game.window.PressKey(XK_0);
    game.save(driving, "fire-truck-dispatched");
    // Traffic comes and goes beside the truck: the count is a record only.
    ::testing::Test::RecordProperty("dispatch_vehicles",
                                    std::to_string(game.count(kCountVehicles) - vehicles));
    ::testing::Test::RecordProperty("dispatch_truck_pixels",
                                    std::to_string(TruckPixels(driving) - redBefore));
    EXPECT_TRUE(showsTheTruck(driving)) << "no fire truck drives on the screen";
    game.window.PressKey(XK_Escape);
}
} // namespace DispatchOnScreen
