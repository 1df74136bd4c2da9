#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/win/SndDriverTypes.h"

// A software voice group: one mixer voice for each channel of the timbre
// (the voice and its slaves), steered through the voice's operations.

// Prepares every channel's mixer voice and fills the voice's operations;
// 0, or the mixer's error with nothing left prepared.
int32 SNDDRV_swplayinit(int32 slot, const SNDPLAYREQUEST& request);
// Starts the prepared mixer voices.
void SNDDRV_swplay(int32 slot);
// A software voice's dry gains from its volume and speaker volumes.
void SNDDRV_swsetvol(int32 slot);
