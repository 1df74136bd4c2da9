#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The library's random generator: six words added into one another with
// carries, reseeded at every initialisation.
void SNDI_randomseed(uint32 seed);
uint32 iSNDrandom();
// An integer in [-r, r), r clamped into [0, 65536].
int32 randrange(int32 r);
