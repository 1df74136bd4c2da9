#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The civic buildings of the generated data folder, in "Civic.dat", which a
// player places whole with the lot placement tool rather than growing: a
// fire station of its own kind (its fire-protection properties make the
// fire service count it as a station, with a truck the firefighters'
// dispatch sends), its 2 × 2 lot, and
// a plain box model in a colour nothing else in the folder has, so that a
// placed one and the tool's preview of it can be told apart on screen.
class cIKZPropertyHolder;

namespace GameDataFolder
{
class cPackageWriter;

// A fire station's properties as the fire service reads them: its cover,
// its trucks and the cover a truck gives where it works.
struct sFireStation
{
    int32 strength;
    int32 edgeStrength;
    float radius;
    uint32 trucks;
    float dispatchRadius;
};
void SetFireStationProperties(cIKZPropertyHolder* holder, const sFireStation& station);

constexpr const char* kCivicPackage = "Civic.dat";
constexpr uint32 kCivicExemplarGroup = 0x0D47B300;
constexpr uint32 kCivicFireStationBuildingType = 0x0D47B301;
// The civic buildings in the building catalogue: the fire station.
constexpr uint32 kCivicBuildingTypeCount = 1;
constexpr uint32 kCivicFireStationLotID = 0x0D47B302;
constexpr uint8 kCivicFireStationLotSide = 2;
// What placing it costs, in the treasury's units.
constexpr int64 kCivicFireStationCost = 3500;
// The station's monthly upkeep at full funding, its fire department's item.
constexpr int64 kCivicFireStationUpkeep = 400;
// The reach of its coverage, in metres.
constexpr float kCivicFireStationRadius = 128.0f;
// Its fire truck, and the reach in metres of the cover the truck gives
// where it works.
constexpr uint32 kCivicFireStationTrucks = 1;
constexpr float kCivicFireStationDispatchRadius = 48.0f;
// The box: its side and height in metres, its texture and its colour (BGRA),
// a magenta no grass, road, lot tile or vehicle comes near.
constexpr float kCivicFireStationSide = 20.0f;
constexpr float kCivicFireStationHeight = 12.0f;
constexpr uint32 kCivicModelGroup = 0x0D47B310;
constexpr uint32 kCivicFireStationModelInstance = 0x0D47B311;
constexpr uint32 kCivicFireStationTexture = 0x0D47B312;
constexpr uint32 kCivicFireStationBGRA = 0xFFD020D0;

// Writes the exemplars, the lot, the model and its texture into the open
// package; false, with the reason in error, when one could not be written.
bool WriteCivic(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
