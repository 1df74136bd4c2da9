#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The volcano disaster's manager: the disaster layer's manager of
// kDisasterID, asked for this interface.
class cIVQMDisasterManagerVolcano : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA9B5AB9E;
    static constexpr uint32 kDisasterID = 0xC4C90997;

    // Metres of lava on city cell (x, z); more than 0 only where lava lies.
    virtual float GetLavaHeightByCityCell(int x, int z) = 0;
};
