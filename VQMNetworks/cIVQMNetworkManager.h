#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's network manager.
class cIVQMNetworkManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA9764C8C;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
