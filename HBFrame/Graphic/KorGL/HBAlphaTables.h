#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The alpha blitter's lookup tables, filled once by InitAlphaSystem and only
// read afterwards. Levels and channel values index them 0 to 31.

// [source][destination][level]: the destination moved level/32 of the way to
// the source.
extern uint8 blendTable5Bit[32][32][32];
// [shade level][alpha]: the shade level pulled towards 15 as alpha falls.
extern uint8 shadeAlphaModificationTable[32][32];
// [channel][shade level]: the channel scaled by the level's factor, at most 31.
extern uint8 shadeTable5Bit[32][32];
// Every 16-bit pixel with its channels halved, and doubled with saturation,
// in the screen's format; empty unless that is 555 or 565.
extern uint16 defaultShadowTable[65536];
extern uint16 defaultBrightTable[65536];
