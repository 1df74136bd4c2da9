#pragma once
#include "Q3DLib/tests/FakeResTexture.h"

#include <vector>

// A texture resource of one image, one byte per texel, owned by its test.
class cFakeFootprintTexture : public cFakeResTexture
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

    std::vector<uint8> mTexels;
    const void* mLevel = nullptr;
};
