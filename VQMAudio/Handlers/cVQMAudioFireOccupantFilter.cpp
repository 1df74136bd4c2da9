/*
 * Asks an occupant for the fire interface and keeps only the yes or no; a null occupant is not
 * included.
 */
#include "VQMAudio/Handlers/cVQMAudioFireOccupantFilter.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMDisasters/cIVQMFireOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

bool cVQMAudioFireOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIHBUnknown> fire;
    return occupant && occupant->QueryInterface(cIVQMFireOccupant::kIID, fire.AsPPVoidParam()) && fire;
}
