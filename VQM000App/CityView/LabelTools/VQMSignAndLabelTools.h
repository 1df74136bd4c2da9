#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIVQMOccupantFilter;
class cIVQMView3DWin;

// What the sign, label and removal tools share: their sounds, and picking
// through the city view's renderer.
namespace VQMSignAndLabelTools
{
// Sound event 0xEA451903 starts the sound given as its first word.
constexpr uint32 kSoundEventStart = 0xEA451903;
constexpr uint32 kPickUpSound = 0x2C16DA45;
constexpr uint32 kPutDownSound = 0x2C16DA29;
constexpr uint32 kRemovalSound = 0x8A5EC047;
constexpr uint32 kDeleteKey = 0x2E;

// Nothing without a sound system.
void StartSound(uint32 sound);
// The terrain point under the screen point; false without a renderer.
bool PickTerrain(cIVQMView3DWin* view, int32 x, int32 y, float* point);
// The picked model's owner as interface iid, with a reference; false when
// nothing the filter takes is there.
bool PickOwner(cIVQMView3DWin* view, int32 x, int32 y, cIVQMOccupantFilter* filter, uint32 iid, void** out);
} // namespace VQMSignAndLabelTools
