#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's flora simulator.
class cIVQMFloraSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x06C66177;
};
