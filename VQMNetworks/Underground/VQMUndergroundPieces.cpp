/*
 * Looks up pipe and subway pieces, and the connections that serve them, in a single city cell. The
 * kind's interface ID is first mapped to a network mask or an occupant type, which narrows the
 * occupant manager's search. The occupants found are then queried for the exact interface. An
 * unknown kind maps to 0 and ends the lookup before any search.
 */
#include "VQMNetworks/Underground/VQMUndergroundPieces.h"

#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/VQMUndergroundOccupants.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMNetworkOccupantFilter.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Underground/cVQMUndergroundOccupant.h"

namespace
{
constexpr uint32 kUndergroundCellLimit = 0xFFFFFFFF;

// The first occupant of the list that answers the interface, with a
// reference; the list's references are given back.
cJXAutoRefCount<cIHBUnknown> FirstUndergroundAnswering(ilist<cIVQMOccupant*>& list, uint32 iid)
{
    cJXAutoRefCount<cIHBUnknown> found;
    // The walk goes on after a match but queries nothing more, so the first match in list order
    // wins.
    for (cIVQMOccupant* occupant : list)
        if (!found)
            occupant->QueryInterface(iid, found.AsPPVoidParam());
    // The match survives this because found holds the reference its own query gave.
    VQMReleaseOccupants(list);
    return found;
}

// The kinds known here, in ConnectionOccupantTypeOfKind and in ConnectionIIDOfKind must stay the
// same; a new kind needs an entry in all three.
uint32 NetworkMaskOfKind(uint32 kindIID)
{
    if (kindIID == VQMUnderground::kIIDWaterPipePiece)
        return kFlagForNetworkType[cIVQMNetworkManager::kPipe];
    if (kindIID == VQMUnderground::kIIDSubwayPiece)
        return kFlagForNetworkType[cIVQMNetworkManager::kSubway];
    return 0;
}

uint32 ConnectionOccupantTypeOfKind(uint32 kindIID)
{
    if (kindIID == VQMUnderground::kIIDWaterPipePiece)
        return cIVQMOccupant::kTypePipeToBuildingConnection;
    if (kindIID == VQMUnderground::kIIDSubwayPiece)
        return cIVQMOccupant::kTypeSubwayToStationConnection;
    return 0;
}
} // namespace

namespace VQMUndergroundPieces
{
cJXAutoRefCount<cVQMUndergroundOccupant> FindPiece(int x, int z, uint32 kindIID)
{
    cIVQMOccupantManager* manager = WL::OccupantManager();
    const uint32 mask = NetworkMaskOfKind(kindIID);
    if (!manager || !mask)
        return {};
    cJXAutoRefCount<cVQMNetworkOccupantFilter> filter(new cVQMNetworkOccupantFilter(mask));
    const int cell[2] = {x, z};
    ilist<cIVQMOccupant*> list;
    // The same cell is passed as both corners, which limits the search to that one cell.
    manager->GetOccupantsByStandardCityCells(list, cell, cell, filter, kUndergroundCellLimit);
    cJXAutoRefCount<cIHBUnknown> kind = FirstUndergroundAnswering(list, kindIID);
    void* found = nullptr;
    // A second query, since the kind's interface only selects the occupant; this one yields the
    // pointer that FromQueried turns into the concrete class.
    if (!kind || !kind->QueryInterface(cVQMUndergroundOccupant::kIID, &found))
        return {};
    // The holder takes a reference of its own: the query's goes.
    cJXAutoRefCount<cVQMUndergroundOccupant> piece = cVQMUndergroundOccupant::FromQueried(found);
    piece->Release();
    return piece;
}

uint32 ConnectionIIDOfKind(uint32 kindIID)
{
    if (kindIID == VQMUnderground::kIIDWaterPipePiece)
        return VQMUnderground::kIIDPipeConnection;
    if (kindIID == VQMUnderground::kIIDSubwayPiece)
        return VQMUnderground::kIIDSubwayConnection;
    return 0;
}

bool HasConnection(int x, int z, uint32 kindIID)
{
    cIVQMOccupantManager* manager = WL::OccupantManager();
    const uint32 type = ConnectionOccupantTypeOfKind(kindIID);
    if (!manager || !type)
        return false;
    const int cell[2] = {x, z};
    ilist<cIVQMOccupant*> list;
    manager->GetOccupantsByStandardCityCells(list, cell, cell, type, kUndergroundCellLimit);
    // The type filter let only known kinds through, so the interface ID is not 0 here. The
    // returned holder is a temporary and gives its reference back once the comparison is done.
    return FirstUndergroundAnswering(list, ConnectionIIDOfKind(kindIID)) != nullptr;
}
} // namespace VQMUndergroundPieces
