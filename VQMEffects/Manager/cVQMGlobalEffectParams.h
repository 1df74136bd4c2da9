#pragma once
#include "Q3DLib/cQ3DVector3.h"
#include "VQMEffects/Records/cVQMCameraParams.h"

// What the manager shares with every particle system it makes: the
// density and size factors, the wind, the camera parameters with their value
// at the current zoom, and the smallest size worth drawing.
struct cVQMGlobalEffectParams
{
    float mDensity = 1.0f;
    float mScale = 1.0f;
    // (x, 0, z).
    cQ3DVector3 mWind;
    cVQMCameraParams mCameraParams;
    float mCameraValue = 0.0f;
    // World units.
    float mSizeThreshold = 0.0f;
};
