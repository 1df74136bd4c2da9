/*
 * Tests the opt-out property first, then leaves the type rules to the hover filter.
 */
#include "VQM000App/City/cVQMQueriableOccupantFilter.h"

bool cVQMQueriableOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    // A null occupant skips the lookup and is turned down by the base.
    if (occupant && HasProperty(occupant, kNotQueriableProperty))
        return false;
    return cVQMHoverQueriableOccupantFilter::IsOccupantIncluded(occupant);
}
