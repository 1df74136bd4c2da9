#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMPowerPoleOccupant;

// A city cell that the wires of a power line cross between two poles.
class cIVQMPowerLineOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC98F3B24;

    // Both poles with a reference added (null when missing); the first
    // comes first in cell order (z, then x).
    virtual void GetConnectedPoles(cIVQMPowerPoleOccupant*& a, cIVQMPowerPoleOccupant*& b, bool& primary) = 0;
    // Takes the new references before dropping the old ones.
    virtual void SetConnectedPoles(cIVQMPowerPoleOccupant* a, cIVQMPowerPoleOccupant* b, bool primary) = 0;
    virtual void GetCell(uint32& x, uint32& z) = 0;
    virtual bool IsPreview() = 0;
    virtual void SetPreview(bool preview) = 0;
};
