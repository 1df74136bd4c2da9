#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// One of the city's automata managers: vehicles, pedestrians, aircraft or
// watercraft.
class cIVQMAutomataManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x098F9BF4;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // The player is driving a vehicle through the city view.
    virtual bool IsDrivingMode() = 0;
};
