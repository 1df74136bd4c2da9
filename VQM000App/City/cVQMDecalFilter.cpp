/*
 * Picks out ground labels in two steps: a quick test for the prop type, then a query for the
 * text-decal interface, which other props do not answer.
 */
#include "VQM000App/City/cVQMDecalFilter.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMTextDecalOccupant.h"

bool cVQMDecalFilter::IsOccupantTypeIncluded(uint32 type)
{
    return type == cIVQMOccupant::kTypeProp;
}

bool cVQMDecalFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIVQMTextDecalOccupant> label;
    return occupant && IsOccupantTypeIncluded(occupant->GetType()) &&
           occupant->QueryInterface(cIVQMTextDecalOccupant::kIID, label.AsPPVoidParam()) && label;
}
