#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMOccupant;

// A toxic spill on a city cell: an occupant of
// cIVQMOccupant::kTypeToxicSpill of its own.
class cIVQMToxicOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xABF98CB3;

    virtual cIVQMOccupant* AsOccupant() = 0;
    // The hoses playing on the spill now.
    virtual int32 GetHosed() = 0;
    // Adds to the count of hoses playing on the spill, as a fire's.
    virtual int32 SetHosed(int32 delta) = 0;
    // False once the spill has nothing left to hose.
    virtual bool IsActive() = 0;
};
