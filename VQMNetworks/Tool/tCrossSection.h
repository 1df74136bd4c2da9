#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The height solver's line across a network piece: the two vertices at its
// ends, -1 for no vertex.
struct tCrossSection
{
    int32 mFirst = -1;
    int32 mSecond = -1;
};
