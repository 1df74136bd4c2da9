#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's residential simulator.
class cIVQMResidentialSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x077AC1EE;
};
