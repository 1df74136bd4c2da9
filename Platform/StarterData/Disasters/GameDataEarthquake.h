#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The earthquake of the disasters menu: its tuning, the two brushes that
// tear the ground along the fault line, one lowering it and one raising
// it, the repulsor that keeps people off the line, and the effects of its
// start, of the travelling tremor and of the cursor that picks the
// epicentre.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kEarthquakeDisaster = 0x42963812;
constexpr const char* kEarthquakeCursorFamily = "quake_cursor";
// The brushes of the fault line's two branches.
constexpr uint32 kEarthquakeBrushA = 17;
constexpr uint32 kEarthquakeBrushB = 18;
// Metres across at every zoom level: a quake tears as wide however far out
// the view is.
constexpr float kEarthquakeBrushSize = 24.0f;
constexpr uint32 kEarthquakeScriptInstance = 0x0D15A5E0;
// Loaded after the folder's other automata scripts, whose tables it extends.
constexpr uint32 kEarthquakeScriptPackage = 52;

// The effect text of the earthquake's effects.
std::string EarthquakeEffectsLines();
// Writes the tuning, the brushes and the repulsor's script into the open
// package; false, with the reason in error, when one could not be written.
bool WriteEarthquake(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
