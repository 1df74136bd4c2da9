#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

// What the surface water asks of a network piece about bridges: the edges
// it connects, whether it is finished and the clearance under it. Network
// pieces implement it beside cIVQMNetworkOccupant; callers reach it with
// dynamic_cast from that interface.
class cIVQMNetworkOccupantPassage
{
public:
    // The piece carries a bridge (a network flag bit).
    static constexpr uint32 kNetworkFlagBridge = 0x40000;

    // Bit k for each connected edge k: 0 towards -x, 1 -z, 2 +x, 3 +z.
    virtual uint32 GetActiveEdges() = 0;
    // Built and open to traffic.
    virtual bool IsUsable() = 0;
    // The height, in metres, under which boats pass; false when the piece has none.
    virtual bool GetPassageCeiling(float& ceiling) = 0;

protected:
    ~cIVQMNetworkOccupantPassage() = default;
};
