#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The disasters menu, in "Disasters.dat": its frame, and the entries its
// catalog lists, each an exemplar of the disasters' group with a name text,
// an icon and the disaster the city view starts by its ID: the torch, and
// the entries whose exemplars name the effect family of their tool and the
// kind of disaster, if any, that their click starts.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kDisasterPackage = "Disasters.dat";
constexpr uint32 kDisasterGroup = 0x29B6C670;
constexpr uint32 kDisastersMenuButton = 0x69B9324A;
constexpr uint32 kDisastersMenuFrame = 0x8A2564A2;
constexpr uint32 kTorchItem = 0xA9DE8784;
constexpr uint32 kTorchRGB = 0xC04A1A;
// An effect-disaster entry's effect family, and the disaster type of the
// manager its click starts (none: the family's "_control" effect runs as a
// disaster of its own).
constexpr uint32 kDisasterEffectNameProperty = 0x4A08C700;
constexpr uint32 kDisasterTypeProperty = 0x4A08C701;
constexpr const char* kVolcanoCursorEffect = "volcano_cursor";
constexpr uint32 kVolcanoDisasterType = 0xC4C90997;
constexpr uint32 kVolcanoRGB = 0xD8461C;
// The effect-defined disaster: a meteor shower the player steers.
constexpr const char* kMeteorEffect = "meteor";
constexpr uint32 kMeteorRGB = 0xE0A030;
// The toxic spill: its disaster type and its icon's colour.
constexpr uint32 kToxicSpillDisaster = 0xEBFB0404;
constexpr uint32 kToxicSpillRGB = 0x9CD81E;
// The instances of the entries' exemplars, icons and name texts.
constexpr uint32 kDisasterFirstInstance = 0x0D15A500;
// The earthquake's entry, the fourth: its own exemplar is its item.
constexpr uint32 kEarthquakeItem = kDisasterFirstInstance + 3;
constexpr uint32 kEarthquakeRGB = 0x8A6A3C;
constexpr uint32 kDisasterTextGroup = 0x0D15A570;

// Writes the frame and the entries into the open package; false, with the
// reason in error, when one could not be written.
bool WriteDisasterMenu(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
