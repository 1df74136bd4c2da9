// The weather's seasons, wind, temperature pass and tuning.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Weather/WeatherFixture.h"

#include <cmath>

namespace
{
using WeatherSim = cVQMWeatherSimulator;
} // namespace

// With the default tuning the temperature lies 6 degrees either side of 24, at 30 in August and 18
// in February, and the humidity 0.1 either side of 0.5, in January and July.
TEST_F(WeatherTest, SeasonMonthsGiveTheSeasonsTemperatureAndHumidity)
{
    cTestWeatherSimulator& weather = NewSimulator();
    struct tCase
    {
        int32 month;
        float* value;
        float expected;
    };
    for (const tCase& c :
         {tCase{8, &weather.mfCurrentTemperature, 30.0f}, tCase{2, &weather.mfCurrentTemperature, 18.0f},
          tCase{1, &weather.mfCurrentHumidity, 0.6f}, tCase{7, &weather.mfCurrentHumidity, 0.4f}})
    {
        weather.GetNewCurrentAmbientValues(c.month);
        EXPECT_NEAR(*c.value, c.expected, 1e-5f) << "month " << c.month;
        EXPECT_EQ(weather.mnWindMonth, c.month);
    }
}

// Hemisphere 1 uses the calendar month as it is; 0 shifts it by six, so February counts as August
// and season 0 becomes season 2.
TEST_F(WeatherTest, TheOtherHemisphereFollowsTheMonthSixMonthsAway)
{
    cTestWeatherSimulator& weather = NewSimulator();
    mDate = cHBDate(2, 10, 2000);
    EXPECT_EQ(weather.GetCurrentSeasonMonth(), 2);
    EXPECT_EQ(weather.GetCurrentSeason(), 0);
    mpCity->mHemisphere = 0;
    EXPECT_EQ(weather.GetCurrentSeasonMonth(), 8);
    EXPECT_EQ(weather.GetCurrentSeason(), 2);
}

// Sixty degrees spread over 255 steps give 4.25 steps a degree: 0 C is stored as (0 + 15) * 4.25 =
// 63.75, rounded to 64. Temperatures outside the range stop at 0 or 255.
TEST_F(WeatherTest, CelsiusIsStoredFromMinus15To45InQuarterDegreeSteps)
{
    cTestWeatherSimulator& weather = NewSimulator();
    // A radius of 0 writes the cell itself without averaging in its old value, and the wind speed
    // of 0 below takes nothing off the temperature.
    weather.mnTemperatureRadius = 0;
    weather.mWindDirection = {1.0f, 0.0f};
    weather.mfWindSpeed = 0.0f;
    struct tCase
    {
        float celsius;
        uint8 stored;
    };
    for (const tCase& c : {tCase{-40.0f, 0}, tCase{-15.0f, 0}, tCase{15.0f, 128}, tCase{45.0f, 255},
                           tCase{60.0f, 255}, tCase{0.0f, 64}})
    {
        weather.mfCurrentTemperature = c.celsius;
        weather.SimulateCellTemperature(3, 4);
        EXPECT_EQ(weather.mTemperatureMap[3][4], c.stored) << c.celsius << " C";
    }
}

TEST_F(WeatherTest, AltitudeWindAndTheSeaMoveACellsTemperature)
{
    cTestWeatherSimulator& weather = NewSimulator();
    weather.mnTemperatureRadius = 0;
    weather.mfCurrentTemperature = 15.0f;
    // The sea pulls a cell towards the mean: 95 percent of the 10 degrees between 15 and 25 is the
    // 9.5 expected below.
    weather.mfMeanTemperature = 25.0f;
    weather.mfWindSpeed = 4.0f;
    mTerrain.mHeights[{2, 2}] = 1000.0f;
    weather.mSeaModeratedCells[5][5] = true;
    weather.SimulateCellTemperature(2, 2);
    weather.SimulateCellTemperature(5, 5);
    weather.SimulateCellTemperature(6, 6);
    // 3.5 degrees for the height, 1 for the wind, 9.5 back for the sea.
    EXPECT_EQ(weather.mTemperatureMap[2][2], uint8(std::nearbyint((15.0f - 3.5f - 1.0f + 15.0f) * 4.25f)));
    // (15 + 9.5 - 1 + 15) * 4.25 = 163.625, stored as 164.
    EXPECT_EQ(weather.mTemperatureMap[5][5], uint8(std::nearbyint((15.0f + 9.5f - 1.0f + 15.0f) * 4.25f)));
    // Cell 6,6 has neither height nor sea, so it shows the wind's share alone: 29 * 4.25 = 123.25,
    // stored as 123.
    EXPECT_EQ(weather.mTemperatureMap[6][6], uint8(std::nearbyint((15.0f - 1.0f + 15.0f) * 4.25f)));
}

TEST_F(WeatherTest, ATemperatureWriteAveragesTheBlockEndingAtTheCell)
{
    cTestWeatherSimulator& weather = NewSimulator();
    weather.mTemperatureMap.assign(kCells, std::vector<uint8>(kCells, 100));
    // The default radius spreads the write over cells 3 and 4 both ways, averaging old and new:
    // (100 + 200) / 2 = 150. The loop also checks the ring of cells around the block, which must
    // stay at 100.
    weather.WriteTemperatureValue(4, 4, 200);
    for (int x = 2; x <= 5; ++x)
        for (int z = 2; z <= 5; ++z)
        {
            const bool inBlock = (x == 3 || x == 4) && (z == 3 || z == 4);
            EXPECT_EQ(weather.mTemperatureMap[size_t(x)][size_t(z)], inBlock ? 150 : 100) << x << "," << z;
        }
    // At the map's corner the block is clipped.
    weather.WriteTemperatureValue(0, 0, 200);
    EXPECT_EQ(weather.mTemperatureMap[0][0], 150);
}

TEST_F(WeatherTest, APassCoversEveryCellOnceAndIsAnnouncedWhenTheNextCellIsWanted)
{
    cTestWeatherSimulator& weather = NewSimulator();
    weather.mnTemperatureRadius = 0;
    weather.mfCurrentTemperature = 35.0f;
    weather.mfWindSpeed = 0.0f;
    // 256 cells over the default 8 weeks make 32 cells a week.
    ASSERT_EQ(weather.mnCellsPerWeek, kCells * kCells / 8);
    for (int week = 1; week <= 8; ++week)
        EXPECT_FALSE(weather.DoWeeklySimulation()) << "week " << week;
    // The eighth week writes the last cell, but the end of the pass is noticed when a ninth week
    // asks for another one.
    EXPECT_EQ(Posted(WeatherSim::kMsgTemperaturePassDone), 0u);
    // (35 + 15) * 4.25 = 212.5, a tie that rounds to the even 212.
    for (const auto& column : weather.mTemperatureMap)
        for (uint8 value : column)
            ASSERT_EQ(value, 212);
    EXPECT_TRUE(weather.DoWeeklySimulation());
    EXPECT_EQ(Posted(WeatherSim::kMsgTemperaturePassDone), 1u);
}

TEST_F(WeatherTest, TheCatchUpRunsOnceWithAJanuaryAndAWholePass)
{
    mTerrain.Flood(0, 0, 2, kCells - 1);
    cTestWeatherSimulator& weather = NewSimulator();
    weather.DoPostCityInit();
    EXPECT_EQ(Posted(WeatherSim::kMsgTemperaturePassDone), 1u);
    EXPECT_EQ(Posted(WeatherSim::kMsgSeasonChanged), 1u);
    EXPECT_EQ(weather.mWaterAreas.size(), 1u);
    // A pass takes eight weeks and a ninth that finds it done, and a weekly step posts a moisture
    // change.
    EXPECT_GE(Posted(WeatherSim::kMsgMoistureChanged), 9u);
    weather.DoPostCityInit();
    EXPECT_EQ(Posted(WeatherSim::kMsgTemperaturePassDone), 1u);
}

TEST_F(WeatherTest, EveryWeekMovesAtLeastOneCell)
{
    // More pass weeks than cells would otherwise end no pass.
    Tune(WeatherSim::kPropTemperaturePassWeeks, int32(1000));
    cTestWeatherSimulator& weather = NewSimulator();
    // 256 / 1000 is 0 in whole numbers, so the step is raised to 1, and the catch-up below needs
    // 256 weeks to cover the map.
    EXPECT_EQ(weather.mnCellsPerWeek, 1);
    weather.DoPostCityInit();
    EXPECT_EQ(Posted(WeatherSim::kMsgTemperaturePassDone), 1u);
}

TEST_F(WeatherTest, ASeasonChangeRestoresTheBaseWindAndIsAnnouncedOnce)
{
    cTestWeatherSimulator& weather = NewSimulator();
    weather.mfWindSpeed = 9.0f;
    weather.mWindDirection = {0.6f, 0.8f};
    mDate = cHBDate(4, 1, 2000);
    weather.DoMonthlySimulation(4, 2000);
    EXPECT_EQ(weather.mfWindSpeed, weather.mfBaseWindSpeed);
    EXPECT_EQ(weather.mWindDirection, weather.mBaseWindDirection);
    ASSERT_EQ(Posted(WeatherSim::kMsgSeasonChanged), 1u);
    // The message's second data field carries the new season, 1 for April.
    EXPECT_EQ(mServer.Posted(WeatherSim::kMsgSeasonChanged).front()->GetData2(), 1u);

    // May lies in the same season as April, so the wind set here must survive the month's step.
    weather.mfWindSpeed = 9.0f;
    mDate = cHBDate(5, 1, 2000);
    weather.DoMonthlySimulation(5, 2000);
    EXPECT_EQ(weather.mfWindSpeed, 9.0f);
    EXPECT_EQ(Posted(WeatherSim::kMsgSeasonChanged), 1u);
}

// Hemisphere 0 shifts the month used for the seasons by six, and the daily step must still
// recognise the transition month there.
TEST_F(WeatherTest, TheWindMovesFromStartToTargetOverTheTransitionMonthInEitherHemisphere)
{
    for (uint32 hemisphere : {1u, 0u})
    {
        mpCity->mHemisphere = hemisphere;
        cTestWeatherSimulator& weather = NewSimulator();
        mDate = cHBDate(3, 1, 2000);
        weather.DoMonthlySimulation(3, 2000);
        const float start = weather.mfStartWindSpeed, target = weather.mfTargetWindSpeed;
        // With equal speeds the halfway check would prove nothing.
        ASSERT_NE(start, target);
        // The 16th is 15 days after the 1st, out of 30 up to the 31st, so half of the change is
        // done.
        weather.DoDailySimulation(cJXDate(3, 16, 2000).DayNumber());
        EXPECT_NEAR(weather.mfWindSpeed, start + (target - start) * 0.5f, 1e-5f)
            << "hemisphere " << hemisphere;
        const float moved = weather.mfWindSpeed;
        weather.DoDailySimulation(cJXDate(4, 16, 2000).DayNumber());
        EXPECT_EQ(weather.mfWindSpeed, moved) << "another month leaves it";
    }
}

TEST_F(WeatherTest, TuningIsLimitedAfterItIsRead)
{
    // The tuning goes in before NewSimulator, because Init reads it.
    Tune(WeatherSim::kPropTemperatureSeasonality, 1.7f);
    Tune(WeatherSim::kPropTemperaturePassWeeks, int32(0));
    Tune(WeatherSim::kPropWindDeviation, 90.0f);
    cTestWeatherSimulator& weather = NewSimulator();
    EXPECT_EQ(weather.mfTemperatureSeasonality, 1.0f);
    // Sharing out the 256 cells over 0 weeks would divide by zero; with 1 week a single step
    // covers the map.
    EXPECT_EQ(weather.mnTemperaturePassWeeks, 1);
    EXPECT_NEAR(weather.mfWindDeviation, 0.5f, 1e-6f);
    EXPECT_EQ(weather.mnCellsPerWeek, kCells * kCells);
}

TEST_F(WeatherTest, ClockMessagesDriveTheSteps)
{
    cTestWeatherSimulator& weather = NewSimulator();
    // Imitates the clock: for a new month or week the first data field is the day number and the
    // third the number of the month or week.
    auto send = [&](uint32 type, uint32 data1, uint32 data3)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetData1(data1);
        message->SetData3(data3);
        EXPECT_TRUE(weather.DoMessage(message));
    };
    // GetCurrentSeason reads the city's clock, so the date is moved along with the message.
    mDate = cHBDate(7, 1, 2000);
    send(cVQMSimulator::kMsgNewMonth, cJXDate(7, 1, 2000).DayNumber(), 7);
    EXPECT_EQ(weather.mnCurrentSeason, 2);
    send(cVQMSimulator::kMsgNewWeek, cJXDate(7, 3, 2000).DayNumber(), 27);
    EXPECT_EQ(Posted(WeatherSim::kMsgMoistureChanged), 1u);
    send(WeatherSim::kMsgCityInitialized, 0, 0);
    EXPECT_EQ(Posted(WeatherSim::kMsgTemperaturePassDone), 1u);
}

TEST_F(WeatherTest, AnswersItsInterfacesAndConvertsCells)
{
    cTestWeatherSimulator& weather = NewSimulator();
    for (uint32 iid : {1u, cIVQMWeatherSimulator::kIID, 0xE98B2F57u, 0x452294AAu, 0xE4FDA3D4u})
    {
        cIHBUnknown* face = nullptr;
        // A successful query adds a reference, which is given back below.
        EXPECT_TRUE(weather.QueryInterface(iid, reinterpret_cast<void**>(&face))) << std::hex << iid;
        if (face)
            face->Release();
    }
    void* none = nullptr;
    EXPECT_FALSE(weather.QueryInterface(0x12345678, &none));
    int x = 0, z = 0;
    // The division is cut towards zero, -20 / 16 = -1.25 giving -1, and the result is not clamped
    // to the city.
    weather.PositionToCell(-20.0f, 40.0f, x, z);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(z, 2);
    float px = 0.0f, pz = 0.0f;
    // Gives the cell's low corner, not its middle: 3 * 16 = 48.
    weather.CellToPosition(3, 4, px, pz);
    EXPECT_EQ(px, 48.0f);
    EXPECT_EQ(pz, 64.0f);
    EXPECT_EQ(weather.GetHumidity(0.0f, 0.0f), 0.75f);
}
