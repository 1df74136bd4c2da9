#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's zone manager.
class cIVQMZoneManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x67652433;

    // 0 none; 1 to 9 the residential, commercial and industrial zones.
    using ZoneType = int32;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The zone of a city cell, 0 to 15.
    virtual ZoneType GetZoneType(int x, int z) = 0;
};
