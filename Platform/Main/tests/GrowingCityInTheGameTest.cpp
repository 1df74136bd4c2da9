// The built game on the generated data folder, driven by a test script: it
// lays a road, zones homes and shops along its north side and a small farm
// and light industry on its south side, runs fast and counts the buildings
// that rise on each zone until the town has grown. The homes' zone is
// deeper than a lot, so the zone lays streets into it from the road, and
// its inner lots, which face those streets alone, grow too. The screen is kept at zoom 3 over the
// town, where the homes and the shops show in their colours. Once the town
// has grown, its commuters' traffic brings cars and people onto the road by
// itself, at zoom 3 and at zoom 4: its commuters' own cars among them. A
// coal plant between the zones south of the road powers them all, for
// nothing grows without power.
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/SavedAutomatonKinds.h"
#include "Platform/Main/tests/ScreenModelColours.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/Main/tests/TreasuryLogLines.h"
#include "Platform/Main/tests/WaveScriptPieces.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Civic/GameDataUtilities.h"
#include "Platform/StarterData/Simulation/GameDataSimulators.h"
#include "Platform/StarterData/Transport/GameDataTraffic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr const char* kGrowReportWord = "grow";
// The sanitizer build on a shared machine runs a game month in some ten
// seconds; the town grows in its first months.
constexpr auto kGrowthTimeout = std::chrono::seconds(100);
constexpr auto kTownShotTimeout = std::chrono::seconds(20);
// Fewer than this would be a town of a lot or two.
constexpr int kLeastHouses = 3;
constexpr int kLeastShops = 2;
// Homes on lots that reach the road only by the zone's streets.
constexpr int kLeastInnerHouses = 2;
// A building at zoom 3 is some 60 pixels across.
constexpr size_t kGrownBuildingPixels = 1000;
// The traffic of a grown town: a few cars along the road, each some ten
// pixels long at zoom 3, and a shot taken while they drive.
constexpr auto kTrafficTimeout = std::chrono::seconds(60);
constexpr auto kTrafficShotTimeout = std::chrono::seconds(15);
constexpr int kLeastCars = 3;
constexpr size_t kGrownTownCarPixels = 20;
// The commuters' cars come and go: the city is saved again, a couple of
// seconds apart, until a save holds one.
constexpr int kSaveRounds = 30;
constexpr auto kSaveTimeout = std::chrono::seconds(20);
// The grown town's first two years of money, as the treasury logs them.
constexpr size_t kTreasuryMonths = 24;
constexpr auto kTreasuryTimeout = std::chrono::seconds(420);

bool GrownTownShowsHomesAndShops(const cX11Window::Picture& screen)
{
    return ScreenModelColours::ShowsHomesAndShops(screen, kGrownBuildingPixels);
}

bool ShowsCars(const cX11Window::Picture& screen)
{
    return ScreenModelColours::PixelsOfColour(screen, GameDataFolder::kCarBGRA) > kGrownTownCarPixels;
}

// The road runs east along row 30. North of it, homes (low-density
// residential) on its west half, eight cells deep, and shops (low-density
// commercial) on its east half; south of it, light industry on its west
// half and resource industry on its east half: a farm, whose fields are
// the zone's other lots, small enough for a young city's construction to
// pay for, and a street drawn south from the road beside it. The script
// counts the buildings on each zone, and the homes on the rows the road's
// own lots do not reach, every few frames until homes, inner homes, shops,
// works and the farm stand or its patience ends, and reports them with the
// buildings of the whole city. The coal plant stands south of the road
// between the light industry and the farm, its middle cell given; zoned
// land conducts its power two cells around, so the plant reaches them all.
std::string TownScript()
{
    return ScriptWithReports(kGrowReportWord) +
           "local coalPlant = " + std::to_string(GameDataFolder::kCoalPlantLotID) + "\n" + R"(
local homes, inner, shops, farm, city = "CellRect:12 22 28 29", "CellRect:12 22 28 27", "CellRect:32 26 48 29",
  "CellRect:32 31 40 34", "CellRect:0 0 63 63"
local industry = "CellRect:12 31 28 34"
report("established", vqmapp.SetCityEstablished(1))
report("road", vqmapp.PlaceNetwork("Road", 10, 30, 50, 30))
-- From the road's own cell: it becomes a junction of the two.
report("street", vqmapp.PlaceNetwork("Street", 44, 30, 44, 36))
-- Each zoning's status alone, without its cost.
report("zoned", (vqmapp.PlaceZone(1, 12, 22, 28, 29)), (vqmapp.PlaceZone(4, 32, 26, 48, 29)),
  (vqmapp.PlaceZone(7, 32, 31, 40, 34)), (vqmapp.PlaceZone(8, 12, 31, 28, 34)))
report("plant", vqmapp.PlaceLot(coalPlant, 30, 32, 0, false))
report("view", vqmapp.Zoom3(), vqmapp.SetViewTarget("cell", 26, 27))
report("speed", vqmapp.SimSpeedFast())
local h, i, s, f, w = 0, 0, 0, 0, 0
for step = 1, 3000 do
  wait(10)
  h, i, s, f, w = count("Building", homes), count("Building", inner), count("Building", shops),
    count("Building", farm), count("Building", industry)
  if h >= )" +
           std::to_string(kLeastHouses) + " and i >= " + std::to_string(kLeastInnerHouses) +
           " and s >= " + std::to_string(kLeastShops) +
           R"( and f >= 1 and w >= 1 then break end
end
report("grown", h, s, f, count("Building", city), i, w)
)";
}

std::string GrowScript()
{
    return TownScript() + R"(wait(30)
report("shot")
)";
}

// After the town has grown, no script makes a car: at each zoom the script
// watches the cars and people on and beside the road until a few cars drive
// there, asks for a shot, and keeps watching until the test has it and a
// person and cars that went away were seen: the most cars and people it
// saw, and how often the cars became fewer, which they do as the spawned
// traffic is recalled or drives away.
std::string TrafficScript(const std::filesystem::path& runFolder)
{
    return TownScript() + ScriptSignals(runFolder) + WaveScriptPieces::RoadTraffic(kLeastCars) +
           "local saveRounds = " + std::to_string(kSaveRounds) + "\n" + R"(local road = "CellRect:10 26 50 34"
report("view3", vqmapp.Zoom3(), vqmapp.SetViewTarget("cell", 30, 30))
traffic(3, road)
report("view4", vqmapp.Zoom4(), vqmapp.SetViewTarget("cell", 30, 30))
traffic(4, road)
-- Saved, and saved again a little later while the test has not found its
-- commuters' cars in the file.
for round = 1, saveRounds do
  report("saved" .. round, vqmapp.SaveCityQuick(true))
  while not signalled("read" .. round) do wait(1) end
  if signalled("commuters") then break end
  wait(30)
end
)";
}

// The saved cars that commuters drive: those of the populate layer of the
// traffic simulator's car trips, apart from the cars the lots' trips bring.
int CommutersCars(const cSavedCityObjects& objects)
{
    constexpr uint32 kCarTripsLayer = 1;
    int cars = 0;
    for (const auto& [id, body] : objects.Objects(cVQMVehicle::kCLSID))
        cars += SavedCarPopulateLayer(body) == kCarTripsLayer ? 1 : 0;
    return cars;
}

class GrowingCityInTheGame : public GameOnANewCityTest
{
protected:
    std::vector<std::string> Reported(const std::string& name) const
    {
        return ::ReportedValues(mGame->Output(), kGrowReportWord, name);
    }
};
} // namespace

TEST_F(GrowingCityInTheGame, ZonedLandBesideARoadGrowsHomesShopsAFarmAndIndustry)
{
    ASSERT_TRUE(WriteTestScript(mFolder, "growing_city.lua", GrowScript()));
    // "on" founds the new city on flat ground.
    ASSERT_NO_FATAL_FAILURE(StartTheGame({"-NewCity:on", kUnpacedSim, "-LuaScript:growing_city.lua"}));
    ASSERT_TRUE(mGame->ReadUntil("grow shot", kGrowthTimeout)) << mGame->Output();
    const cX11Window::Picture screen = GrabUntil(mWindow, GrownTownShowsHomesAndShops, kTownShotTimeout);
    Save(screen, "grown-town");
    ASSERT_TRUE(TreasuryLogLines::ReadMonths(*mGame, kTreasuryMonths, kTreasuryTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::string output = mGame->Output();
    // A new city of the first start has the easy difficulty's funds.
    TreasuryLogLines::ExpectATownsScale(TreasuryLogLines::Months(output), GameDataFolder::kStartingFunds[0]);

    ExpectReportedStatusesZero(output, kGrowReportWord,
                               {"established", "road", "street", "zoned", "plant", "view", "speed"});
    const std::vector<std::string> grown = Reported("grown");
    ASSERT_EQ(grown.size(), 6u) << output;
    const int homes = std::stoi(grown[0]), shops = std::stoi(grown[1]), farm = std::stoi(grown[2]),
              works = std::stoi(grown[5]);
    EXPECT_GE(homes, kLeastHouses) << "homes grew on the residential zone\n" << output;
    EXPECT_GE(std::stoi(grown[4]), kLeastInnerHouses)
        << "homes grew on the lots that face the zone's streets\n"
        << output;
    EXPECT_GE(shops, kLeastShops) << "shops grew on the commercial zone\n" << output;
    EXPECT_GE(farm, 1) << "a farm grew on the resource industry zone\n" << output;
    EXPECT_GE(works, 1) << "works grew on the light industry zone\n" << output;
    EXPECT_EQ(std::stoi(grown[3]), homes + shops + farm + works + 1)
        << "nothing but the plant stands off the zones\n"
        << output;
    using namespace ScreenModelColours;
    EXPECT_GT(PixelsOfColours(screen, ColoursGrownOn(kLowDensityResidentialZone)), kGrownBuildingPixels)
        << "the homes show";
    EXPECT_GT(PixelsOfColours(screen, ColoursGrownOn(kLowDensityCommercialZone)), kGrownBuildingPixels)
        << "the shops show";
}

TEST_F(GrowingCityInTheGame, TheGrownTownsCommutersBringCarsAndPeopleOntoTheRoadThatComeAndGo)
{
    ASSERT_TRUE(WriteTestScript(mFolder, "town_traffic.lua", TrafficScript(mFolder)));
    ASSERT_NO_FATAL_FAILURE(StartTheGame({"-NewCity:on", kUnpacedSim, "-LuaScript:town_traffic.lua"}));
    ASSERT_TRUE(mGame->ReadUntil("grow grown", kGrowthTimeout)) << mGame->Output();
    std::vector<std::pair<std::string, cX11Window::Picture>> screens;
    for (const char* zoom : {"3", "4"})
    {
        ASSERT_TRUE(mGame->ReadUntil(std::string("grow shot") + zoom, kTrafficTimeout)) << mGame->Output();
        screens.emplace_back(zoom, GrabUntil(mWindow, ShowsCars, kTrafficShotTimeout));
        Save(screens.back().second, std::string("town-traffic-zoom-") + zoom);
        SignalTheScript(mFolder, std::string("shot") + zoom);
    }
    int commuters = 0;
    for (int round = 1; round <= kSaveRounds && commuters == 0; ++round)
    {
        const std::string name = "saved" + std::to_string(round);
        ASSERT_TRUE(mGame->ReadUntil(std::string(kGrowReportWord) + " " + name + " ", kSaveTimeout))
            << mGame->Output();
        EXPECT_EQ(Reported(name), (std::vector<std::string>{"0"})) << mGame->Output();
        const std::vector<std::filesystem::path> saved = SavedCityFiles(mFolder);
        ASSERT_EQ(saved.size(), 1u) << "the quick save writes one city file";
        cSavedCityObjects objects;
        std::string failure;
        ASSERT_TRUE(objects.Read(saved[0], failure)) << failure;
        commuters = CommutersCars(objects);
        if (commuters > 0)
            SignalTheScript(mFolder, "commuters");
        SignalTheScript(mFolder, "read" + std::to_string(round));
    }
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::string output = mGame->Output();

    for (const char* command : {"view3", "view4"})
        EXPECT_EQ(Reported(command), (std::vector<std::string>{"0", "0"})) << command << "\n" << output;
    EXPECT_GT(commuters, 0) << "commuters drove to work\n" << output;
    for (const auto& [zoom, screen] : screens)
    {
        const std::vector<std::string> traffic = Reported("traffic" + zoom);
        ASSERT_EQ(traffic.size(), 3u) << output;
        EXPECT_GE(std::stoi(traffic[0]), kLeastCars) << "cars drove the road at zoom " << zoom << "\n"
                                                     << output;
        EXPECT_GE(std::stoi(traffic[1]), 1) << "people walked it at zoom " << zoom << "\n" << output;
        EXPECT_GE(std::stoi(traffic[2]), 1) << "cars went away at zoom " << zoom << "\n" << output;
        EXPECT_TRUE(ShowsCars(screen)) << "the cars show at zoom " << zoom;
    }
}
