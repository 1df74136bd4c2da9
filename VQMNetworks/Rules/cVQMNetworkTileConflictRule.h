#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A pair of neighbouring pieces that is forbidden (replacement A is 0) or
// replaced. Rotations are given with piece B across piece A's edge 2;
// rotation-and-flip bytes hold the quarter turns in bits 0 and 1, the flip
// in bit 7.
struct cVQMNetworkTileConflictRule
{
    uint32 mPieceA = 0;
    uint8 mRotFlipA = 0;
    uint32 mPieceB = 0;
    uint8 mRotFlipB = 0;
    uint32 mReplacementA = 0;
    uint8 mReplacementRotFlipA = 0;
    uint32 mReplacementB = 0;
    uint8 mReplacementRotFlipB = 0;
};
