#pragma once
#include "VQMLib/tests/Drawing/NullVQMViewUtilities.h"

// A top-down view one pixel to a cell: world (x, z) in metres lies at screen
// (x, z) / 16.
class cCellScreenViewUtilities : public cNullVQMViewUtilities
{
public:
    void ProjectPointToViewportCoordinates(float* xyz) const override
    {
        const float z = xyz[2];
        xyz[0] /= 16.0f;
        xyz[1] = z / 16.0f;
        xyz[2] = 0.0f;
    }
};
