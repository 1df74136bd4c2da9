// The generated data folder's weather tuning, read by the weather
// simulator's own reader.
#include "Platform/StarterData/Terrain/GameDataWeather.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"
#include "VQMSim/Weather/cVQMWeatherSimulator.h"

#include <gtest/gtest.h>

namespace
{
// The using-declarations make inherited members public for the test and add no state or override,
// so the reader under test runs unchanged.
class cReadWeather : public cVQMWeatherSimulator
{
public:
    using cVQMWeatherSimulator::mfWindDeviation;
    using tWeatherRecord::mfMeanTemperature;
    using tWeatherRecord::mfSlopeWindFactor;
    using tWeatherRecord::mnTemperaturePassWeeks;
};
} // namespace

TEST(GameDataWeather, TheWeatherReadsTheValuesItWouldTakeAnyway)
{
    cWrittenDataPackage data{"-weather", GameDataFolder::kWeatherPackage};
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    ASSERT_TRUE(data.Manager()->RegisterObjectFactory(
        GameDataFolder::cPackageWriter::kExemplarFactoryClass, cIKZResExemplar::kType,
        cJXAutoRefCount<cKZResExemplarFactory>(new cKZResExemplarFactory)));
    WL::spRM = data.Manager();
    cJXAutoRefCount<cReadWeather> weather(new cReadWeather);
    // Taken before the read, which may overwrite the field, so the last check compares the file's
    // value with the constructor's own.
    const float constructedDeviation = weather->mfWindDeviation;
    // Both fields are cleared so that values left by the constructor cannot satisfy the equality
    // checks after the read.
    weather->mfMeanTemperature = 0.0f;
    weather->mnTemperaturePassWeeks = 0;
    weather->ReadSimulatorTunableValues();
    WL::spRM = nullptr;
    EXPECT_EQ(weather->mnTemperaturePassWeeks, GameDataFolder::kWeatherTemperaturePassWeeks);
    EXPECT_EQ(weather->mfMeanTemperature, GameDataFolder::kWeatherMeanTemperature);
    // Floats just above 128 lie about 0.000015 apart, so this tolerance lets through a rounding
    // difference of some six steps and nothing larger.
    EXPECT_NEAR(weather->mfSlopeWindFactor, 128.0f, 1e-4f);
    EXPECT_NEAR(weather->mfWindDeviation, constructedDeviation, 1e-6f);
}
