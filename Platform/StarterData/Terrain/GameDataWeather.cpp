#include "Platform/StarterData/Terrain/GameDataWeather.h"

#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMSim/Weather/cVQMWeatherSimulator.h"

namespace GameDataFolder
{
namespace
{
using WeatherSim = cVQMWeatherSimulator;

void FillWeatherTuning(cKZResExemplar& exemplar)
{
    cIKZPropertyHolder* holder = exemplar.AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(holder, WeatherSim::kPropTemperaturePassWeeks,
                                      kWeatherTemperaturePassWeeks);
    cKZPropertyHelp::SetPropertyValue(holder, WeatherSim::kPropSpareWeeks, int32(8));
    cKZPropertyHelp::SetPropertyValue(holder, WeatherSim::kPropTemperatureRadius, int32(1));
    AddFloats(exemplar, WeatherSim::kPropMeanTemperature, {kWeatherMeanTemperature});
    AddFloats(exemplar, WeatherSim::kPropTemperatureSeasonality, {0.5f});
    AddFloats(exemplar, WeatherSim::kPropTemperatureSwing, {0.5f});
    cKZPropertyHelp::SetPropertyValue(holder, WeatherSim::kPropSeaModerationReach, int32(6));
    AddFloats(exemplar, WeatherSim::kPropSeaModeration, {0.95f});
    AddFloats(exemplar, WeatherSim::kPropLapseRate, {0.0035f});
    AddFloats(exemplar, WeatherSim::kPropWindChill, {0.25f});
    AddFloats(exemplar, WeatherSim::kPropBaseWindSpeed, {3.0f});
    AddFloats(exemplar, WeatherSim::kPropBaseWindDirectionX, {0.0f});
    AddFloats(exemplar, WeatherSim::kPropBaseWindDirectionZ, {1.0f});
    AddFloats(exemplar, WeatherSim::kPropBaseHumidity, {0.5f});
    AddFloats(exemplar, WeatherSim::kPropHumiditySeasonality, {0.5f});
    AddFloats(exemplar, WeatherSim::kPropHumiditySwing, {0.4f});
    // A fraction of the moisture's range: 128 of 255.
    AddFloats(exemplar, WeatherSim::kPropSlopeWindFactor, {128.0f / 255.0f});
    AddFloats(exemplar, WeatherSim::kPropValleyWetness, {0.12f});
    AddFloats(exemplar, WeatherSim::kPropValleyCurvature, {4.0f});
    cKZPropertyHelp::SetPropertyValue(holder, WeatherSim::kPropSpareCount, uint32(64));
    AddFloats(exemplar, WeatherSim::kPropWindDeviation, {kWeatherWindDeviationDegrees});
}

bool WriteWeatherExemplars(cPackageWriter& package, std::string& error)
{
    return package.Exemplar({WeatherSim::kTuningType, WeatherSim::kTuningGroup, WeatherSim::kTuningInstance},
                            FillWeatherTuning) ||
           (error = "cannot write the weather tuning", false);
}
} // namespace

bool WriteWeather(const std::filesystem::path& folder, std::string& error)
{
    return WritePackage(folder / kWeatherPackage, error, WriteWeatherExemplars);
}
} // namespace GameDataFolder
