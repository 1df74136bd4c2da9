#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMDisasterInstanceVolcano;

// The volcano disaster's manager: the disaster layer's manager of
// kDisasterID, asked for this interface.
class cIVQMDisasterManagerVolcano : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA9B5AB9E;
    static constexpr uint32 kDisasterID = 0xC4C90997;

    // A new volcano, listed with the manager, which owns it; not counted for
    // the caller. False when none can be made.
    virtual bool CreateVolcanoInstance(cIVQMDisasterInstanceVolcano** out) = 0;
    // Metres of lava on city cell (x, z); more than 0 only where lava lies.
    virtual float GetLavaHeightByCityCell(int x, int z) = 0;
};
