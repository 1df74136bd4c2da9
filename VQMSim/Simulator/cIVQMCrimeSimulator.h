#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

template <class T> class cIVQMSimGrid;

// The city's crime simulator.
class cIVQMCrimeSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x67659555;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Not counted; null before the simulator has it.
    virtual cIVQMSimGrid<uint8>* GetCrimeGrid() = 0;
};
