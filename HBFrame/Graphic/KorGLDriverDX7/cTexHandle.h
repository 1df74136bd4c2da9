#pragma once
#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cTextureParams.h"

class IDirectDrawSurface7;

namespace nKGLDX7
{
// Hint flags of a texture, as CreateTexture takes them.
constexpr uint32 kTextureHintDynamic = 1;
constexpr uint32 kTextureHintOpaque = 2;

// One texture name of the texture store.
struct cTexHandle
{
    bool mUsed = false;
    uint32 mWidth = 0;
    uint32 mHeight = 0;
    uint32 mLevels = 0;
    float mPriority = 0.5f;
    eGDInternalTextureFormat mInternalFormat = kGDInternalRGBA8;
    eGDTextureHintFlags mHints = kGDTextureHintNone;
    cTextureParams mParams;
    // One reference held; null when the texture has no storage.
    IDirectDrawSurface7* mpSurface = nullptr;
};
} // namespace nKGLDX7
