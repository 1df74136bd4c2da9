/*
 * Accepts an occupant only if it is a prop in at least one of the two stop-light groups.
 */
#include "VQM000App/City/cVQMStoplightPropOccupantFilter.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"

bool cVQMStoplightPropOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    return occupant && occupant->GetType() == cIVQMOccupant::kTypeProp &&
           (occupant->IsOccupantGroup(kStoplightGroup) || occupant->IsOccupantGroup(kStoplightGroupOther));
}
