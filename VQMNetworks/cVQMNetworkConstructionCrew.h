#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"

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
};
