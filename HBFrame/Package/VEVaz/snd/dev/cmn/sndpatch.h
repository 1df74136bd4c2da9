#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

struct SNDPLAYOPTS;
struct SNDTIMBRE;

// Playing a bank's patch: each timbre whose key and velocity ranges take
// the options starts on the first render mode that has voices for it.

// The handle of the last timbre started; -8 for a bad slot or patch, -9
// when nothing started, -10 before init. Layers share one group key, so
// the handle reaches all of them.
int32 SNDBANK_play(int32 slot, int32 patch, const SNDPLAYOPTS* options);

// The next render mode of the options' list, from *cursor on, that the
// timbre can play with; 0 when the list is exhausted.
uint16 SNDI_validrendermode(int32* cursor, const SNDTIMBRE& timbre);
