#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"

// How far and how strongly one surface texture spreads, per zoom level.
struct tSurfaceCoverInfo
{
    static constexpr uint32 kZoomLevels = 5;

    uint32 mTextureId = 0;
    float mStrength = 0.0f;
    cVQMResponseCurve mFalloff[kZoomLevels];
    uint32 mSpreadRadius[kZoomLevels] = {}; // cells
    float mReach[kZoomLevels] = {};         // metres
};
