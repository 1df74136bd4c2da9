#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The terrain's ground images in the generated data folder: a package of
// "SHPI" files in the terrain's image group, one 24-bit entry of a grained
// colour each, at the texture number's own instance, which every zoom level falls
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
// The land's own cover (grass, beach sand, cliff rock), then the textures
// every terrain type uses: city-edge layers, seabed and ash.
constexpr uint32 kGrassTexture = 8;
constexpr uint32 kBeachTexture = 9;
constexpr uint32 kCliffTexture = 10;
constexpr uint32 kGrassRGB = 0x4C9A2A;
constexpr cGroundImage kGroundImages[] = {
    {kGrassTexture, kGrassRGB},
    {kBeachTexture, 0xD8C890},
    {kCliffTexture, 0x787068},
    {16, 0x806040},
    {17, 0x705030},
    {19, 0xC0B080},
    {20, 0x908060},
    {21, 0x604020},
    {224, 0x404040},
};

// Each image's pixels: its colour, lighter or darker by up to this many
// percent, in patches of this many texels square.
constexpr int32 kGroundImageGrain = 30;
constexpr int32 kGroundImagePatch = 4;
uint32 GroundImagePixel(const cGroundImage& image, int32 x, int32 y);

// The terrain's ini file, a record of the same package: every altitude band
// and moisture type covered with grass, the beach and cliff textures, and
// the share of a slope's excess that wind erosion moves down in a pass
// (without it the landscape's Erode more and the smoothing after water
// erosion change nothing).
constexpr float kWindErosionFactor = 0.25f;
constexpr uint32 kTerrainIniType = 0;
constexpr uint32 kTerrainIniGroup = 0x8A5971C5;
constexpr uint32 kTerrainIniInstance = 0xAA597172;
std::string TerrainIniText();

// How far and how strongly each land cover texture spreads: one exemplar
// per texture in the terrain's texture-info group, every zoom level with
// the same curve, full weight at a vertex fading to none one cell away.
constexpr const char* kTerrainTextureInfoPackage = "TerrainTextureInfos.dat";
constexpr uint32 kTextureInfoGroup = 0x89C2A517;
constexpr uint32 kTextureStrengthProperty = 0x09C2AEF0;
constexpr uint32 kFirstTextureFalloffProperty = 0x09C2AEF3;
constexpr uint32 kTextureFalloffZoomLevels = 5;
bool WriteTerrainTextureInfos(const std::string& folder, std::string& error);

// Writes the package (images and ini file) into the data folder; false, with the reason in
// error, when it could not be written.
bool WriteTerrainGroundImages(const std::string& folder, std::string& error);
} // namespace GameDataFolder
