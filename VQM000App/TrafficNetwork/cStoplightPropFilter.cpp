/*
 * Accepts a prop that is in the stop-light or the rail-crossing group; a null occupant is refused.
 */
#include "VQM000App/TrafficNetwork/cStoplightPropFilter.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"

bool cStoplightPropFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    return occupant && occupant->GetType() == cIVQMOccupant::kTypeProp &&
           (occupant->IsOccupantGroup(kStoplightPropGroup) ||
            occupant->IsOccupantGroup(kRailCrossingPropGroup));
}
