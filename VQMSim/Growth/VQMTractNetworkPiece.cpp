#include "VQMSim/Growth/VQMTractNetworkPiece.h"

#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

cJXAutoRefCount<cIVQMNetworkOccupant> FindTractNetworkPiece(int x, int z)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> found;
    if (cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap)
    {
        found = map->FindNetworkOccupant(x, z, kTractBorderNetworks, true);
        return found;
    }
    cIVQMOccupantManager* occupants = WL::OccupantManager();
    if (!occupants)
        return found;
    const int cell[2] = {x, z};
    ilist<cIVQMOccupant*> list;
    occupants->GetOccupantsByStandardCityCells(list, cell, cell, cIVQMOccupant::kTypeNetwork, 0xFFFFFFFF);
    for (cIVQMOccupant* occupant : list)
    {
        cJXAutoRefCount<cIVQMNetworkOccupant> piece;
        occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam());
        if (!found && piece && piece->HasAnyNetworkFlag(kTractBorderNetworks))
            found = piece;
    }
    occupants->ReleaseOccupantList(list);
    return found;
}
