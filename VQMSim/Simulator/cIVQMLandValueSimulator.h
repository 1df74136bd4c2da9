#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

template <class T> class cIVQMSimGrid;

// The city's land value simulator.
class cIVQMLandValueSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE7781D8C;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The land value of a city cell.
    virtual uint8 GetLandValue(int x, int z) = 0;
    // The wealth (0 to 3) the land value of a city cell draws.
    virtual int32 GetLandValueType(int x, int z) = 0;
    // Not counted; null before the simulator has them.
    virtual cIVQMSimGrid<uint8>* GetTotalLandValueMap() = 0;
    virtual cIVQMSimGrid<uint8>* GetIntrinsicLandValueMap() = 0;
    virtual cIVQMSimGrid<float>* GetSlopeMap() = 0;
};
