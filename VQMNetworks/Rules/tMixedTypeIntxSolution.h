#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The piece for a cell where exactly two network types meet.
struct tMixedTypeIntxSolution
{
    uint32 mPieceID = 0;
    uint8 mRotFlip = 0;

    bool operator==(const tMixedTypeIntxSolution&) const = default;
};
