#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The landmark of the generated data folder, in "Landmarks.dat", which the
// Landmarks menu lists: a clock tower, whose upkeep the civic buildings'
// simulator books on the landmarks department (its lot runs down while
// that department is funded below half), with the landmark effect that
// draws residents to the land around it, its lot and a tall box of its own
// colour.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kLandmarkPackage = "Landmarks.dat";
constexpr uint32 kLandmarkExemplarGroup = 0x0D47BA00;
constexpr uint32 kClockTowerBuildingType = 0x0D47BA01;
constexpr uint32 kLandmarkBuildingTypeCount = 1;
constexpr uint32 kClockTowerLotID = 0x0D47BA11;
constexpr uint8 kClockTowerLotSide = 2;
// Its landmark effect: strength at the tower, falling to nothing at its
// reach, in cells.
constexpr int32 kClockTowerEffectStrength = 80;
constexpr int32 kClockTowerEffectRadius = 20;
// What placing it costs and its monthly upkeep at full funding, in the
// treasury's units.
constexpr int64 kClockTowerCost = 15000;
constexpr int64 kClockTowerUpkeep = 150;
// The box: side and height in metres, and colour (BGRA), a deep indigo.
constexpr float kClockTowerSide = 10.0f;
constexpr float kClockTowerHeight = 36.0f;
constexpr uint32 kLandmarkModelGroup = 0x0D47BA20;
constexpr uint32 kClockTowerModelInstance = 0x0D47BA21;
constexpr uint32 kClockTowerTexture = 0x0D47BA31;
constexpr uint32 kClockTowerBGRA = 0xFF400080;

// Writes the landmark, its lot and model into the open package; false, with
// the reason in error, when one could not be written.
bool WriteLandmarks(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
