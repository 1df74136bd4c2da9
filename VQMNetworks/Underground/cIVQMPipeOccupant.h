#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Occupants/VQMUndergroundOccupants.h"

class cIVQMNetworkOccupant;

// One cell of water pipe, as the plumbing simulator sees it: a network
// piece that learns whether water reaches it.
class cIVQMPipeOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = VQMUnderground::kIIDWaterPipePiece;

    // Only a change of state redraws the pipe.
    virtual void SetWateredState(bool watered) = 0;
    virtual bool IsWatered() const = 0;
    // The same piece as a network occupant; no reference added.
    virtual cIVQMNetworkOccupant* AsNetworkOccupant() = 0;
};
