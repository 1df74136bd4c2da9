/*
 * Narrows occupants down in two steps: the occupant type must be prop, then the prop interface
 * supplies the prop type that decides.
 */
#include "VQM000App/City/cVQMSignOrLabelFilter.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"

bool cVQMSignOrLabelFilter::IsOccupantTypeIncluded(uint32 type)
{
    // The occupant type alone can't tell signs from other props, so this passes them all.
    return type == cIVQMOccupant::kTypeProp;
}

bool cVQMSignOrLabelFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    // Holds the reference from QueryInterface and drops it on whichever return is taken.
    cJXAutoRefCount<cIVQMPropOccupant> prop;
    if (!occupant || !IsOccupantTypeIncluded(occupant->GetType()) ||
        !occupant->QueryInterface(cIVQMPropOccupant::kIID, prop.AsPPVoidParam()) || !prop)
        return false;
    const uint32 propType = prop->GetPropType();
    return propType == kSignpostPropType || propType == kLabelPropType;
}
