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
    // Burns the target from now on: marks it burning and unremovable and
    // sizes the flames to it.
    virtual bool SetTarget(cIVQMOccupant* target) = 0;
    // What it burns; null once it burns nothing. No reference added.
    virtual cIVQMOccupant* GetTarget() = 0;
    // The burn stage, 0xFFFFFFFF before the first; the first stage set
    // lights the flames.
    virtual uint32 GetStage() = 0;
    // The top stage the target can burn to.
    virtual uint32 GetMaxStage() = 0;
    virtual void SetStage(uint32 stage) = 0;
    // The burn counter the fire's owner moves.
    virtual uint32 GetCounter() = 0;
    virtual void SetCounter(uint32 counter) = 0;
    virtual int32 GetHosed() = 0;
    // Adds to the count of hoses playing on the fire; a negative delta takes
    // off, not below 0. The old count for a negative delta, else the new.
    virtual int32 SetHosed(int32 delta) = 0;
    // The family of fires this one spread in.
    virtual uint32 GetFamily() = 0;
    virtual void SetFamily(uint32 family) = 0;
};
