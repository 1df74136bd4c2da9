#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMOccupant;

// A fire burning an occupant: an occupant of cIVQMOccupant::kTypeFire of its
// own, filed beside what it burns.
class cIVQMFireOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x69D25C60;

    virtual cIVQMOccupant* AsOccupant() = 0;
    // What it burns; null once it burns nothing. No reference added.
    virtual cIVQMOccupant* GetTarget() = 0;
    // Adds to the count of hoses playing on the fire; a negative delta takes
    // off, not below 0. The old count for a negative delta, else the new.
    virtual int32 SetHosed(int32 delta) = 0;
};
