#pragma once
#include <filesystem>
#include <string>

// The terrain view's water images in the generated data folder: a package of
// their own, "SHPI" records in the terrain's image group.
namespace GameDataFolder
{
constexpr const char* kTerrainWaterPackage = "TerrainWater.dat";

// Writes the package into the data folder; false, with the reason in error,
// when it could not be written.
bool WriteTerrainWater(const std::filesystem::path& folder, std::string& error);
} // namespace GameDataFolder
