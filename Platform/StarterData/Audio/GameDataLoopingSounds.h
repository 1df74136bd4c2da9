#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The game's looping sounds, each a tone of its own (each at least 250 Hz
// from every other tone of the starter data, so that one heard beside
// another is still told apart): the torch's idle
// flame, its flare's burn and roar, and the fires' group sounds by the size
// of the group. Each is a track of the sequencing engine whose note loops
// its tone's record until the sound is stopped.
namespace GameDataFolder
{
class cPackageWriter;

struct tLoopingSound
{
    uint32 soundID;
    // The tone's record in the sound group.
    uint32 record;
    uint32 frequency;
};

constexpr tLoopingSound kTorchIdleSound{0x6A10AC51, 0x4A0D3E24, 1050};
constexpr tLoopingSound kFlareBurnSound{0x0A10AD41, 0x4A0D3E25, 1575};
constexpr tLoopingSound kFlareRoarSound{0x2AA73C50, 0x4A0D3E26, 3150};
// Fires of 1 to 9, 10 to 49 and 50 or more.
constexpr tLoopingSound kSmallFireSound{0x29DC19EF, 0x4A0D3E27, 3675};
constexpr tLoopingSound kMediumFireSound{0x09DC19A2, 0x4A0D3E28, 4410};
constexpr tLoopingSound kLargeFireSound{0x09DC1982, 0x4A0D3E29, 7350};
constexpr tLoopingSound kLoopingSounds[] = {kTorchIdleSound, kFlareBurnSound,  kFlareRoarSound,
                                            kSmallFireSound, kMediumFireSound, kLargeFireSound};

bool WriteLoopingSounds(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
