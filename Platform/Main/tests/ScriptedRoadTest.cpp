// The built game on the generated data folder, driven by a test script given
// on its command line: the script lays a road and a zone through the game's
// commands, speeds the simulation up and waits out a month, reporting what
// it sees through its output.
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/ScriptReports.h"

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
report("road", vqmapp.PlaceNetwork("Road", 2, 2, 12, 2))
local afterRoad = funds()
report("zone", vqmapp.PlaceZone(1, 2, 3, 6, 6))
local afterZone = funds()
report("speed", vqmapp.SimSpeedFast())
report("funds", before, afterRoad, afterZone)

local asked = 1
while vqmapp.WaitForMessage2(0x66956816, "month") ~= 0 do
  asked = asked + 1
  coroutine.yield()
end
report("month", asked)
report("pieces", vqmapp.GetOccupantCount("Network", "CellRect:2 2 12 2"))
report("zoned", vqmapp.PlaceZone(1, 2, 3, 6, 6))
io.stdout:flush()
)";

std::vector<std::string> ReportedValues(const std::string& output, const std::string& name)
{
    return ::ReportedValues(output, kReportWord, name);
}

class ScriptedRoad : public GameOnANewCityTest
{
protected:
    ScriptedRoad() : GameOnANewCityTest("scripted-road") {}

    bool WriteScript() { return WriteTestScript(mFolder, kScriptedRoadScriptName, kScriptedRoadScript); }
};
} // namespace

TEST_F(ScriptedRoad, ATestScriptLaysARoadAndAPaidZoneAndWaitsOutAMonth)
{
    ASSERT_TRUE(WriteScript());
    // "on" founds the new city on flat ground.
    ASSERT_NO_FATAL_FAILURE(
        StartTheGame({"-NewCity:on", std::string("-LuaScript:") + kScriptedRoadScriptName}));
    ASSERT_TRUE(mGame->ReadUntil("(0xCBA990D3)", kScriptedRoadMonthTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::string& output = mGame->Output();

    // Each command answers status 0 (done).
    for (const char* command : {"established", "road", "zone", "speed"})
    {
        const std::vector<std::string> values = ReportedValues(output, command);
        ASSERT_FALSE(values.empty()) << command << "\n" << output;
        EXPECT_EQ(values[0], "0") << command << "\n" << output;
    }
    // The zone is paid from the treasury, what the command reports it cost.
    // (A road laid directly, not dragged, is laid free.)
    const std::vector<std::string> funds = ReportedValues(output, "funds");
    ASSERT_EQ(funds.size(), 3u) << output;
    const long long afterRoad = std::stoll(funds[1]), afterZone = std::stoll(funds[2]);
    const std::vector<std::string> zone = ReportedValues(output, "zone");
    ASSERT_EQ(zone.size(), 2u) << output;
    const long long zoningCost = std::stoll(zone[1]);
    EXPECT_GT(zoningCost, 0) << output;
    EXPECT_EQ(afterRoad - afterZone, zoningCost) << output;

    // The month came after the script had asked at least twice, and the
    // road's pieces still lie along its cells.
    const std::vector<std::string> month = ReportedValues(output, "month");
    ASSERT_EQ(month.size(), 1u) << output;
    EXPECT_GE(std::stoi(month[0]), 2) << output;
    const std::vector<std::string> pieces = ReportedValues(output, "pieces");
    ASSERT_EQ(pieces.size(), 2u) << output;
    EXPECT_GE(std::stoi(pieces[1]), 11) << output;
    // Zoning the block again costs less than the first time: its cells
    // still hold the zone.
    const std::vector<std::string> zoned = ReportedValues(output, "zoned");
    ASSERT_EQ(zoned.size(), 2u) << output;
    EXPECT_LT(std::stoll(zoned[1]), zoningCost) << output;

    // The script ended by itself, and the game logged it.
    EXPECT_NE(output.find(std::string(kScriptedRoadScriptName) + "\" ended (0xCBA990D3)."), std::string::npos)
        << output;
}
