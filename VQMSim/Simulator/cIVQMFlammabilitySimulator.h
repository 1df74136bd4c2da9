#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's flammability simulator.
class cIVQMFlammabilitySimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x48F41617;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // False outside the city's cells.
    virtual bool IsCellFlammable(int32 x, int32 z) = 0;
};
