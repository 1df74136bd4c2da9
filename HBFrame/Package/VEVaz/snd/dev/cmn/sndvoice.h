#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The voice table: allocation by age and priority, handles, the layers of
// one patch, and the public voice family.

// The master slot of channels voices in [first, end), or -9; the handle
// in handle.
int32 SNDVOICEI_alloc(int32 channels, int32 priority, int32* handle, int32 first, int32 end);
void SNDVOICEI_free(int32 slot);
// The slot a handle still reaches, or -8.
int32 SNDVOICEI_get(int32 handle);
// The next voice a handle's slot reaches after cursor (start at -1): 1
// with the slot in cursor, or 0 when there is none.
int32 iSNDpatchkey(int32 slot, int32* cursor);
int32 SNDstop(int32 handle);
void SNDstopall();
int32 SNDover(int32 handle);
// Hundredths of a second left of the handle's longest non-looping voice.
int32 SNDtimeremaining(int32 handle);
int32 SNDfxlevel(int32 handle, int32 bus, int32 send);
int32 SNDCTRL_drylevel(int32 handle, int32 level);
