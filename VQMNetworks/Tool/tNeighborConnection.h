#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A connection a drag makes with the neighbouring city: the cell of the last
// step, its edge bits, the cell just outside the city and the kind of
// connection, with whether a marker goes there.
struct tNeighborConnection
{
    uint32 mCellKey = 0;
    uint32 mEdgeBits = 0;
    int32 mEdgeX = 0;
    int32 mEdgeZ = 0;
    uint32 mConnectionKind = 0;
    bool mbMarker = false;
};
