#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <filesystem>
#include <string>

// The weather simulator's tuning for the generated data folder: it spells
// out the values the simulator would take anyway, for modders to change.
// One small package.
namespace GameDataFolder
{
constexpr const char* kWeatherPackage = "Weather.dat";
constexpr int32 kWeatherTemperaturePassWeeks = 8;
constexpr float kWeatherMeanTemperature = 24.0f;
// Half the tangent of half this angle is the spread of the monthly wind's
// direction, 0.25.
constexpr float kWeatherWindDeviationDegrees = 53.130102f;

// False, with the reason in error, when the package could not be written.
bool WriteWeather(const std::filesystem::path& folder, std::string& error);
} // namespace GameDataFolder
