#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DRegPoints.h"
#include "Q3DLib/cQ3DResProp.h"

#include <vector>

// The animation information of a model, with its properties and
// registration points.
struct cQ3DAnimInfo
{
    // 3 loops, 2 bounces, others play once.
    using ePlayMode = int;

    uint16 mFrameCount = 0;
    uint16 mFrameRate = 0;
    uint8 mMode = 0;
    uint8 mFlags = 0;
    float mKeptValue = 0.0f;
    uint16 mMeshCount = 0;
    // Ordered by cQ3DResProp::mSecond.
    std::vector<cQ3DResProp> mProperties;
    cQ3DRegPoints mRegPoints;
};
