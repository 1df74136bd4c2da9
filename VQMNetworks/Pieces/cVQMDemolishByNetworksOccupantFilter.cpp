#include "VQMNetworks/Pieces/cVQMDemolishByNetworksOccupantFilter.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"

bool cVQMDemolishByNetworksOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant)
        return false;
    // Pieces, poles and wire cells all answer the network manager's ID.
    cJXAutoRefCount<cIHBUnknown> networkPart;
    return !occupant->QueryInterface(cIVQMNetworkManager::kIID, networkPart.AsPPVoidParam());
}
