#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

#include <string>

// The terrain's ground images in the generated data folder: a package of
// "SHPI" files in the terrain's image group, one 24-bit entry of one colour
// each, at the texture number's own instance, which every zoom level falls
// back to.
namespace GameDataFolder
{
constexpr const char* kTerrainGroundPackage = "TerrainGround.dat";
constexpr uint32 kTerrainImageType = 0x7AB50E44;
constexpr uint32 kTerrainImageGroup = 0x891B0E1A;
constexpr int32 kGroundImageSide = 16;

struct cGroundImage
{
    uint32 number;
    uint32 rgb;
};
// The textures every terrain type uses: city-edge layers, seabed and ash.
constexpr cGroundImage kGroundImages[] = {
    {16, 0x806040}, {17, 0x705030}, {19, 0xC0B080}, {20, 0x908060}, {21, 0x604020}, {224, 0x404040},
};

// Writes the package into the data folder; false, with the reason in
// error, when it could not be written.
bool WriteTerrainGroundImages(const std::string& folder, std::string& error);
} // namespace GameDataFolder
