#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

class cKZResExemplar;

// The power lines of the generated data folder, in the network package: a
// pole for every direction the wires leave it in, with its model, a steel
// mast whose cross-arms carry the wires' attachment points on both axes;
// the textures of the wires, of the markers they carry over water and of
// the poles' concrete footings; and what a pole and a cell of wire cost.
namespace GameDataFolder
{
class cPackageWriter;

// The power line tool's pole exemplars are found in this group. The
// instance's bits 8 to 11 (1) give the pole the attachment points of wires
// leaving it along the grid.
constexpr uint32 kPowerPoleExemplarGroup = 0x088E1962;
constexpr uint32 kPowerPoleExemplar = 0x0D4E9100;
constexpr uint32 kPowerPoleModelInstance = 0x0D4E9110;
constexpr uint32 kPowerPoleTexture = 0x0D4E9120;
constexpr uint32 kPowerPoleBGRA = 0xFF808890;
constexpr float kPowerPoleHeight = 40.0f;
// The wires, dark against the grass and the sky.
constexpr uint32 kPowerLineWireBGRA = 0xFF202020;
constexpr uint32 kPowerPoleCost = 10;
constexpr float kPowerLineCostPerWireCell = 2.0f;

// The network ini's section that names the pole for each directions mask.
std::string PowerPolesIniText();

// Adds the costs to the power line tool's tuning exemplar, which other
// tunings share.
void AddPowerLineTuning(cKZResExemplar& record);

// Writes the pole exemplar, its model and the textures into the open
// package; false when one could not be written.
bool WritePowerLines(cPackageWriter& package);
} // namespace GameDataFolder
