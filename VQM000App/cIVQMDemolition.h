#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's demolition utility.
class cIVQMDemolition : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x26DDE2EA;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
