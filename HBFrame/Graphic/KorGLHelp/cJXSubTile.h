#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// One piece of an image inside a texture tile: the image rectangle it holds
// and where that rectangle lies in the tile's texture.
struct cJXSubTile
{
    int32 sourceX = 0;
    int32 sourceY = 0;
    int32 textureX = 0;
    int32 textureY = 0;
    int32 width = 0;
    int32 height = 0;

    bool operator==(const cJXSubTile&) const = default;
};
