// The built game on the generated data folder, driven by a test script: it
// lays a rail loop and a road through the game's commands, zooms in, puts
// the folder's freight train on the loop and its bus on the road through
// the automata scripts' own function, and reports, through the occupant
// counts the game answers, where the engine and its cars are as they go
// round. The screen is kept while the train is on the loop, its engine and
// cars drawn in their colours.
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/ScreenModelColours.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/StarterData/Transport/GameDataTransit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr const char* kTrainsScriptName = "trains_in_the_game.lua";
constexpr const char* kTransitReportWord = "transit";
// The sanitizer build on a shared machine draws a few frames a second.
constexpr auto kRoundTimeout = std::chrono::seconds(140);
constexpr auto kShotTimeout = std::chrono::seconds(20);
// At zoom 3 an engine covers some hundreds of pixels, and two cars more.
constexpr size_t kEnginePixels = 100;
constexpr size_t kCarPixels = 200;

std::string GroupHex(uint32 value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%X", unsigned(value));
    return text;
}

// The loop runs round cells 20 to 22 across and down; the middle cell of
// each side is where the script looks for the train. The road runs along
// row 25.
std::string TrainsScript()
{
    return ScriptWithReports(kTransitReportWord) + R"(

report("established", vqmapp.SetCityEstablished(1))
report("rail", vqmapp.PlaceNetwork("Rail", 20, 20, 22, 20), vqmapp.PlaceNetwork("Rail", 22, 20, 22, 22),
  vqmapp.PlaceNetwork("Rail", 20, 22, 22, 22), vqmapp.PlaceNetwork("Rail", 20, 20, 20, 22))
report("pieces", count("Network", "CellRect:20 20 22 22"))
report("road", vqmapp.PlaceNetwork("Road", 18, 25, 24, 25))
-- The automata managers wake once the view is close enough.
report("view", vqmapp.Zoom3(), vqmapp.SetViewTarget("cell", 21, 22))
wait(10)
local train = vqmgame.automata.create_automaton()" +
           std::to_string(GameDataFolder::kTrainEngineGroup) + R"(, centre(21), 0, centre(20))
local bus = vqmgame.automata.create_automaton()" +
           std::to_string(GameDataFolder::kBusGroup) + R"(, centre(21), 0, centre(25))
report("made", train ~= nil, bus ~= nil)
report("speed", vqmapp.SimSpeedFast())

local engine, car = "0x)" +
           GroupHex(GameDataFolder::kTrainEngineGroup) + R"(", "0x)" +
           GroupHex(GameDataFolder::kTrainCarGroup) + R"("
local sides = {"Cell:21 20", "Cell:22 21", "Cell:21 22", "Cell:20 21"}
local engineOn, carsOn = {0, 0, 0, 0}, {0, 0, 0, 0}
local mostCars, carsAway, busLow, busHigh, busOff, busSteps = 0, 0, 1e9, -1e9, 0, 0
local function seenEverywhere()
  for i = 1, 4 do if engineOn[i] == 0 or carsOn[i] == 0 then return false end end
  return true
end
local steps = 0
while steps < 400 and not seenEverywhere() do
  for i, side in ipairs(sides) do
    if count("Vehicle", engine, side) > 0 then engineOn[i] = 1 end
    if count(car, side) > 0 then carsOn[i] = 1 end
  end
  local onLoop = count(car, "CellRect:20 20 22 22")
  mostCars = math.max(mostCars, onLoop)
  carsAway = math.max(carsAway, count(car, "CellRect:0 0 255 255") - onLoop)
  -- A bus that left the city has no position any more.
  local busThere, busX, busZ = pcall(function() return bus.x(), bus.z() end)
  if busThere then
    busLow, busHigh = math.min(busLow, busX), math.max(busHigh, busX)
    if math.abs(busZ - centre(25)) > 8 then busOff = busOff + 1 end
    busSteps = busSteps + 1
  end
  steps = steps + 1
  wait(4)
end
report("round", steps, table.concat(engineOn, ","), table.concat(carsOn, ","), mostCars, carsAway)
report("bus", busHigh - busLow, busOff, busSteps)
report("shot", count(car, "CellRect:20 20 22 22"))
wait(100)
report("done", 1)
)";
}

class TrainsInTheGame : public GameOnANewCityTest
{
protected:
    std::vector<std::string> Reported(const std::string& name) const
    {
        return ::ReportedValues(mGame->Output(), kTransitReportWord, name);
    }
};

// The engine and its cars in their own texture colours: drawn untextured
// they would be a lit white.
bool ShowsTheTrainInItsColours(const cX11Window::Picture& screen)
{
    using namespace ScreenModelColours;
    return PixelsOfColour(screen, GameDataFolder::kTrainEngineBGRA) > kEnginePixels &&
           PixelsOfColour(screen, GameDataFolder::kTrainCarBGRA) > kCarPixels;
}
} // namespace

TEST_F(TrainsInTheGame, AFreightTrainsCarsFollowItsEngineRoundARailLoopAndABusRunsTheRoad)
{
    ASSERT_TRUE(WriteTestScript(mFolder, kTrainsScriptName, TrainsScript()));
    // "on" founds the new city on flat ground.
    ASSERT_NO_FATAL_FAILURE(StartTheGame({"-NewCity:on", std::string("-LuaScript:") + kTrainsScriptName}));
    ASSERT_TRUE(mGame->ReadUntil("transit shot", kRoundTimeout)) << mGame->Output();

    // Seen at zoom 3 while the train is on the loop.
    const cX11Window::Picture screen = GrabUntil(mWindow, ShowsTheTrainInItsColours, kShotTimeout);
    Save(screen, "train-on-the-loop");
    EXPECT_GT(ScreenModelColours::PixelsOfColour(screen, GameDataFolder::kTrainEngineBGRA), kEnginePixels)
        << "the engine shows on the rails in its colour";
    EXPECT_GT(ScreenModelColours::PixelsOfColour(screen, GameDataFolder::kTrainCarBGRA), kCarPixels)
        << "its cars show in theirs";
    ASSERT_TRUE(mGame->ReadUntil("transit done", kShotTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::string& output = mGame->Output();

    for (const char* command : {"established", "rail", "road", "view", "speed"})
    {
        const std::vector<std::string> values = Reported(command);
        ASSERT_FALSE(values.empty()) << command << "\n" << output;
        for (const std::string& status : values)
            EXPECT_EQ(status, "0") << command << "\n" << output;
    }
    // Four drags close into one loop of 3 × 3 cells.
    const std::vector<std::string> pieces = Reported("pieces");
    ASSERT_EQ(pieces.size(), 1u) << output;
    EXPECT_EQ(pieces[0], "8") << output;
    EXPECT_EQ(Reported("made"), (std::vector<std::string>{"true", "true"})) << output;

    // The engine and its cars were each seen on all four sides, the cars
    // never anywhere but on the loop, and more than one of them.
    const std::vector<std::string> round = Reported("round");
    ASSERT_EQ(round.size(), 5u) << output;
    EXPECT_EQ(round[1], "1,1,1,1") << "the engine went round\n" << output;
    EXPECT_EQ(round[2], "1,1,1,1") << "its cars followed\n" << output;
    EXPECT_GE(std::stoi(round[3]), 2) << output;
    EXPECT_EQ(round[4], "0") << "no car left the rails\n" << output;

    // The bus kept to its road while it ran along it. With no traffic on
    // the new city's roads it leaves them at the end of its lane, as any
    // traffic does.
    const std::vector<std::string> bus = Reported("bus");
    ASSERT_EQ(bus.size(), 3u) << output;
    EXPECT_GT(std::stod(bus[0]), 2.0) << output;
    EXPECT_EQ(bus[1], "0") << output;
    EXPECT_GT(std::stoi(bus[2]), 0) << output;
}
