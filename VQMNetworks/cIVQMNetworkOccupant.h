#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// A piece of a transport network standing in a city cell.
class cIVQMNetworkOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA821EF94;

    // Bit (1 << network type) for each network the piece carries.
    virtual uint32 GetNetworkFlag() = 0;
};
