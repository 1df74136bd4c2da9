#pragma once
#include "VQMLib/tests/Drawing/NullVQMViewUtilities.h"

// A view of 1024 by 768 pixels whose pixels are the ground's metres: x
// across, z down the screen, whatever the height.
class cGroundViewUtilities : public cNullVQMViewUtilities
{
public:
    cGroundViewUtilities()
    {
        mViewportWidth = 1024;
        mViewportHeight = 768;
    }
    void ProjectPointToViewportCoordinates2D(float* xyz) const override { xyz[1] = xyz[2], xyz[2] = 0.0f; }
};
