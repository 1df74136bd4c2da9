#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's neighbour connections simulator.
class cIVQMNeighborsSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0773FEF0;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Connections to the neighbouring cities at edge cell (x, z), one per
    // kind (9 is water). Creating one where it exists does nothing.
    virtual void CreateConnection(int kind, int x, int z, bool marker) = 0;
    virtual void DeleteConnection(int kind, int x, int z) = 0;
    virtual bool HasConnection(int kind, int x, int z) = 0;
};
