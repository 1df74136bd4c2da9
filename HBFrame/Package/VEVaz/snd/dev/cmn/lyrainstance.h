#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndLyraTypes.h"

// Instances of a module: one heap block each, holding its components'
// records, inputs, kind storage and update order.

// 0, or -9 when the module already runs its most instances (or the pool
// has no room).
int32 SNDLYRAI_createinstance(LYRAMODULE& module, int32 key);
// 0; -1 when the module has no live instance, -13 when none has the key.
int32 SNDLYRAI_destroyinstance(LYRAMODULE& module, int32 key);
// One update pass: each component in order, then its links; the instance
// is destroyed when its destroy component fires.
void SNDLYRAI_updateinstance(LYRAINSTANCE& instance);
