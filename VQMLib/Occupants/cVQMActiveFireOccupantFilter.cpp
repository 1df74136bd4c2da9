/*
 * The type test comes first, so other occupants are never asked for the fire interface, and a null
 * occupant is refused before its type is read.
 */
#include "VQMLib/Occupants/cVQMActiveFireOccupantFilter.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMDisasters/cIVQMFireOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

bool cVQMActiveFireOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant || !IsOccupantTypeIncluded(occupant->GetType()))
        return false;
    // Gives back the reference on whichever way the method returns.
    cJXAutoRefCount<cIVQMFireOccupant> fire;
    return occupant->QueryInterface(cIVQMFireOccupant::kIID, fire.AsPPVoidParam()) && fire &&
           fire->GetTarget() != nullptr;
}

bool cVQMActiveFireOccupantFilter::IsOccupantTypeIncluded(uint32 type)
{
    return type == cIVQMOccupant::kTypeFire;
}
