#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

template <class T> class cIVQMSimGrid;

// The city's water simulator.
class cIVQMPlumbingSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x47782CCC;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // One value per cell: bit 0 watered, bit 1 buildings, bit 3 a pipe
    // under the cell. Null before the simulator has one.
    virtual cIVQMSimGrid<uint8>* GetWateredGrid() = 0;
    virtual bool AreWateredBuildingsInCell(int x, int z) = 0;
    virtual bool IsCellWatered(int x, int z) = 0;
};
