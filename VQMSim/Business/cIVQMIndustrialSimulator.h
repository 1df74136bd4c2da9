#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The city's industrial simulator.
class cIVQMIndustrialSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x477A9E7D;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
