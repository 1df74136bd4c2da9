#pragma once
#include "VQM000App/Terrain/cITRNBrushFootprint.h"

struct cQ3DTextureBufferInfo;

// A component's grey-scale footprint laid over the vertex grid: size metres
// wide, centred on a vertex and turned by an angle. Texels are read from
// the first image's largest level, one byte each.
class cTRNBrushFootprint : public cITRNBrushFootprint
{
public:
    // False for a texture that is not one byte per texel or has no texels;
    // the footprint then covers nothing.
    bool Set(const cQ3DTextureBufferInfo* info, uint8 neutralTexel);
    void Place(int centreX, int centreZ, float size, float angle);

    bool GetTextureValue(int x, int z, tBrushContext& context) override;
    uint8 GetNeutralTexel() const override { return mNeutralTexel; }

    uint32 Width() const { return mWidth; }
    uint32 Height() const { return mHeight; }

private:
    const uint8* mpTexels = nullptr;
    uint32 mWidth = 0;
    uint32 mHeight = 0;
    uint32 mRowPitch = 0;
    uint8 mNeutralTexel = 0;
    int mCentreX = 0;
    int mCentreZ = 0;
    float mTexelsPerCell = 0.0f;
    float mCos = 1.0f;
    float mSin = 0.0f;
};
