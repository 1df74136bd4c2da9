/*
 * Prepares one city's picture for the region view. SetLocation fixes the anchor, then
 * SetCitySnapshotsToDefault or TakeCitySnapshots supplies picture and mask, and
 * RecalculateImagesFromCitySnapshots turns them into shifted pictures, span lists and a label
 * anchor. That last step reads the anchor and uses up the mask, so it must come after the other
 * two, and a fresh picture and mask must be supplied before it runs again.
 */
#include "VQM000App/Region/cVQMRegionViewCity.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "VQM000App/Region/VQMRegionCityImages.h"
#include "VQMLib/Drawing/VQMThumbnailImages.h"
#include "VQMLib/Saving/VQMRegionViewThumbnails.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32 kShapeShift = 0;
constexpr uint32 kHighlightShift = 8;
constexpr uint32 kGridShift = 16;

bool SameSize(cIHBBuffer* a, cIHBBuffer* b)
{
    return a->Width() == b->Width() && a->Height() == b->Height();
}

// Alpha is ignored, and an image without pixels counts as black. The scan ends after the first row
// with any colour but still reaches Unlock.
bool IsAllBlack(cIHBBuffer* image)
{
    bool black = true;
    image->Lock(cIHBBuffer::kLockStretchSource);
    for (uint32 y = 0; y < image->Height() && black; ++y)
    {
        const uint32* row = VQMImageRow(image, y);
        black = std::all_of(row, row + image->Width(), [](uint32 pixel) { return (pixel & 0xFFFFFF) == 0; });
    }
    image->Unlock(cIHBBuffer::kLockStretchSource);
    return black;
}

cIHBBuffer** Out(cJXAutoRefCount<cIHBBuffer>& holder)
{
    return reinterpret_cast<cIHBBuffer**>(holder.AsPPVoidParam());
}
} // namespace

void cVQMRegionViewCity::SetLocation(const cIVQMRegion::cLocation& location)
{
    // The clamp limits the side to 1, 2 or 4 tiles. For exponent 1 at (3, 5) the side is 2, the
    // far tile is (4, 6) and the anchor is x = 90.51 * 3 - 37.49 * 7 = 9.10, y = 18.75 * 5 + 45.25
    // * 7 = 410.5.
    mSizeExponent = uint8(std::clamp(location.exponent, 0, 2));
    const int32 side = 1 << mSizeExponent;
    mTileX = location.x;
    mTileZ = location.y;
    mFarTileX = location.x + side - 1;
    mFarTileZ = location.y + side - 1;
    mAnchorX = kTileXStepX * float(location.x) + kTileZStepX * float(location.y + side);
    mAnchorY = kTileXStepY * float(location.x + side) + kTileZStepY * float(location.y + side);
    mbComposed = false;
}

void cVQMRegionViewCity::SetCitySnapshotsToDefault(cIHBBuffer* image, cIHBBuffer* mask)
{
    mpImage = cJXAutoRefCount<cIHBBuffer>(image);
    mpMask = cJXAutoRefCount<cIHBBuffer>(mask);
    mpAlternateImage = nullptr;
    mpAlternateMask = nullptr;
}

bool cVQMRegionViewCity::TakeCitySnapshots(const cIHBString& savePath)
{
    // Reading into locals leaves the members untouched until the checks have passed.
    cJXAutoRefCount<cIHBBuffer> image, mask, alternateImage, alternateMask;
    if (!VQMReadCityRegionViewThumbnails(savePath, Out(image), Out(mask), Out(alternateImage),
                                         Out(alternateMask)))
        return false;
    if (!mask || !SameSize(image, mask) || IsAllBlack(image))
        return false;
    mpImage = image;
    mpMask = mask;
    const bool alternatesFit = alternateImage && alternateMask && SameSize(alternateImage, alternateMask) &&
                               SameSize(alternateImage, image);
    mpAlternateImage = alternatesFit ? alternateImage : cJXAutoRefCount<cIHBBuffer>();
    mpAlternateMask = alternatesFit ? alternateMask : cJXAutoRefCount<cIHBBuffer>();
    return true;
}

void cVQMRegionViewCity::RecalculateImagesFromCitySnapshots()
{
    // The shift is what remains up to the next whole pixel, above 0 and at most 1: an anchor x of
    // 9.10 gives about 0.9, a whole one gives 1.
    const float fx = 1.0f - (mAnchorX - std::floor(mAnchorX));
    const float fy = 1.0f - (mAnchorY - std::floor(mAnchorY));
    for (cJXAutoRefCount<cIHBBuffer>* picture : {&mpMask, &mpImage, &mpAlternateImage, &mpAlternateMask})
    {
        cJXAutoRefCount<cIHBBuffer> shifted;
        Resample(*picture, shifted, fx, fy);
        *picture = shifted;
    }
    // The alternates are used as a pair, so one without the other is dropped before the alpha step
    // below.
    if (!mpAlternateImage || !mpAlternateMask)
        mpAlternateImage = mpAlternateMask = nullptr;
    mpComposedImage = mpImage ? VQMMakeARGBImage(mpImage->Width(), mpImage->Height()) : nullptr;
    mbComposed = false;
    VQMMoveMaskToAlpha(mpImage, mpMask);
    VQMCreateSpanList(mpMask, kShapeShift, mShapeSpans, false);
    VQMCreateSpanList(mpMask, kHighlightShift, mHighlightSpans, true);
    VQMCreateSpanList(mpMask, kGridShift, mGridSpans, true);
    if (mpAlternateImage)
        VQMMoveMaskToAlpha(mpAlternateImage, mpAlternateMask);
    ComputeLabelAnchor();
    // The span lists and ComputeLabelAnchor read the mask, so it may go only after them.
    mpMask = nullptr;
}

// Takes the weighted mean of the pixel positions, rounded to nearest by adding half the total:
// equal weights of 255 at x = 2 and x = 5 give (1785 + 255) / 510 = 4. Without a mask, or with an
// empty shape channel, the middle of the picture serves instead, or 0 when there is no picture.
void cVQMRegionViewCity::ComputeLabelAnchor()
{
    // Weighted by the mask's shape channel, so the name sits over the city.
    uint64 total = 0, sumX = 0, sumY = 0;
    if (mpMask)
    {
        mpMask->Lock(cIHBBuffer::kLockStretchSource);
        for (uint32 y = 0; y < mpMask->Height(); ++y)
        {
            const uint32* row = VQMImageRow(mpMask, y);
            for (uint32 x = 0; x < mpMask->Width(); ++x)
            {
                const uint64 weight = row[x] & 0xFF;
                total += weight;
                sumX += weight * x;
                sumY += weight * y;
            }
        }
        mpMask->Unlock(cIHBBuffer::kLockStretchSource);
    }
    const uint32 width = mpImage ? mpImage->Width() : 0;
    const uint32 height = mpImage ? mpImage->Height() : 0;
    mLabelAnchorX = total < 1 ? int32(width / 2) : int32((sumX + total / 2) / total);
    mLabelAnchorY = total < 1 ? int32(height / 2) : int32((sumY + total / 2) / total);
}
