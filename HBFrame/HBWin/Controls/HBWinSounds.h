#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Controls play their sounds as one standard event through the sound system.
namespace HBWinSounds
{
// Makes an event of the type with the sound ID as its first datum and runs
// it; false when the ID is 0, there is no sound system or it refused.
bool Play(uint32 eventType, uint32 soundID);
} // namespace HBWinSounds
