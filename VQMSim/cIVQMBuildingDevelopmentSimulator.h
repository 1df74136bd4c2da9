#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's building development simulator.
class cIVQMBuildingDevelopmentSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x07813EAE;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
