#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The disasters menu, in "Disasters.dat": its frame, and the entries its
// catalog lists, each an exemplar of the disasters' group with a name text,
// an icon and the disaster the city view starts by its ID: the torch, and
// the toxic spill, whose exemplar names the disaster and its pointer's
// effects.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kDisasterPackage = "Disasters.dat";
constexpr uint32 kDisasterGroup = 0x29B6C670;
constexpr uint32 kDisastersMenuButton = 0x69B9324A;
constexpr uint32 kDisastersMenuFrame = 0x8A2564A2;
constexpr uint32 kTorchItem = 0xA9DE8784;
constexpr uint32 kTorchRGB = 0xC04A1A;
constexpr uint32 kToxicSpillRGB = 0x9CD81E;
// The properties of a disaster's entry: its pointer's effect family and its
// disaster type.
constexpr uint32 kDisasterEffectNameProperty = 0x4A08C700;
constexpr uint32 kDisasterTypeProperty = 0x4A08C701;
constexpr uint32 kToxicSpillDisaster = 0xEBFB0404;
// The instances of the entries' exemplars, icons and name texts.
constexpr uint32 kDisasterFirstInstance = 0x0D15A500;
constexpr uint32 kDisasterTextGroup = 0x0D15A570;

// Writes the frame and the entries into the open package; false, with the
// reason in error, when one could not be written.
bool WriteDisasterMenu(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
