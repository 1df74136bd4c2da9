#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <limits>

class VQMViewUtilities;
class cIVQMOccupantFilter;

// The state of one pick: the ray through a pixel and the nearest hit found
// so far, which every picked object may only shorten.
struct cVQMPickContext
{
    int32 mPixelX = 0;
    int32 mPixelY = 0;
    float mOrigin[3] = {};
    // Not necessarily of unit length: distances are measured between points.
    float mDirection[3] = {};
    VQMViewUtilities* mpViewUtilities = nullptr;
    // Limits the pick to accepted occupants; none accepts every one.
    cIVQMOccupantFilter* mpFilter = nullptr;
    float mNearestDistance = std::numeric_limits<float>::max();
};
