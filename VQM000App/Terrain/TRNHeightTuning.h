#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// The tunable heights of the terrain, process-wide: the terrain's
// configuration fills them once, the terrain and the surface water read
// them. Until then they hold the built-in values.
struct TRNHeightTuning
{
    float mMinTerrainHeight = 5.0f;
    float mMaxTerrainHeight = 200.0f;
    // Initial sea level of a city and flat ground of a new one, never below
    // the minimum height.
    float mSeaLevel = 5.0f;
    float mDefaultTerrainHeight = 50.0f;
    float mMinSeaLevel = -10.1f;
    float mMaxSeaLevel = 200.1f;
    float mSeaRaiseLowerAmount = 20.0f;
    float mTerrainRaiseLowerAmount = 20.0f;
    // One per city size type; a size type past the end has none (0).
    std::vector<float> mMaxNormalTerrainHeight;

    float MaxNormalTerrainHeight(uint32 sizeType) const
    {
        return sizeType < mMaxNormalTerrainHeight.size() ? mMaxNormalTerrainHeight[sizeType] : 0.0f;
    }
};

// The process-wide values.
TRNHeightTuning& TRNCurrentHeightTuning();
