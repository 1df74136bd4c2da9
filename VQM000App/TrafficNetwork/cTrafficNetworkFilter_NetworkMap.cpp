/*
 * Checks for null and the network type first, then leaves the choice of networks to the base
 * filter.
 */
#include "VQM000App/TrafficNetwork/cTrafficNetworkFilter_NetworkMap.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"

bool cTrafficNetworkFilter_NetworkMap::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    return occupant && occupant->GetType() == cIVQMOccupant::kTypeNetwork &&
           cVQMNetworkOccupantFilter::IsOccupantIncluded(occupant);
}
