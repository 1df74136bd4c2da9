// The built game on the generated data folder, driven by one test script
// on one flat new city that holds all its transport and services at once:
// a town of homes and shops zoned on either shore of a lake, which its
// commuters cross by ferry between two terminals; two roads that cross; a
// rail loop with a train; a road loop with a bus stop and a bus; a road
// with a fire station; a police station, whose helipad hosts a helicopter;
// and an airport, whose stand hosts an airplane. The script runs the city
// fast and reports what it sees: the grown town's cars and people at zoom
// 3 and zoom 4, a car held at the crossing's red light, the fire truck a
// dropped dispatch pylon sends, the bus, the train, the ferry, the airplane
// and the helicopter on the move; then it saves the city with its own quick
// save. The test reads the saved file's automata and traffic map records
// itself, and the game opened again on the file finds the automata again.
#include "Platform/Main/tests/FerryLakeTown.h"
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/SavedAutomatonKinds.h"
#include "Platform/Main/tests/SavedCityRecords.h"
#include "Platform/Main/tests/ScreenModelColours.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/Main/tests/WaveScriptPieces.h"
#include "Platform/StarterData/Civic/GameDataEmergency.h"
#include "Platform/StarterData/Transport/GameDataAirport.h"
#include "Platform/StarterData/Transport/GameDataFerry.h"
#include "Platform/StarterData/Transport/GameDataTraffic.h"
#include "Platform/StarterData/Transport/GameDataTransit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// Named apart from the other process tests built with it in one unit.
namespace WaveCityTest
{
namespace
{
constexpr const char* kWaveReportWord = "wave";
constexpr const char* kCityScriptName = "wave_city.lua";
constexpr const char* kReopenScriptName = "wave_city_reopened.lua";
// The sanitizer build on a shared machine runs a game month in some ten
// seconds; the town grows in its first months, while the script watches
// the other pieces of the city.
constexpr auto kStepTimeout = std::chrono::seconds(150);
// The last step follows the train, the bus and the ferry for up to 900
// steps of four frames before the save, as long as the lake town's ferry.
constexpr auto kTransitTimeout = std::chrono::seconds(400);
constexpr auto kWaveCityShotTimeout = std::chrono::seconds(15);

// The town on the lake, whose commuters take the ferry.
using namespace FerryLakeTown;

constexpr int kLeastHomes = 3;
constexpr int kLeastShops = 2;
// The grown town's traffic: a few cars at once on its roads.
constexpr int kLeastCars = 3;
constexpr size_t kWaveCityCarPixels = 20;

// East of the town: the crossing, the rail loop and the bus's loop with
// its stop on the north side; the police station and the airport between
// them; south-west, the fire station's road along kFireRoadRow, the station
// beside it at kStationColumn and the call at kCallColumn.
constexpr int kCrossing[] = {48, 46};
constexpr int kRailLoop[] = {40, 3, 42, 5};
constexpr int kBusLoop[] = {50, 3, 54, 5};
constexpr int kBusStop[] = {52, 2};
constexpr int kPoliceLot[] = {42, 20};
constexpr int kAirportLot[] = {52, 28};
constexpr int kFireRoadRow = 56;
constexpr int kFireRoadFirst = 2;
constexpr int kFireRoadLast = 20;
constexpr int kStationColumn = 4;
constexpr int kCallColumn = 16;

// A light is red for the road light cycle, five seconds by default; a
// loaded machine's frames stretch the wait a script measures.
constexpr double kLongestRedSeconds = 12.0;
// How far, in metres, each transit vehicle drives while it is followed,
// and how far each aircraft rises and moves (the airplane taxis).
constexpr double kLeastDriven = 16.0;
constexpr double kHelicopterRise = 20.0;
constexpr double kHelicopterMove = 8.0;
constexpr double kAirplaneTaxi = 30.0;

std::string Local(const char* name, long long value)
{
    return std::string("local ") + name + " = " + std::to_string(value) + "\n";
}

std::string Cells(const char* name, std::initializer_list<int> cells)
{
    std::string text = std::string("local ") + name + " = {";
    for (const int cell : cells)
        text += std::to_string(cell) + ", ";
    return text + "}\n";
}

std::string Kind(const char* name, uint32 group)
{
    return std::string("local ") + name + " = \"" + OccupantKindText(group) + "\"\n";
}

// The layout and the folder's lots, groups and buttons as the script's
// locals, with the names the shared script pieces expect.
std::string CityLayout()
{
    return FerryLakeTown::ScriptLocals() + Local("crossCellX", kCrossing[0]) +
           Local("crossCellZ", kCrossing[1]) +
           Cells("railLoop", {kRailLoop[0], kRailLoop[1], kRailLoop[2], kRailLoop[3]}) +
           Cells("busLoop", {kBusLoop[0], kBusLoop[1], kBusLoop[2], kBusLoop[3]}) +
           Cells("busStop", {kBusStop[0], kBusStop[1]}) + Cells("policeAt", {kPoliceLot[0], kPoliceLot[1]}) +
           Cells("airportAt", {kAirportLot[0], kAirportLot[1]}) +
           Cells("road", {kFireRoadFirst, kFireRoadRow, kFireRoadLast, kFireRoadRow}) +
           Local("lastColumn", kFireRoadLast + 2) + Local("stationColumn", kStationColumn) +
           Local("callColumn", kCallColumn) + Local("busStopLot", GameDataFolder::kBusStopLotID) +
           Local("policeLot", GameDataFolder::kPoliceStationLotID) +
           Local("airportLot", GameDataFolder::kAirportLotID) +
           Local("fireStation", GameDataFolder::kFireStationBuildingType) +
           Local("heliButton", GameDataFolder::kPoliceHelicopterDispatchButton) +
           Local("planeButton", GameDataFolder::kFirePlaneDispatchButton) +
           Local("engineGroup", GameDataFolder::kTrainEngineGroup) +
           Local("busGroup", GameDataFolder::kBusGroup) + Local("carGroup", GameDataFolder::kCarGroup) +
           Local("pedestrianGroup", GameDataFolder::kPedestrianGroup) +
           Local("cyclesPerSecond", int64(SDL_GetPerformanceFrequency())) +
           Kind("carKind", GameDataFolder::kCarGroup) + Kind("group", GameDataFolder::kFireTruckGroup) +
           Kind("heli", GameDataFolder::kPoliceHelicopterGroup) +
           Kind("plane", GameDataFolder::kAirplaneGroup) +
           Kind("engineKind", GameDataFolder::kTrainEngineGroup) +
           Kind("busKind", GameDataFolder::kBusGroup) + R"(
local function seconds() local status, cycles = vqmapp.GetTimerTime() return cycles / cyclesPerSecond end
local town = rect(westRoad - zoneDepth - 1, townNorth - 2, eastRoad + zoneDepth + 1, townSouth + 2)
local city = rect(0, 0, 63, 63)
)";
}

std::string ScriptStart(const std::filesystem::path& runFolder)
{
    return ScriptWithReports(kWaveReportWord) + ScriptSignals(runFolder) + CityLayout() +
           ScriptAircraftLocator() + WaveScriptPieces::FerryTerminals() + FerryLakeTown::TownFunctions() +
           WaveScriptPieces::CrossingWatch() + WaveScriptPieces::RoadTraffic(kLeastCars) +
           WaveScriptPieces::VehicleColumn() + WaveScriptPieces::ClickTheViewMiddle() +
           WaveScriptPieces::SendByButton();
}

// The city laid out: the lake lowered before the city is founded, as a
// player shapes the land, then the town, the networks and the lots.
constexpr const char* kBuildTheCity = R"(
local seaStatus, sea = vqmapp.GetSeaLevel()
lowerTheLake(sea)
report("established", vqmapp.SetCityEstablished(1))
report("view", vqmapp.Zoom3(), vqmapp.SetViewTarget("cell", lakeMiddle, terminalRow))
-- Daylight throughout, for the screenshots.
report("speed", vqmapp.SimSpeedFast(), vqmapp.EnableDayOnly())
wait(10)
buildTheTown()
report("crossing", vqmapp.PlaceNetwork("Road", crossCellX - 4, crossCellZ, crossCellX + 4, crossCellZ),
  vqmapp.PlaceNetwork("Road", crossCellX, crossCellZ - 4, crossCellX, crossCellZ + 4))
local function loop(network, corners)
  local x1, z1, x2, z2 = corners[1], corners[2], corners[3], corners[4]
  return vqmapp.PlaceNetwork(network, x1, z1, x2, z1), vqmapp.PlaceNetwork(network, x2, z1, x2, z2),
    vqmapp.PlaceNetwork(network, x1, z2, x2, z2), vqmapp.PlaceNetwork(network, x1, z1, x1, z2)
end
report("rail", loop("Rail", railLoop))
report("bus-road", loop("Road", busLoop))
report("bus-stop", vqmapp.PlaceLot(busStopLot, busStop[1], busStop[2], 0, false))
report("fire-road", vqmapp.PlaceNetwork("Road", road[1], road[2], road[3], road[4]))
report("fire-station", vqmapp.PlaceBuilding(fireStation, centre(stationColumn), centre(road[2] + 1)))
report("police", vqmapp.PlaceLot(policeLot, policeAt[1], policeAt[2], 0, false))
report("airport", vqmapp.PlaceLot(airportLot, airportAt[1], airportAt[2], 2, false))
)";

// The crossing, the fire dispatch and the aircraft watched in turn, with
// the view on each.
constexpr const char* kWatchTheCity = R"(
report("view-crossing", vqmapp.SetViewTarget("cell", crossCellX, crossCellZ))
wait(10)
watch(3)

-- A pylon dropped with the fire dispatch tool on the road by the call.
report("fire-view", vqmapp.SetViewTarget("cell", callColumn, road[2] + 1))
wait(10)
report("fire-ready", vehicleColumn())
report("fire-tool", vqmapp.DispatchFireTool())
clickTheViewMiddle("fire-")
local first, farthest = -1, -1
for frame = 1, 3000 do
  local column = vehicleColumn()
  if column >= 0 and first < 0 then first = column end
  farthest = math.max(farthest, column)
  if farthest >= callColumn - 1 then break end
  wait(2)
end
report("truck", first, farthest)

-- Both aircraft at home, then sent out with the panel's buttons.
local frames = 0
while (all(heli) == 0 or all(plane) == 0) and frames < 600 do frames = frames + 10; wait(10) end
report("parked", all(heli), all(plane))
local heliHome, planeHome = {locate(heli)}, {locate(plane)}
report("heli-home", unpack(heliHome))
report("plane-home", unpack(planeHome))
send("plane", planeButton, {airportAt[1] + 4, airportAt[2] + 8})
send("heli", heliButton, {policeAt[1], policeAt[2] + 4})
local heliUp, planeOut = false, false
frames = 0
while not (heliUp and planeOut) and frames < 6000 do
  if not heliUp and away({locate(heli)}, heliHome, heliRise, heliMove) then
    report("heli-up", locate(heli))
    heliUp = true
  end
  if not planeOut and away({locate(plane)}, planeHome, -1, planeTaxi) then
    report("plane-out", locate(plane))
    planeOut = true
  end
  wait(10)
  frames = frames + 10
end
)";

// Then the grown town's traffic; last the train, the bus and the ferry,
// and the save.
constexpr const char* kWatchTheTownAndSave = R"(
-- The town grown, and its traffic at zoom 3 and zoom 4.
growTheTown(leastHomes, leastShops)
report("view3", vqmapp.Zoom3(), vqmapp.SetViewTarget("cell", westRoad, terminalRow))
traffic(3, town)
report("view4", vqmapp.Zoom4(), vqmapp.SetViewTarget("cell", westRoad, terminalRow))
traffic(4, town)
-- Last, the train and the bus put on their loops while the view is on
-- them, followed until each drove its distance (how far each drove) and
-- saved with the city: a bus the view has long left is not saved with the
-- city. Meanwhile the ferry that the commuters' route brings, which runs
-- its route wherever the view is, is awaited and followed there and back.
report("view-transit", vqmapp.SetViewTarget("cell", math.floor((railLoop[3] + busLoop[1]) / 2), railLoop[2] + 1))
wait(10)
local engine = vqmgame.automata.create_automaton(engineGroup, centre(railLoop[1] + 1), 0, centre(railLoop[2]))
local bus = vqmgame.automata.create_automaton(busGroup, centre(busLoop[1]), 0, centre(busLoop[2] + 1))
report("transit", engine ~= nil, bus ~= nil)
local driven, last = {0, 0}, {}
local ferries, lookAtTheFerry, ends = 0, ferryEnds(), ""
for step = 1, 900 do
  if driven[1] > leastDriven and driven[2] > leastDriven and #ends >= endsThereAndBack then break end
  for i, vehicle in ipairs({engine, bus}) do
    local there, x, z = pcall(function() return vehicle.x(), vehicle.z() end)
    if there then
      if last[i] then driven[i] = driven[i] + math.sqrt((x - last[i][1]) ^ 2 + (z - last[i][2]) ^ 2) end
      last[i] = {x, z}
    end
  end
  if ferries == 0 then
    ferries = count(ferryKind, lake)
    if ferries > 0 then report("ferries", ferries) end
  end
  ends = lookAtTheFerry()
  wait(4)
end
if ferries == 0 then report("ferries", 0) end
report("ends", ends)
report("driven", string.format("%.1f", driven[1]), string.format("%.1f", driven[2]))
report("saved", vqmapp.SaveCityQuick(true))
)";

std::string CityScript(const std::filesystem::path& runFolder)
{
    const auto number = [](const char* name, double value)
    { return std::string("local ") + name + " = " + std::to_string(value) + "\n"; };
    return ScriptStart(runFolder) + Local("leastHomes", kLeastHomes) + Local("leastShops", kLeastShops) +
           number("leastDriven", kLeastDriven) + number("heliRise", kHelicopterRise) +
           number("heliMove", kHelicopterMove) + number("planeTaxi", kAirplaneTaxi) + kBuildTheCity +
           kWatchTheCity + kWatchTheTownAndSave;
}

// The reopened city: its train and bus on their loops, and the town's
// buildings.
std::string ReopenedScript(const std::filesystem::path& runFolder)
{
    return ScriptStart(runFolder) + R"(
local function onLoop(kind, corners) return count(kind, rect(corners[1] - 1, corners[2] - 1, corners[3] + 1, corners[4] + 1)) end
local waited = 0
while waited < 600 and (onLoop(engineKind, railLoop) == 0 or onLoop(busKind, busLoop) == 0) do
  wait(10)
  waited = waited + 10
end
report("found", onLoop(engineKind, railLoop), onLoop(busKind, busLoop), count("Building", homes),
  count("Building", shops))
)";
}

bool ShowsCars(const cX11Window::Picture& screen)
{
    return ScreenModelColours::PixelsOfColour(screen, GameDataFolder::kCarBGRA) > kWaveCityCarPixels;
}

class WaveCityInTheGame : public GameOnANewCityTest
{
protected:
    std::vector<std::string> Reported(const std::string& name) const
    {
        return ::ReportedValues(mGame->Output(), kWaveReportWord, name);
    }

    bool ReadUntilReported(const std::string& name, std::chrono::seconds timeout = kStepTimeout)
    {
        return mGame->ReadUntil(std::string(kWaveReportWord) + " " + name, timeout);
    }

    // Every report of those names gave status 0.
    void ExpectDone(std::initializer_list<const char*> commands) const
    {
        ExpectReportedStatusesZero(mGame->Output(), kWaveReportWord, commands);
    }

    std::vector<double> Numbers(const std::string& name) const
    {
        std::vector<double> numbers;
        for (const std::string& value : Reported(name))
            numbers.push_back(std::stod(value));
        return numbers;
    }
};
} // namespace

TEST_F(WaveCityInTheGame, OneCityRunsItsTrafficTransitEmergencyAndAircraftAndKeepsThemThroughASave)
{
    ASSERT_TRUE(WriteTestScript(mFolder, kCityScriptName, CityScript(mFolder)));
    // "on" founds the new city on flat ground.
    ASSERT_NO_FATAL_FAILURE(
        StartTheGame({"-NewCity:on", kUnpacedSim, std::string("-LuaScript:") + kCityScriptName}));
    std::vector<std::pair<std::string, cX11Window::Picture>> screens;
    for (const char* zoom : {"3", "4"})
    {
        ASSERT_TRUE(ReadUntilReported(std::string("shot") + zoom)) << mGame->Output();
        screens.emplace_back(zoom, GrabUntil(mWindow, ShowsCars, kWaveCityShotTimeout));
        Save(screens.back().second, std::string("wave-city-zoom-") + zoom);
        SignalTheScript(mFolder, std::string("shot") + zoom);
    }
    ASSERT_TRUE(ReadUntilReported("saved", kTransitTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::string output = mGame->Output();

    ExpectDone({"lake",        "established",  "view",        "speed",      "roads",         "terminals",
                "zoned",       "plants",       "crossing",    "rail",       "bus-road",      "bus-stop",
                "fire-road",   "fire-station", "police",      "airport",    "view-crossing", "view-transit",
                "fire-view",   "fire-tool",    "fire-cursor", "fire-press", "fire-release",  "plane-button",
                "plane-press", "heli-button",  "heli-press",  "view3",      "view4",         "saved"});
    EXPECT_EQ(Reported("placed"), (std::vector<std::string>{"1", "1", "4", "4"})) << output;
    EXPECT_EQ(Reported("transit"), (std::vector<std::string>{"true", "true"})) << output;

    // A car stood at the crossing's red light, not for ever, and drove on.
    const std::vector<std::string> crossed = Reported("crossed3");
    ASSERT_EQ(crossed.size(), 5u) << output;
    EXPECT_GE(std::stod(crossed[0]), 1.0) << output;
    EXPECT_LT(std::stod(crossed[0]), kLongestRedSeconds) << output;
    EXPECT_EQ(crossed[4], "true") << "it drove through the crossing\n" << output;

    // The train and the bus drove their loops.
    const std::vector<double> driven = Numbers("driven");
    ASSERT_EQ(driven.size(), 2u) << output;
    EXPECT_GT(driven[0], kLeastDriven) << "the train\n" << output;
    EXPECT_GT(driven[1], kLeastDriven) << "the bus\n" << output;

    // No truck before the pylon; then one leaves from by its station and
    // drives to the call.
    EXPECT_EQ(Reported("fire-ready"), std::vector<std::string>{"-1"}) << output;
    const std::vector<double> truck = Numbers("truck");
    ASSERT_EQ(truck.size(), 2u) << output;
    EXPECT_GE(truck[0], 0) << "a fire truck came out\n" << output;
    EXPECT_LE(std::abs(truck[0] - kStationColumn), 1) << output;
    EXPECT_GE(truck[1], kCallColumn - 1) << "it reached the call\n" << output;

    // The helicopter rose off its pad; the airplane taxied out.
    EXPECT_EQ(Reported("parked"), (std::vector<std::string>{"1", "1"})) << output;
    const std::vector<double> heliHome = Numbers("heli-home"), heliUp = Numbers("heli-up");
    const std::vector<double> planeHome = Numbers("plane-home"), planeOut = Numbers("plane-out");
    ASSERT_EQ(heliHome.size(), 3u) << output;
    ASSERT_EQ(heliUp.size(), 3u) << output;
    ASSERT_EQ(planeHome.size(), 3u) << output;
    ASSERT_EQ(planeOut.size(), 3u) << output;
    EXPECT_GT(heliUp[1] - heliHome[1], kHelicopterRise) << output;
    EXPECT_GT(std::hypot(planeOut[0] - planeHome[0], planeOut[2] - planeHome[2]), kAirplaneTaxi) << output;

    // The town grew; its own traffic brought cars and people at both zooms,
    // and cars went away again.
    const std::vector<std::string> grown = Reported("grown");
    ASSERT_EQ(grown.size(), 2u) << output;
    EXPECT_GE(std::stoi(grown[0]), kLeastHomes) << output;
    EXPECT_GE(std::stoi(grown[1]), kLeastShops) << output;
    for (const auto& [zoom, screen] : screens)
    {
        const std::vector<std::string> traffic = Reported("traffic" + zoom);
        ASSERT_EQ(traffic.size(), 3u) << output;
        EXPECT_GE(std::stoi(traffic[0]), kLeastCars) << "cars at zoom " << zoom << "\n" << output;
        EXPECT_GE(std::stoi(traffic[1]), 1) << "people at zoom " << zoom << "\n" << output;
        EXPECT_GE(std::stoi(traffic[2]), 1) << "cars went away at zoom " << zoom << "\n" << output;
        EXPECT_TRUE(ShowsCars(screen)) << "the cars show at zoom " << zoom;
    }

    // The commuters' ferry crossed the lake and came back.
    EXPECT_EQ(Reported("ferries"), std::vector<std::string>{"1"}) << output;
    const std::vector<std::string> ends = Reported("ends");
    ASSERT_EQ(ends.size(), 1u) << output;
    EXPECT_GE(ends[0].size(), kEndsThereAndBack) << "the ferry went there and back\n" << output;

    // The saved records, read from the file.
    const std::vector<std::filesystem::path> saved = SavedCityFiles(mFolder);
    ASSERT_EQ(saved.size(), 1u) << "the quick save writes one city file";
    cSavedCityObjects objects;
    std::string failure;
    ASSERT_TRUE(objects.Read(saved[0], failure)) << failure;
    const std::map<uint32, int> vehicles = SavedKinds(objects, cVQMVehicleManager::kCLSID);
    EXPECT_EQ(vehicles.count(cVQMTrain::kCLSID), 1u) << "the train is saved";
    EXPECT_EQ(vehicles.count(cVQMBus::kCLSID), 1u) << "the bus is saved";
    EXPECT_EQ(SavedKinds(objects, cVQMWatercraftManager::kCLSID).count(cVQMWatercraft::kCLSID), 1u)
        << "the ferry is saved";
    const std::optional<tSavedTrafficMap> map = SavedTrafficMap(objects);
    ASSERT_TRUE(map.has_value()) << "the traffic map's record reads to its end";
    EXPECT_EQ(map->version, kTrafficMapRecordVersion);
    EXPECT_FALSE(map->tiles.empty());

    // Opened again: the train and the bus on their loops, the town standing.
    ASSERT_TRUE(WriteTestScript(mFolder, kReopenScriptName, ReopenedScript(mFolder)));
    ASSERT_NO_FATAL_FAILURE(
        StartTheGame({"-LoadCity:" + saved[0].string(), std::string("-LuaScript:") + kReopenScriptName}));
    ASSERT_TRUE(ReadUntilReported("found")) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::vector<std::string> found = Reported("found");
    ASSERT_EQ(found.size(), 4u) << mGame->Output();
    EXPECT_EQ(found[0], "1") << "the train\n" << mGame->Output();
    EXPECT_EQ(found[1], "1") << "the bus\n" << mGame->Output();
    EXPECT_GE(std::stoi(found[2]), kLeastHomes) << mGame->Output();
    EXPECT_GE(std::stoi(found[3]), kLeastShops) << mGame->Output();
}
} // namespace WaveCityTest
