#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"

// Edges of one type that a junction rule's auto-completion adds to the cell at
// (x, z), applied once the dragged cells have their own; mEdgeA holds one-way
// bits and mEdgeB the mask they replace.
struct tAdditionalDraw
{
    int32 mX = 0;
    int32 mZ = 0;
    uint32 mEdgeBits = 0;
    cIVQMNetworkManager::eNetworkType mType = cIVQMNetworkManager::kRoad;
    uint8 mEdgeA = 0;
    uint8 mEdgeB = 0;
};
