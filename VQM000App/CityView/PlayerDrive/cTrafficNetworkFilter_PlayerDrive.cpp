/*
 * Accepts an occupant when it is of the network type, yields the network piece interface and has
 * at least one flag of kNetworkMask set; a null occupant is refused.
 */
#include "VQM000App/CityView/PlayerDrive/cTrafficNetworkFilter_PlayerDrive.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

bool cTrafficNetworkFilter_PlayerDrive::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant || occupant->GetType() != cIVQMOccupant::kTypeNetwork)
        return false;
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    return occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) && piece &&
           piece->HasAnyNetworkFlag(kNetworkMask);
}
