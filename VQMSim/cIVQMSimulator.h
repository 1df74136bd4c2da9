#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBDate;

// The simulation clock and agent scheduler.
class cIVQMSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8695664E;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The current simulation date; no reference added.
    virtual cIHBDate* GetSimDate() = 0;
    // Founding the city switches the agents that wait for it on or off.
    virtual void SetCityEstablished(bool established) = 0;
    // The simulation-time mode: 0 is city time.
    virtual int32 GetSimTime() = 0;
    virtual void SetSimTime(int32 time) = 0;

    // A counted pause hidden from the player.
    virtual void HiddenPause() = 0;
    virtual void HiddenResume() = 0;
    // The simulation's time budget per tick, in milliseconds.
    virtual void SetMaxMillisecondsPerTick(uint32 milliseconds) = 0;
};
