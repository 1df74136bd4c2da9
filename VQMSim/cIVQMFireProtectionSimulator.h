#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's fire protection simulator.
class cIVQMFireProtectionSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x88F54C7B;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
