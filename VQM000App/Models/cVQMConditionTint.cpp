#include "VQM000App/Models/cVQMConditionTint.h"

#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Graphic/KorGLHelp/TextureFormats.h"
#include "HBFrame/Graphic/KorGLHelp/TintTexture.h"

#include <algorithm>
#include <cmath>

namespace
{
using tConditionTintRoutine = void (*)(void*, int32, const void*, int32, uint32, uint32, uint32);

// A texel form the condition tint copies; the block forms take any data type.
struct cConditionTintForm
{
    uint32 mFormat;
    bool mbAnyType;
    uint32 mType;
    uint32 mBitsPerTexel;
    uint32 mBlockSide;
    tConditionTintRoutine mpTint;
};

constexpr cConditionTintForm kConditionTintForms[] = {
    {kGDFormatRGB, false, kGDTypeUnsignedByte, 24, 1, nJXKorGL::TintTexture_RGB888},
    {kGDFormatARGB, false, kGDTypeUnsignedByte, 32, 1, nJXKorGL::TintTexture_ARGB8888},
    {kGDFormatARGB, false, nJXKorGL::kGDTypeUnsignedShort1555Rev, 16, 1, nJXKorGL::TintTexture_ARGB1555},
    {kGDFormatARGB, false, nJXKorGL::kGDTypeUnsignedShort4444Rev, 16, 1, nJXKorGL::TintTexture_ARGB4444},
    {kGDFormatDXT1, true, 0, 4, 4, nJXKorGL::TintTexture_DXT1},
    {kGDFormatDXT1Alpha, true, 0, 4, 4, nJXKorGL::TintTexture_DXT1},
    {kGDFormatDXT3, true, 0, 8, 4, nJXKorGL::TintTexture_DXT2345},
    {kGDFormatDXT5, true, 0, 8, 4, nJXKorGL::TintTexture_DXT2345},
};

const cConditionTintForm* FindConditionTintForm(uint32 format, uint32 type)
{
    for (const cConditionTintForm& form : kConditionTintForms)
        if (form.mFormat == format && (form.mbAnyType || form.mType == type))
            return &form;
    return nullptr;
}

// One level of the copy: its size in texels and its bytes in the buffer.
struct cConditionTintLevel
{
    uint32 mWidth;
    uint32 mHeight;
    uint64 mOffset;
    uint64 mBytes;
};

// The bits a level's bytes hold: block forms store whole blocks, so a side
// that is no multiple of the block still takes its last block whole. False
// when they do not fit 64 bits.
bool StoredBits(const cConditionTintForm& form, uint32 width, uint32 height, uint64& bits)
{
    const uint64 side = form.mBlockSide;
    const uint64 across = (uint64(width) + side - 1) / side * side;
    const uint64 down = (uint64(height) + side - 1) / side * side;
    uint64 texels = 0;
    return !__builtin_mul_overflow(across, down, &texels) &&
           !__builtin_mul_overflow(texels, uint64(form.mBitsPerTexel), &bits);
}

// Each level at least a block on a side, halving from the one before, laid
// one after another; false when the bytes do not fit 64 bits.
bool LayOutConditionTintLevels(const cConditionTintForm& form, uint32 width, uint32 height, uint32 count,
                               std::vector<cConditionTintLevel>& levels, uint64& total)
{
    total = 0;
    width = std::max(width, form.mBlockSide);
    height = std::max(height, form.mBlockSide);
    for (uint32 j = 0; j < count; ++j)
    {
        uint64 bits = 0;
        if (!StoredBits(form, width, height, bits))
            return false;
        const cConditionTintLevel level{width, height, total, bits / 8};
        if (__builtin_add_overflow(total, level.mBytes, &total))
            return false;
        levels.push_back(level);
        width = std::max(width / 2, form.mBlockSide);
        height = std::max(height / 2, form.mBlockSide);
    }
    return true;
}

// A light component of 0..1 as n - n / 256 with n = component × 256, so that
// 1.0 gives 255; out-of-range and undefined lights are brought into 0..1.
uint32 ConditionTintChannel(float component)
{
    const float light = component > 0.0f ? std::min(component, 1.0f) : 0.0f;
    const auto n = uint32(std::lround(light * 256.0f));
    return n - (n >> 8);
}
} // namespace

uint32 cVQMConditionTint::TintColor(const float light[3])
{
    return 0xFF000000u | ConditionTintChannel(light[0]) << 16 | ConditionTintChannel(light[1]) << 8 |
           ConditionTintChannel(light[2]);
}

void cVQMConditionTint::Clear()
{
    mTexels.clear();
    mLevels.clear();
    mInfo = {};
}

bool cVQMConditionTint::Make(const cQ3DTextureBufferInfo& source, uint32 image, uint32 tint)
{
    Clear();
    const cConditionTintForm* form = FindConditionTintForm(source.mTextureFormat, source.mDataType);
    if (!form || !source.mpLevels || image >= source.mImageCount || source.mLevelCount == 0)
        return false;
    // An image narrower than the widest holds levels of its own width.
    const uint32 width = source.mpImageWidths ? source.mpImageWidths[image] : source.mWidth;
    if (width == 0 || source.mHeight == 0)
        return false;
    std::vector<cConditionTintLevel> levels;
    uint64 total = 0;
    if (!LayOutConditionTintLevels(*form, width, source.mHeight, source.mLevelCount, levels, total))
        return false;
    const uint64 first = uint64(image) * source.mLevelCount;
    for (uint32 j = 0; j < source.mLevelCount; ++j)
        if (!source.mpLevels[first + j] ||
            (source.mpLevelBytes && source.mpLevelBytes[first + j] < levels[j].mBytes))
            return false;
    mTexels.resize(size_t(total));
    for (uint32 j = 0; j < source.mLevelCount; ++j)
    {
        uint8* level = mTexels.data() + levels[j].mOffset;
        form->mpTint(level, 0, source.mpLevels[first + j], 0, levels[j].mWidth, levels[j].mHeight, tint);
        mLevels.push_back(level);
    }
    mInfo.mImageCount = 1;
    mInfo.mLevelCount = source.mLevelCount;
    mInfo.mWidth = levels[0].mWidth;
    mInfo.mHeight = levels[0].mHeight;
    mInfo.mRowPitch = levels[0].mWidth;
    mInfo.mTextureFormat = source.mTextureFormat;
    mInfo.mDataType = source.mDataType;
    mInfo.mpLevels = mLevels.data();
    return true;
}
