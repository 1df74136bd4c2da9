#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class IDirectSoundBuffer8;

// The DirectSound side of the driver: the device, a primary buffer and the
// looping ring (or one mono ring per speaker) the service pass writes just
// ahead of the play position.
int32 SNDDX_start();
void SNDDX_stop();
// One service pass, under the library lock.
void SNDDX_serve();
// A 16-bit mono buffer of frames at rate on the device, or null.
IDirectSoundBuffer8* SNDDX_newmonobuffer(uint32 flags, uint32 frames, uint32 rate);
// The library's code for a failed DirectSound creation.
int32 SNDDX_error(int32 result);
