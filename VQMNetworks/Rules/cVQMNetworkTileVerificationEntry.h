#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// One neighbour a verified piece requires: the piece, its rotation-and-flip
// byte and its position in the 25-cell neighbourhood.
struct cVQMNetworkTileVerificationEntry
{
    uint32 mPieceID = 0;
    uint8 mRotFlip = 0;
    uint8 mPosition = 0;

    bool operator==(const cVQMNetworkTileVerificationEntry&) const = default;
};
