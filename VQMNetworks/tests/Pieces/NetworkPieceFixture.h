#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"

using Piece = cJXAutoRefCount<cVQMNetworkOccupant>;
using eType = cIVQMNetworkManager::eNetworkType;

inline Piece MakePiece()
{
    return Piece(new cVQMNetworkOccupant);
}

// The cell (x, z) with its corners at the given heights, in corner order.
inline Piece MakePieceInCell(int x, int z, const float (&heights)[4] = {0, 0, 0, 0})
{
    const float x0 = 16.0f * float(x), z0 = 16.0f * float(z);
    const float corners[4][3] = {{x0, heights[0], z0},
                                 {x0, heights[1], z0 + 16},
                                 {x0 + 16, heights[2], z0 + 16},
                                 {x0 + 16, heights[3], z0}};
    Piece piece = MakePiece();
    piece->Init(corners);
    return piece;
}

// The piece class's drawing statics, for setting up and tearing down a test.
struct cNetworkPieceStatics : cVQMNetworkOccupant
{
    using cVQMNetworkOccupant::spDrawContext;
    using cVQMNetworkOccupant::StaticShutdown;
};
