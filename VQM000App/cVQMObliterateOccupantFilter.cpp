/*
 * Accepts each occupant type except fire and flora.
 */
#include "VQM000App/cVQMObliterateOccupantFilter.h"

bool cVQMObliterateOccupantFilter::IsOccupantTypeIncluded(uint32 type)
{
    return type != kFireOccupantType && type != kFloraOccupantType;
}
