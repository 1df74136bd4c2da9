#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMNetworkOccupant;

// The piece at one mouth of a tunnel, linked to the piece at the other.
class cIVQMNetworkTunnelOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8A4BD52B;

    // Holds a reference to the other end; the same piece again changes nothing.
    virtual void SetOtherEndOccupant(cIVQMNetworkOccupant* other) = 0;
    // The piece at the other end, without a reference; null when unlinked.
    virtual cIVQMNetworkOccupant* GetOtherEndOccupant() = 0;
};
