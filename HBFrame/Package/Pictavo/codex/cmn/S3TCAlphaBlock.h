#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The DXT5 alpha block of a tile: both ramps tried, with 0 and 255 left to
// the 6-value ramp's fixed codes where that fits better. alphas holds 16
// values row after row; only those marked present are coded.
void CodeAlphaBlock(const uint8* alphas, const bool* present, uint8* out);
