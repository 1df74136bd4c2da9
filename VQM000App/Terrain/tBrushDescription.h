#pragma once
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/Terrain/tBrushComponent.h"

#include <vector>

// One brush, read from its exemplar and shared by every city of the process.
struct tBrushDescription
{
    static constexpr uint32 kZoomLevels = tBrushComponent::kZoomLevels;
    static constexpr uint32 kMaxComponents = 4;
    // Half a degree.
    static constexpr float kDefaultRotationStep = 0.00872665f;

    uint32 mBrushID = 0;
    // The footprint turns a little on every application.
    bool mbRotates = true;
    float mRotationStep = kDefaultRotationStep;
    // The largest component size at each zoom level, metres.
    float mLargestSize[kZoomLevels] = {};
    std::vector<tBrushComponent> mComponents;
    float mCost[kZoomLevels] = {};
    cITRNTerrain::tUIElementsForBrush mUIElements;
    uint32 mScrubStartSound = 0;
    uint32 mScrubEndSound = 0;
    // Radians in [0, 2 pi), moved on every application of a rotating brush.
    float mRotation = 0.0f;
    // The direction of the last stroke plus a quarter turn.
    float mStrokeDirection = 0.0f;
};
