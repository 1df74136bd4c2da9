#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "VQM000App/Region/VQMRegionTiles.h"
#include "VQM000App/Region/VQMRegionalCityOnTile.h"
#include "VQM000App/tests/Region/RegionFolderFixture.h"
#include "VQMLib/tests/Utility/FakeRegion.h"

#include <string>

namespace
{
using tLocations = std::vector<cIVQMRegion::cLocation>;

constexpr uint32 kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kOrange = 0xFF8000, kYellow = 0xFFFF00,
                 kWhite = 0xFFFFFF;

// The 8 x 4 layout of the tile rules: 2 x 2 green at (0, 0), 1 x 1 red at
// (2, 0) after the swallowed red at (1, 0), orange starts a 1 x 1, yellow
// and white start nothing, the blue at (4, 0) a 4 x 4, the blue at (2, 1)
// would cross the bottom border.
const std::vector<std::vector<uint32>> kLayout = {
    {kGreen, kRed, kOrange, kYellow, kBlue, 0, 0, 0},
    {0, 0, kBlue, kWhite, 0, 0, 0, 0},
    {kRed, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},
};
const tLocations kLayoutTiles = {{0, 0, 1}, {2, 0, 0}, {4, 0, 2}, {0, 2, 0}};

tLocations Parse(const std::vector<std::vector<uint32>>& rows)
{
    return VQMParseCityLocations(uint32(rows[0].size()), uint32(rows.size()),
                                 [&rows](uint32 x, uint32 y) { return rows[y][x]; });
}

TEST(RegionTiles, EachTileStartsAtAPixelWithOneFullChannel)
{
    const struct
    {
        std::vector<std::vector<uint32>> rows;
        tLocations tiles;
    } kCases[] = {
        {kLayout, kLayoutTiles},
        // A tile starting inside an earlier square starts none; one whose
        // square merely overlaps an earlier square does.
        {{{kGreen, kRed, 0}, {0, kGreen, 0}, {0, 0, 0}}, {{0, 0, 1}}},
        {{{kRed, kGreen, 0}, {0, 0, 0}}, {{0, 0, 0}, {1, 0, 1}}},
        {{{0, kGreen, 0}, {kGreen, 0, 0}, {0, 0, 0}}, {{1, 0, 1}, {0, 1, 1}}},
        {{{0xFF00FF, 0xFF8080, 0x80FF80}}, {{1, 0, 0}}}, // two full channels, a 2 x 2 too tall
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Parse(c.rows), c.tiles);
}

TEST(RegionTiles, TheBoundingRectSpansTheTilesTopLeftUnits)
{
    const struct
    {
        tLocations tiles;
        VQMRect<int> rect;
    } kCases[] = {
        {kLayoutTiles, {0, 0, 4, 2}},
        {{{0, 0, 1}, {2, 0, 0}, {4, 0, 2}}, {}}, // all in one row
        {{}, {}},
        {{{3, 1, 0}, {1, 5, 2}}, {1, 1, 3, 5}},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(VQMCityLocationsBoundingRect(c.tiles), c.rect);
}

TEST_F(RegionFolderTest, TheLayoutFileGivesTheTilesAndAnOversizedOneIsRefused)
{
    WriteLayout("A/config.bmp", kLayout);
    auto region = Region("A");
    region->Init();
    tLocations tiles;
    region->GetCityLocations(tiles);
    EXPECT_EQ(tiles, kLayoutTiles);

    // Without the stock layout in the game data the region has no tiles.
    WriteLayout("B/config.bmp", std::vector<std::vector<uint32>>(1, std::vector<uint32>(257, kRed)));
    auto oversized = Region("B");
    oversized->Init();
    oversized->GetCityLocations(tiles);
    EXPECT_TRUE(tiles.empty());
    WriteText("C/config.bmp", "BM not a picture");
    auto broken = Region("C");
    mLogLines->Clear();
    broken->Init();
    broken->GetCityLocations(tiles);
    EXPECT_TRUE(tiles.empty());
    EXPECT_TRUE(LoggedOnce(Regions("C/config.bmp"))) << LogText();
    EXPECT_NE(LogText().find("takes the stock layout"), std::string::npos) << LogText();
}

// A city founded without the region screen takes the first free tile of the
// smallest size left, of that tile's size and named as a new city, until
// every tile holds a city.
TEST_F(RegionFolderTest, ANewCityTakesTheFirstFreeTileOfTheSmallestSizeLeft)
{
    WriteLayout("A/config.bmp", kLayout);
    WriteCity("A/a.vqm", {2, 0, 1, "Placed", 11});
    auto region = Region("A");
    ASSERT_TRUE(region->Init());
    const tLocations founded = {{0, 2, 0}, {0, 0, 1}, {4, 0, 2}};
    for (const cIVQMRegion::cLocation& tile : founded)
    {
        SCOPED_TRACE(std::to_string(tile.x) + ", " + std::to_string(tile.y));
        cIVQMRegion::tCityHolder* city = VQMCreateRegionalCityOnAFreeTile(*region);
        ASSERT_TRUE(city && *city);
        EXPECT_EQ(region->GetCity(tile.x, tile.y), city);
        int x = -1, z = -1, width = 0, height = 0;
        (*city)->GetPosition(x, z);
        (*city)->GetCitySize(width, height);
        EXPECT_EQ(cIVQMRegion::cLocation({x, z, 0}), cIVQMRegion::cLocation({tile.x, tile.y, 0}));
        EXPECT_EQ(width, 1 << tile.exponent);
        EXPECT_EQ(height, 1 << tile.exponent);
        cJXString name;
        (*city)->GetCityName(name);
        EXPECT_STREQ(name.ToChar(), "New City");
    }
    EXPECT_EQ(VQMCreateRegionalCityOnAFreeTile(*region), nullptr) << "every tile holds a city";
    std::vector<cIVQMRegion::tCityHolder> cities;
    region->GetAllCities(cities);
    EXPECT_EQ(cities.size(), 4u);
}

TEST_F(RegionFolderTest, SettingsOutsideTheirRangeAreIgnoredAndAllAreWrittenBack)
{
    WriteText("A/region.ini", "[Regional Settings]\nName=#0\nTerrain type=2\nWater Min=10\nWater Max=255\n");
    auto region = Region("A");
    region->Init();
    // One line names the file and the values it did without.
    EXPECT_TRUE(LoggedOnce(Regions("A/region.ini"))) << LogText();
    EXPECT_NE(LogText().find("(Terrain type=2, Water Max=255)"), std::string::npos) << LogText();
    EXPECT_STREQ(region->GetName().ToChar(), "#0");
    EXPECT_EQ(region->GetBaseTerrainType(), cIVQMRegion::kBaseTerrainLand);
    uint8 low = 0, high = 0;
    region->GetWaterPrefs(low, high);
    EXPECT_EQ(low, 10);
    EXPECT_EQ(high, 100);
    region->SetBaseTerrainType(cIVQMRegion::kBaseTerrainWater);
    region->Shutdown();

    cJXIniFile ini(cJXString(Regions("A/region.ini").c_str()));
    int32 terrain = 0, maximum = 0;
    EXPECT_TRUE(ini.ReadNumber(cJXString("Regional Settings"), cJXString("Terrain type"), terrain));
    EXPECT_TRUE(ini.ReadNumber(cJXString("Regional Settings"), cJXString("Water Max"), maximum));
    EXPECT_EQ(terrain, 1);
    EXPECT_EQ(maximum, 100);
}

TEST_F(RegionFolderTest, CitiesThatFitNoFreeTileAreMovedToTheDownloads)
{
    WriteLayout("A/config.bmp", kLayout);
    WriteCity("A/a.vqm", {0, 0, 2, "Placed", 11});
    WriteCity("A/b.vqm", {0, 0, 2, "Second", 12}); // the same tile again
    WriteCity("A/c.vqm", {4, 0, 1, "Narrow", 13}); // a 4 x 4 tile, width 1
    WriteCity("A/d.vqm", {2, 0, 1, "Small", 14});  // fits
    WriteText("A/e.vqm", "not a saved city");      // unreadable: stays
    auto region = Region("A");
    EXPECT_TRUE(region->Init());

    std::vector<cIVQMRegion::tCityHolder> cities;
    region->GetAllCities(cities);
    EXPECT_EQ(cities.size(), 2u);
    ASSERT_NE(region->GetCity(1, 1), nullptr);
    EXPECT_EQ((*region->GetCity(1, 1))->GetCitySerialNumber(), 11u);
    EXPECT_EQ(region->GetCity(4, 0), nullptr);
    EXPECT_TRUE(Exists("A/a.vqm") && Exists("A/d.vqm") && Exists("A/e.vqm"));
    EXPECT_FALSE(Exists("A/b.vqm") || Exists("A/c.vqm"));
    EXPECT_TRUE(Exists("Downloads/City - Second.vqm"));
    EXPECT_TRUE(Exists("Downloads/City - Narrow.vqm"));
    EXPECT_TRUE(LoggedOnce(Regions("A/e.vqm"))) << "the unreadable file stays, with a line\n" << LogText();
}

// A file of no settings at all says so; the settings the region keeps in
// place of what it could not use are written back when the game quits, as
// when the player goes to another region.
TEST_F(RegionFolderTest, SettingsItCouldNotUseAreWrittenBackWhenTheGameQuits)
{
    WriteText("G/region.ini", "\x01\x02garbage\nWater Min=300\n\xff");
    auto garbage = Region("G");
    garbage->Init();
    EXPECT_TRUE(LoggedOnce(Regions("G/region.ini"))) << LogText();
    EXPECT_NE(LogText().find("has no [Regional Settings]"), std::string::npos) << LogText();
    garbage->Shutdown();

    WriteText("A/region.ini", "[Regional Settings]\nWater Min=300\n");
    auto region = Region("A");
    region->Init();
    cFakeNation nation;
    nation.mpActive = region;
    mApp->SetNation(&nation);
    EXPECT_TRUE(mApp->Quit());
    mApp->SetNation(nullptr);
    cJXIniFile ini(cJXString(Regions("A/region.ini").c_str()));
    int32 minimum = 0;
    EXPECT_TRUE(ini.ReadNumber(cJXString("Regional Settings"), cJXString("Water Min"), minimum));
    EXPECT_EQ(minimum, 60);
}

TEST_F(RegionFolderTest, ANewRegionTakesTheFirstFreeFolderName)
{
    std::filesystem::create_directories(Regions("My Region"));
    std::filesystem::create_directories(Regions("My Region (2)"));
    cJXAutoRefCount<cVQMRegion> region;
    region = cVQMRegion::CreateRegion(cJXString("My Region"));
    region->Release();
    EXPECT_STREQ(region->GetDirectoryName().ToChar(), "My Region (3)");
    EXPECT_STREQ(region->GetName().ToChar(), "My Region");
    EXPECT_TRUE(Exists("My Region (3)"));
}

TEST_F(RegionFolderTest, MovingACityRenamesItsFileAndPlacesItsSummary)
{
    WriteLayout("A/config.bmp", kLayout);
    WriteCity("A/a.vqm", {2, 0, 1, "Mover", 21});
    auto region = Region("A");
    ASSERT_TRUE(region->Init());
    cIVQMRegionalCity* city = *region->GetCity(2, 0);
    EXPECT_TRUE(region->MoveCity(region, city, 2, 0)) << "its own tile";
    EXPECT_TRUE(Exists("A/a.vqm"));

    EXPECT_TRUE(region->MoveCity(region, city, 0, 2));
    EXPECT_FALSE(Exists("A/a.vqm"));
    EXPECT_TRUE(Exists("A/City - Mover.vqm"));
    ASSERT_NE(region->GetCity(0, 2), nullptr);
    EXPECT_EQ(region->GetCity(2, 0), nullptr);
    int x = 0, z = 0;
    (*region->GetCity(0, 2))->GetPosition(x, z);
    EXPECT_EQ(x * 10 + z, 2) << "the file's summary was moved too";
}

TEST_F(RegionFolderTest, DeletingARegionRemovesItsCitiesAndFolder)
{
    WriteLayout("A/config.bmp", kLayout);
    WriteCity("A/a.vqm", {2, 0, 1, "Gone", 31});
    auto region = Region("A");
    ASSERT_TRUE(region->Init());
    region->Delete();
    EXPECT_FALSE(Exists("A"));
}
} // namespace
