#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

class cIHBUnknown;
class cIKZPropertyHolder;
class cIVQMOccupant;

// What the underground views, their filters and the connection pieces ask
// of the city's occupants.
namespace nVQMUndergroundViews
{
// Visits every occupant of the standard city cell, each held for the visit.
template <class tVisit> void ForEachOccupantInCell(int x, int z, tVisit&& visit)
{
    cIVQMOccupantManager* manager = WL::OccupantManager();
    if (!manager)
        return;
    ilist<cIVQMOccupant*> occupants;
    const int cell[2] = {x, z};
    manager->GetOccupantsByStandardCityCells(occupants, cell, cell, uint32(0), 0xFFFFFFFF);
    for (cIVQMOccupant* occupant : occupants)
        visit(occupant);
    manager->ReleaseOccupantList(occupants);
}

// Whether the object answers the interface; no reference is kept.
bool AnswersInterface(cIHBUnknown* object, uint32 iid);
// The occupant as a network piece of a surface transport network, with a
// reference; null for anything else.
cJXAutoRefCount<cIVQMNetworkOccupant> AsSurfaceNetworkPiece(cIVQMOccupant* occupant);
// The holder has the property, a list of bytes (or one byte), holding value.
bool PropertyListHolds(const cIKZPropertyHolder* holder, uint32 id, uint8 value);
// The holder's boolean property is present and true.
bool PropertyIsTrue(const cIKZPropertyHolder* holder, uint32 id);
} // namespace nVQMUndergroundViews
