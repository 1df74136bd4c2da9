#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The master volume and the effects bus. A selector's bits 0x1F8 pick the
// play locations (none: all): 0x10 the software mix, 0x80 DirectSound.
int32 SNDmastervol(int32 volume);
int32 SNDfxinitbus(int32 selector, int32 level, int32 type, uint64 parameter1, uint32 parameter2);
int32 SNDfxmasterlevel(int32 selector, int32 level);
