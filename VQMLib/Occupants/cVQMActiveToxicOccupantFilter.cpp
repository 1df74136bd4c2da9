/*
 * Matches on the type number alone; no occupant is examined here.
 */
#include "VQMLib/Occupants/cVQMActiveToxicOccupantFilter.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"

bool cVQMActiveToxicOccupantFilter::IsOccupantTypeIncluded(uint32 type)
{
    return type == cIVQMOccupant::kTypeToxicSpill;
}
