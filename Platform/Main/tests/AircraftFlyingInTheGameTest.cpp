// The built game on the generated data folder, driven by a test script: the
// script places the folder's police station, whose helipad hosts a police
// helicopter, and its airport, whose stand hosts an airplane that is also
// the fire planes' unit; it sends each out with the dispatch tool that the
// panel's disaster coping button starts and a click on the ground, and
// follows both through what scripts can ask the game (the aircraft of a
// group in a box, narrowed down to the aircraft's own box) until the
// helicopter has risen and moved off its pad and the airplane has left its
// stand for the runway; the view is on each, at zoom 3, once it is so far.
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/ScreenModelColours.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/Main/tests/WaveScriptPieces.h"
#include "Platform/StarterData/Civic/GameDataEmergency.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Transport/GameDataAirport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr const char* kFlightReportWord = "flight";
constexpr auto kParkedTimeout = std::chrono::seconds(60);
constexpr auto kInTheAirTimeout = std::chrono::seconds(100);
// Each aircraft counts as up this high over where it stood, and moved this
// far from it across the ground.
constexpr double kHelicopterRise = 20.0;
constexpr double kHelicopterMove = 8.0;
// The airplane taxis this far toward the runway's start; under the
// sanitizers its take-off comes minutes later, longer than a test waits.
constexpr double kAirplaneTaxi = 30.0;
// A flat cross seen at zoom 3 covers some hundreds of pixels.
constexpr size_t kAircraftPixels = 50;

// The lots' cells, the cells the view looks at to send each aircraft there,
// and the window of the city view, whose middle is the view's target.
std::string FlightScriptStart()
{
    return "local heli = \"" + OccupantKindText(GameDataFolder::kPoliceHelicopterGroup) + "\"\n" +
           "local plane = \"" + OccupantKindText(GameDataFolder::kAirplaneGroup) + "\"\n" +
           "local policeLot = " + std::to_string(GameDataFolder::kPoliceStationLotID) + "\n" +
           "local airportLot = " + std::to_string(GameDataFolder::kAirportLotID) + "\n" +
           "local heliButton = " + std::to_string(GameDataFolder::kPoliceHelicopterDispatchButton) + "\n" +
           "local planeButton = " + std::to_string(GameDataFolder::kFirePlaneDispatchButton) + "\n" +
           ScriptWithReports(kFlightReportWord) + ScriptAircraftLocator();
}

// Places both lots, waits for both aircraft, sends them out and reports
// the helicopter once it is up in the air and then the airplane once it has
// taxied out, with the view on each.
std::string AircraftFlyingScript()
{
    return FlightScriptStart() + R"(
report("established", vqmapp.SetCityEstablished(1))
report("police", vqmapp.PlaceLot(policeLot, 16, 16, 0, false))
report("airport", vqmapp.PlaceLot(airportLot, 24, 24, 2, false))
report("view", vqmapp.Zoom3(), vqmapp.SetViewTarget("cell", 16, 20))
report("speed", vqmapp.SimSpeedFast())
local frames = 0
while (all(heli) == 0 or all(plane) == 0) and frames < 600 do frames = frames + 1; coroutine.yield() end
wait(30)
report("parked", all(heli), all(plane))
local heliHome, planeHome = {locate(heli)}, {locate(plane)}
report("heli-home", unpack(heliHome))
report("plane-home", unpack(planeHome))

-- The panel's button starts the dispatch tool; a click in the middle of the
-- view sends the unit to the cell the view looks at.
)" + WaveScriptPieces::ClickTheViewMiddle() +
           WaveScriptPieces::SendByButton() + R"(send("plane", planeButton, {40, 24})
send("heli", heliButton, {16, 22})

-- Escape puts the dispatch tool away, and with it its count of units ready,
-- which would cover the aircraft in the middle of the view.
local function show(name, group)
  local x, y, z = locate(group)
  vqmapp.HBWinGenerateInputEvent("key", "stroke", "0x1B")
  vqmapp.SetViewTarget("cell", math.floor(x / 16), math.floor(z / 16))
  wait(10)
  report(name, locate(group))
end
local heliUp, planeOut = false, false
frames = 0
while not (heliUp and planeOut) and frames < 6000 do
  if not heliUp and away({locate(heli)}, heliHome, )" +
           std::to_string(kHelicopterRise) + ", " + std::to_string(kHelicopterMove) + R"() then
    show("heli-up", heli)
    heliUp = true
  end
  if heliUp and not planeOut and away({locate(plane)}, planeHome, -1, )" +
           std::to_string(kAirplaneTaxi) + R"() then
    show("plane-out", plane)
    planeOut = true
  end
  wait(10)
  frames = frames + 10
end
report("done", frames)
)";
}

class AircraftFlyingInTheGame : public GameOnANewCityTest
{
protected:
    std::vector<std::string> Reported(const std::string& name) const
    {
        return ::ReportedValues(mGame->Output(), kFlightReportWord, name);
    }

    std::vector<double> Position(const std::string& name) const
    {
        std::vector<double> numbers;
        for (const std::string& value : Reported(name))
            numbers.push_back(std::stod(value));
        return numbers;
    }

    // The screen once the script has reported the aircraft so far.
    cX11Window::Picture ShotWhen(const std::string& name)
    {
        EXPECT_TRUE(mGame->ReadUntil(std::string(kFlightReportWord) + " " + name, kInTheAirTimeout))
            << mGame->Output();
        const cX11Window::Picture screen = mWindow.Grab();
        Save(screen, name);
        return screen;
    }
};

double Rise(const std::vector<double>& at, const std::vector<double>& home)
{
    return at[1] - home[1];
}

double Across(const std::vector<double>& at, const std::vector<double>& home)
{
    return std::hypot(at[0] - home[0], at[2] - home[2]);
}
} // namespace

TEST_F(AircraftFlyingInTheGame, TheDispatchedHelicopterRisesOffItsPadAndTheAirplaneTaxisOut)
{
    ASSERT_TRUE(WriteTestScript(mFolder, "aircraft_flying.lua", AircraftFlyingScript()));
    ASSERT_NO_FATAL_FAILURE(StartTheGame({"-NewCity:on", "-LuaScript:aircraft_flying.lua"}));
    ASSERT_TRUE(mGame->ReadUntil("flight heli-release", kParkedTimeout)) << mGame->Output();
    const cX11Window::Picture helicopter = ShotWhen("heli-up");
    const cX11Window::Picture airplane = ShotWhen("plane-out");
    EXPECT_TRUE(mGame->ReadUntil("flight done", kInTheAirTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::string output = mGame->Output();

    ExpectReportedStatusesZero(output, kFlightReportWord,
                               {"established", "police", "airport", "view", "speed", "heli-target",
                                "heli-button", "heli-cursor", "heli-press", "heli-release", "plane-target",
                                "plane-button", "plane-cursor", "plane-press", "plane-release"});
    EXPECT_EQ(Reported("parked"), (std::vector<std::string>{"1", "1"})) << output;

    // Where each stood, and where it was once up.
    const std::vector<double> heliHome = Position("heli-home"), heliUp = Position("heli-up");
    const std::vector<double> planeHome = Position("plane-home"), planeOut = Position("plane-out");
    ASSERT_EQ(heliHome.size(), 3u) << output;
    ASSERT_EQ(heliUp.size(), 3u) << output;
    ASSERT_EQ(planeHome.size(), 3u) << output;
    ASSERT_EQ(planeOut.size(), 3u) << output;
    EXPECT_GT(Rise(heliUp, heliHome), kHelicopterRise) << output;
    EXPECT_GT(Across(heliUp, heliHome), kHelicopterMove) << output;
    EXPECT_GT(Across(planeOut, planeHome), kAirplaneTaxi) << output;

    EXPECT_GT(ScreenModelColours::PixelsOfColour(helicopter, GameDataFolder::kPoliceHelicopterBGRA),
              kAircraftPixels)
        << "the helicopter in the air is drawn at zoom 3";
    EXPECT_GT(ScreenModelColours::PixelsOfColour(airplane, GameDataFolder::kAirplaneBGRA), kAircraftPixels)
        << "the taxiing airplane is drawn at zoom 3";
}
