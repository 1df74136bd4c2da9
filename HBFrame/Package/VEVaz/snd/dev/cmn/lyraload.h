#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndLyraTypes.h"

// Loading the event layer and the module banks. Every offset, count, index
// and link of both is checked against the given length before use: data
// that does not hold together gives -8 and loads nothing.

int32 SNDLYRA_addsystem(const void* layer, int32 length);
int32 SNDLYRA_removesystem();
// The bank's slot (0 to 15); -8 for bad data, -9 when every slot is taken,
// a sound bank's code when an embedded bank fails, -10 before init.
int32 SNDLYRA_addmodulebank(void* data, int32 length, const char* name, int32 user, LYRARELOCATEFN relocate);
int32 SNDLYRA_removemodulebank(int32 slot);
