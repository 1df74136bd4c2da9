#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Byte order of event layers and module banks. They are stored in this
// host's order, so converting a structure leaves it as it is; what remains
// is knowing which shared lists a load has already converted, so that a
// list several structures name is converted once.

enum LYRASWAPSET
{
    LYRASWAP_ENUMLISTS,
    LYRASWAP_COMPLINKS,
    LYRASWAP_CONNECTLISTS,
    LYRASWAP_SETS
};

void LYRAI_resetswap(LYRASWAPSET set);
// True when address was converted now, false when this load already had.
bool LYRAI_safeswap(LYRASWAPSET set, const void* address);
// How many addresses the set holds.
int32 LYRAI_swapcount(LYRASWAPSET set);
