#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMLot;
class cIVQMOccupant;

// The site that stands on a lot while its new building grows; the lot
// developer starts one per shown building start.
class cIVQMConstructionOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x496E7636;
    static constexpr uint32 kClassID = 0xA97F909E;

    virtual cIVQMOccupant* AsOccupant() = 0;
    // Starts the site on the lot whose building was just placed.
    virtual void SetLot(cIVQMLot* lot) = 0;
    // Where the site stands: 0 base, 1 scaffold, 2 building, 3 scaffold
    // coming down, 4 shut down.
    virtual int8 GetState() const = 0;

protected:
    ~cIVQMConstructionOccupant() override = default;
};
