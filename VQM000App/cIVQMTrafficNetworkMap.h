#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIVQMNetworkOccupant;

// The city's traffic network map.
class cIVQMTrafficNetworkMap : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA0F81B9;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The first network piece on cell (x, z) carrying a network of the mask
    // (bit n for network type n), or null; no reference added. With
    // searchAll the pieces kept apart from the cell records count too.
    virtual cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z, uint32 networkMask, bool searchAll) = 0;
};
