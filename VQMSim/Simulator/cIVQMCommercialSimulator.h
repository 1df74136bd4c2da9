#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's commercial simulator.
class cIVQMCommercialSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x077ABEB2;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
