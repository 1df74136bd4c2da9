#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

namespace nVQMUI
{
// Fills count palette entries from a colour ramp: (position, 0xAARRGGBB)
// word pairs with increasing positions. Entries before the first position
// take the first colour, entries after the last take the last, and entries
// between two stops blend them channel by channel. Ramps come from data: one
// of fewer than two words leaves the palette as it is, and an odd last word
// is ignored.
void InterpolateRampToPalette(uint32* palette, int count, const uint32* ramp, int rampWords);
} // namespace nVQMUI
