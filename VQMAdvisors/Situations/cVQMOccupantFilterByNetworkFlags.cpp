/*
 * Accepts an occupant that is a network piece, has one of the wanted flags and passes the ground
 * distance test.
 */
#include "VQMAdvisors/Situations/cVQMOccupantFilterByNetworkFlags.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAdvisors/Situations/VQMGroundDistance.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

bool cVQMOccupantFilterByNetworkFlags::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    // The order matters: null is refused before the query, and the flags are read only from a
    // piece the query has filled.
    if (!occupant || !occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) || !piece ||
        !piece->HasAnyNetworkFlag(mNetworkFlags))
        return false;
    return VQMGroundDistance::IsAtLeast(*occupant, mCentre, mMinDistanceSquared);
}
