#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// What a sprite animation names: its sheet texture, the table for each zoom
// 0 to 4 and the scale each zoom draws its table at, and the frame count.
struct cQ3DSpriteAnimData
{
    static constexpr int kZoomCount = 5;

    uint32 mSheetType = 0;
    uint32 mSheetGroup = 0;
    uint32 mSheetInstance = 0;
    uint32 mTableType = 0;
    uint32 mTableGroup = 0;
    uint32 mTableInstances[kZoomCount] = {};
    float mScales[kZoomCount] = {};
    uint32 mFrameCount = 0;
};
