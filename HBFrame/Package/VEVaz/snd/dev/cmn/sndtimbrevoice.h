#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

struct SNDPLAYOPTS;
struct SNDTIMBRE;

// Starts one timbre of a bank's patch on the first render mode with free
// voices; its handle, or -9 when no mode could take it.
int32 SNDI_playtimbre(int32 bank, int32 patch, const SNDTIMBRE& timbre, const SNDPLAYOPTS& options,
                      int32 patchDetune);
