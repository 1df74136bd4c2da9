#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's traffic simulator.
class cIVQMTrafficSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x68027F37;
};
