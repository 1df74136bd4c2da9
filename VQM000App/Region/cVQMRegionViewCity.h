#pragma once
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"

#include <vector>

class cIHBBuffer;
class cIHBString;

// One city location of the region as the region view draws it: where its
// picture sits in region-image pixels (x right, y down, tile (0, 0)'s north
// corner at the origin), the picture with its mask turned into alpha, and the
// span lists of the mask's shape, highlight and grid. Copies share the
// pictures.
class cVQMRegionViewCity
{
public:
    // Region-image pixels one tile unit moves a picture along x and along z.
    static constexpr float kTileXStepX = 90.51f;
    static constexpr float kTileXStepY = 18.75f;
    static constexpr float kTileZStepX = -37.49f;
    static constexpr float kTileZStepY = 45.25f;

    // The place of a location; the pictures stay as they are.
    void SetLocation(const cIVQMRegion::cLocation& location);
    // The shared stock pair; the alternate pair goes.
    void SetCitySnapshotsToDefault(cIHBBuffer* image, cIHBBuffer* mask);
    // The region-view thumbnails of a saved city in place of the stock ones:
    // false, the stock pair kept, when they do not read, picture and mask
    // differ in size or the picture is all black. An alternate pair is kept
    // only whole and of the picture's size.
    bool TakeCitySnapshots(const cIHBString& savePath);
    // Shifts the pictures to the anchor's sub-pixel place, moves the mask into
    // the picture's alpha, builds the span lists and the label anchor, and
    // lets the mask go.
    void RecalculateImagesFromCitySnapshots();

    int32 mFarTileX = 0;
    int32 mFarTileZ = 0;
    int32 mTileX = 0;
    int32 mTileZ = 0;
    // The bottom-left corner of the picture.
    float mAnchorX = 0.0f;
    float mAnchorY = 0.0f;
    uint8 mSizeExponent = 0;
    cJXAutoRefCount<cIHBBuffer> mpImage;
    // Blue the city's shape, green the selection highlight, red the grid.
    cJXAutoRefCount<cIHBBuffer> mpMask;
    cJXAutoRefCount<cIHBBuffer> mpAlternateImage;
    cJXAutoRefCount<cIHBBuffer> mpAlternateMask;
    cJXAutoRefCount<cIHBBuffer> mpComposedImage;
    cJXAutoRefCount<cIHBWin> mpSignpost;
    bool mbComposed = false;
    std::vector<uint32> mRuns;
    std::vector<uint32> mShapeSpans;
    std::vector<uint32> mGridSpans;
    std::vector<uint32> mHighlightSpans;
    // From the picture's top-left, in pixels.
    int32 mLabelAnchorX = 0;
    int32 mLabelAnchorY = 0;
    // An airport's or seaport's icon, centred on its place in region-image
    // pixels; shown in the map modes.
    struct cMapIcon
    {
        int32 x = 0;
        int32 y = 0;
        cJXAutoRefCount<cIHBBuffer> icon;
    };
    std::vector<cMapIcon> mMapIcons;
    // The effects running over the airports and seaports.
    std::vector<cJXAutoRefCount<cIVQMVisualEffect>> mEffects;

private:
    void ComputeLabelAnchor();
};
