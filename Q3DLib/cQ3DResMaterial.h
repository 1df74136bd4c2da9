#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// A material as model data stores it, before the material manager makes a
// cQ3DMaterial of it.
struct cQ3DResMaterial
{
    static constexpr uint32 kMaxTextures = 2;

    struct cTexture
    {
        // Instance number of the texture resource; 0 is none.
        uint32 mTextureID = 0;
        uint8 mWrapS = 0;
        uint8 mWrapT = 0;
        uint8 mMagFilter = 0;
        uint8 mMinFilter = 0;
        std::string mName;
    };

    uint32 mRenderFlags = 0;
    uint8 mAlphaFunc = 0;
    uint8 mDepthFunc = 0;
    uint8 mBlendSrc = 0;
    uint8 mBlendDst = 0;
    // Its high byte is the 0..255 reference.
    uint16 mAlphaRef = 0;
    uint8 mTextureCount = 0;
    cTexture mTextures[kMaxTextures];
};
