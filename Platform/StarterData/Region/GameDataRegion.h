#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <filesystem>
#include <string>
#include <vector>

// The starter region: a region folder "Regions/<name>" of the data folder,
// with its settings file and a small tile layout of small and medium city
// tiles, which the game copies into an empty regions folder; and the stock
// layout picture, in a package of its own, that a region without a layout
// falls back to.
namespace GameDataFolder
{
constexpr const char* kStarterRegionName = "Quell Valley";
constexpr const char* kRegionPackage = "Regions.dat";

// The layout's pixels, row by row, as 0xRRGGBB: red starts a small tile,
// green a medium one.
constexpr uint32 kSmallTile = 0xFF0000;
constexpr uint32 kMediumTile = 0x00FF00;
const std::vector<std::vector<uint32>>& StarterRegionLayout();

// A region folder "Regions/<name>" of the data folder with its settings and
// that tile layout; false, with the reason in error, when it could not be
// written.
bool WriteRegionFolder(const std::filesystem::path& folder, const char* name,
                       const std::vector<std::vector<uint32>>& layout, std::string& error);

// Writes the region folder and the package into the data folder; false, with
// the reason in error, when something could not be written.
bool WriteRegion(const std::filesystem::path& folder, std::string& error);
} // namespace GameDataFolder
