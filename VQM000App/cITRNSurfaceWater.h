#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's surface water.
class cITRNSurfaceWater : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xAB8DA759;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
