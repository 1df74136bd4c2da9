#include "Platform/StarterData/Terrain/GameDataWeather.h"

#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMSim/Weather/cVQMWeatherSimulator.h"

namespace GameDataFolder
{
namespace
{
using Sim = cVQMWeatherSimulator;

void FillWeatherTuning(cKZResExemplar& exemplar)
{
    cIKZPropertyHolder* holder = exemplar.AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(holder, Sim::kPropTemperaturePassWeeks, kWeatherTemperaturePassWeeks);
    cKZPropertyHelp::SetPropertyValue(holder, Sim::kPropSpareWeeks, int32(8));
    cKZPropertyHelp::SetPropertyValue(holder, Sim::kPropTemperatureRadius, int32(1));
    AddFloats(exemplar, Sim::kPropMeanTemperature, {kWeatherMeanTemperature});
    AddFloats(exemplar, Sim::kPropTemperatureSeasonality, {0.5f});
    AddFloats(exemplar, Sim::kPropTemperatureSwing, {0.5f});
    cKZPropertyHelp::SetPropertyValue(holder, Sim::kPropSeaModerationReach, int32(6));
    AddFloats(exemplar, Sim::kPropSeaModeration, {0.95f});
    AddFloats(exemplar, Sim::kPropLapseRate, {0.0035f});
    AddFloats(exemplar, Sim::kPropWindChill, {0.25f});
    AddFloats(exemplar, Sim::kPropBaseWindSpeed, {3.0f});
    AddFloats(exemplar, Sim::kPropBaseWindDirectionX, {0.0f});
    AddFloats(exemplar, Sim::kPropBaseWindDirectionZ, {1.0f});
    AddFloats(exemplar, Sim::kPropBaseHumidity, {0.5f});
    AddFloats(exemplar, Sim::kPropHumiditySeasonality, {0.5f});
    AddFloats(exemplar, Sim::kPropHumiditySwing, {0.4f});
    // A fraction of the moisture's range: 128 of 255.
    AddFloats(exemplar, Sim::kPropSlopeWindFactor, {128.0f / 255.0f});
    AddFloats(exemplar, Sim::kPropValleyWetness, {0.12f});
    AddFloats(exemplar, Sim::kPropValleyCurvature, {4.0f});
    cKZPropertyHelp::SetPropertyValue(holder, Sim::kPropSpareCount, uint32(64));
    AddFloats(exemplar, Sim::kPropWindDeviation, {kWeatherWindDeviationDegrees});
}

bool WriteWeatherExemplars(cPackageWriter& package, std::string& error)
{
    return package.Exemplar({Sim::kTuningType, Sim::kTuningGroup, Sim::kTuningInstance}, FillWeatherTuning) ||
           (error = "cannot write the weather tuning", false);
}
} // namespace

bool WriteWeather(const std::filesystem::path& folder, std::string& error)
{
    return WritePackage(folder / kWeatherPackage, error, WriteWeatherExemplars);
}
} // namespace GameDataFolder
