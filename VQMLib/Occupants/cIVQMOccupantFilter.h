#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMOccupant;
class cIKZPropertyHolder;

// Decides whether an occupant takes part in a query, an iteration, a removal
// or a display. The occupant manager calls filters under its lock, so a
// filter's tests must never wait for another thread.
class cIVQMOccupantFilter : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x46A80026;

    virtual bool IsOccupantIncluded(cIVQMOccupant* occupant) = 0;
    // Lets callers reject whole kinds before looking at any occupant.
    virtual bool IsOccupantTypeIncluded(uint32 type) = 0;
    // Judges game data (an exemplar) before any occupant exists.
    virtual bool IsPropertyHolderIncluded(cIKZPropertyHolder* holder) = 0;
};
