#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

namespace nVQMNetworks
{
// One model of a junction, placed relative to the centre of its origin cell.
struct cIntPiece
{
    uint32 mID = 0;
    uint8 mRotation = 0;
    uint8 mFlip = 0;
    // Metres.
    float mX = 0;
    float mZ = 0;
};
} // namespace nVQMNetworks
