#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

// The object as a network piece, with a reference; null for anything else.
inline cJXAutoRefCount<cIVQMNetworkOccupant> VQMAsNetworkPiece(cIHBUnknown* object)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    if (object)
        object->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam());
    return piece;
}

// Gives back the one reference each occupant of the list holds.
inline void VQMReleaseOccupants(ilist<cIVQMOccupant*>& list)
{
    for (cIVQMOccupant* occupant : list)
        occupant->Release();
    list.clear();
}

// The first network piece of the city cell passing the filter, with a
// reference; null when there is none.
inline cJXAutoRefCount<cIVQMNetworkOccupant> VQMFirstNetworkPieceInCell(int x, int z,
                                                                        cIVQMOccupantFilter* filter)
{
    cIVQMOccupantManager* manager = WL::OccupantManager();
    cIVQMOccupant* found = nullptr;
    if (!manager || !manager->GetFirstOccupantByStandardCityCell(found, x, z, filter) || !found)
        return {};
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(found);
    found->Release();
    return piece;
}
