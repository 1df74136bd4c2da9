/*
 * Defines the shared driver and DirectSound state, both zeroed at startup.
 */
#include "HBFrame/Package/VEVaz/snd/dev/win/SndDriverTypes.h"

SNDDRVSTATE snddrv{};
SNDDSSTATE sndds{};
