#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <filesystem>
#include <string>

// The starter city's ground: a grey PNG, one pixel per cell of a small city,
// that the terrain reads as grey level times its image import scale. Gentle
// grass hills around the middle, a steep ridge along the far edge and a lake
// below the sea level in a near corner, with a shore around it.
namespace GameDataFolder
{
constexpr int32 kHeightMapSide = 64;
// Metres per grey level, as the terrain's built-in tuning imports them.
constexpr float kHeightMapMetresPerGrey = 1.5f;

// Where the lake lies and how deep its floor is, in pixels and grey levels.
constexpr int32 kLakeCentreX = 14;
constexpr int32 kLakeCentreY = 50;
constexpr int32 kLakeRadius = 10;
constexpr uint8 kLakeFloorGrey = 6;

// Writes StarterHeightMap::kFileName into the data folder; false, with the
// reason in error, when it could not be written.
bool WriteHeightMap(const std::filesystem::path& folder, std::string& error);
} // namespace GameDataFolder
