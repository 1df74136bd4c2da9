/*
 * Narrows the animatable occupants to the visible ones; the flag is read only after the base
 * filter accepts.
 */
#include "VQM000App/cVQMVisibleAnimatableOccupantFilter.h"

#include "VQMLib/cIVQMOccupant.h"

bool cVQMVisibleAnimatableOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    return cVQMAnimatableOccupantFilter::IsOccupantIncluded(occupant) &&
           occupant->IsFlagSet(cIVQMOccupant::kFlagVisible);
}
