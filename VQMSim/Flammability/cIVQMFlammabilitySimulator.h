#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

template <class T> class cIVQMSimGrid;

// The city's flammability simulator.
class cIVQMFlammabilitySimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x48F41617;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // The published flammability, 0 to 255 a cell; no reference added.
    virtual cIVQMSimGrid<uint8>* GetFlammabilityGrid() const = 0;
    // False outside the city's cells.
    virtual bool IsCellFlammable(int32 x, int32 z) = 0;
    // The hotspot with the most members: its published value and its first
    // cell, each given only where the pointer is not null. False when there
    // is none or its value is 0.
    virtual bool GetFlammabilityHotspot(uint8* value, int32* cellX, int32* cellZ) = 0;
    // The mean published value over the zoned tracts of the last cycle.
    virtual uint8 GetAverageFlammability() = 0;
};
