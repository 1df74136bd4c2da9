// The built game on the generated data folder, driven by a test script: it
// lays a road, zones homes and shops along its north side and a small farm
// on its south side, runs fast and counts the buildings that rise on each
// zone until the town has grown. The homes' zone is deeper than a lot, so
// the zone lays streets into it from the road, and its inner lots, which
// face those streets alone, grow too. The screen is kept at zoom 3 over the
// town, where the homes and the shops show in their colours.
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/ScreenModelColours.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/StarterData/GameDataBuildings.h"

#include <gtest/gtest.h>

#include <chrono>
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

bool ShowsHomesAndShops(const cX11Window::Picture& screen)
{
    return ScreenModelColours::PixelsOfColour(screen, GameDataFolder::kHouseBGRA) > kGrownBuildingPixels &&
           ScreenModelColours::PixelsOfColour(screen, GameDataFolder::kShopBGRA) > kGrownBuildingPixels;
}

// The road runs east along row 30. North of it, homes (low-density
// residential) on its west half, eight cells deep, and shops (low-density
// commercial) on its east half; south of it, resource industry: a farm,
// whose fields are the zone's other lots, small enough for a young city's
// construction to pay for, and a street drawn south from the road beside
// it. The script counts the buildings on each zone, and the homes on the
// rows the road's own lots do not reach, every few frames until homes,
// inner homes, shops and the farm stand or its patience ends, and reports
// them with the buildings of the whole city.
std::string GrowScript()
{
    return ScriptWithReports(kGrowReportWord) + R"(
local homes, inner, shops, farm, city = "CellRect:12 22 28 29", "CellRect:12 22 28 27", "CellRect:32 26 48 29",
  "CellRect:32 31 40 34", "CellRect:0 0 63 63"
report("established", vqmapp.SetCityEstablished(1))
report("road", vqmapp.PlaceNetwork("Road", 10, 30, 50, 30))
-- From the road's own cell: it becomes a junction of the two.
report("street", vqmapp.PlaceNetwork("Street", 44, 30, 44, 36))
-- Each zoning's status alone, without its cost.
report("zoned", (vqmapp.PlaceZone(1, 12, 22, 28, 29)), (vqmapp.PlaceZone(4, 32, 26, 48, 29)),
  (vqmapp.PlaceZone(7, 32, 31, 40, 34)))
report("view", vqmapp.Zoom3(), vqmapp.SetViewTarget("cell", 26, 27))
report("speed", vqmapp.SimSpeedFast())
local h, i, s, f = 0, 0, 0, 0
for step = 1, 3000 do
  wait(10)
  h, i, s, f = count("Building", homes), count("Building", inner), count("Building", shops),
    count("Building", farm)
  if h >= )" +
           std::to_string(kLeastHouses) + " and i >= " + std::to_string(kLeastInnerHouses) +
           " and s >= " + std::to_string(kLeastShops) +
           R"( and f >= 1 then break end
end
report("grown", h, s, f, count("Building", city), i)
wait(30)
report("shot")
)";
}

class GrowingCityInTheGame : public GameOnANewCityTest
{
protected:
    GrowingCityInTheGame() : GameOnANewCityTest("growing-city-in-the-game") {}

    std::vector<std::string> Reported(const std::string& name) const
    {
        return ::ReportedValues(mGame->Output(), kGrowReportWord, name);
    }
};
} // namespace

TEST_F(GrowingCityInTheGame, ZonedLandBesideARoadGrowsHomesShopsAndAFarm)
{
    ASSERT_TRUE(WriteTestScript(mFolder, "growing_city.lua", GrowScript()));
    // "on" founds the new city on flat ground.
    ASSERT_NO_FATAL_FAILURE(StartTheGame({"-NewCity:on", "-LuaScript:growing_city.lua"}));
    ASSERT_TRUE(mGame->ReadUntil("grow shot", kGrowthTimeout)) << mGame->Output();
    const cX11Window::Picture screen = GrabUntil(mWindow, ShowsHomesAndShops, kTownShotTimeout);
    Save(screen, "grown-town");
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::string output = mGame->Output();

    for (const char* command : {"established", "road", "street", "zoned", "view", "speed"})
    {
        const std::vector<std::string> values = Reported(command);
        ASSERT_FALSE(values.empty()) << command << "\n" << output;
        for (const std::string& status : values)
            EXPECT_EQ(status, "0") << command << "\n" << output;
    }
    const std::vector<std::string> grown = Reported("grown");
    ASSERT_EQ(grown.size(), 5u) << output;
    const int homes = std::stoi(grown[0]), shops = std::stoi(grown[1]), farm = std::stoi(grown[2]);
    EXPECT_GE(homes, kLeastHouses) << "homes grew on the residential zone\n" << output;
    EXPECT_GE(std::stoi(grown[4]), kLeastInnerHouses)
        << "homes grew on the lots that face the zone's streets\n"
        << output;
    EXPECT_GE(shops, kLeastShops) << "shops grew on the commercial zone\n" << output;
    EXPECT_GE(farm, 1) << "a farm grew on the resource industry zone\n" << output;
    EXPECT_EQ(std::stoi(grown[3]), homes + shops + farm) << "nothing grew off the zones\n" << output;
    EXPECT_GT(ScreenModelColours::PixelsOfColour(screen, GameDataFolder::kHouseBGRA), kGrownBuildingPixels)
        << "the homes show";
    EXPECT_GT(ScreenModelColours::PixelsOfColour(screen, GameDataFolder::kShopBGRA), kGrownBuildingPixels)
        << "the shops show";
}
