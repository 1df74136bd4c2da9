#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"

// The water at one terrain vertex.
struct tWaterInfo
{
    float mDepth = -1.0f; // metres above the ground; wet above 0
    float mSpringAmount = 0.0f;
    float mInflow[2] = {};
    cQ3DVector3 mVelocity;
    float mSediment = 0.0f;
    uint8 mFlag = 0;
};
