#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraswap.h"

#include <algorithm>

namespace
{
constexpr int32 kSetCapacity = 4096;

struct sSwapSet
{
    const void* addresses[kSetCapacity];
    int32 count;
};

sSwapSet sSets[LYRASWAP_SETS];
} // namespace

void LYRAI_resetswap(LYRASWAPSET set)
{
    sSets[set].count = 0;
}

bool LYRAI_safeswap(LYRASWAPSET set, const void* address)
{
    sSwapSet& seen = sSets[set];
    if (std::find(seen.addresses, seen.addresses + seen.count, address) != seen.addresses + seen.count)
        return false;
    // Past the capacity addresses are no longer remembered; on this host a
    // conversion changes nothing, so converting again is harmless.
    if (seen.count < kSetCapacity)
        seen.addresses[seen.count++] = address;
    return true;
}

int32 LYRAI_swapcount(LYRASWAPSET set)
{
    return sSets[set].count;
}
