/*
 * Works by exclusion: an occupant type not named here is taken.
 */
#include "VQM000App/City/cVQMObliterateOccupantFilter.h"

bool cVQMObliterateOccupantFilter::IsOccupantTypeIncluded(uint32 type)
{
    return type != kFireOccupantType && type != kFloraOccupantType;
}
