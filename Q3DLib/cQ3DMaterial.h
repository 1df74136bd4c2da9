#pragma once
#include "Q3DLib/cQ3DTextureStage.h"

// How a mesh is blended, tested and textured. Counted by its holders; a copy
// shares the bound textures (each gaining a reference) but starts uncounted.
class cQ3DMaterial
{
public:
    enum eRenderFlags : uint16
    {
        kAlphaTest = 0x001,
        kDepthTest = 0x002,
        kCullBackFaces = 0x008,
        kBlend = 0x010,
        kTextured = 0x020,
        kDepthWrites = 0x080,
        kColorWrites = 0x100,
    };
    static constexpr uint32 kStageCount = 2;

    uint16 AddRef() { return ++mRefCount.mValue; }
    uint16 Release();
    uint16 RefCount() const { return mRefCount.mValue; }

    uint8 mInUse = 0;
    uint16 mRenderFlags = 0;
    uint8 mDepthFunc = 0;
    uint8 mAlphaFunc = 0;
    // 0..255, compared as a fraction of 255.
    uint8 mAlphaRef = 0;
    uint8 mBlendSrc = 0;
    uint8 mBlendDst = 0;
    uint8 mTextureCount = 0;
    cQ3DTextureStage mStages[kStageCount];

private:
    // The count belongs to the object, not to its value: copies leave it be.
    struct cCount
    {
        uint16 mValue = 0;
        cCount() = default;
        cCount(const cCount&) {}
        cCount& operator=(const cCount&) { return *this; }
    };
    cCount mRefCount;
};
