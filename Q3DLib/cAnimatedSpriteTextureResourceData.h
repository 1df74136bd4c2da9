#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// One entry of a sprite table: where on the sheet the first frame's cell
// lies and how big the cells are. A negative width mirrors the image, a
// negative height flips it; the anchor is the point of the cell placed on the
// instance's position.
struct cAnimatedSpriteTextureResourceData
{
    uint8 mImage = 0;
    // The sheet image is 2^e texels square.
    uint8 mSheetSizeExponent = 0;
    uint8 mX = 0;
    uint8 mY = 0;
    int8 mWidth = 0;
    int8 mHeight = 0;
    int8 mAnchorX = 0;
    int8 mAnchorY = 0;

    // From the entry's eight bytes.
    static cAnimatedSpriteTextureResourceData FromBytes(const uint8* bytes)
    {
        return {bytes[0],       bytes[1],       bytes[2],       bytes[3],
                int8(bytes[4]), int8(bytes[5]), int8(bytes[6]), int8(bytes[7])};
    }
};
