#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"

#include <list>

class cIVQMNetworkOccupant;

// The workers and vehicles that build a long drag piece by piece. A crew
// registers with the network manager while it works and unregisters in its
// Shutdown; the building itself is the crew's own business.
class cVQMNetworkConstructionCrew : public cIHBMessageTarget2
{
public:
    // pathType: the second path type tried on each piece.
    virtual bool Init(uint32 cellsAcross, float secondsPerCell, float speed, uint32 leadVehicleModel,
                      uint32 trailingVehicleModel, uint32 pathType) = 0;
    virtual bool Shutdown() = 0;

    // Opens a finished piece to traffic and shows it solid in the normal
    // view; setting the usable flag makes the piece announce it.
    static void MarkOccupantUsable(cIVQMNetworkOccupant* piece);
    // Each listed piece; when asked, each is released and the list emptied.
    static void MarkOccupantsUsable(std::list<cIVQMNetworkOccupant*>& pieces, bool release);
};
