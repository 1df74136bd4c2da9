#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The city's park manager.
class cIVQMParkManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xAA3FE6BC;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
