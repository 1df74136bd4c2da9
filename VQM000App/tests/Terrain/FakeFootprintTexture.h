#pragma once
#include "Q3DLib/cIQ3DResTexture.h"
#include "Q3DLib/cQ3DTextureBufferInfo.h"

#include <vector>

// A texture resource of one image, one byte per texel, owned by its test.
class cFakeFootprintTexture : public cIQ3DResTexture
{
public:
    static constexpr uint32 kGreyFormat = 4;

    cFakeFootprintTexture(uint32 width, uint32 height, std::vector<uint8> texels, uint32 format = kGreyFormat)
        : mTexels(std::move(texels))
    {
        mLevel = mTexels.data();
        mInfo.mImageCount = 1;
        mInfo.mLevelCount = 1;
        mInfo.mWidth = width;
        mInfo.mHeight = height;
        mInfo.mRowPitch = width;
        mInfo.mTextureFormat = format;
        mInfo.mpLevels = &mLevel;
    }

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != kIID)
            return false;
        *out = static_cast<cIQ3DResTexture*>(this);
        return true;
    }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    const cQ3DTextureBufferInfo* GetBufInfo() override { return &mInfo; }

    std::vector<uint8> mTexels;
    const void* mLevel = nullptr;
    cQ3DTextureBufferInfo mInfo;
};
