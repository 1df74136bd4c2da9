/*
 * Picks signposts by whether a prop answers to the signpost interface, not by its prop type. The
 * type test runs first, so other occupants are not queried.
 */
#include "VQM000App/City/cVQMSignpostFilter.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMSignpostOccupant.h"

bool cVQMSignpostFilter::IsOccupantTypeIncluded(uint32 type)
{
    // By type alone every prop passes; IsOccupantIncluded does the narrowing.
    return type == cIVQMOccupant::kTypeProp;
}

bool cVQMSignpostFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIVQMSignpostOccupant> sign;
    return occupant && IsOccupantTypeIncluded(occupant->GetType()) &&
           occupant->QueryInterface(cIVQMSignpostOccupant::kIID, sign.AsPPVoidParam()) && sign;
}
