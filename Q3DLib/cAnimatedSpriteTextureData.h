#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The cell a sprite shows, sized by its zoom's scale.
struct cAnimatedSpriteTextureData
{
    // The sheet's image the cell lies on; -1 for none.
    int32 mImage = 0;
    float mWidth = 0.0f;
    float mHeight = 0.0f;
    float mAnchorX = 0.0f;
    float mAnchorY = 0.0f;
};
