#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The signs the lot developer floats over a lot that lacks power, water, a
// road or a commute, in "Zots.dat": a prop exemplar for each of the
// developer's sign types (a prop type being the exemplar's instance), each
// wearing a small box of a bright colour of its own, so that a player sees
// at a glance which lots want what.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kZotPackage = "Zots.dat";
constexpr uint32 kZotPropGroup = 0x0D47A0C0;
constexpr uint32 kZotModelGroup = 0x0D47A0D0;
// The box's side and height, metres: about a third of a house's width.
constexpr float kZotSide = 5.0f;
// Yellow for power, cyan for water, violet for a road and red for a
// commute; none comes near another model's colour.
constexpr uint32 kPowerZotBGRA = 0xFFFFFF00;
constexpr uint32 kWaterZotBGRA = 0xFF00FFFF;
constexpr uint32 kRoadZotBGRA = 0xFF8000FF;
constexpr uint32 kCommuteZotBGRA = 0xFFFF0000;

// Writes the signs' exemplars and their models into the open package;
// false, with the reason in error, when one could not be written.
bool WriteZotProps(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
