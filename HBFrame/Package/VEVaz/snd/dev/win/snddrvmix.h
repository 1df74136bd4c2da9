#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Mixes frames into the locked regions (one interleaved region, or one per
// speaker), running the 100 Hz server once per hundredth of a second of
// output; a null region is skipped.
void SNDDRV_mixaudio(int16* const* regions, int32 count, int32 channels, int32 frames);
// Adapts the write lead to the least headroom that avoids underruns.
void SNDDRV_checklatency();
