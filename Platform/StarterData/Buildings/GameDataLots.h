#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

class cKZResExemplar;

// The lots of the generated data folder: a package of lot configuration
// exemplars, one for each grown building, so that zoned land has something
// to grow. Each is a 2 × 2 lot, the zone developer's default size, of the
// growth stage of its building's density, with the building in its middle,
// a lamp post in a corner and a base-texture tile on every cell, with the
// tiles' texture and the ground of a lot under construction.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kLotPackage = "Lots.dat";
constexpr uint32 kHouseLotID = 0x0D47D001;
constexpr uint32 kShopLotID = 0x0D47D002;
constexpr uint32 kFactoryLotID = 0x0D47D003;
constexpr uint32 kWorksLotID = 0x0D47D004;
constexpr uint32 kLotCount = 29;
// The house lot's copy that a designer edits in the folder of loose lot
// exemplars: its own ID, so that the packaged lot never hides it, and the
// lowest, so that the chooser lists it first.
constexpr uint32 kHouseLotCopyID = 0x000D47E1;
constexpr uint8 kLotSide = 2;
// The base texture every tile names, of one sandy colour (BGRA), among the
// cell textures.
constexpr uint32 kLotTextureID = 0x0D47D100;
constexpr uint32 kLotTextureBGRA = 0xFFC0B088;
// The bare earth of a lot under construction, in each of the cell textures
// a construction site picks from.
constexpr uint32 kConstructionGroundBGRA = 0xFF6E6456;

// Writes the exemplars into the open package; false, with the reason in
// error, when one could not be written.
bool WriteLots(cPackageWriter& package, std::string& error);
// The house lot's copy: its building and lamp, with their own object
// instances, on bare cells, and no zones, wealth or purposes, so that
// growth never picks it.
void FillHouseLotCopy(cKZResExemplar& record);
} // namespace GameDataFolder
