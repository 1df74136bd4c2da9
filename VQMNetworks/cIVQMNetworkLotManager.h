#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's network lots.
class cIVQMNetworkLotManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x89A5BA3F;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
