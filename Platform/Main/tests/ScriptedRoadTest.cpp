// The built game on the generated data folder, driven by a test script given
// on its command line: the script drags a road with the road tool and lays a
// zone through the game's commands, speeds the simulation up and waits out a
// month, reporting what it sees through its output. It also places a lot.
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/StarterData/Buildings/GameDataLots.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{
constexpr const char* kScriptedRoadScriptName = "scripted_road.lua";
// The sanitizer build runs the fast simulation slowly: a month takes a while.
constexpr auto kScriptedRoadMonthTimeout = std::chrono::seconds(150);

// Each line the script reports starts with this word, then a name and the
// values it saw.
constexpr const char* kReportWord = "scripted-road";

constexpr const char* kScriptedRoadScript = R"(-- Waits, a tick at a time, until the new city's budget shows.
while not (vqmgame and vqmgame.budget) do coroutine.yield() end

local function report(name, ...)
  local words = {}
  for i = 1, select("#", ...) do words[i] = tostring(select(i, ...)) end
  print("scripted-road " .. name .. " " .. table.concat(words, " "))
end
local function funds() return vqmgame.budget.total_funds() end

-- A city founded from the command line is not established until told.
report("established", vqmapp.SetCityEstablished(1))
local before = funds()
-- By hand, the command drags over the cells with the tool the view holds.
report("tool", vqmapp.RoadTool())
report("road", vqmapp.PlaceNetwork("Road", 2, 2, 12, 2, true))
local afterRoad = funds()
report("zone", vqmapp.PlaceZone(1, 2, 3, 6, 6))
local afterZone = funds()
-- The folder's house lot on the far side of the road.
report("lot", vqmapp.PlaceLot(houseLot, 10, 1, "North", false))
report("buildings", vqmapp.GetOccupantCount("Building", "CellRect:9 0 10 1"))
report("speed", vqmapp.SimSpeedFast())
report("funds", before, afterRoad, afterZone)

local asked = 1
while vqmapp.WaitForMessage2(0x66956816, "month") ~= 0 do
  asked = asked + 1
  coroutine.yield()
end
report("month", asked)
report("frames", vqmapp.GetFrameCount())
report("pieces", vqmapp.GetOccupantCount("Network", "CellRect:2 2 12 2"))
report("zoned", vqmapp.PlaceZone(1, 2, 3, 6, 6))
io.stdout:flush()
)";

std::vector<std::string> ScriptedRoadValues(const std::string& output, const std::string& name)
{
    return ::ReportedValues(output, kReportWord, name);
}

class ScriptedRoad : public GameOnANewCityTest
{
protected:
    bool WriteScript()
    {
        return WriteTestScript(mFolder, kScriptedRoadScriptName,
                               "houseLot = " + std::to_string(GameDataFolder::kHouseLotID) + "\n" +
                                   kScriptedRoadScript);
    }
};
} // namespace

TEST_F(ScriptedRoad, ATestScriptDragsAPaidRoadZonesPlacesALotAndWaitsOutAMonth)
{
    ASSERT_TRUE(WriteScript());
    // "on" founds the new city on flat ground.
    ASSERT_NO_FATAL_FAILURE(
        StartTheGame({"-NewCity:on", kUnpacedSim, std::string("-LuaScript:") + kScriptedRoadScriptName}));
    ASSERT_TRUE(mGame->ReadUntil("(0xCBA990D3)", kScriptedRoadMonthTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::string& output = mGame->Output();

    // Each command answers status 0 (done); a drag by hand leaves no verdict.
    const std::vector<std::string> road = ScriptedRoadValues(output, "road");
    ASSERT_FALSE(road.empty()) << output;
    EXPECT_EQ(road[0], "2") << output;
    for (const char* command : {"established", "tool", "zone", "lot", "speed"})
    {
        const std::vector<std::string> values = ScriptedRoadValues(output, command);
        ASSERT_FALSE(values.empty()) << command << "\n" << output;
        EXPECT_EQ(values[0], "0") << command << "\n" << output;
    }
    // Both are paid from the treasury: the dragged road as the tool charges
    // it, the zone what the command reports it cost.
    const std::vector<std::string> funds = ScriptedRoadValues(output, "funds");
    ASSERT_EQ(funds.size(), 3u) << output;
    const long long before = std::stoll(funds[0]), afterRoad = std::stoll(funds[1]),
                    afterZone = std::stoll(funds[2]);
    EXPECT_LT(afterRoad, before) << output;
    const std::vector<std::string> zone = ScriptedRoadValues(output, "zone");
    ASSERT_EQ(zone.size(), 2u) << output;
    const long long zoningCost = std::stoll(zone[1]);
    EXPECT_GT(zoningCost, 0) << output;
    EXPECT_EQ(afterRoad - afterZone, zoningCost) << output;

    // A month of frames was drawn.
    const std::vector<std::string> frames = ScriptedRoadValues(output, "frames");
    ASSERT_EQ(frames.size(), 2u) << output;
    EXPECT_GT(std::stoi(frames[1]), 0) << output;

    // The placed lot holds its building.
    const std::vector<std::string> buildings = ScriptedRoadValues(output, "buildings");
    ASSERT_EQ(buildings.size(), 2u) << output;
    EXPECT_EQ(buildings[1], "1") << output;

    // The month came after the script had asked at least twice, and the
    // road's pieces still lie along its cells.
    const std::vector<std::string> month = ScriptedRoadValues(output, "month");
    ASSERT_EQ(month.size(), 1u) << output;
    EXPECT_GE(std::stoi(month[0]), 2) << output;
    const std::vector<std::string> pieces = ScriptedRoadValues(output, "pieces");
    ASSERT_EQ(pieces.size(), 2u) << output;
    EXPECT_GE(std::stoi(pieces[1]), 11) << output;
    // Zoning the block again costs less than the first time: its cells
    // still hold the zone.
    const std::vector<std::string> zoned = ScriptedRoadValues(output, "zoned");
    ASSERT_EQ(zoned.size(), 2u) << output;
    EXPECT_LT(std::stoll(zoned[1]), zoningCost) << output;

    // The script ended by itself, and the game logged it.
    EXPECT_NE(output.find(std::string(kScriptedRoadScriptName) + "\" ended (0xCBA990D3)."), std::string::npos)
        << output;
}
