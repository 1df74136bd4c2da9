#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// What a voice's settings come to: its pitch (4.12 fixed point), its
// volume (0 to 127) and its effects level.

// 256 x (2^((i + 1) / 256) - 1): the fraction of an octave step i adds.
extern const uint8 sndcentstab[256];

// Also caches the linear pitch; the final pitch is stored in the voice.
int32 iSNDcalcpitch(int32 slot);
// 4096 for 0 cents, doubling every 1200.
int32 iSNDdetunetolinear(int32 cents);
int32 iSNDcalcvol(int32 slot);
int32 SNDI_calcfxlevel(int32 bus, int32 slot);
