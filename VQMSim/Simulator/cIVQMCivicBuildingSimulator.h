#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's civic building simulator.
class cIVQMCivicBuildingSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8A41322F;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
