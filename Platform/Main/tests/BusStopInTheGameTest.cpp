// The built game on the generated data folder, driven by a test script: it
// drags a loop of road, places the folder's bus stop beside it, puts the
// folder's bus on the road through the automata scripts' own function and
// follows the bus's position until it has halted by the stop and driven on.
// The screen is kept while the bus stands at the stop; the city is then
// quick-saved and opened again, with its bus stop and its bus.
#include "Platform/Main/tests/ColourSpot.h"
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/StarterData/Transport/GameDataTransit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr const char* kBusStopReportWord = "bus-stop";
// The sanitizer build on a shared machine draws a few frames a second.
constexpr auto kStopTimeout = std::chrono::seconds(150);
constexpr auto kReopenTimeout = std::chrono::seconds(120);
constexpr float kStopSeconds = 5.0f;
constexpr size_t kSpotPixels = 30;
constexpr double kBesidePixels = 120.0;

// The test's script functions and the folder's bus stop and bus as the
// scripts name them.
std::string ScriptStart()
{
    return ScriptWithReports(kBusStopReportWord) +
           "local busStopLot, busGroup, busKind = " + std::to_string(GameDataFolder::kBusStopLotID) + ", " +
           std::to_string(GameDataFolder::kBusGroup) + ", \"" + OccupantKindText(GameDataFolder::kBusGroup) +
           "\"\n";
}

// The loop runs round cells 20 to 24 across and 20 to 22 down; the bus stop
// stands north of the middle of its top side, cell (22, 19). The script
// follows the bus every frame, timed by the game's own timer: it reports
// when the bus has stood still for a while (for the screenshot), then how
// long it stood, where, whether it stood anywhere else for a second or
// more, and how far it drove on; then it saves the city.
std::string BuildScript()
{
    return ScriptStart() + "local cyclesPerSecond = " + std::to_string(SDL_GetPerformanceFrequency()) + R"(
local function seconds() local status, cycles = vqmapp.GetTimerTime() return cycles / cyclesPerSecond end
report("established", vqmapp.SetCityEstablished(1))
report("road", vqmapp.PlaceNetwork("Road", 20, 20, 24, 20), vqmapp.PlaceNetwork("Road", 24, 20, 24, 22),
  vqmapp.PlaceNetwork("Road", 20, 22, 24, 22), vqmapp.PlaceNetwork("Road", 20, 20, 20, 22))
report("lot", vqmapp.PlaceLot(busStopLot, 22, 19, 0, false))
report("stop", count("Building", "Cell:22 19"))
report("view", vqmapp.Zoom3(), vqmapp.SetViewTarget("cell", 22, 20))
wait(10)
local bus = vqmgame.automata.create_automaton(busGroup, centre(20), 0, centre(21))
report("made", bus ~= nil)
local function at() return bus.x(), bus.z() end
local lastX, lastZ = at()
local stillSince, stood, stoodX, stoodZ, elsewhere, shown, drivenOn = nil, 0, 0, 0, 0, false, 0
for frame = 1, 20000 do
  wait(1)
  local there, x, z = pcall(at)
  if not there then report("gone", frame) break end
  local now = seconds()
  local moved = math.sqrt((x - lastX) ^ 2 + (z - lastZ) ^ 2)
  lastX, lastZ = x, z
  if moved < 0.01 then
    stillSince = stillSince or now
    if now - stillSince > 0.5 and not shown then report("halted", x, z) shown = true end
  else
    if stillSince and now - stillSince >= 1 then
      if now - stillSince > stood then stood, stoodX, stoodZ = now - stillSince, x, z end
      if math.abs(x - centre(22)) > 16 or math.abs(z - centre(20)) > 8 then elsewhere = elsewhere + 1 end
    end
    stillSince = nil
    if stood > 0 then drivenOn = drivenOn + moved end
    if drivenOn > 16 then break end
  end
end
report("stood", string.format("%.2f", stood), string.format("%.1f", stoodX - centre(22)),
  string.format("%.1f", stoodZ - centre(20)), elsewhere, string.format("%.1f", drivenOn))
report("saved", vqmapp.SaveCityQuick(true))
)";
}

// The reopened city: its bus stop and its bus, which goes on along the
// road: it is seen in more than one cell of the loop.
std::string ReopenedScript()
{
    return ScriptStart() + R"(
for i = 1, 20 do coroutine.yield() end
local cells, seen = {}, 0
for frame = 1, 3000 do
  for x = 20, 24 do
    for z = 20, 22 do
      local cell = "Cell:" .. x .. " " .. z
      if not cells[cell] and count("Vehicle", busKind, cell) > 0 then cells[cell], seen = true, seen + 1 end
    end
  end
  if seen >= 3 then break end
  wait(5)
end
report("opened", count("Building", "Cell:22 19"), count("Vehicle", busKind, "CellRect:0 0 63 63"), seen)
)";
}

// The bus stop's red shelter, a colour neither the grass nor the road comes
// near.
bool ShowsShelter(int red, int green, int blue)
{
    return red > 150 && green < 80 && blue < 80;
}

class BusStopInTheGame : public GameOnANewCityTest
{
protected:
    std::vector<std::string> Reported(const std::string& name) const
    {
        return ::ReportedValues(mGame->Output(), kBusStopReportWord, name);
    }
};
} // namespace

// Stands close by the stop: each coordinate's distance, in metres, from the
// middle of the road piece beside it.
bool BesideTheStop(const std::vector<std::string>& stood)
{
    return std::abs(std::stod(stood[1])) <= 16.0 && std::abs(std::stod(stood[2])) <= 8.0;
}

TEST_F(BusStopInTheGame, ABusHaltsAtABusStopBesideItsRoadAndBothAreBackInTheReopenedCity)
{
    ASSERT_TRUE(WriteTestScript(mFolder, "bus_stop_built.lua", BuildScript()));
    // "on" founds the new city on flat ground.
    ASSERT_NO_FATAL_FAILURE(StartTheGame({"-NewCity:on", "-LuaScript:bus_stop_built.lua"}));
    ASSERT_TRUE(mGame->ReadUntil("bus-stop halted", kStopTimeout)) << mGame->Output();
    const cX11Window::Picture screen = mWindow.Grab();
    Save(screen, "bus-at-the-stop");
    ASSERT_TRUE(mGame->ReadUntil("bus-stop saved", kStopTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::string built = mGame->Output();

    ExpectReportedStatusesZero(built, kBusStopReportWord, {"established", "road", "lot", "view", "saved"});
    EXPECT_EQ(Reported("stop"), std::vector<std::string>{"1"}) << "the bus stop's building\n" << built;
    EXPECT_EQ(Reported("made"), std::vector<std::string>{"true"}) << built;
    // The stop's five seconds, give or take the frames of a loaded machine,
    // by the stop and nowhere else, and then on along the road.
    const std::vector<std::string> stood = Reported("stood");
    ASSERT_EQ(stood.size(), 5u) << built;
    EXPECT_GT(std::stod(stood[0]), kStopSeconds * 0.8) << built;
    EXPECT_LT(std::stod(stood[0]), kStopSeconds * 2.0) << built;
    EXPECT_TRUE(BesideTheStop(stood)) << built;
    EXPECT_EQ(stood[3], "0") << "the bus stood nowhere else\n" << built;
    EXPECT_GE(std::stod(stood[4]), 16.0) << "the bus drove on\n" << built;
    // At zoom 3 the shelter and the bus standing by it show side by side, a
    // cell or so apart; the loop is some 300 pixels across.
    const tColourSpot shelter = SpotOf(screen, ShowsShelter);
    const tColourSpot bus = SpotOf(screen, ShowsBus);
    EXPECT_GT(shelter.pixels, kSpotPixels) << "the bus stop shows";
    EXPECT_GT(bus.pixels, kSpotPixels) << "the bus shows";
    EXPECT_LT(std::hypot(shelter.x - bus.x, shelter.y - bus.y), kBesidePixels)
        << "the bus stands by the stop";

    const std::vector<std::filesystem::path> saved = SavedCityFiles(mFolder);
    ASSERT_EQ(saved.size(), 1u) << "the quick save writes one city file";
    ASSERT_TRUE(WriteTestScript(mFolder, "bus_stop_reopened.lua", ReopenedScript()));
    ASSERT_NO_FATAL_FAILURE(
        StartTheGame({"-LoadCity:" + saved[0].string(), "-LuaScript:bus_stop_reopened.lua"}));
    ASSERT_TRUE(mGame->ReadUntil("bus-stop opened", kReopenTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::vector<std::string> opened = Reported("opened");
    ASSERT_EQ(opened.size(), 3u) << mGame->Output();
    EXPECT_EQ(opened[0], "1") << "the bus stop is back\n" << mGame->Output();
    EXPECT_EQ(opened[1], "1") << "the bus is back\n" << mGame->Output();
    EXPECT_GE(std::stoi(opened[2]), 3) << "it drives on round the loop\n" << mGame->Output();
}
