#pragma once
#include "HBFrame/Jaxell/Memory/RandomIterator.h"

// A day's share of a renewal cycle: the next count tracts of the walk, in
// its random order. When the walk is done, the cycle is closed and the next
// pass begins; a new walk is done at once, so the first day closes an empty
// cycle.
template <class tEndCycle, class tStep>
void VQMRenewTracts(RandomIterator& tracts, int32 count, tEndCycle&& endCycle, tStep&& step)
{
    for (int32 i = 0; i < count; ++i)
    {
        int32 x = 0, z = 0;
        if (!tracts.Next(x, z))
        {
            endCycle();
            tracts.Reset(true);
            if (!tracts.Next(x, z))
                return;
        }
        step(x, z);
    }
}
