#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A display mode as a 3D driver lists it. The masks and the capability flags
// (except listed) are filled once the mode has been set up.
struct sGDMode
{
    int32 index = -1;
    int32 width = 0;
    int32 height = 0;
    int32 bitsPerPixel = 0;
    uint32 alphaMask = 0;
    uint32 redMask = 0;
    uint32 greenMask = 0;
    uint32 blueMask = 0;
    bool fullScreen = false;
    bool hasStencil = false;
    bool listed = false;
    int32 textureUnits = 0;
    bool hasMultiTexture = false;
    bool hasCombiners = false;
    bool reservedFlag1 = false;
    bool hasVertexFog = false;
    bool hasCompressedTextures = false;
    bool reservedFlag2 = false;
    bool reservedFlag3 = false;
    bool hasPerspectiveTextures = false;
    // Read by other parts as "hardware accelerated": every driver here is.
    bool reservedFlag4 = true;
    int32 deviceNumber = -1;
};
