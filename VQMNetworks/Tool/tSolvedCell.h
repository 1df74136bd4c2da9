#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The solver's answer for one cell of a drag: the piece it receives, turned
// and flipped, keyed by the cell.
struct tSolvedCell
{
    uint32 mPieceId = 0;
    uint8 mRotationFlip = 0;
    uint32 mCellKey = 0;
};
