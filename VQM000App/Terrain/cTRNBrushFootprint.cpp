#include "VQM000App/Terrain/cTRNBrushFootprint.h"

#include "Q3DLib/cQ3DTextureBufferInfo.h"
#include "VQM000App/Terrain/tBrushContext.h"

#include <algorithm>
#include <cmath>

namespace
{
// Texture formats of one byte per texel: grey levels and palette indices.
constexpr uint32 kLuminanceFormat = 4;
constexpr uint32 kPaletteFormat = 5;
constexpr float kCellWidth = 16.0f;
} // namespace

bool cTRNBrushFootprint::Set(const cQ3DTextureBufferInfo* info, uint8 neutralTexel)
{
    mpTexels = nullptr;
    mWidth = mHeight = mRowPitch = 0;
    mNeutralTexel = neutralTexel;
    if (!info || info->mImageCount == 0 || info->mLevelCount == 0 || !info->mpLevels || !info->mpLevels[0] ||
        (info->mTextureFormat != kLuminanceFormat && info->mTextureFormat != kPaletteFormat))
        return false;
    // The first image's own width is its row pitch when the images differ.
    const uint32 width = info->mpImageWidths ? info->mpImageWidths[0] : info->mWidth;
    const uint32 pitch = info->mpImageWidths ? width : info->mRowPitch;
    if (width == 0 || info->mHeight == 0 || pitch < width)
        return false;
    mpTexels = static_cast<const uint8*>(info->mpLevels[0]);
    mWidth = width;
    mHeight = info->mHeight;
    mRowPitch = pitch;
    return true;
}

void cTRNBrushFootprint::Place(int centreX, int centreZ, float size, float angle)
{
    mCentreX = centreX;
    mCentreZ = centreZ;
    // Metres per texel are size / width.
    mTexelsPerCell = size > 0.0f ? kCellWidth * float(mWidth) / size : 0.0f;
    mCos = std::cos(angle);
    mSin = std::sin(angle);
}

bool cTRNBrushFootprint::GetTextureValue(int x, int z, tBrushContext& context)
{
    if (!mpTexels)
        return false;
    const float du = float(x - mCentreX) * mTexelsPerCell;
    const float dv = float(z - mCentreZ) * mTexelsPerCell;
    const float tx = du * mCos + dv * mSin + float(mWidth) / 2.0f;
    const float ty = dv * mCos - du * mSin + float(mHeight) / 2.0f;
    // Compared as floats, so that no far or undefined value is converted.
    if (!(tx >= 0.0f && tx < float(mWidth) && ty >= 0.0f && ty < float(mHeight)))
        return false;
    const uint32 column = std::min(uint32(tx), mWidth - 1);
    const uint32 row = std::min(uint32(ty), mHeight - 1);
    context.mTexel = mpTexels[size_t(row) * mRowPitch + column];
    return true;
}
