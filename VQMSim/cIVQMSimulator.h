#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The simulation clock and agent scheduler.
class cIVQMSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8695664E;

    // A counted pause hidden from the player.
    virtual void HiddenPause() = 0;
    virtual void HiddenResume() = 0;
    // The simulation's time budget per tick, in milliseconds.
    virtual void SetMaxMillisecondsPerTick(uint32 milliseconds) = 0;
};
