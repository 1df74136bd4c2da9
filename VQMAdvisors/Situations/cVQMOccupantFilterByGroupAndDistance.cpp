/*
 * Runs the base class's group test first, so the distance test dereferences only an occupant that
 * the base class has accepted.
 */
#include "VQMAdvisors/Situations/cVQMOccupantFilterByGroupAndDistance.h"

#include "VQMAdvisors/Situations/VQMGroundDistance.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

bool cVQMOccupantFilterByGroupAndDistance::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!cVQMOccupantGroupOccupantFilter::IsOccupantIncluded(occupant))
        return false;
    return VQMGroundDistance::IsAtLeast(*occupant, mCentre, mMinDistanceSquared);
}
