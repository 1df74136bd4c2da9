#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The parks of the generated data folder, in "Parks.dat", which the Parks
// menu lists: a small park on one cell and a plaza on four, each of the park
// group, so that the park manager books its upkeep on the parks department,
// with the park effect that makes the land around it pleasant to live on,
// its lot and a low flat box of its own green.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kParkPackage = "Parks.dat";
constexpr uint32 kParkExemplarGroup = 0x0D47B900;
constexpr uint32 kSmallParkBuildingType = 0x0D47B901;
constexpr uint32 kPlazaBuildingType = 0x0D47B902;
constexpr uint32 kParkBuildingTypeCount = 2;

constexpr uint32 kSmallParkLotID = 0x0D47B911;
constexpr uint32 kPlazaLotID = 0x0D47B912;
constexpr uint8 kSmallParkLotSide = 1;
constexpr uint8 kPlazaLotSide = 2;

// The park effect: its strength at the park, falling to nothing at its
// reach, in cells.
constexpr int32 kSmallParkEffectStrength = 30;
constexpr int32 kSmallParkEffectRadius = 8;
constexpr int32 kPlazaEffectStrength = 50;
constexpr int32 kPlazaEffectRadius = 12;

// What placing one costs and its monthly upkeep at full funding, in the
// treasury's units.
constexpr int64 kSmallParkCost = 300;
constexpr int64 kSmallParkUpkeep = 15;
constexpr int64 kPlazaCost = 900;
constexpr int64 kPlazaUpkeep = 40;

// The boxes, a metre high: side in metres and colour (BGRA): a deep green
// park, a sage plaza, both apart from the grass.
constexpr float kSmallParkSide = 14.0f;
constexpr float kPlazaSide = 28.0f;
constexpr float kParkHeight = 1.0f;
constexpr uint32 kParkModelGroup = 0x0D47B920;
constexpr uint32 kSmallParkModelInstance = 0x0D47B921;
constexpr uint32 kPlazaModelInstance = 0x0D47B922;
constexpr uint32 kSmallParkTexture = 0x0D47B931;
constexpr uint32 kPlazaTexture = 0x0D47B932;
constexpr uint32 kSmallParkBGRA = 0xFF186018;
constexpr uint32 kPlazaBGRA = 0xFF98C878;

// Writes the parks, their lots and models into the open package; false,
// with the reason in error, when one could not be written.
bool WriteParks(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
