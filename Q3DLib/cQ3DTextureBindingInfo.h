#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// What the factory tells of a binding.
struct cQ3DTextureBindingInfo
{
    uint32 mGroup = 0;
    uint32 mInstance = 0;
    uint32 mLevelCount = 0;
    uint32 mWidth = 0;
    uint32 mHeight = 0;
    uint8 mRedBits = 0;
    uint8 mGreenBits = 0;
    uint8 mBlueBits = 0;
    uint8 mAlphaBits = 0;
    uint32 mBitsPerTexel = 0;
};
