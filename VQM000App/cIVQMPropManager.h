#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's prop manager.
class cIVQMPropManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x28326F3E;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
