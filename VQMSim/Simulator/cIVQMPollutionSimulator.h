#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

template <class T> class cIVQMSimGrid;

// The city's pollution simulator.
class cIVQMPollutionSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x877181EC;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Pollution of kind 0 to 3; not counted, null for another kind.
    virtual cIVQMSimGrid<int16>* GetPollutionGrid(uint32 kind) = 0;
};
