#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's 24-hour clock.
class cIVQM24HourClock : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x681BD53A;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Counted: true adds a pause hidden from the player, false takes one away.
    virtual void HiddenPause(bool pause) = 0;
};
