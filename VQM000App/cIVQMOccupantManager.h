#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's occupant manager: everything placed in the city and its
// spatial index.
class cIVQMOccupantManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC6BB8334;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Sizes the spatial index to the city, in metres.
    virtual void SetCitySize(float sizeX, float sizeZ) = 0;
};
