/*
 * The base test runs first and rejects on its own; only occupants it accepts have their visible
 * flag read.
 */
#include "VQM000App/Models/cVQMVisibleAnimatableOccupantFilter.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"

bool cVQMVisibleAnimatableOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    return cVQMAnimatableOccupantFilter::IsOccupantIncluded(occupant) &&
           occupant->IsFlagSet(cIVQMOccupant::kFlagVisible);
}
