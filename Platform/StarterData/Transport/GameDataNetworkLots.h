#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The network lots of the generated data folder, in the network package: a
// configuration for each road piece that stands the props' lamp post in one
// corner of the piece's cell, on country roads and in the residential,
// commercial and industrial zones at every wealth, so that a street dragged
// in a new city is lit along its length.
namespace GameDataFolder
{
class cPackageWriter;

// Configuration IDs run from here, one for each road piece in piece order.
constexpr uint32 kFirstNetworkLotID = 0x0D47A0C0;
// The lamp's position within the 16 m cell before the piece's rotation,
// clear of the road in every piece's corners.
constexpr float kNetworkLotLampPosition = 1.5f;
// The highest zone type the street lamps stand in: country roads and the
// nine residential, commercial and industrial zones.
constexpr uint8 kNetworkLotLastZone = 9;

// Writes the configuration exemplars into the open package; false when one
// could not be written.
bool WriteNetworkLots(cPackageWriter& package);
} // namespace GameDataFolder
