// The built game on the generated data folder, driven by a test script: the
// script lays a road, puts the folder's fire station beside it, drops a
// dispatch pylon with the fire dispatch tool, and follows the fire truck the
// dispatch sends through what scripts can ask the game (the vehicles of the
// truck's group in each column of cells, and the dispatch manager's
// messages), reporting what it sees through its output.
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/ScreenModelColours.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/Main/tests/WaveScriptPieces.h"
#include "Platform/StarterData/Civic/GameDataEmergency.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr const char* kFireScriptName = "fire_dispatch.lua";
constexpr const char* kHospitalScriptName = "hospital_ambulance.lua";
constexpr const char* kGeneratorScriptName = "ambulance_generator.lua";
constexpr auto kFireScriptTimeout = std::chrono::seconds(150);
constexpr const char* kEmergencyReportWord = "emergency";
// At zoom 3 a vehicle's side covers some hundreds of pixels.
constexpr size_t kVehiclePixels = 50;
constexpr auto kVehicleShotTimeout = std::chrono::seconds(20);

// The road runs along row kRoadRow from column kRoadFirst to kRoadLast; the
// station stands on the cell south of it at kStationColumn (a building is
// placed by its middle), and the pylon is dropped on the cell south of the
// road at kCallColumn, where the view looks.
constexpr int kRoadRow = 10;
constexpr int kRoadFirst = 2;
constexpr int kRoadLast = 20;
constexpr int kStationColumn = 4;
constexpr int kCallColumn = 16;

// The layout's numbers as the script's locals: the vehicles' group, the
// road, the building (type and the middle of its cell in metres) and the
// cell the view looks at.
std::string ScriptLayout(uint32 group, uint32 buildingType, int viewColumn)
{
    const auto list = [](std::initializer_list<long long> values)
    {
        std::string text = "{";
        for (const long long value : values)
            text += std::to_string(value) + ", ";
        return text + "}";
    };
    return "local group = string.format(\"0x%X\", " + std::to_string(group) + ")\n" +
           "local road = " + list({kRoadFirst, kRoadRow, kRoadLast, kRoadRow}) + "\n" +
           "local building = " + list({buildingType, kStationColumn * 16 + 8, (kRoadRow + 1) * 16 + 8}) +
           "\n" + "local view = " + list({viewColumn, kRoadRow + 1}) + "\n" +
           "local lastColumn = " + std::to_string(kRoadLast + 2) + "\n";
}

// What the scripts begin with: the wait for the city and the report.
constexpr const char* kReportStart = R"(
-- Waits, a tick at a time, until the new city's budget shows.
while not (vqmgame and vqmgame.budget) do coroutine.yield() end

local function report(name, ...)
  local words = {}
  for i = 1, select("#", ...) do words[i] = tostring(select(i, ...)) end
  print("emergency " .. name .. " " .. table.concat(words, " "))
  io.stdout:flush()
end

)";

// The report and the column of cells around the road that holds a vehicle
// of the group.
std::string EmergencyScriptStart()
{
    return kReportStart + WaveScriptPieces::VehicleColumn();
}

std::string FireScript()
{
    return ScriptLayout(GameDataFolder::kFireTruckGroup, GameDataFolder::kFireStationBuildingType,
                        kCallColumn) +
           EmergencyScriptStart() + WaveScriptPieces::ClickTheViewMiddle() + R"(
-- The dispatch manager's messages, in the order they come.
local messages = {{0xE94671EB, "begun"}, {0xE94671EC, "working"}, {0xE94671ED, "stopped"},
                  {0x894671F6, "ended"}}
for _, message in ipairs(messages) do vqmapp.WaitForMessage2(message[1], message[2]) end
local seen = {}
local function poll()
  for _, message in ipairs(messages) do
    if not seen[message[2]] and vqmapp.WaitForMessage2(message[1], message[2]) == 0 then
      seen[message[2]] = true
      report("message", message[2])
    end
  end
end

report("established", vqmapp.SetCityEstablished(1))
report("road", vqmapp.PlaceNetwork("Road", road[1], road[2], road[3], road[4]))
report("station", vqmapp.PlaceBuilding(building[1], building[2], building[3]))
report("target", vqmapp.SetViewTarget("cell", view[1], view[2]))
report("zoom", vqmapp.Zoom3())
for _ = 1, 10 do coroutine.yield() end
report("ready", vehicleColumn())
report("tool", vqmapp.DispatchFireTool())
clickTheViewMiddle("")

local last, frames, shot = -2, 0, false
while not seen["ended"] or last ~= -1 do
  poll()
  local column = vehicleColumn()
  if column ~= last then
    report("column", column)
    last = column
  end
  if not shot and column > building[2] / 16 + 2 and column < view[1] - 2 then
    report("shot", column)
    shot = true
  end
  frames = frames + 1
  if frames > 20000 then break end
  coroutine.yield()
end
report("done", frames)
)";
}

// What both hospital scripts begin with: the road and the view at zoom 3,
// then the hospital beside the road.
constexpr const char* kHospitalStart = R"(
report("established", vqmapp.SetCityEstablished(1))
report("road", vqmapp.PlaceNetwork("Road", road[1], road[2], road[3], road[4]))
report("target", vqmapp.SetViewTarget("cell", view[1], view[2]))
report("zoom", vqmapp.Zoom3())
for _ = 1, 10 do coroutine.yield() end
report("ready", vehicleColumn())
report("hospital", vqmapp.PlaceBuilding(building[1], building[2], building[3]))
)";

// A hospital placed beside the road sends its ambulance out on the road;
// the script follows it until it has driven through a few columns.
std::string HospitalScript()
{
    return ScriptLayout(GameDataFolder::kAmbulanceGroup, GameDataFolder::kHospitalBuildingType,
                        kStationColumn + 4) +
           EmergencyScriptStart() + kHospitalStart + R"(
local last, frames, columns, shot = -2, 0, 0, false
while columns < 4 and frames < 3000 do
  local column = vehicleColumn()
  if column ~= last then
    report("column", column)
    if last == -2 or column >= 0 then columns = columns + 1 end
    -- Faded in by the time it reaches the next column.
    if last >= 0 and column >= 0 and not shot then
      report("shot", column)
      shot = true
    end
    last = column
  end
  frames = frames + 1
  coroutine.yield()
end
report("done", frames)
)";
}

// The clinic's generator keeps an ambulance out while the clinic is funded:
// the script follows the ambulances, reporting each change of the first
// column holding one and of their number, then changes the city's funds,
// which has the hospitals' funding looked at again, and follows them a
// little longer.
std::string GeneratorScript()
{
    return ScriptLayout(GameDataFolder::kAmbulanceGroup, GameDataFolder::kClinicBuildingType,
                        kStationColumn + 4) +
           EmergencyScriptStart() + R"(
local function ambulanceCount()
  local _, count = vqmapp.GetOccupantCount("Vehicle", group, "CellRect:0 " .. (road[2] - 2) .. " " ..
                                           lastColumn .. " " .. (road[2] + 2))
  return count or 0
end
)" + kHospitalStart +
           R"(
-- Follows the ambulances for a number of frames, reporting each change.
local seenColumn, seenCount, firstColumn, most, shot = -2, -1, nil, 0, false
local function follow(frames)
  for _ = 1, frames do
    local column, count = vehicleColumn(), ambulanceCount()
    if column ~= seenColumn or count ~= seenCount then
      report("seen", column, count)
      if not firstColumn and column >= 0 then firstColumn = column end
      -- Faded in by the time it is two columns on.
      if not shot and firstColumn and column >= firstColumn + 2 then
        report("shot", column)
        shot = true
      end
      seenColumn, seenCount = column, count
    end
    most = math.max(most, count)
    coroutine.yield()
  end
end

follow(1000)
report("most", most)
-- A change of the city's funds has the vehicle manager look again at which
-- hospitals are funded: an unfunded one's generator would go off and take
-- its ambulance with it.
local funds = vqmgame.budget.total_funds()
vqmgame.budget.deposit_funds(1000)
report("deposited", vqmgame.budget.total_funds() - funds)
follow(300)
report("left", ambulanceCount())
)";
}

// The values of every report of that name, in order.
std::vector<std::vector<std::string>> EmergencyReports(const std::string& output, const std::string& name)
{
    const std::string start = std::string(kEmergencyReportWord) + " " + name + " ";
    std::vector<std::vector<std::string>> reports;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind(start, 0) != 0)
            continue;
        std::istringstream words(line.substr(start.size()));
        std::vector<std::string> values;
        for (std::string value; words >> value;)
            values.push_back(value);
        reports.push_back(values);
    }
    return reports;
}

std::string FirstEmergencyValue(const std::string& output, const std::string& name)
{
    const std::vector<std::string> values = ReportedValues(output, kEmergencyReportWord, name);
    return values.empty() ? std::string() : values.front();
}

// A vehicle in its texture's colour (untextured it would be a lit white).
auto ShowsVehicle(uint32 bgra)
{
    return [bgra](const cX11Window::Picture& screen)
    { return ScreenModelColours::PixelsOfColour(screen, bgra) > kVehiclePixels; };
}

// The columns of the reports of that name whose first value is a column
// on the map, in order.
std::vector<int> ReportedColumns(const std::string& output, const std::string& name)
{
    std::vector<int> columns;
    for (const auto& values : EmergencyReports(output, name))
        if (const int column = std::stoi(values.at(0)); column >= 0)
            columns.push_back(column);
    return columns;
}

// What a hospital script reports before the hospital's ambulances come.
void ExpectTheHospitalPlaced(const std::string& output)
{
    for (const char* command : {"established", "road", "target", "zoom", "hospital"})
        EXPECT_EQ(FirstEmergencyValue(output, command), "0") << command << "\n" << output;
    EXPECT_EQ(FirstEmergencyValue(output, "ready"), "-1") << "no ambulance before the building\n" << output;
}

class EmergencyInTheGame : public GameOnANewCityTest
{
protected:
};
} // namespace

TEST_F(EmergencyInTheGame, ADroppedPylonSendsTheFireTruckAlongTheRoadAndHomeAgain)
{
    ASSERT_TRUE(WriteTestScript(mFolder, kFireScriptName, FireScript()));
    ASSERT_NO_FATAL_FAILURE(StartTheGame({"-NewCity:on", std::string("-LuaScript:") + kFireScriptName}));
    ASSERT_TRUE(mGame->ReadUntil("emergency ready", kFireScriptTimeout)) << mGame->Output();
    const cX11Window::Picture before = mWindow.Grab();
    Save(before, "before-dispatch");
    ASSERT_TRUE(mGame->ReadUntil("emergency shot", kFireScriptTimeout)) << mGame->Output();
    const cX11Window::Picture driving =
        GrabUntil(mWindow, ShowsVehicle(GameDataFolder::kFireTruckBGRA), kVehicleShotTimeout);
    Save(driving, "fire-truck-driving");
    ASSERT_TRUE(mGame->ReadUntil("(0xCBA990D3)", kFireScriptTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::string& output = mGame->Output();

    for (const char* command :
         {"established", "road", "station", "target", "zoom", "tool", "press", "release"})
        EXPECT_EQ(FirstEmergencyValue(output, command), "0") << command << "\n" << output;
    EXPECT_EQ(FirstEmergencyValue(output, "ready"), "-1") << "no truck before the dispatch\n" << output;

    // The truck leaves from beside its station, drives along the road to
    // the call and back, and is gone once home.
    std::vector<int> columns;
    for (const auto& values : EmergencyReports(output, "column"))
        columns.push_back(std::stoi(values.at(0)));
    ASSERT_GE(columns.size(), 3u) << output;
    EXPECT_EQ(columns.back(), -1) << output;
    const int farthest = *std::max_element(columns.begin(), columns.end());
    EXPECT_GE(farthest, kCallColumn - 1) << output;
    EXPECT_LE(farthest, kCallColumn + 1) << output;
    const auto onTheMap = [](int column) { return column >= 0; };
    const auto first = std::find_if(columns.begin(), columns.end(), onTheMap);
    ASSERT_NE(first, columns.end()) << output;
    EXPECT_LE(std::abs(*first - kStationColumn), 1) << output;
    // Home again by the road: after the call it passes the middle of the
    // road and is last seen beside its station.
    const auto atCall = std::find(columns.begin(), columns.end(), farthest);
    const auto last = std::find_if(columns.rbegin(), columns.rend(), onTheMap);
    EXPECT_LE(std::abs(*last - kStationColumn), 1) << output;
    EXPECT_NE(std::find(atCall, columns.end(), (kStationColumn + kCallColumn) / 2), columns.end()) << output;

    // The dispatch begins, the truck works at the scene and stops when it
    // finds nothing to do there, and the dispatch ends with the truck home.
    std::vector<std::string> messages;
    for (const auto& values : EmergencyReports(output, "message"))
        messages.push_back(values.at(0));
    EXPECT_EQ(messages, (std::vector<std::string>{"begun", "working", "stopped", "ended"})) << output;

    // Drawn at zoom 3 while it drives: the screen differs from the one
    // before the dispatch.
    ASSERT_GT(driving.width, 0);
    EXPECT_GT(ChangedShare(before, driving, {0, 0, driving.width, driving.height}), 0.0) << output;
    EXPECT_GT(ScreenModelColours::PixelsOfColour(driving, GameDataFolder::kFireTruckBGRA), kVehiclePixels)
        << "in its red";
    // Its station stands as a box in its own colour.
    EXPECT_GT(ScreenModelColours::PixelsOfColour(before, GameDataFolder::kFireStationBGRA), kVehiclePixels)
        << "the fire station";
}

TEST_F(EmergencyInTheGame, ANewHospitalSendsItsAmbulanceOutOnTheRoadBesideIt)
{
    ASSERT_TRUE(WriteTestScript(mFolder, kHospitalScriptName, HospitalScript()));
    ASSERT_NO_FATAL_FAILURE(StartTheGame({"-NewCity:on", std::string("-LuaScript:") + kHospitalScriptName}));
    ASSERT_TRUE(mGame->ReadUntil("emergency shot", kFireScriptTimeout)) << mGame->Output();
    const cX11Window::Picture driving =
        GrabUntil(mWindow, ShowsVehicle(GameDataFolder::kAmbulanceBGRA), kVehicleShotTimeout);
    Save(driving, "ambulance-driving");
    EXPECT_GT(ScreenModelColours::PixelsOfColour(driving, GameDataFolder::kAmbulanceBGRA), kVehiclePixels)
        << "in its yellow";
    ASSERT_TRUE(mGame->ReadUntil("(0xCBA990D3)", kFireScriptTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::string& output = mGame->Output();

    ExpectTheHospitalPlaced(output);
    // It comes out on the road near the hospital and drives on along it. A
    // new building's response starts from one of the roads in a ring round
    // it, so it may first be seen a column further on.
    const std::vector<int> columns = ReportedColumns(output, "column");
    ASSERT_GE(columns.size(), 2u) << output;
    EXPECT_LE(std::abs(columns.front() - kStationColumn), 2) << output;
    // It may cross a column's edge back and forth as it turns onto the road,
    // so what counts is that it reached another column at all.
    EXPECT_NE(
        std::find_if(columns.begin(), columns.end(), [&](int column) { return column != columns.front(); }),
        columns.end())
        << output;
}

// The ambulance's dispatch life cycle needs a dispatch of the ambulance's
// type, which no service of the game offers; what the game does with a
// hospital's ambulances is the new building's response and the generator
// that its funding keeps on.
TEST_F(EmergencyInTheGame, AFundedClinicsGeneratorKeepsOneAmbulanceOutOnTheRoad)
{
    ASSERT_TRUE(WriteTestScript(mFolder, kGeneratorScriptName, GeneratorScript()));
    ASSERT_NO_FATAL_FAILURE(StartTheGame({"-NewCity:on", std::string("-LuaScript:") + kGeneratorScriptName}));
    ASSERT_TRUE(mGame->ReadUntil("emergency ready", kFireScriptTimeout)) << mGame->Output();
    const cX11Window::Picture before = mWindow.Grab();
    ASSERT_TRUE(mGame->ReadUntil("emergency shot", kFireScriptTimeout)) << mGame->Output();
    const cX11Window::Picture driving = mWindow.Grab();
    Save(driving, "generated-ambulance-driving");
    ASSERT_TRUE(mGame->ReadUntil("emergency left", kFireScriptTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::string& output = mGame->Output();

    ExpectTheHospitalPlaced(output);
    // One at a time: the generator sends no second while its first is out.
    EXPECT_EQ(FirstEmergencyValue(output, "most"), "1") << output;
    // The change of funds found the clinic funded: its generator stayed on,
    // and so did its ambulance.
    EXPECT_EQ(FirstEmergencyValue(output, "deposited"), "1000") << output;
    EXPECT_EQ(FirstEmergencyValue(output, "left"), "1") << output;

    // It comes out on the road beside the clinic and drives on along it.
    const std::vector<int> columns = ReportedColumns(output, "seen");
    ASSERT_FALSE(columns.empty()) << output;
    EXPECT_LE(std::abs(columns.front() - kStationColumn), 1) << output;
    EXPECT_GE(*std::max_element(columns.begin(), columns.end()), kStationColumn + 6) << output;
    // Drawn at zoom 3 while it drives.
    ASSERT_GT(driving.width, 0);
    EXPECT_GT(ChangedShare(before, driving, {0, 0, driving.width, driving.height}), 0.0) << output;
}
