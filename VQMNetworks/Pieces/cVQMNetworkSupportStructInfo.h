#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// A support structure under elevated pieces.
struct cVQMNetworkSupportStructInfo
{
    // Pairs of corner indices 0 to 3 of the piece's unrotated frame; 4 is
    // the cell centre.
    std::vector<uint32> mSideSegments;
    // Four (x, z) points, then the same turned by 90, 180 and 270 degrees.
    std::vector<float> mOutline;
};
