#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// One hundredth of a second of a playing master voice: its modulation
// tables, fade and envelope move on, and what changed is applied.
void SNDVOICEI_tick(int32 slot);
