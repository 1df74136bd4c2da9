#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIVQMOccupant;
template <class T> class cIVQMSimGrid;

// The city's power simulator.
class cIVQMPowerSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE9E7BFF5;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Whether the occupant's lot is powered.
    virtual bool IsOccupantPowered(cIVQMOccupant* occupant) = 0;
    // The supply reaching a city cell; 0 when the cell has no power.
    virtual uint32 GetSupplyValue(int x, int z) = 0;
    // One value per cell, 2 or more where the cell is powered. Not counted;
    // null before the simulator has one.
    virtual cIVQMSimGrid<uint8>* GetPoweredGrid() = 0;
};
