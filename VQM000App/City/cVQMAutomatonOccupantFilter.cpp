/*
 * Lets through occupants of the vehicle and pedestrian types and refuses all others.
 */
#include "VQM000App/City/cVQMAutomatonOccupantFilter.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"

bool cVQMAutomatonOccupantFilter::IsOccupantTypeIncluded(uint32 type)
{
    return type == cIVQMOccupant::kTypeVehicle || type == cIVQMOccupant::kTypePedestrian;
}
