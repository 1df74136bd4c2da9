// The built game on the generated data folder, driven by test scripts: with
// the graphic detail raised, so that lots keep their props, a script lowers
// a stretch of the new city's flat ground below the sea with the terrain's
// own command, so that a lake fills it, places the folder's ferry terminal
// lot on either shore, puts the folder's ferry on the lake through the
// automata scripts' own function, reports where it goes and saves the city
// with its own quick save; the screen is kept while the ferry is on the
// lake. Opened again, the city still has its lake and its terminals.
#include "Platform/Main/tests/FerryLakeTown.h"
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/ScreenModelColours.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/Main/tests/WaveScriptPieces.h"
#include "Platform/StarterData/Transport/GameDataFerry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
using namespace FerryLakeTown;

constexpr const char* kFerryScriptName = "ferry_in_the_game.lua";
constexpr const char* kReopenScriptName = "ferry_reopened.lua";
constexpr const char* kFerryReportWord = "ferry";
// The sanitizer build on a shared machine draws a few frames a second.
constexpr auto kCrossingTimeout = std::chrono::seconds(140);
constexpr auto kFerryShotTimeout = std::chrono::seconds(20);

// How long the ferry is followed, in steps of four frames: at most, and
// at least before it may be left once it has moved the least distance
// across and along the lake, in metres. A wandering boat that leaves the
// view is let go the sooner the more time each frame covers, as on a busy
// machine, so the script does not follow it longer than it needs.
constexpr int kFollowedSteps = 60;
constexpr int kLeastFollowedSteps = 15;
constexpr double kLeastTravel = 8.0;
// The ferry's model at zoom 3 covers some hundreds of pixels of its colour.
constexpr size_t kFerryPixels = 200;

constexpr const char* kCommuterScriptName = "ferry_commuters.lua";
constexpr const char* kCommutersReopenedScriptName = "ferry_commuters_reopened.lua";
// The sanitizer build on a shared machine runs a game month in some ten
// seconds; the town grows in its first months, and its ferry comes at the
// watercraft manager's next look at the routes in use.
constexpr auto kLakeTownGrowthTimeout = std::chrono::seconds(240);
// The commuters' ferry is followed for up to 900 steps of four frames, as
// the wave city follows its own: a ferry leaves when a traffic period
// carries no one across and the next one it brings starts at the same
// end, so a crossing there and back may take a few ferries' turns.
constexpr int kCommuterFerrySteps = 900;
constexpr auto kCommuterFerryTimeout = std::chrono::seconds(400);
// The screen with the town and its ferry is awaited while the script follows
// the ferry: the ferry seen may leave before the grab and the next come.
constexpr auto kCommuterShotTimeout = std::chrono::seconds(150);
constexpr int kLeastTownHomes = 3;
constexpr int kLeastTownShops = 2;
// A building at zoom 3 is some 60 pixels across.
constexpr size_t kTownBuildingPixels = 1000;

// What both scripts begin with: the wait for the city, the report, the
// occupant count, a cell rectangle's name and the layout.
std::string FerryScriptStart()
{
    return ScriptWithReports("ferry") + FerryLakeTown::ScriptLocals() +
           "local followedSteps, leastFollowedSteps, leastTravel = " + std::to_string(kFollowedSteps) + ", " +
           std::to_string(kLeastFollowedSteps) + ", " + std::to_string(kLeastTravel) + "\n" +
           WaveScriptPieces::FerryTerminals() + FerryLakeTown::TownFunctions();
}

std::string FerryScript()
{
    return FerryScriptStart() + R"(
local seaStatus, sea = vqmapp.GetSeaLevel()
local groundStatus, ground = vqmapp.GetCellAltitude(lakeWest - 4, terminalRow)
report("sea", seaStatus, groundStatus, sea < ground)
lowerTheLake(sea)
report("bed", lakeBelowSea())
-- Shaped before the city is founded, as a player shapes the land: the
-- bodies of water are found again when it is.
report("established", vqmapp.SetCityEstablished(1))
-- The automata managers wake once the view is close enough, and learn of
-- terminals as their props are placed.
report("view", vqmapp.Zoom3(), vqmapp.SetViewTarget("cell", lakeMiddle, terminalRow))
-- Daylight throughout, for the screenshot.
report("speed", vqmapp.SimSpeedFast(), vqmapp.EnableDayOnly())
wait(10)
placeTheTerminals()

-- Launched in the open water north of the terminals, clear of their lots.
local ferry = vqmgame.automata.create_automaton(ferryGroup, centre(lakeMiddle), sea, centre(lakeNorth + 5))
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
  if steps >= leastFollowedSteps and highX - lowX > leastTravel and highZ - lowZ > leastTravel then break end
  wait(4)
end
report("track", steps, highX - lowX, highZ - lowZ, offLake)
report("shot", count(ferryKind, rect(lakeWest, lakeNorth, lakeEast, lakeSouth)))
-- Saved at once: a wandering boat may leave the view or stand still, and
-- is then let go, the later the more time each frame covers.
report("kept", count(ferryKind, rect(lakeWest, lakeNorth, lakeEast, lakeSouth)), count("Watercraft", rect(0, 0, 63, 63)))
report("saved", vqmapp.SaveCityQuick(true))
-- Time for the screen to be taken.
wait(100)
)";
}

// The town on the lake: a home grows once its commuters' trips route, and
// the only way from the homes to the shops is the walk onto the ferry at
// the west terminal and off it at the east one. The script counts the
// buildings on each zone until homes and shops stand.
std::string CommuterTownScript()
{
    return FerryScriptStart() + R"(
local seaStatus, sea = vqmapp.GetSeaLevel()
lowerTheLake(sea)
report("established", vqmapp.SetCityEstablished(1))
report("view", vqmapp.Zoom3(), vqmapp.SetViewTarget("cell", lakeMiddle, terminalRow))
report("speed", vqmapp.SimSpeedFast(), vqmapp.EnableDayOnly())
wait(10)
buildTheTown()
growTheTown()" +
           std::to_string(kLeastTownHomes) + ", " + std::to_string(kLeastTownShops) + R"()
)";
}

// Then it waits for the ferry the route in use brings, asks for the
// screenshot and follows the ferry from end to end of the lake, there and
// back.
std::string CommuterScript()
{
    return CommuterTownScript() + R"(report("ferries", waitForAFerry(3000))
report("shot")
report("ends", followTheFerry()" + std::to_string(kCommuterFerrySteps) + R"(, endsThereAndBack))
)";
}

// Or it saves the grown town with the city's own quick save.
std::string CommuterSaveScript()
{
    return CommuterTownScript() + R"(report("saved", vqmapp.SaveCityQuick(true))
)";
}

// The reopened town: its lake, its terminals and its homes and shops.
std::string CommutersReopenedScript()
{
    return FerryScriptStart() + R"(
wait(20)
report("terminals", terminalsStanding())
report("town", count("Building", homes), count("Building", shops))
report("opened", lakeBelowSea())
report("remade", waitForAFerry(3000))
)";
}

// The reopened city: its lake and its terminals.
std::string ReopenScript()
{
    return FerryScriptStart() + R"(
wait(20)
report("terminals", terminalsStanding())
report("opened", lakeBelowSea())
)";
}

class FerryInTheGame : public GameOnANewCityTest
{
protected:
    std::vector<std::string> Reported(const std::string& name) const
    {
        return ::ReportedValues(mGame->Output(), kFerryReportWord, name);
    }

    // Every report of those names gave status 0.
    void ExpectDone(std::initializer_list<const char*> commands) const
    {
        ExpectReportedStatusesZero(mGame->Output(), kFerryReportWord, commands);
    }

    // The commuters' town laid out, and its homes and shops grown.
    void ExpectTheTownGrown() const
    {
        const std::string& output = mGame->Output();
        ExpectDone({"established", "lake", "view", "speed", "roads", "terminals", "zoned", "plants"});
        EXPECT_EQ(Reported("placed"), (std::vector<std::string>{"1", "1", "4", "4"})) << output;
        const std::vector<std::string> grown = Reported("grown");
        ASSERT_EQ(grown.size(), 2u) << output;
        EXPECT_GE(std::stoi(grown[0]), kLeastTownHomes) << "homes grew on the far shore from the shops\n"
                                                        << output;
        EXPECT_GE(std::stoi(grown[1]), kLeastTownShops) << output;
    }
};

} // namespace

TEST_F(FerryInTheGame, AFerryCruisesALakeLoweredBetweenTwoTerminalsWhichTheReopenedCityKeeps)
{
    ASSERT_TRUE(WriteTestScript(mFolder, kFerryScriptName, FerryScript()));
    // "on" founds the new city on flat ground.
    ASSERT_NO_FATAL_FAILURE(StartTheGame({"-NewCity:on", std::string("-LuaScript:") + kFerryScriptName}));
    ASSERT_TRUE(mGame->ReadUntil("ferry shot", kCrossingTimeout)) << mGame->Output();

    // Seen at zoom 3 while the ferry is on the lake.
    const cX11Window::Picture screen = GrabUntil(
        mWindow,
        [](const cX11Window::Picture& picture)
        { return ScreenModelColours::PixelsOfColour(picture, GameDataFolder::kFerryBGRA) > kFerryPixels; },
        kFerryShotTimeout);
    Save(screen, "ferry-on-the-lake");
    EXPECT_GT(ScreenModelColours::PixelsOfColour(screen, GameDataFolder::kFerryBGRA), kFerryPixels)
        << "the ferry shows on the water";
    ASSERT_TRUE(mGame->ReadUntil("ferry saved", kFerryShotTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::string& output = mGame->Output();

    ExpectDone({"established", "lake", "view", "speed", "terminals", "saved"});
    // The ground lies above the sea, and the lake's bed below it.
    EXPECT_EQ(Reported("sea"), (std::vector<std::string>{"0", "0", "true"})) << output;
    EXPECT_EQ(Reported("bed"), (std::vector<std::string>{"0", "true"})) << output;
    // Each terminal has its building and its four props: the three markers
    // and the berth.
    EXPECT_EQ(Reported("placed"), (std::vector<std::string>{"1", "1", "4", "4"})) << output;
    EXPECT_EQ(Reported("made"), (std::vector<std::string>{"true"})) << output;

    // The ferry was followed until it had moved across the water in
    // both directions and never left the lake.
    const std::vector<std::string> track = Reported("track");
    ASSERT_EQ(track.size(), 4u) << output;
    EXPECT_GE(std::stoi(track[0]), kLeastFollowedSteps) << output;
    EXPECT_LE(std::stoi(track[0]), kFollowedSteps) << output;
    EXPECT_GT(std::stod(track[1]), kLeastTravel) << output;
    EXPECT_GT(std::stod(track[2]), kLeastTravel) << output;
    EXPECT_EQ(track[3], "0") << "the ferry stayed on the lake\n" << output;
    EXPECT_EQ(Reported("shot"), (std::vector<std::string>{"1"})) << output;
    // The ferry is on the lake, the city's one boat, when the city is saved.
    EXPECT_EQ(Reported("kept"), (std::vector<std::string>{"1", "1"})) << output;

    // The city's own quick save, opened again: the lake is still below the
    // sea and both terminals stand with their props.
    const std::vector<std::filesystem::path> saved = SavedCityFiles(mFolder);
    ASSERT_EQ(saved.size(), 1u) << "the quick save writes one city file";
    ASSERT_TRUE(WriteTestScript(mFolder, kReopenScriptName, ReopenScript()));
    ASSERT_NO_FATAL_FAILURE(
        StartTheGame({"-LoadCity:" + saved[0].string(), std::string("-LuaScript:") + kReopenScriptName}));
    ASSERT_TRUE(mGame->ReadUntil("ferry opened", kCrossingTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    EXPECT_EQ(Reported("terminals"), (std::vector<std::string>{"1", "1", "4", "4"})) << mGame->Output();
    EXPECT_EQ(Reported("opened"), (std::vector<std::string>{"0", "true"})) << mGame->Output();
}

TEST_F(FerryInTheGame, HomesGrowAcrossALakeFromTheShopsTheirCommutersReachOnlyByFerry)
{
    ASSERT_TRUE(WriteTestScript(mFolder, kCommuterScriptName, CommuterScript()));
    ASSERT_NO_FATAL_FAILURE(
        StartTheGame({"-NewCity:on", kUnpacedSim, std::string("-LuaScript:") + kCommuterScriptName}));
    ASSERT_TRUE(mGame->ReadUntil("ferry shot", kLakeTownGrowthTimeout)) << mGame->Output();
    const cX11Window::Picture screen = GrabUntil(
        mWindow,
        [](const cX11Window::Picture& picture)
        {
            return ScreenModelColours::ShowsHomesAndShops(picture, kTownBuildingPixels) &&
                   ScreenModelColours::PixelsOfColour(picture, GameDataFolder::kFerryBGRA) > kFerryPixels;
        },
        kCommuterShotTimeout);
    Save(screen, "homes-and-shops-across-the-lake");
    ASSERT_TRUE(mGame->ReadUntil("ferry ends", kCommuterFerryTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::string& output = mGame->Output();

    ExpectTheTownGrown();
    using namespace ScreenModelColours;
    EXPECT_GT(PixelsOfColours(screen, ColoursGrownOn(kLowDensityResidentialZone)), kTownBuildingPixels)
        << "the homes show";
    EXPECT_GT(PixelsOfColours(screen, ColoursGrownOn(kLowDensityCommercialZone)), kTownBuildingPixels)
        << "the shops show";
    EXPECT_GT(ScreenModelColours::PixelsOfColour(screen, GameDataFolder::kFerryBGRA), kFerryPixels)
        << "the ferry shows";
    // The commuters' route brought its ferry, which crossed to the far
    // terminal, stayed there a while and came back.
    EXPECT_EQ(Reported("ferries"), (std::vector<std::string>{"1"})) << output;
    const std::vector<std::string> ends = Reported("ends");
    ASSERT_EQ(ends.size(), 1u) << output;
    EXPECT_GE(ends[0].size(), kEndsThereAndBack) << "the ferry went there and back\n" << output;
}

// The same town in a game of its own, so that its reopening runs beside the
// ferry's watch above rather than after it: each waits for the watercraft
// manager's look at the routes in use.
TEST_F(FerryInTheGame, TheReopenedLakeTownKeepsItsHomesAndShopsAndItsCommutersRouteBringsTheFerryAgain)
{
    ASSERT_TRUE(WriteTestScript(mFolder, kCommuterScriptName, CommuterSaveScript()));
    ASSERT_NO_FATAL_FAILURE(
        StartTheGame({"-NewCity:on", kUnpacedSim, std::string("-LuaScript:") + kCommuterScriptName}));
    ASSERT_TRUE(mGame->ReadUntil("ferry saved", kLakeTownGrowthTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    ExpectTheTownGrown();
    ExpectDone({"saved"});

    // The city's own quick save, opened again: the terminals, the homes and
    // the shops stand by the lake, and the route in use brings its ferry.
    const std::vector<std::filesystem::path> saved = SavedCityFiles(mFolder);
    ASSERT_EQ(saved.size(), 1u) << "the quick save writes one city file";
    ASSERT_TRUE(WriteTestScript(mFolder, kCommutersReopenedScriptName, CommutersReopenedScript()));
    ASSERT_NO_FATAL_FAILURE(StartTheGame(
        {"-LoadCity:" + saved[0].string(), std::string("-LuaScript:") + kCommutersReopenedScriptName}));
    ASSERT_TRUE(mGame->ReadUntil("ferry remade", kLakeTownGrowthTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    EXPECT_EQ(Reported("terminals"), (std::vector<std::string>{"1", "1", "4", "4"})) << mGame->Output();
    const std::vector<std::string> town = Reported("town");
    ASSERT_EQ(town.size(), 2u) << mGame->Output();
    EXPECT_GE(std::stoi(town[0]), kLeastTownHomes) << mGame->Output();
    EXPECT_GE(std::stoi(town[1]), kLeastTownShops) << mGame->Output();
    EXPECT_EQ(Reported("remade"), (std::vector<std::string>{"1"})) << mGame->Output();
    EXPECT_EQ(Reported("opened"), (std::vector<std::string>{"0", "true"})) << mGame->Output();
}
