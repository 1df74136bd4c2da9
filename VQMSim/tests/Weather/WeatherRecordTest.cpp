// The weather's save record through the game's save stream.
#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "VQMSim/tests/Simulator/RecordPackage.h"
#include "VQMSim/tests/Weather/WeatherFixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr cHBPersistResourceKey kWeatherKey{0x7E5A0C01, 0, 0};
// The version, two counts, six widths and sizes, six integers and four
// temperatures come before the first map.
constexpr size_t kWeatherCountXOffset = 2;
// 2 + 8 + 24 + 24 + 16 = 74 bytes.
constexpr size_t kWeatherFirstMapOffset = 2 + 2 * 4 + 6 * 4 + 6 * 4 + 4 * 4;
// A map of the test city: its two counts and a byte a cell.
constexpr size_t kWeatherMapBytes = 8 + WeatherTest::kCells * WeatherTest::kCells;
// Two maps of 8 + 256 = 264 bytes stand before the areas, so their count is at 74 + 528 = 602.
constexpr size_t kWeatherAreaCountOffset = kWeatherFirstMapOffset + 2 * kWeatherMapBytes;
// The generator (20 bytes) and the wind month end the record.
constexpr size_t kWeatherExtrasFromEnd = 20 + 4;

std::string Bytes(std::initializer_list<int32> words)
{
    std::string bytes;
    for (int32 word : words)
        bytes.append(reinterpret_cast<const char*>(&word), 4);
    return bytes;
}

// Takes records through a package file on disk: Saved gives a simulator's record as raw bytes,
// tests alter those bytes, and Load writes them into a new package and reads them into a
// simulator.
class WeatherRecordTest : public WeatherTest
{
protected:
    void TearDown() override
    {
        std::remove(mPath.c_str());
        WeatherTest::TearDown();
    }

    std::string Saved(const cIHBSerializable& record)
    {
        std::remove(mPath.c_str());
        SaveRecordPackage(record, kWeatherKey, mPath);
        auto segment = OpenRecordPackage(mPath, false);
        std::string bytes(segment->GetRecordSize(kWeatherKey), '\0');
        uint32 size = uint32(bytes.size());
        segment->ReadRecord(kWeatherKey, bytes.data(), size);
        segment->Close();
        return bytes;
    }
    bool Load(cIHBSerializable& record, std::string bytes)
    {
        std::remove(mPath.c_str());
        {
            // The writing segment is closed and gone at the end of this scope, before
            // LoadRecordPackage opens the same path.
            auto segment = OpenRecordPackage(mPath, true);
            segment->WriteRecord(kWeatherKey, bytes.data(), uint32(bytes.size()));
            segment->Close();
        }
        return LoadRecordPackage(record, kWeatherKey, mPath, false);
    }
    static std::string WithVersion(std::string bytes, uint16 version)
    {
        std::memcpy(&bytes[0], &version, 2);
        return bytes;
    }
    // A city that has run its catch-up over some sea.
    cTestWeatherSimulator& RunCity()
    {
        mTerrain.Flood(0, 0, 3, kCells - 1);
        cTestWeatherSimulator& weather = NewSimulator();
        weather.DoPostCityInit();
        return weather;
    }

    // The process id keeps test processes that run side by side off each other's file.
    std::string mPath = testing::TempDir() + "weather-record-" + std::to_string(getpid()) + ".dat";
};
} // namespace

TEST_F(WeatherRecordTest, ARecordRoundTripsAndInitKeepsItsMaps)
{
    cTestWeatherSimulator& weather = RunCity();
    const std::string saved = Saved(weather);
    // The seed 99 differs from the saved simulator's 7, so an identical second save shows that the
    // generator's state was loaded as well.
    cTestWeatherSimulator& loaded = NewSimulator(false, 99);
    ASSERT_TRUE(Load(loaded, saved));
    EXPECT_TRUE(loaded.mbHaveCityData);
    EXPECT_EQ(Saved(loaded), saved);
    // Init comes after the load here and has to keep the record's maps instead of starting new
    // ones.
    loaded.Init();
    EXPECT_EQ(loaded.mMoistureMap, weather.mMoistureMap);
    EXPECT_EQ(loaded.mMoistureVariation, weather.mMoistureVariation);
    EXPECT_EQ(loaded.mSeaModeratedCells, weather.mSeaModeratedCells);
    EXPECT_EQ(loaded.mWaterAreas.size(), 1u);
    // The walk and the season's values start again.
    EXPECT_EQ(loaded.mfCurrentTemperature, loaded.mfMeanTemperature);
}

TEST_F(WeatherRecordTest, OlderVersionsAreReadWithoutTheirExtrasAndNewerOnesRefused)
{
    const std::string saved = Saved(RunCity());
    // A count of 2 with two 16-byte entries, then two blocks laid out like maps, one of 1 by 2
    // cells and an empty one: 4 + 32 + 10 + 8 = 54 bytes.
    std::string extras = Bytes({2}) + std::string(2 * 16, '\x5A') + Bytes({1, 2}) + "ab" + Bytes({0, 0});
    std::string old = saved;
    old.insert(old.size() - kWeatherExtrasFromEnd, extras);
    struct tCase
    {
        std::string bytes;
        bool read;
    };
    // Versions 0 and 1 need the extras. A present-day save lacks them and is refused when marked
    // 1, and 3 is newer than the reader accepts.
    for (const tCase& c : {tCase{WithVersion(old, 1), true}, tCase{WithVersion(old, 0), true},
                           tCase{WithVersion(saved, 1), false}, tCase{WithVersion(saved, 3), false}})
    {
        cTestWeatherSimulator& loaded = NewSimulator(false);
        EXPECT_EQ(Load(loaded, c.bytes), c.read);
        if (c.read)
        {
            // Saving again writes the current version without the extras, so the bytes match the
            // first save.
            EXPECT_EQ(Saved(loaded), saved);
        }
    }
}

TEST_F(WeatherRecordTest, ARefusedRecordLeavesTheSimulatorAsItWas)
{
    const std::string saved = Saved(RunCity());
    auto withCount = [&](int32 count)
    {
        std::string bytes = saved;
        std::memcpy(&bytes[kWeatherCountXOffset], &count, 4);
        return bytes;
    };
    // One more water area, whose end is given.
    auto withArea = [&](int32 endX, int32 endZ)
    {
        std::string bytes = saved;
        int32 count = 0;
        std::memcpy(&count, &bytes[kWeatherAreaCountOffset], 4);
        ++count;
        std::memcpy(&bytes[kWeatherAreaCountOffset], &count, 4);
        bytes.insert(kWeatherAreaCountOffset + 4, Bytes({1, 1, endX, endZ}));
        return bytes;
    };
    auto withHugeAreaCount = [&]
    {
        std::string bytes = saved;
        // 2^28 areas of 16 bytes come to 2^32 bytes, far more than the record holds, and a product
        // that wraps to 0 in 32-bit arithmetic.
        const int32 count = 1 << 28;
        std::memcpy(&bytes[kWeatherAreaCountOffset], &count, 4);
        return bytes;
    };
    // Ends are exclusive, so an end equal to the cell count is still inside. Its success also
    // shows that withArea builds a readable record, so the refusals below come from the values.
    EXPECT_TRUE(Load(NewSimulator(false), withArea(kCells, 3))) << "an area up to the edge";
    // In order: one byte short, cut off inside the first map, a count that disagrees with the
    // maps, a negative count, an area past the edge, an area of no width (1 to 1) and too many
    // areas.
    for (const std::string& bytes :
         {saved.substr(0, saved.size() - 1), saved.substr(0, kWeatherFirstMapOffset + 20),
          withCount(kCells - 1), withCount(-1), withArea(kCells + 1, 3), withArea(1, 3), withHugeAreaCount()})
    {
        cTestWeatherSimulator& fresh = NewSimulator(false);
        EXPECT_FALSE(Load(fresh, bytes));
        EXPECT_FALSE(fresh.mbHaveCityData);
        // A running city is tried too: a refused load must not leave it half overwritten, which
        // comparing whole saves would show.
        cTestWeatherSimulator& running = RunCity();
        const std::string before = Saved(running);
        EXPECT_FALSE(Load(running, bytes));
        EXPECT_EQ(Saved(running), before);
    }
}

TEST_F(WeatherRecordTest, ARecordOfAnotherCitysSizeIsSetAsideWhenTheSimulatorStarts)
{
    const std::string saved = Saved(RunCity());
    // CloseCity comes first: it releases the old city's simulators and clears the terrain pointers
    // that OpenCity then sets.
    CloseCity();
    OpenCity(2 * kCells);
    cTestWeatherSimulator& loaded = NewSimulator(false);
    // The load itself succeeds; the mismatch is settled in Init, which goes over to maps of 32 by
    // 32 cells.
    ASSERT_TRUE(Load(loaded, saved));
    loaded.Init();
    EXPECT_EQ(loaded.mnCellCountX, 2 * kCells);
    EXPECT_EQ(loaded.mMoistureMap.size(), size_t(2 * kCells));
    EXPECT_EQ(loaded.mSeaModeratedCells.back().size(), size_t(2 * kCells));
    EXPECT_TRUE(loaded.mWaterAreas.empty());
}

// A float reaches about 3.4e38, so each of these values is finite while a sum or difference of two
// can come to 6e38 and overflow to infinity. The record must still load after such steps.
TEST_F(WeatherRecordTest, SeasonsOfFactorsPastAFloatsRangeStillSave)
{
    cTestWeatherSimulator& weather = RunCity();
    weather.mfMeanTemperature = -3e38f;
    weather.mfTemperatureSwing = 3e38f;
    weather.mfHumiditySwing = 3e38f;
    weather.mfTargetWindSpeed = 3e38f;
    mDate = cHBDate(8, 1, 2000);
    weather.DoMonthlySimulation(8, 2000);
    weather.mfTargetWindSpeed = -3e38f;
    weather.DoDailySimulation(cJXDate(8, 20, 2000).DayNumber());
    const std::string saved = Saved(weather);
    cTestWeatherSimulator& loaded = NewSimulator(false);
    EXPECT_TRUE(Load(loaded, saved));
}
