/*
 * Asks the city's traffic network map for the piece on a cell, limited to the networks in
 * kTractBorderNetworks, and returns it with a counted reference.
 */
#include "VQMSim/Growth/VQMTractNetworkPiece.h"

#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

cJXAutoRefCount<cIVQMNetworkOccupant> FindTractNetworkPiece(int x, int z)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> found;
    if (cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap)
        found = map->FindNetworkOccupant(x, z, kTractBorderNetworks, true);
    return found;
}
