// The built game on the generated data folder: a test script lowers a lake,
// lays a rail loop and two crossing roads, puts a freight train on the loop,
// a bus and two cars on the roads and a ferry on the lake, and quick-saves
// the city. The test reads the saved file itself: the automata managers'
// records with the automata they hold, each automaton's record, and the
// traffic network map's record with its pieces. The game started again on
// the file finds its automata near where they were and saves again; the
// second file is read the same way and compared with the first.
//
// What differs by design between the two saves: boats are dropped when a
// city is loaded (they carry the drop-after-load flag), so the reopened
// city has no ferry; object IDs are numbered afresh by each save; and the
// automata have driven on between the load and the second save, so the
// automata on each traffic tile and their positions change.
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/SavedAutomatonKinds.h"
#include "Platform/Main/tests/SavedCityRecords.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/StarterData/Transport/GameDataAutomata.h"
#include "Platform/StarterData/Transport/GameDataFerry.h"
#include "Platform/StarterData/Transport/GameDataTransit.h"
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"
#include "VQMAutomata/Trains/cVQMTrain.h"
#include "VQMAutomata/Vehicles/cVQMBus.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMAutomata/Watercraft/cVQMWatercraft.h"
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr const char* kSavedAutomataWord = "saved-automata";
constexpr auto kSavedAutomataTimeout = std::chrono::seconds(90);

// The automata the script makes, by name: their groups and the cells where
// they start.
struct tMadeAutomaton
{
    const char* name;
    uint32 group;
    int cellX, cellZ;
};
constexpr tMadeAutomaton kMadeAutomata[] = {
    {"engine", GameDataFolder::kTrainEngineGroup, 21, 20}, {"bus", GameDataFolder::kBusGroup, 19, 26},
    {"carA", GameDataFolder::kAutomatonGroup, 26, 23},     {"carB", GameDataFolder::kAutomatonGroup, 29, 26},
    {"ferry", GameDataFolder::kFerryGroup, 31, 17},
};
// The automata by kind as saved, but for the train's cars: the folder's
// walker group takes the plain vehicle class. The engine adds its cars one
// by one, as the rails behind it clear, up to the length it drew, so the
// cars are counted apart.
const std::map<uint32, int> kSavedVehicles = {
    {cVQMTrain::kCLSID, 1}, {cVQMBus::kCLSID, 1}, {cVQMVehicle::kCLSID, 2}};
constexpr int kLeastTrainCars = 2;
const std::map<uint32, int> kSavedBoats = {{cVQMWatercraft::kCLSID, 1}};

// The network: a rail loop round cells 20 to 22 and two roads crossing at
// (26, 26); the lake lies north-east of them.
constexpr const char* kSavedAutomataLayout = R"(local seaStatus, sea = vqmapp.GetSeaLevel()
report("lake", vqmapp.SetCellAltitude(29, 14, 34, 20, sea - 10))
report("established", vqmapp.SetCityEstablished(1))
report("rail", vqmapp.PlaceNetwork("Rail", 20, 20, 22, 20), vqmapp.PlaceNetwork("Rail", 22, 20, 22, 22),
  vqmapp.PlaceNetwork("Rail", 20, 22, 22, 22), vqmapp.PlaceNetwork("Rail", 20, 20, 20, 22))
report("road", vqmapp.PlaceNetwork("Road", 18, 26, 30, 26), vqmapp.PlaceNetwork("Road", 26, 22, 26, 30))
report("view", vqmapp.Zoom3(), vqmapp.SetViewTarget("cell", 24, 22))
wait(10)
)";
constexpr int kLoopRailCells[][2] = {{20, 20}, {21, 20}, {22, 20}, {22, 21},
                                     {22, 22}, {21, 22}, {20, 22}, {20, 21}};
constexpr int kRoadCrossing[] = {26, 26};

// Made, followed until the train has its cars, reported where they are and
// saved.
constexpr const char* kMakeAndSave = R"(local made = {}
for i, a in ipairs(automata) do
  local y = a.name == "ferry" and sea or 0
  made[i] = vqmgame.automata.create_automaton(a.group, centre(a.x), y, centre(a.z))
end
local waited = 0
while count(kind(carGroup), everywhere) < leastCars and waited < 600 do wait(1) waited = waited + 1 end
wait(20)
for i, a in ipairs(automata) do
  local there, x, z = pcall(function() return made[i].x(), made[i].z() end)
  report("at-" .. a.name, there and math.floor(x / 16) or -1, there and math.floor(z / 16) or -1)
end
report("saved", vqmapp.SaveCityQuick(true))
)";

// The reopened city: how many automata of each made group are within two
// cells of where each was saved, then saved again.
constexpr const char* kFindAndSave = R"(wait(20)
for i, a in ipairs(automata) do
  report("near-" .. a.name, count(kind(a.group), string.format("CellRect:%d %d %d %d", a.x - 2, a.z - 2, a.x + 2, a.z + 2)))
end
report("saved", vqmapp.SaveCityQuick(true))
)";

class SavedAutomataInTheGame : public GameOnANewCityTest
{
protected:
    // Runs the game with the arguments and the script until it has saved,
    // then closes it; the game's output.
    std::string RunUntilSaved(std::vector<std::string> arguments, const std::string& name,
                              const std::string& script)
    {
        EXPECT_TRUE(WriteTestScript(mFolder, name, script));
        arguments.push_back("-LuaScript:" + name);
        StartTheGame(std::move(arguments));
        if (!mGame)
            return {};
        EXPECT_TRUE(mGame->ReadUntil(std::string(kSavedAutomataWord) + " saved", kSavedAutomataTimeout))
            << mGame->Output();
        EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
        return mGame->Output();
    }

    // The script's start: its functions and the automata, at the cells
    // given by name (the made ones' cells when none are given).
    static std::string ScriptStart(const std::map<std::string, std::pair<int, int>>& cells = {})
    {
        std::string automata = "local automata = {\n";
        for (const tMadeAutomaton& made : kMadeAutomata)
        {
            const auto found = cells.find(made.name);
            const auto [x, z] = found == cells.end() ? std::pair(made.cellX, made.cellZ) : found->second;
            automata += "  {name = \"" + std::string(made.name) +
                        "\", group = " + std::to_string(made.group) + ", x = " + std::to_string(x) +
                        ", z = " + std::to_string(z) + "},\n";
        }
        return ScriptWithReports(kSavedAutomataWord) + automata +
               "}\nlocal carGroup = " + std::to_string(GameDataFolder::kTrainCarGroup) +
               "\nlocal leastCars = " + std::to_string(kLeastTrainCars) +
               "\nlocal everywhere = \"CellRect:0 0 63 63\"\n"
               "local function kind(group) return string.format(\"0x%X\", group) end\n";
    }

    static std::vector<std::string> Reported(const std::string& output, const std::string& name)
    {
        return ReportedValues(output, kSavedAutomataWord, name);
    }

    // The saved city's objects, read from a copy: the next save replaces
    // the file.
    cSavedCityObjects ReadSaved(const std::string& copyName)
    {
        cSavedCityObjects objects;
        const std::vector<std::filesystem::path> saved = SavedCityFiles(mFolder);
        EXPECT_EQ(saved.size(), 1u) << "the quick save writes one city file";
        if (saved.empty())
            return objects;
        std::error_code error;
        std::filesystem::copy_file(saved[0], mFolder / copyName,
                                   std::filesystem::copy_options::overwrite_existing, error);
        std::string failure;
        EXPECT_TRUE(objects.Read(saved[0], failure)) << failure;
        return objects;
    }
};

// The automata groups of the saved boats: a boat's record ends with the
// automaton's, whose last field is its group.
std::vector<uint32> SavedBoatGroups(const cSavedCityObjects& objects)
{
    std::vector<uint32> groups;
    for (const auto& [id, body] : objects.Objects(cVQMWatercraft::kCLSID))
    {
        cJXMemIStream stream(body.data(), body.size());
        uint32 group = 0;
        if (stream.SetPosition(body.size() - sizeof group) && stream.GetUint32(group))
            groups.push_back(group);
    }
    return groups;
}

// The saved kinds with the train's cars taken out and counted apart.
std::map<uint32, int> TakeTrainCars(std::map<uint32, int> kinds, int& cars)
{
    cars = kinds[cVQMTrainCar::kCLSID];
    kinds.erase(cVQMTrainCar::kCLSID);
    return kinds;
}

// The length the engine drew, from the fixed end of its record: the
// desired car count, the spawn point, the spawn piece's reference and the
// spawn path key.
std::optional<uint32> SavedDesiredCars(const cSavedCityObjects& objects)
{
    const cSavedCityObjects::Body* body = objects.Single(cVQMTrain::kCLSID);
    constexpr size_t kKeyBytes = 4, kReferenceBytes = 12, kNullReferenceBytes = 8, kPointBytes = 12;
    if (!body || body->size() < kKeyBytes + kReferenceBytes + kPointBytes + 4)
        return std::nullopt;
    cJXMemIStream stream(body->data(), body->size());
    uint64 pieceID = 0;
    stream.SetPosition(body->size() - kKeyBytes - kReferenceBytes);
    stream.GetUint64(pieceID);
    const size_t reference = pieceID != 0 ? kReferenceBytes : kNullReferenceBytes;
    uint32 desired = 0;
    stream.SetPosition(body->size() - kKeyBytes - reference - kPointBytes - 4);
    if (!stream.GetUint32(desired))
        return std::nullopt;
    return desired;
}

// Every automaton on a traffic tile is one the vehicle manager saved; how
// many there are.
size_t ExpectTileAutomataSaved(const cSavedCityObjects& objects, const tSavedTrafficMap& map)
{
    std::set<uint64> saved;
    if (const cSavedCityObjects::Body* body = objects.Single(cVQMVehicleManager::kCLSID))
        if (const std::optional<tSavedAutomataManager> manager = ReadSavedAutomataManager(*body))
            for (const tSavedReference& automaton : manager->automata)
                saved.insert(automaton.id);
    size_t onTiles = 0;
    for (const tSavedTrafficTile& tile : map.tiles)
    {
        onTiles += tile.automata.size();
        for (const tSavedReference& automaton : tile.automata)
            EXPECT_TRUE(saved.count(automaton.id))
                << "cell " << tile.cell << ": " << std::hex << automaton.classID;
    }
    return onTiles;
}

// The traffic map's tiles as (cell, piece class) pairs.
std::set<std::pair<uint32, uint32>> SavedPieces(const tSavedTrafficMap& map)
{
    std::set<std::pair<uint32, uint32>> pieces;
    for (const tSavedTrafficTile& tile : map.tiles)
        pieces.emplace(tile.cell, tile.piece.classID);
    return pieces;
}
} // namespace

TEST_F(SavedAutomataInTheGame, AutomataAndTheTrafficMapSurviveAQuickSaveAndAReopen)
{
    const std::string built = RunUntilSaved({"-NewCity:on"}, "saved_automata.lua",
                                            ScriptStart() + kSavedAutomataLayout + kMakeAndSave);
    ExpectReportedStatusesZero(built, kSavedAutomataWord,
                               {"lake", "established", "rail", "road", "view", "saved"});
    std::map<std::string, std::pair<int, int>> savedCells;
    for (const tMadeAutomaton& made : kMadeAutomata)
    {
        const std::vector<std::string> at = Reported(built, std::string("at-") + made.name);
        ASSERT_EQ(at.size(), 2u) << made.name << "\n" << built;
        ASSERT_NE(at[0], "-1") << made.name << " is there when the city is saved\n" << built;
        savedCells[made.name] = {std::stoi(at[0]), std::stoi(at[1])};
    }

    const cSavedCityObjects first = ReadSaved("first.vqm");
    int firstCars = 0;
    EXPECT_EQ(TakeTrainCars(SavedKinds(first, cVQMVehicleManager::kCLSID), firstCars), kSavedVehicles);
    const std::optional<uint32> desiredCars = SavedDesiredCars(first);
    ASSERT_TRUE(desiredCars.has_value());
    EXPECT_GE(firstCars, kLeastTrainCars);
    EXPECT_LE(firstCars, int(*desiredCars));
    EXPECT_EQ(SavedKinds(first, cVQMWatercraftManager::kCLSID), kSavedBoats);
    EXPECT_EQ(SavedBoatGroups(first), std::vector<uint32>{GameDataFolder::kFerryGroup}) << "the boat's group";
    const std::optional<tSavedTrafficMap> map = SavedTrafficMap(first);
    ASSERT_TRUE(map.has_value()) << "the traffic map's record reads to its end";
    EXPECT_EQ(map->version, kTrafficMapRecordVersion);
    const uint32 side = uint32(std::lround(std::sqrt(double(map->cellCount))));
    ASSERT_EQ(side * side, map->cellCount) << "the city is square";
    const std::set<std::pair<uint32, uint32>> pieces = SavedPieces(*map);
    std::set<uint32> cells;
    for (const auto& [cell, piece] : pieces)
        cells.insert(cell);
    for (const auto& [x, z] : kLoopRailCells)
        EXPECT_TRUE(cells.count(uint32(z) * side + uint32(x))) << "rail " << x << " " << z;
    for (int along = 18; along <= 30; ++along)
        EXPECT_TRUE(cells.count(uint32(kRoadCrossing[1]) * side + uint32(along))) << "road across " << along;
    for (int along = 22; along <= 30; ++along)
        EXPECT_TRUE(cells.count(uint32(along) * side + uint32(kRoadCrossing[0]))) << "road down " << along;
    EXPECT_GT(ExpectTileAutomataSaved(first, *map), 0u) << "the tiles hold the automata on them";

    const std::vector<std::filesystem::path> saved = SavedCityFiles(mFolder);
    ASSERT_EQ(saved.size(), 1u);
    const std::string opened = RunUntilSaved({"-LoadCity:" + saved[0].string()}, "saved_automata_again.lua",
                                             ScriptStart(savedCells) + kFindAndSave);
    for (const tMadeAutomaton& made : kMadeAutomata)
    {
        const std::vector<std::string> near = Reported(opened, std::string("near-") + made.name);
        ASSERT_EQ(near.size(), 1u) << made.name << "\n" << opened;
        if (made.group == GameDataFolder::kFerryGroup)
            EXPECT_EQ(near[0], "0") << "boats are dropped when a city is loaded\n" << opened;
        else
            EXPECT_NE(near[0], "0") << made.name << " is found near where it was saved\n" << opened;
    }
    EXPECT_EQ(Reported(opened, "saved"), std::vector<std::string>{"0"}) << opened;

    const cSavedCityObjects second = ReadSaved("second.vqm");
    int secondCars = 0;
    EXPECT_EQ(TakeTrainCars(SavedKinds(second, cVQMVehicleManager::kCLSID), secondCars), kSavedVehicles);
    EXPECT_EQ(SavedDesiredCars(second), desiredCars) << "the train keeps the length it drew";
    EXPECT_GE(secondCars, firstCars) << "the train keeps its cars";
    EXPECT_LE(secondCars, int(*desiredCars));
    EXPECT_TRUE(SavedKinds(second, cVQMWatercraftManager::kCLSID).empty());
    const std::optional<tSavedTrafficMap> mapAgain = SavedTrafficMap(second);
    ASSERT_TRUE(mapAgain.has_value()) << "the traffic map's record reads to its end";
    EXPECT_EQ(mapAgain->version, kTrafficMapRecordVersion);
    EXPECT_EQ(mapAgain->cellCount, map->cellCount);
    EXPECT_EQ(SavedPieces(*mapAgain), pieces) << "the same pieces on the same cells";
    EXPECT_GT(ExpectTileAutomataSaved(second, *mapAgain), 0u) << "the tiles hold the automata on them";
    EXPECT_EQ(mapAgain->intersections.size(), map->intersections.size());
    EXPECT_EQ(mapAgain->junctionCount, map->junctionCount);
}
