#pragma once
#include "VQM000App/Terrain/cITRNBrushFootprint.h"
#include "VQM000App/Terrain/cITRNTerrain.h"

struct tBrushComponent;
struct tBrushDescription;

// What one brush component works with while it is applied.
struct tBrushContext
{
    // The vertices (column, row) under the stroke's end and start points.
    int mEndX = 0;
    int mEndZ = 0;
    int mStartX = 0;
    int mStartZ = 0;
    int mZoom = 0;
    uint8 mTexel = 0; // the footprint texel last sampled
    float mStrength = 0.0f;
    float mReferenceAltitude = 0.0f;
    cITRNBrushFootprint* mpFootprint = nullptr;
    const tBrushComponent* mpComponent = nullptr;
    cITRNTerrain::tBrushParameters* mpParameters = nullptr;
    tBrushDescription* mpDescription = nullptr;
};

// Applied by a brush to each vertex under it; true when the vertex changed.
using tBrushFunction = bool (*)(int vertex, tBrushContext& context);
