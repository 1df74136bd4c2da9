#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

template <class T> class cIVQMSimGrid;

// The city's commercial simulator.
class cIVQMCommercialSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x077ABEB2;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // How near the commerce of a developer type is; not counted, null for
    // a type it does not map.
    virtual cIVQMSimGrid<uint8>* GetProximityMap(uint32 developerType) const = 0;
};
