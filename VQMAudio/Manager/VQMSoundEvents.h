#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The game's sound events, as posted to or sent through the sound system.
// Each names a live instance by its instance ID in data word 1, except the
// start, whose data words are the sound ID, the instance ID (0: a new one)
// and flags.
namespace nVQMSoundEvent
{
// Data: sound ID, instance ID, flags (kFlagPauseWithSimulation).
constexpr uint32 kStartSound = 0xEA451903;
constexpr uint32 kStartSoundShort = 1;
// Data: instance ID, non-zero to stop at once.
constexpr uint32 kStopSound = 0x6A451908;
constexpr uint32 kStopSoundShort = 2;
// Data: instance ID, x, y, z in metres as signed integers.
constexpr uint32 kSetSoundPosition = 0xCA45190F;
// Data: instance ID, volume (1024 is full).
constexpr uint32 kSetSoundVolume = 0x4A451915;
constexpr uint32 kResetSound = 0x4A4D35E0;
// The event's object is the enumerator (cIVQMAudioSoundEnumerator).
constexpr uint32 kEnumerateSounds = 0x4A4FE6F6;
// Data: the master volume. Every handler sees it.
constexpr uint32 kSetMasterVolume = 0x2A5B69C0;
constexpr uint32 kUpdateAllSounds = 0x4A8C52C8;
// Data: non-zero when the application became active. Every handler sees it.
constexpr uint32 kFocusChange = 0x6A95CBA2;
// Data: non-zero to stop at once. Every handler sees it.
constexpr uint32 kStopAllSounds = 0xCAA44CA7;

// Start flags.
constexpr uint32 kFlagPauseWithSimulation = 0x1;
} // namespace nVQMSoundEvent
