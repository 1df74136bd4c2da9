#include "VQMAdvisors/Situations/cVQMOccupantFilterByGroupAndDistance.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"

bool cVQMOccupantFilterByGroupAndDistance::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!cVQMOccupantGroupOccupantFilter::IsOccupantIncluded(occupant))
        return false;
    if (mMinDistanceSquared <= 0.0f)
        return true;
    float position[3];
    occupant->GetPosition(position);
    const float dx = position[0] - mCentre.x;
    const float dz = position[2] - mCentre.z;
    return dx * dx + dz * dz >= mMinDistanceSquared;
}
