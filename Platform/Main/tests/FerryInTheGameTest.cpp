// The built game on the generated data folder, driven by a test script: it
// lowers a stretch of the new city's flat ground below the sea with the
// terrain's own command, so that a lake fills it, places the folder's ferry
// terminal lot on either shore, puts the folder's ferry on the lake through
// the automata scripts' own function and reports where it goes. The screen
// is kept while the ferry is on the lake.
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/StarterData/GameDataFerry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{
constexpr const char* kFerryScriptName = "ferry_in_the_game.lua";
constexpr const char* kFerryReportWord = "ferry";
// The sanitizer build on a shared machine draws a few frames a second.
constexpr auto kCrossingTimeout = std::chrono::seconds(140);
constexpr auto kShotTimeout = std::chrono::seconds(20);

// The lake's cells run from kLakeWest to kLakeEast across and kLakeNorth to
// kLakeSouth down; the ground's vertices inside them are lowered, so the
// cells at its rim slope down to the water. The terminals stand on the dry
// cells beside its west and east rims, their water sides facing it, on rows
// kTerminalRow and the next.
constexpr int kLakeWest = 20;
constexpr int kLakeEast = 27;
constexpr int kLakeNorth = 13;
constexpr int kLakeSouth = 32;
constexpr int kTerminalRow = 22;
constexpr int kWestTerminal = kLakeWest - GameDataFolder::kFerryTerminalLotSide;
constexpr int kEastTerminal = kLakeEast + 1;
// The lake's floor, below the sea.
constexpr int kLakeDepth = 10;
// How long the ferry is followed, in steps of four frames, and the least
// it moves across and along the lake meanwhile, in metres.
constexpr int kFollowedSteps = 100;
constexpr double kLeastTravel = 16.0;
// The ferry's model at zoom 3 covers some hundreds of pixels.
constexpr size_t kFerryPixels = 200;

std::string ScriptLayout()
{
    const auto number = [](const char* name, long long value)
    { return std::string("local ") + name + " = " + std::to_string(value) + "\n"; };
    return number("lakeWest", kLakeWest) + number("lakeEast", kLakeEast) + number("lakeNorth", kLakeNorth) +
           number("lakeSouth", kLakeSouth) + number("lakeDepth", kLakeDepth) +
           number("terminalRow", kTerminalRow) + number("westTerminal", kWestTerminal) +
           number("eastTerminal", kEastTerminal) +
           number("terminalLot", GameDataFolder::kFerryTerminalLotID) +
           number("waterEast", GameDataFolder::kFerryTerminalWaterEastFacing) +
           number("waterWest", GameDataFolder::kFerryTerminalWaterWestFacing) +
           number("ferryGroup", GameDataFolder::kFerryGroup) + number("followedSteps", kFollowedSteps);
}

std::string FerryScript()
{
    return R"(while not (vqmgame and vqmgame.budget) do coroutine.yield() end
local function report(name, ...)
  local words = {}
  for i = 1, select("#", ...) do words[i] = tostring(select(i, ...)) end
  print("ferry " .. name .. " " .. table.concat(words, " "))
  io.stdout:flush()
end
local function count(...)
  local status, found = vqmapp.GetOccupantCount(...)
  return found
end
local function rect(x1, z1, x2, z2) return "CellRect:" .. x1 .. " " .. z1 .. " " .. x2 .. " " .. z2 end
local function wait(frames) for i = 1, frames do coroutine.yield() end end
local function centre(cell) return cell * 16 + 8 end
)" + ScriptLayout() +
           R"(
local seaStatus, sea = vqmapp.GetSeaLevel()
local groundStatus, ground = vqmapp.GetCellAltitude(lakeWest - 4, terminalRow)
report("sea", seaStatus, groundStatus, sea < ground)
-- The terminals' water columns go under too, so that the water beside
-- them is deep enough for boats.
report("lake", vqmapp.SetCellAltitude(westTerminal + 1, lakeNorth, eastTerminal + 1, lakeSouth + 1, sea - lakeDepth))
local bedStatus, bed = vqmapp.GetCellAltitude(math.floor((lakeWest + lakeEast) / 2), terminalRow)
report("bed", bedStatus, bed < sea)
-- Shaped before the city is founded, as a player shapes the land: the
-- bodies of water are found again when it is.
report("established", vqmapp.SetCityEstablished(1))
-- The automata managers wake once the view is close enough, and learn of
-- terminals as their props are placed.
report("view", vqmapp.Zoom3(), vqmapp.SetViewTarget("cell", math.floor((lakeWest + lakeEast) / 2), terminalRow))
-- Daylight throughout, for the screenshot.
report("speed", vqmapp.SimSpeedFast(), vqmapp.EnableDayOnly())
wait(10)
report("terminals", vqmapp.PlaceLot(terminalLot, westTerminal + 1, terminalRow + 1, waterEast, false),
  vqmapp.PlaceLot(terminalLot, eastTerminal + 1, terminalRow + 1, waterWest, false))
local westLot = rect(westTerminal, terminalRow, westTerminal + 1, terminalRow + 1)
local eastLot = rect(eastTerminal, terminalRow, eastTerminal + 1, terminalRow + 1)
-- A lot's props come once its building stands.
local waited = 0
while waited < 600 and (count("Prop", westLot) == 0 or count("Prop", eastLot) == 0) do
  wait(4)
  waited = waited + 4
end
report("waited", waited)
report("placed", count("Building", westLot), count("Building", eastLot), count("Prop", westLot),
  count("Prop", eastLot))

local ferry = vqmgame.automata.create_automaton(ferryGroup, centre(lakeWest + 2), sea, centre(terminalRow))
report("made", ferry ~= nil)
local lowX, highX, lowZ, highZ, offLake, steps = 1e9, -1e9, 1e9, -1e9, 0, 0
while steps < followedSteps do
  local there, x, z = pcall(function() return ferry.x(), ferry.z() end)
  if not there then break end
  lowX, highX = math.min(lowX, x), math.max(highX, x)
  lowZ, highZ = math.min(lowZ, z), math.max(highZ, z)
  local cx, cz = math.floor(x / 16), math.floor(z / 16)
  if cx < lakeWest or cx > lakeEast or cz < lakeNorth or cz > lakeSouth then offLake = offLake + 1 end
  steps = steps + 1
  wait(4)
end
report("track", steps, highX - lowX, highZ - lowZ, offLake)
report("shot", count(string.format("0x%X", ferryGroup), rect(lakeWest, lakeNorth, lakeEast, lakeSouth)))
wait(100)
report("done", 1)
)";
}

class FerryInTheGame : public GameOnANewCityTest
{
protected:
    FerryInTheGame() : GameOnANewCityTest("ferry-in-the-game") {}

    std::vector<std::string> Reported(const std::string& name) const
    {
        return ::ReportedValues(mGame->Output(), kFerryReportWord, name);
    }
};

// Whether a pixel shows the ferry: its orange, or the lit near-white its
// model draws in while models draw untextured; the water, the grass and
// the lots come near neither.
bool ShowsFerry(uint32_t rgb)
{
    const int red = int(rgb >> 16 & 0xFF), green = int(rgb >> 8 & 0xFF), blue = int(rgb & 0xFF);
    constexpr int kBright = 150;
    const bool orange = red > 180 && green > 70 && green < 170 && blue < 90;
    return orange || (red > kBright && green > kBright && blue > kBright);
}

// Above the control panel, whose buttons are light grey too.
size_t FerryPixels(const cX11Window::Picture& screen)
{
    const int above = screen.height * 85 / 100;
    size_t count = 0;
    for (int y = 0; y < above; ++y)
        for (int x = 0; x < screen.width; ++x)
            count += ShowsFerry(screen.At(x, y)) ? 1 : 0;
    return count;
}
} // namespace

TEST_F(FerryInTheGame, AFerryCruisesALakeLoweredInTheCityBetweenTwoTerminals)
{
    ASSERT_TRUE(WriteTestScript(mFolder, kFerryScriptName, FerryScript()));
    // "on" founds the new city on flat ground.
    ASSERT_NO_FATAL_FAILURE(StartTheGame({"-NewCity:on", std::string("-LuaScript:") + kFerryScriptName}));
    ASSERT_TRUE(mGame->ReadUntil("ferry shot", kCrossingTimeout)) << mGame->Output();

    // Seen at zoom 3 while the ferry is on the lake.
    const cX11Window::Picture screen = GrabUntil(
        mWindow, [](const cX11Window::Picture& picture) { return FerryPixels(picture) > kFerryPixels; },
        kShotTimeout);
    Save(screen, "ferry-on-the-lake");
    EXPECT_GT(FerryPixels(screen), kFerryPixels) << "the ferry shows on the water";
    ASSERT_TRUE(mGame->ReadUntil("ferry done", kShotTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::string& output = mGame->Output();

    for (const char* command : {"established", "lake", "view", "speed", "terminals"})
    {
        const std::vector<std::string> values = Reported(command);
        ASSERT_FALSE(values.empty()) << command << "\n" << output;
        for (const std::string& status : values)
            EXPECT_EQ(status, "0") << command << "\n" << output;
    }
    // The ground lies above the sea, and the lake's bed below it.
    EXPECT_EQ(Reported("sea"), (std::vector<std::string>{"0", "0", "true"})) << output;
    EXPECT_EQ(Reported("bed"), (std::vector<std::string>{"0", "true"})) << output;
    // Each terminal has its building and its four props: the three markers
    // and the berth.
    EXPECT_EQ(Reported("placed"), (std::vector<std::string>{"1", "1", "4", "4"})) << output;
    EXPECT_EQ(Reported("made"), (std::vector<std::string>{"true"})) << output;

    // The ferry was followed the whole time, moved across the water in
    // both directions and never left the lake.
    const std::vector<std::string> track = Reported("track");
    ASSERT_EQ(track.size(), 4u) << output;
    EXPECT_EQ(track[0], std::to_string(kFollowedSteps)) << output;
    EXPECT_GT(std::stod(track[1]), kLeastTravel) << output;
    EXPECT_GT(std::stod(track[2]), kLeastTravel) << output;
    EXPECT_EQ(track[3], "0") << "the ferry stayed on the lake\n" << output;
    EXPECT_EQ(Reported("shot"), (std::vector<std::string>{"1"})) << output;
}
