#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's ordinance simulator.
class cIVQMOrdinanceSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x41193C3A;
};
