#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

struct LYRACOMPREC;
struct LYRAINSTANCE;

// The player component: inputs x0 pitch multiplier, x1 time multiplier,
// x2 volume, x3 azimuth, x4 elevation, x5 effects send, x6 patch index,
// x7 requested state (0 stop, 1 play, 2 hold), x8 low-pass, x9 high-pass,
// x10 dry level; outputs playing, remaining and position in ms.
void LYRAI_updateplayer(LYRAINSTANCE& instance, LYRACOMPREC& component);
// Plays a sound-bank patch word (0x4000 to 0x7FFF) from the module bank's
// first embedded bank; the voice handle or a negative code.
int32 LYRAI_playbankpatch(LYRAINSTANCE& instance, LYRACOMPREC& component, int32 patchword);
// Stops what the player plays.
void LYRAI_stopplayer(LYRACOMPREC& component);
