// The built game on the generated data folder: a test script builds on a new
// city and saves it with the city's own quick save, and the game started
// again with "-LoadCity:" opens that file with what was built on it.
#include "Platform/Main/tests/FoundingOnScreen.h"
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/StarterData/Buildings/GameDataLots.h"
#include "Platform/StarterData/Transport/GameDataTransit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr const char* kSavedCityReportWord = "saved-city";
constexpr auto kScriptTimeout = std::chrono::seconds(60);

constexpr const char* kReportFunction = R"(while not (vqmgame and vqmgame.budget) do coroutine.yield() end
local function report(name, ...)
  local words = {}
  for i = 1, select("#", ...) do words[i] = tostring(select(i, ...)) end
  print("saved-city " .. name .. " " .. table.concat(words, " "))
  io.stdout:flush()
end
local function count(kind, where)
  local status, found = vqmapp.GetOccupantCount(kind, where or "CellRect:0 0 63 63")
  return found
end
)";

constexpr const char* kBuildAndSave = R"(report("established", vqmapp.SetCityEstablished(1))
report("road", vqmapp.PlaceNetwork("Road", 2, 2, 20, 2))
report("lot", vqmapp.PlaceLot(houseLot, 10, 4, 0, false))
report("built", count("Network"), count("Building"))
report("saved", vqmapp.SaveCityQuick(true))
)";

constexpr const char* kCountAgain = R"(for i = 1, 20 do coroutine.yield() end
report("opened", count("Network"), count("Building"))
)";

// A freight train on a rail loop of cells 20 to 22, with its cars behind
// it; the view close enough for automata to be shown.
constexpr const char* kTrainAndSave = R"(report("established", vqmapp.SetCityEstablished(1))
report("rail", vqmapp.PlaceNetwork("Rail", 20, 20, 22, 20), vqmapp.PlaceNetwork("Rail", 22, 20, 22, 22),
  vqmapp.PlaceNetwork("Rail", 20, 22, 22, 22), vqmapp.PlaceNetwork("Rail", 20, 20, 20, 22))
report("view", vqmapp.Zoom3(), vqmapp.SetViewTarget("cell", 21, 22))
for i = 1, 10 do coroutine.yield() end
vqmgame.automata.create_automaton(engine, 21 * 16 + 8, 0, 20 * 16 + 8)
while count(car) < 2 do coroutine.yield() end
report("saved", vqmapp.SaveCityQuick(true))
)";

// The train is back on its loop and goes on round it: its engine is seen on
// more than one side of the loop.
constexpr const char* kTrainAgain = R"(local function engines(where)
  local status, found = vqmapp.GetOccupantCount("Vehicle", engineKind, where)
  return found
end
local sides = {"Cell:21 20", "Cell:22 21", "Cell:21 22", "Cell:20 21"}
local seen, cars, sidesSeen = {}, 0, 0
for step = 1, 1000 do
  for i, side in ipairs(sides) do
    if engines(side) > 0 and not seen[i] then seen[i], sidesSeen = true, sidesSeen + 1 end
  end
  cars = math.max(cars, count(car))
  if sidesSeen >= 2 and cars >= 2 then break end
  coroutine.yield()
end
report("opened", engines("CellRect:0 0 63 63"), cars, sidesSeen)
)";

class SavedCity : public GameOnANewCityTest
{
protected:
    // Runs the game with the arguments and the script until the script has
    // made the report named, then closes it; the game's output.
    std::string RunUntilReported(std::vector<std::string> arguments, const std::string& script,
                                 const std::string& last)
    {
        const std::string name = last + ".lua";
        EXPECT_TRUE(WriteTestScript(mFolder, name, Names() + kReportFunction + script));
        arguments.push_back("-LuaScript:" + name);
        StartTheGame(std::move(arguments));
        if (!mGame)
            return {};
        EXPECT_TRUE(mGame->ReadUntil(std::string(kSavedCityReportWord) + " " + last, kScriptTimeout))
            << mGame->Output();
        EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
        return mGame->Output();
    }

    // The folder's lot and train groups as the scripts name them.
    static std::string Names()
    {
        return "houseLot = " + std::to_string(GameDataFolder::kHouseLotID) +
               "\nengine = " + std::to_string(GameDataFolder::kTrainEngineGroup) + "\nengineKind = \"0x" +
               Hex(GameDataFolder::kTrainEngineGroup) + "\"\ncar = \"0x" +
               Hex(GameDataFolder::kTrainCarGroup) + "\"\n";
    }
    static std::string Hex(uint32 value)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%X", unsigned(value));
        return text;
    }

    std::vector<std::filesystem::path> SavedCities() const { return SavedCityFiles(mFolder); }

    static std::vector<std::string> Reported(const std::string& output, const std::string& name)
    {
        return ReportedValues(output, kSavedCityReportWord, name);
    }
};
} // namespace

// A city founded by the command line and quick saved stands on a tile of
// the region, and opens again with its road and its lot.
TEST_F(SavedCity, AQuickSavedCityOpensAgainWithItsRoadAndItsLot)
{
    const std::string built = RunUntilReported({"-NewCity:on"}, kBuildAndSave, "saved");
    for (const char* command : {"established", "road", "lot", "saved"})
    {
        const std::vector<std::string> values = Reported(built, command);
        ASSERT_FALSE(values.empty()) << command << "\n" << built;
        EXPECT_EQ(values[0], "0") << command << "\n" << built;
    }
    const std::vector<std::string> before = Reported(built, "built");
    ASSERT_EQ(before.size(), 2u) << built;
    EXPECT_GE(std::stoi(before[0]), 19) << "the road's pieces\n" << built;
    EXPECT_EQ(before[1], "1") << "the lot's building\n" << built;

    const std::vector<std::filesystem::path> saved = SavedCities();
    ASSERT_EQ(saved.size(), 1u) << "the quick save writes one city file";
    EXPECT_EQ(saved[0].filename(), "City - New City.vqm") << "a new city goes by the default name";
    // Founded by the command line, it stands on a tile of the region as a
    // city founded from the region does.
    const std::optional<FoundingOnScreen::sSavedTile> tile = FoundingOnScreen::SavedTile(saved[0]);
    ASSERT_TRUE(tile) << "the saved city carries no region summary";
    EXPECT_TRUE(FoundingOnScreen::IsATileOfTheStarterRegion(*tile))
        << "the city stands at " << tile->x << ", " << tile->y << ", " << tile->side
        << " units a side, on no tile of the region";

    const std::string opened = RunUntilReported({"-LoadCity:" + saved[0].string()}, kCountAgain, "opened");
    EXPECT_EQ(Reported(opened, "opened"), before) << opened;
}

TEST_F(SavedCity, AQuickSavedTrainGoesOnRoundItsLoopInTheReopenedCity)
{
    const std::string built = RunUntilReported({"-NewCity:on"}, kTrainAndSave, "saved");
    for (const char* command : {"established", "rail", "view", "saved"})
        for (const std::string& status : Reported(built, command))
            EXPECT_EQ(status, "0") << command << "\n" << built;
    const std::vector<std::filesystem::path> saved = SavedCities();
    ASSERT_EQ(saved.size(), 1u) << "the quick save writes one city file";

    const std::string opened = RunUntilReported({"-LoadCity:" + saved[0].string()}, kTrainAgain, "opened");
    const std::vector<std::string> again = Reported(opened, "opened");
    ASSERT_EQ(again.size(), 3u) << opened;
    EXPECT_EQ(again[0], "1") << "the engine is shown again\n" << opened;
    EXPECT_GE(std::stoi(again[1]), 2) << "its cars follow it\n" << opened;
    EXPECT_GE(std::stoi(again[2]), 2) << "it goes on round the loop\n" << opened;
}
