/*
 * Stores one point and gives it back as the position and as both corners of the bounding box.
 */
#include "VQMEffects/Components/cVQMDummyOccupant.h"

#include <algorithm>

void cVQMDummyOccupant::GetPosition(float pos[3])
{
    std::copy(mPosition, mPosition + 3, pos);
}

void cVQMDummyOccupant::SetPosition(const float pos[3])
{
    std::copy(pos, pos + 3, mPosition);
}

void cVQMDummyOccupant::GetBoundingBox(float min[3], float max[3])
{
    GetPosition(min);
    GetPosition(max);
}
