#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's building development simulator.
class cIVQMBuildingDevelopmentSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x07813EAE;
};
