#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTextureBinding.h"

// How one texture stage of a material samples and combines its texture.
struct cQ3DTextureStage
{
    // An environment mode for a stage beyond the material's texture count.
    static constexpr uint8 kUnusedStage = 0xFF;
    // Environment mode that selects the stage combiner.
    static constexpr uint8 kCombinerMode = 4;
    // Transform bit: the draw context generates a texture matrix.
    static constexpr uint8 kGenerateMatrix = 1;
    static constexpr uint8 kWrapRepeat = 3;

    // Instance number of the texture resource; 0 is none.
    uint32 mTextureID = 0;
    cJXAutoRefCount<cQ3DTextureBinding> mpBinding;
    uint8 mWrapS = kWrapRepeat;
    uint8 mWrapT = kWrapRepeat;
    uint8 mMagFilter = 1;
    uint8 mMinFilter = 1;
    uint8 mEnvMode = 1;
    uint8 mCoordSource = 0;
    uint8 mTransform = 0;
    // With a generated matrix, texture coordinates scale by 1 / this.
    float mTextureScale = 1.0f;
};
