#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

struct SNDTIMBRE;

// Hands a timbre's user-data tags, last first, to every user-data callback
// of the hook table: event 0 when it is added, 1 when it starts playing,
// 2 when it is removed.
void SNDI_reportuserdata(int32 event, const SNDTIMBRE& timbre);
