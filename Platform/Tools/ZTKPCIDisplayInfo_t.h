#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// What the game learns about the graphics card.
struct ZTKPCIDisplayInfo_t
{
    uint32 deviceID;
    uint32 vendorID;
    uint32 revisionID;
    uint32 subsystemID;
    uint32 videoMemoryMB;
    char model[64];
};
