#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <filesystem>
#include <string>
#include <vector>

// The tutorial's region and its city: a region folder "Regions/<name>" of
// the data folder beside the starter region, and, in a package of its own,
// the tutorial's stored city that the nation places on the region's tile
// when it restores the tutorial cities: the summary of a city not yet
// founded, sized for its tile and given the tutorial's number, so that the
// region screen marks its tile with the tutorial's arrow and a city opened
// there is the tutorial's. The package also holds the arrow: a bouncing
// picture over the tile, which lets the pointer through to it.
namespace GameDataFolder
{
constexpr const char* kTutorialRegionName = "Tutorial Island";
constexpr const char* kTutorialCityName = "Lesson Town";
constexpr const char* kTutorialPackage = "Tutorial.dat";
// The arrow's layout and its window, as the region view makes them, and the
// arrow's picture and colour.
constexpr uint32 kTutorialArrowLayout = 0xCA539343;
constexpr uint32 kTutorialArrowWindowID = 0x0A551C53;
constexpr uint32 kTutorialArrowPicture = 0x7A0D1930;
constexpr uint32 kTutorialArrowRegionRGB = 0xF0C020;
// The city's tile and its size in tiles: the layout's medium tile.
constexpr int32 kTutorialCityTileX = 0;
constexpr int32 kTutorialCityTileZ = 0;
constexpr int32 kTutorialCityTiles = 2;

// The layout's pixels, as the starter region's.
const std::vector<std::vector<uint32>>& TutorialRegionLayout();

std::string TutorialArrowLayoutText();
// The stored city's bytes: a saved city's file holding its summary.
bool TutorialCityFile(const std::filesystem::path& scratch, std::string& bytes, std::string& error);
// Writes the region folder and the package into the data folder.
bool WriteTutorialRegion(const std::filesystem::path& folder, std::string& error);
} // namespace GameDataFolder
