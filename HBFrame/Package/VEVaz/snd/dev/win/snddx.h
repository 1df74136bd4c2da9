#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The DirectSound side of the driver: the device, a primary buffer and the
// looping ring (or one mono ring per speaker) the service pass writes just
// ahead of the play position.
int32 SNDDX_start();
void SNDDX_stop();
// One service pass, under the library lock.
void SNDDX_serve();
// The library's code for a failed DirectSound creation.
int32 SNDDX_error(int32 result);
