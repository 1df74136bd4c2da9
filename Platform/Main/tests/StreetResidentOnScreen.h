#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/ColourSpot.h"
#include "Platform/Main/tests/GameProcess.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Residents/GameDataStreetResident.h"
#include "Platform/StarterData/Transport/GameDataTransit.h"

#include <X11/X.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

// The street resident rides along with a bus: a script puts a bus on the
// town's road; the People tab's Vehicles button, then the menu's Ride along
// button, start the street resident's tool; a click on the bus gives it the
// street resident, whose indicator then shows over the bus, and within a
// few days its speech balloon above it.
namespace StreetResidentOnScreen
{
// What the step needs of the running game: the screen, the debug listener
// (it only asks and starts the test script), the run folder, the game's
// output and a place for screenshots.
struct sGame
{
    cX11Window& window;
    std::function<long(const std::string&)> run;
    std::filesystem::path folder;
    cGameProcess& process;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
};

inline constexpr const char* kScriptName = "street_bus.lua";
inline constexpr const char* kReportWord = "street";
inline constexpr uint32 kPeopleTab = 0x4988BC6A;
inline constexpr uint32 kVehiclesButton = 0xABB27A7A;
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
inline constexpr auto kShownWait = std::chrono::seconds(5);
inline constexpr auto kRidingWait = std::chrono::seconds(3);
// A click that the game took before its tool was up is given again.
inline constexpr int kRideAlongTries = 3;

// The bus starts on the first road cell met column by column: the script
// finds the column, then the cell in it, through the occupant counts.
inline std::string BusScript()
{
    return ScriptWithReports(kReportWord) + "local busGroup = " + std::to_string(GameDataFolder::kBusGroup) +
           R"(
local function roads(x1, z1, x2, z2) return count("Network", string.format("CellRect:%d %d %d %d", x1, z1, x2, z2)) or 0 end
local roadX, roadZ
for x = 0, 255 do
  if roads(x, 0, x, 255) > 0 then roadX = x break end
end
if roadX then
  for z = 0, 255 do
    if roads(roadX, z, roadX, z) > 0 then roadZ = z break end
  end
end
report("road", roadX ~= nil and roadZ ~= nil)
local bus = roadZ and vqmgame.automata.create_automaton(busGroup, centre(roadX), 0, centre(roadZ))
report("made", bus ~= nil)
)";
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

// The street resident's indicator shows its portrait above the bus.
inline bool PortraitOverTheBus(const cX11Window::Picture& screen)
{
    return AboveTheBus(SpotOf(screen, NearColour(GameDataFolder::kStreetResidentPortraitRGB)),
                       SpotOf(screen, ShowsBus));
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

// The balloon stands above the bus, near it, with its picture.
inline bool BalloonOverTheBus(const cX11Window::Picture& screen)
{
    return AboveTheBus(SpotOf(screen, ShowsBalloonPicture), SpotOf(screen, ShowsBus));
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

// The paused town gets a bus on its road; the tool's click on it shows the
// street resident over the bus.
inline void RideAlongWithABus(const sGame& game)
{
    ASSERT_TRUE(WriteTestScript(game.folder, kScriptName, BusScript()));
    EXPECT_EQ(game.run(std::string("ExecuteScript ") + kScriptName), 0) << game.process.Output();
    ASSERT_TRUE(game.process.ReadUntil(std::string(kReportWord) + " made", std::chrono::seconds(20)))
        << game.process.Output();
    ASSERT_EQ(ReportedValues(game.process.Output(), kReportWord, "made"), std::vector<std::string>{"true"})
        << game.process.Output();
    // A moment at normal speed puts the bus on the screen and on its way.
    game.window.PressKey(XK_1);
    GrabUntil(
        game.window,
        [](const cX11Window::Picture& screen) { return SpotOf(screen, ShowsBus).pixels > kSpotPixels; },
        std::chrono::seconds(20));
    game.window.PressKey(XK_0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const cX11Window::Picture paused = game.window.Grab();
    game.save(paused, "street-bus");
    const tColourSpot bus = SpotOf(paused, ShowsBus);
    ASSERT_GT(bus.pixels, kSpotPixels) << "the bus shows";

    const cJXRect vehicles = ShowThePeoplePanel(game, paused);
    if (FollowTheBus(game, vehicles, bus))
        SeeItsBalloon(game);
    PutThePanelAway(game, vehicles);
}
} // namespace StreetResidentOnScreen
