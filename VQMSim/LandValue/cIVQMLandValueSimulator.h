#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

template <class T> class cIVQMSimGrid;

// The city's land value simulator.
class cIVQMLandValueSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE7781D8C;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The wealth (1 to 3) the land value of a city cell draws; 0 for a cell
    // outside the city.
    virtual int32 GetLandValueType(int x, int z) = 0;
    // The land value of a city cell; 0 outside the city.
    virtual uint8 GetLandValue(int x, int z) = 0;
    // Not counted; null before the simulator has them.
    virtual cIVQMSimGrid<uint8>* GetIntrinsicLandValueMap() = 0;
    virtual cIVQMSimGrid<uint8>* GetTotalLandValueMap() = 0;
    virtual cIVQMSimGrid<float>* GetSlopeMap() = 0;
    // The average over the zoned land (all land when none is zoned) of the
    // last completed computation.
    virtual uint8 GetAverageLandValue() const = 0;
    // The centre of the most common 32 m band of the counted land's altitudes.
    virtual float GetModeAltitude() const = 0;
};
