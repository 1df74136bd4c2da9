#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// Ferries of the generated data folder, in "Ferry.dat": a ferry terminal
// lot, whose building is a passenger ferry terminal and whose props mark
// its departure, arrival and water cells for the traffic simulator and its
// berth for the watercraft manager; and a passenger ferry, an exemplar of
// the watercraft manager's ferry group wearing a flat model of its own
// colour, with an automata configuration script that makes the group an
// automata group of the boats' class.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kFerryPackage = "Ferry.dat";

// The terminal lot: 2 × 2 cells, the building and the departure and
// arrival markers on its first column, where a road beside the lot meets
// them, and the water marker and the berth on its second, at the water's
// side. In the lot's own frame the water lies beyond its far edge across
// (u = 32 m): placed facing 2 the water is east of the lot, facing 0 west
// of it.
constexpr uint32 kFerryTerminalLotID = 0x0D47F001;
constexpr uint8 kFerryTerminalLotSide = 2;
constexpr int32 kFerryTerminalWaterEastFacing = 2;
constexpr int32 kFerryTerminalWaterWestFacing = 0;
constexpr uint32 kFerryTerminalBuildingType = 0x0D47F002;
constexpr uint32 kFerryBuildingTypeCount = 1;
constexpr uint32 kFerryExemplarGroup = 0x0D47F000;
// The prop whose property makes its lot a terminal for the boats.
constexpr uint32 kFerryBerthPropType = 0x0D47F003;
// The prop types the traffic simulator looks for on a terminal's lot.
constexpr uint32 kFerryDepartureMarkerType = 0x2C520000;
constexpr uint32 kFerryArrivalMarkerType = 0x2C530000;
constexpr uint32 kFerryWaterMarkerType = 0x2C540000;

// The passenger ferry: the group the watercraft manager makes for a route
// of a passenger terminal.
constexpr uint32 kFerryGroup = 0x4402;
constexpr uint32 kFerryExemplarInstance = 0x0D47F011;
constexpr uint32 kFerryModelInstance = 0x0D47F021;
constexpr float kFerryModelLength = 20.0f;
// A crimson ferry, unlike the water, the grass, the cars or the other
// automata: the screen tests tell it from the folder's orange cars.
constexpr uint32 kFerryTexture = 0x0D47F031;
constexpr uint32 kFerryBGRA = 0xFFF02070;

constexpr uint32 kFerryScriptInstance = 0x0D47F040;
constexpr uint32 kFerryScriptPackage = 43;

// Writes the lot, its building and props, the ferry, its model and texture
// and the script into the open package; false, with the reason in error,
// when one could not be written.
bool WriteFerry(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
