#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIVQMLot;

// The city's lots; answered by the zone developer.
class cIVQMLotManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x681905BD;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The lot covering the city cell, or null; no reference is added.
    virtual cIVQMLot* GetLot(int x, int z, bool) = 0;
};
