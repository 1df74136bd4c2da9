#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's traffic network map.
class cIVQMTrafficNetworkMap : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA0F81B9;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
