#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// One piece of a bridge design's end or middle part.
struct cVQMNetworkBridgePiece
{
    uint32 mID = 0;
    uint8 mRotation = 0;

    bool operator==(const cVQMNetworkBridgePiece&) const = default;
};
