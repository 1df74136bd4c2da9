#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's power simulator.
class cIVQMPowerSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE9E7BFF5;
};
