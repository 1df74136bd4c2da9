#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's traffic simulator.
class cIVQMTrafficSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x68027F37;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
