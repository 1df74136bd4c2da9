// The water areas, the sea's reach and the moisture map.
#include "VQMSim/Weather/VQMMakeWaterAreaList.h"
#include "VQMSim/tests/Weather/WeatherFixture.h"

namespace
{
bool SameRect(const cJXRect& a, const cJXRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
} // namespace

// The search asks for 3 cells one way and 5 the other, either way round: a 3 by 5 block passes in
// both orientations, 3 by 4 and 4 by 3 are too short, and strips two cells wide fail at whatever
// length.
TEST_F(WeatherTest, WaterAreasNeedThreeCellsOneWayAndFiveTheOther)
{
    struct tCase
    {
        cJXRect water; // inclusive
        bool found;
    };
    for (const tCase& c :
         {tCase{{0, 0, 2, 4}, true}, tCase{{0, 0, 4, 2}, true}, tCase{{0, 0, 2, 3}, false},
          tCase{{0, 0, 3, 2}, false}, tCase{{4, 4, 5, 15}, false}, tCase{{3, 3, 15, 4}, false}})
    {
        // The search judges a cell by its height against the sea level, so clearing the heights
        // dries out the previous case although its cells stay in mWater.
        mTerrain.mHeights.clear();
        mTerrain.Flood(c.water.left, c.water.top, c.water.right, c.water.bottom);
        std::vector<cJXRect> areas;
        EXPECT_EQ(VQMMakeWaterAreaList(&mTerrain, areas, 3, 5, kCells, kCells, 16, 16, nullptr), c.found)
            << c.water.left << "," << c.water.top << "-" << c.water.right << "," << c.water.bottom;
        // Found areas have exclusive ends, the flooded boxes inclusive ones: water over 0,0 to 2,4
        // comes back as 0,0 to 3,5.
        const cJXRect expected{c.water.left, c.water.top, c.water.right + 1, c.water.bottom + 1};
        EXPECT_TRUE(!c.found || (areas.size() == 1 && SameRect(areas.front(), expected)));
    }
}

TEST_F(WeatherTest, AnAreaNarrowsAsItGrowsDownAndItsCellsAreNotUsedAgain)
{
    // Six wide for two rows, then four wide for three more, then two.
    mTerrain.Flood(2, 0, 7, 1);
    mTerrain.Flood(3, 2, 6, 4);
    mTerrain.Flood(3, 5, 4, 5);
    std::vector<cJXRect> areas;
    ASSERT_TRUE(VQMMakeWaterAreaList(&mTerrain, areas, 5, 3, kCells, kCells, 16, 16, nullptr));
    ASSERT_EQ(areas.size(), 1u);
    // Columns 3 to 6 over rows 0 to 4. Taking in row 5 would narrow the area to two cells, below
    // the 3 asked for, and the leftovers in columns 2 and 7 are too small for an area of their
    // own.
    EXPECT_TRUE(SameRect(areas.front(), {3, 0, 7, 5}));
}

// An area lies at the edge when it starts at 0 or its exclusive end reaches 15, one less than the
// city's 16 cells. An end of 14 is dropped.
TEST_F(WeatherTest, OnlyAreasAtTheCitysEdgeTemperIt)
{
    cTestWeatherSimulator& weather = NewSimulator();
    struct tCase
    {
        cJXRect area; // exclusive ends
        bool kept;
    };
    for (const tCase& c :
         {tCase{{0, 5, 3, 10}, true}, tCase{{5, 0, 10, 3}, true}, tCase{{12, 5, 15, 10}, true},
          tCase{{11, 5, 14, 10}, false}, tCase{{5, 12, 10, 15}, true}, tCase{{4, 4, 9, 9}, false}})
    {
        std::vector<cJXRect> areas{c.area};
        weather.RemoveWaterThatIsNotAtCityEdge(areas);
        EXPECT_EQ(areas.size(), c.kept ? 1u : 0u) << c.area.left << "," << c.area.top;
    }
}

TEST_F(WeatherTest, AnInlandLakeLeavesTheWindPrevailingFromXAndNoCellTempered)
{
    mTerrain.Flood(5, 5, 10, 10);
    cTestWeatherSimulator& weather = NewSimulator();
    // Without deviation the target direction comes out exact, so it can be compared for equality.
    weather.mfWindDeviation = 0.0f;
    weather.DoMonthlySimulation(1, 2000);
    EXPECT_TRUE(weather.mWaterAreas.empty());
    for (const auto& column : weather.mSeaModeratedCells)
        for (bool tempered : column)
            ASSERT_FALSE(tempered);
    EXPECT_EQ(weather.mTargetWindDirection, (VQMPoint<float>{1.0f, 0.0f}));
}

TEST_F(WeatherTest, TheSeaTempersCellsWithinItsReachAndTheWindBlowsFromIt)
{
    // The sea along the far z edge.
    mTerrain.Flood(0, 12, kCells - 1, kCells - 1);
    cTestWeatherSimulator& weather = NewSimulator();
    weather.mfWindDeviation = 0.0f;
    weather.DoMonthlySimulation(1, 2000);
    ASSERT_EQ(weather.mWaterAreas.size(), 1u);
    // The first water row is 12 and the sea reaches 6 cells inland, so rows 6 to 15 of the column
    // are tempered and rows 0 to 5 are not.
    for (int z = 0; z < kCells; ++z)
        EXPECT_EQ(weather.mSeaModeratedCells[3][size_t(z)], z >= 12 - 6) << z;
    EXPECT_EQ(weather.mTargetWindDirection, (VQMPoint<float>{0.0f, -1.0f}));
}

// Runs the same pass twice with the map overwritten by 3 in between; a pass that built on the
// previous map would give a different second result.
TEST_F(WeatherTest, MoistureStartsFromTheBaseEveryTime)
{
    mTerrain.Flood(0, 0, 1, kCells - 1);
    mTerrain.mHeights[{12, 8}] = 40.0f;
    mTerrain.mHeights[{12, 3}] = -20.0f;
    // The ridge's slope faces away from the wind along x.
    mTerrain.mNormal = {0.6f, 0.8f, 0.0f};
    cTestWeatherSimulator& weather = NewSimulator();
    for (auto& column : weather.mMoistureVariation)
        std::fill(column.begin(), column.end(), uint8(80));
    weather.SimulateMoisture({0, 0, kCells, kCells});
    const auto first = weather.mMoistureMap;
    for (auto& column : weather.mMoistureMap)
        std::fill(column.begin(), column.end(), uint8(3));
    weather.SimulateMoisture({0, 0, kCells, kCells});
    EXPECT_EQ(weather.mMoistureMap, first);

    // The plain holds its base and the humidity (128); water and the
    // hollow are wetter, the lee side of the ridge drier.
    const uint8 plain = 80 + 128;
    // Cell 6,12 is farther than the blur's two cells from the water, the ridge and the hollow, and
    // the blur keeps an even field: (208 * 16 + 8) / 16 = 208.
    EXPECT_EQ(first[6][12], plain);
    EXPECT_GT(first[0][8], plain);
    EXPECT_GT(first[12][3], plain);
    EXPECT_LT(first[12][8], plain);
}

TEST_F(WeatherTest, MoistureFollowsAnIndependentModelOfTheFilters)
{
    // A plain without water: every cell gets the humidity level on its base,
    // then the five-tap blur, mirrored at the edges.
    cTestWeatherSimulator& weather = NewSimulator();
    weather.mfCurrentHumidity = 0.4f;
    weather.SimulateMoisture({0, 0, kCells, kCells});
    // 0.4 of the byte range: 0.4 * 255 = 102.
    const int humid = 102;
    // Reflects about the edge cell without repeating it: -1 becomes 1, and 16 becomes 2 * 15 - 16
    // = 14.
    auto mirrored = [](int i) { return i < 0 ? -i : (i >= kCells ? 2 * (kCells - 1) - i : i); };
    auto wet = [&](int x, int z)
    { return std::min(255, weather.mMoistureVariation[size_t(x)][size_t(z)] + humid); };
    // The taps add up to 16, so adding 8 before dividing by 16 rounds to nearest. Both passes
    // round, z first and then x, and the exact comparison depends on that order.
    const int taps[5] = {1, 4, 6, 4, 1};
    for (int x = 0; x < kCells; ++x)
        for (int z = 0; z < kCells; ++z)
        {
            int sum = 0;
            for (int i = -2; i <= 2; ++i)
            {
                int column = 0;
                for (int j = -2; j <= 2; ++j)
                    column += taps[j + 2] * wet(mirrored(x + i), mirrored(z + j));
                sum += taps[i + 2] * ((column + 8) / 16);
            }
            ASSERT_EQ(weather.mMoistureMap[size_t(x)][size_t(z)], (sum + 8) / 16) << x << "," << z;
        }
}

TEST_F(WeatherTest, AnUpdateInMetresRecomputesOnlyItsCells)
{
    cTestWeatherSimulator& weather = NewSimulator();
    for (auto& column : weather.mMoistureMap)
        std::fill(column.begin(), column.end(), uint8(3));
    // In cells of 16 m the box runs from 4 to 5.5 along x and 4 to 6 along z. The partly covered
    // column 5 is recomputed too.
    weather.UpdateMoisture({16 * 4, 16 * 4, 16 * 6 - 8, 16 * 6});
    for (int x = 0; x < kCells; ++x)
        for (int z = 0; z < kCells; ++z)
            EXPECT_EQ(weather.mMoistureMap[size_t(x)][size_t(z)] != 3, x >= 4 && x < 6 && z >= 4 && z < 6)
                << x << "," << z;
    EXPECT_EQ(Posted(cVQMWeatherSimulator::kMsgMoistureChanged), 1u);
}

TEST_F(WeatherTest, WithoutTerrainTheMoistureStands)
{
    WL::spTerrain = nullptr;
    cTestWeatherSimulator& weather = NewSimulator();
    weather.UpdateMoisture({0, 0, 256, 256});
    weather.DoWeeklySimulation();
    EXPECT_EQ(Posted(cVQMWeatherSimulator::kMsgMoistureChanged), 0u);
    EXPECT_EQ(weather.mMoistureMap[0][0], 64);
}

TEST_F(WeatherTest, MoistureQueriesClampOntoTheCity)
{
    cTestWeatherSimulator& weather = NewSimulator(false);
    EXPECT_EQ(weather.GetMoistureValue(10.0f, 10.0f), 0);
    weather.Init();
    weather.mMoistureMap[0][2] = 0x37;
    weather.mMoistureMap[kCells - 1][2] = 0xC1;
    // 40 m is cell 2 (40 / 16 = 2.5). The x positions lie far off the city and fall on its first
    // and last columns.
    EXPECT_EQ(weather.GetMoistureValue(-100.0f, 40.0f), 0x37);
    EXPECT_EQ(weather.GetMoistureValue(1e9f, 40.0f), 0xC1);
    // The type is the value's upper four bits: 0x37 gives 3 and 0xC1 gives 12.
    EXPECT_EQ(weather.GetMoistureType(-100.0f, 40.0f), 3);
    EXPECT_EQ(weather.GetMoistureType(1e9f, 40.0f), 12);
}

TEST_F(WeatherTest, ABaseMoistureVariesSlowlyWithinItsRange)
{
    cTestWeatherSimulator& weather = NewSimulator();
    for (const auto& column : weather.mMoistureVariation)
        for (uint8 value : column)
            ASSERT_TRUE(value >= 60 && value <= 100) << int(value);
    // The same seed gives the same base.
    EXPECT_EQ(NewSimulator().mMoistureVariation, weather.mMoistureVariation);
}

TEST_F(WeatherTest, AManualAdditionSaturatesAtTheTop)
{
    cTestWeatherSimulator& weather = NewSimulator();
    // Covers cells 1 to 3 both ways; 64 m is an exclusive end, so cell 4 keeps its base.
    weather.SetManualMoistureAddition(16.0f, 16.0f, 64.0f, 64.0f, 250.0f);
    weather.SetManualMoistureAddition(-50.0f, 0.0f, 16.0f, 16.0f, 40.0f);
    EXPECT_EQ(weather.mMoistureVariation[1][1], 255);
    EXPECT_EQ(weather.mMoistureVariation[3][3], 255);
    EXPECT_NE(weather.mMoistureVariation[4][4], 255);
    // 51 is below the 60 that the base starts from, so the old value is replaced, not raised by
    // 40. The start at -50 m is cut to the city's edge.
    EXPECT_EQ(weather.mMoistureVariation[0][0], 51);
}
