#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A cell where a drag crosses pieces of other networks, which the player may
// be offered a junction for, and the network flags met there.
struct tPotentialIntersection
{
    int32 mX = 0;
    int32 mZ = 0;
    uint32 mNetworkFlags = 0;
};
