#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIVQMNetworkOccupant;

// The traffic paths of a network piece, a resource of type 0x296678F7;
// automata follow them across the piece's cell.
class cIVQMPathInfo : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA9667793;
    static constexpr uint32 kResourceType = 0x296678F7;

    // The paths of one tunnel mouth that leave toward the other mouth run
    // on to the other mouth's matching paths.
    virtual void MakeTunnelPaths(cIVQMNetworkOccupant* piece, cIVQMNetworkOccupant* otherEnd) = 0;
};
